/*
 * Checks the process-wide application state: platform kind, folders, opened URLs, pause and focus,
 * and the two ways a run ends. The state is static, so the fixture resets it after each test and
 * every test starts from the defaults. Components and a fake preference store append words to one
 * shared event log, and the tests compare that log with an expected list, which checks order as
 * well as presence. Quitting is a request followed by a separate sequence that shuts the world,
 * the queues, the preferences and the thread pool.
 */
#include "engine/platform/application.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/platform/immortal.h"
#include "engine/platform/memory_preference_store.h"
#include "engine/platform/preferences.h"
#include "engine/core/scene_object.h"
#include "engine/platform/sync_queue.h"
#include "engine/platform/thread_pool.h"
#include "engine/core/world.h"

namespace {

using engine::Application;
using engine::PlatformKind;

// The log is a function-local static, so components, the fake store and capture-free lambdas all
// write to the same vector without being handed a reference.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// Writes one word per hook call. A doubled or missing call therefore shows up as a wrong log, not
// just a wrong flag.
class Listener : public engine::Component {
  public:
    void OnPause(bool paused) override { Events().push_back(paused ? "pause" : "resume"); }
    void OnFocus(bool focused) override { Events().push_back(focused ? "focus" : "blur"); }
    void OnQuit() override { Events().push_back("quit"); }
    void OnDestroy() override { Events().push_back("destroy"); }
};

// Records whether the store was closed, to see the quit sequence reach it.
class ClosingStore final : public engine::PreferenceStore {
  public:
    // Answers as an empty store. Only Close matters to the quit test.
    std::optional<engine::PreferenceValue> Get(std::string_view) const override { return std::nullopt; }
    void Set(std::string_view, engine::PreferenceValue) override {}
    bool HasKey(std::string_view) const override { return false; }
    void DeleteKey(std::string_view) override {}
    void DeleteAll() override {}
    void Save() override {}
    void Close() override { Events().push_back("preferences closed"); }
};

class ApplicationTest : public ::testing::Test {
  protected:
    void SetUp() override { Events().clear(); }
    // The log is cleared last, so whatever the two calls before it cause to be logged is dropped
    // too.
    void TearDown() override {
        Application::Reset();
        engine::Preferences::Install(nullptr);
        Events().clear();
    }
};

TEST_F(ApplicationTest, PlatformKindAndWhatDerivesFromIt) {
    struct Case {
        PlatformKind kind;
        bool mobile;
        bool editor;
    };
    // Must come before the first SetPlatform, since it checks the default.
    EXPECT_EQ(Application::platform(), PlatformKind::Desktop);
    for (const Case& c : {Case{PlatformKind::Editor, false, true}, Case{PlatformKind::Desktop, false, false},
                          Case{PlatformKind::Android, true, false}, Case{PlatformKind::iOS, true, false}}) {
        Application::SetPlatform(c.kind);
        EXPECT_EQ(Application::isMobile(), c.mobile);
        EXPECT_EQ(Application::isEditor(), c.editor);
    }
}

TEST_F(ApplicationTest, FoldersAndTheAndroidStreamingAssetsPath) {
    EXPECT_EQ(Application::dataPath(), "");
    Application::SetVersion("1.2.3");
    Application::SetDataPath("/data/app/base.apk");
    Application::SetPersistentDataPath("/data/user/0/files");
    Application::SetStreamingAssetsPath("/opt/game/StreamingAssets");
    EXPECT_EQ(Application::version(), "1.2.3");
    EXPECT_EQ(Application::persistentDataPath(), "/data/user/0/files");
    EXPECT_EQ(Application::streamingAssetsPath(), "/opt/game/StreamingAssets");
    Application::SetPlatform(PlatformKind::Android);
    EXPECT_EQ(Application::streamingAssetsPath(), "jar:file:///data/app/base.apk!/assets");
    EXPECT_EQ(Application::dataPath(), "/data/app/base.apk");
}

TEST_F(ApplicationTest, OpenUrlOnlyRecords) {
    Application::OpenUrl("https://example.invalid/a");
    Application::OpenUrl("market://details?id=x");
    EXPECT_EQ(Application::openedUrls(),
              (std::vector<std::string>{"https://example.invalid/a", "market://details?id=x"}));
}

TEST_F(ApplicationTest, PauseAndFocusReachActiveComponents) {
    engine::World world;
    world.CreateObject("a").AddComponent<Listener>();
    // Deactivated before the first step, so this listener must log nothing. If it did, the list at
    // the end would hold more than four words.
    world.CreateObject("off").AddComponent<Listener>().object().SetActive(false);
    EXPECT_FALSE(Application::isPaused());
    EXPECT_TRUE(Application::isFocused());
    // Focus is injected before pause here and after it below. The expected log keeps exactly that
    // order: blur, pause, then resume, focus.
    Application::InjectFocus(false);
    Application::InjectPause(true);
    world.Step(0.02);
    EXPECT_TRUE(Application::isPaused());
    EXPECT_FALSE(Application::isFocused());
    Application::InjectPause(false);
    Application::InjectFocus(true);
    world.Step(0.02);
    EXPECT_EQ(Events(), (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

TEST_F(ApplicationTest, QuitSequenceRunsInOrderOnce) {
    engine::ThreadPool pool;
    Application::SetQuitThreadPool(pool);
    engine::Preferences::Install(std::make_unique<ClosingStore>());
    // Static, so the closer can use it without a capture and the queue outlives this test's
    // locals.
    static engine::Immortal<engine::SyncQueue<int>> posts;
    Application::AddQueueCloser([] {
        posts->Close();
        Events().push_back("queues closed");
    });
    {
        engine::World world;
        world.CreateObject("a").AddComponent<Listener>();
        // Gives the pool a task first, so the shutdown is checked on a pool that has been used.
        pool.Queue([] {});
        world.Step(0.02);
        Application::Quit();
        // Quit just raises the request, in the application and in the world. Nothing is stopped
        // until the sequence runs.
        EXPECT_TRUE(Application::quitRequested());
        EXPECT_TRUE(world.QuitRequested());
        EXPECT_FALSE(Application::stopped());
        // Runs while the world is still in scope, so the shutdown seen on the next line comes from
        // the sequence and not from the world's destructor.
        Application::RunQuitSequence();
        EXPECT_TRUE(world.isShutDown());
    }
    // Components hear of the quit before they are destroyed, and both happen before the queues and
    // the preferences close. A component may thus still post or save in its last hooks.
    EXPECT_EQ(Events(), (std::vector<std::string>{"quit", "destroy", "queues closed", "preferences closed"}));
    EXPECT_TRUE(pool.isShutdown());
    // A closed queue refuses new items by returning false.
    EXPECT_FALSE(posts->Push(1));
    EXPECT_TRUE(Application::stopped());
    // A second run must add nothing, so the log stays at four entries.
    Application::RunQuitSequence();
    EXPECT_EQ(Events().size(), 4u);
}

class QuitsOnThirdFrame : public engine::Component {
  public:
    void Update() override {
        // The count is raised before the comparison, so the request falls in the third Update, not
        // the fourth.
        if (++frames_ == 3) Application::Quit();
    }

  private:
    int frames_ = 0;
};

TEST_F(ApplicationTest, RunUntilQuitStopsAfterTheFrameThatAsked) {
    engine::ThreadPool pool;
    Application::SetQuitThreadPool(pool);
    engine::World world;
    world.CreateObject("quitter").AddComponent<QuitsOnThirdFrame>();
    world.CreateObject("a").AddComponent<Listener>();
    // The frame that asks is finished and counted, hence 3 out of a limit of 100. The quit
    // sequence has already run when the call returns.
    EXPECT_EQ(Application::RunUntilQuit(world, 1.0 / 30, 100), 3);
    EXPECT_TRUE(world.isShutDown());
    EXPECT_TRUE(Application::stopped());
    // No queue closer or closing store is set up here, so the log ends with the component hooks.
    EXPECT_EQ(Events(), (std::vector<std::string>{"quit", "destroy"}));
}

TEST_F(ApplicationTest, RunUntilQuitStopsAtTheFrameLimit) {
    engine::ThreadPool pool;
    Application::SetQuitThreadPool(pool);
    engine::World world;
    // Nobody asks to quit, so the limit of 5 ends the loop. The checks below show that the quit
    // sequence runs in this case as well.
    EXPECT_EQ(Application::RunUntilQuit(world, 1.0 / 30, 5), 5);
    EXPECT_EQ(world.time().frameCount(), 5);
    EXPECT_TRUE(Application::stopped());
    EXPECT_TRUE(pool.isShutdown());
}

}  // namespace
