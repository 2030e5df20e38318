// The start-up road end to end on the real packed content, in a temporary folder, with fixed device facts
// and clocks: "loader" -> "init" (the twenty start-up steps) -> "start" of the bundle "Level", offline and
// online; the preference-version rule over two runs; pause, resume, focus and quit.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <algorithm>
#include <any>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "apps/nightbar/start_up/start_up_run.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/core/clock.h"
#include "engine/platform/device.h"
#include "engine/platform/fs.h"
#include "engine/platform/http_client.h"
#include "engine/platform/network.h"
#include "engine/bundles/package_reader.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scenes.h"
#include "engine/platform/screen.h"
#include "engine/platform/thread_pool.h"
#include "engine/core/time.h"
#include "engine/animation/tween.h"
#include "engine/core/world.h"
#include "framework/app/app_settings.h"
#include "framework/app/facade.h"
#include "framework/app/mono_initer.h"
#include "framework/app/service_origin.h"
#include "framework/assets/asset_bundle_manager.h"
#include "framework/core/cross_ctx_evt_manager.h"
#include "framework/core/data_sqlite.h"
#include "framework/core/path_helper.h"
#include "framework/net/download_manager.h"
#include "framework/net/i_http_transport.h"
#include "framework/net/reachability.h"
#include "game/sdk/sdk_center.h"
#include "tests/support/loopback_http_server.h"
#include "game/app/func_switch_config.h"
#include "game/app/time_data.h"
#include "tests/apps/pack_content.h"
#include "tests/apps/play_run.h"
#include "tests/engine/temp_folder.h"

namespace {

using engine::LogLevel;
using Names = std::vector<std::string>;

// <build>/tests/apps/apps_tests -> <build>.
std::filesystem::path BuildRoot() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path();
}

// Builds the content's configuration database with the build's tool; false with its output on failure.
bool BuildConfigDatabase(const std::string& out, std::string& output) {
    const std::string source = std::string(NIGHTBAR_SOURCE_DIR) + "/content/config/";
    const std::string command = (BuildRoot() / "tools/configdb/configdb").string() + " --out " + out + " " +
                                source + "schema.sql " + source + "data.sql 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return false;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    const int status = pclose(pipe);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The names of the step table, in its order (pinned in the start-up component's own test).
Names StepNames() {
    Names names;
    for (const MonoIniter::Step& step : MonoIniter::Steps()) names.emplace_back(step.name);
    return names;
}

class StartUpRoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Nightbar::ResetProcessState();
        ASSERT_NO_FATAL_FAILURE(PackRealContent(folder / "content"));
        std::string output;
        ASSERT_TRUE(BuildConfigDatabase(folder / "content/StreamingAssets/Settings/config.db", output))
            << output;
    }
    void TearDown() override {
        world.reset();
        Nightbar::ResetProcessState();
    }

    // One run up to its frames, in a new World with the fixed date; the quit is left to the test.
    // With no transport given the requests fail at once (NoHttpTransport); a null one is the real transport.
    void Start(engine::NetworkReachability reachability, std::int64_t frames = 30,
               std::shared_ptr<Lum::IHttpTransport> transport = std::make_shared<Lum::NoHttpTransport>(),
               std::string serviceOrigin = AppSettings::kGameServiceOrigin) {
        world.reset();
        Nightbar::ResetProcessState();
        FixDeviceFacts();
        // Away from the start-up's values, so the test sees them set.
        engine::tween::Init({true, true, engine::tween::LogLevel::Verbose, engine::tween::Timing::Normal});
        auto clock = std::make_unique<engine::ManualClock>();
        clock->SetUtcNow(engine::FromUtcFields({2025, 6, 1, 10, 0, 0, 0}));
        world = std::make_unique<engine::World>(std::move(clock));
        engine::Application::SetQuitThreadPool(pool);
        notifications.clear();
        scenesLoaded.clear();
        engine::Scenes::onLoaded().Add(
            [this](engine::Scene& scene, engine::LoadSceneMode) { scenesLoaded.push_back(scene.name()); });
        steps.clear();
        stepLines.clear();
        Facade::SetObserver([this](const std::string& name) { notifications.push_back(name); });
        MonoIniter::s_stepObserver = [this](int, std::string_view name) {
            steps.emplace_back(name);
            stepLines.push_back(world->console().Lines().size());
        };
        // Requests fail at once and deterministically; the real transport is pinned by the network tests.
        engine::HttpClientSettings::SetLoopbackOnly(true);
        ASSERT_TRUE(Nightbar::PrepareRun(
            {folder / "content", folder / "data", reachability, std::move(transport), std::move(serviceOrigin)}));
        Nightbar::RunFrames(*world, frames);
    }

    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& line : world->console().Lines(LogLevel::Error)) out.push_back(line.text);
        return out;
    }
    // The index of the first console line holding `text`, or -1.
    long LineOf(std::string_view text) const {
        const auto lines = world->console().Lines();
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].text.find(text) != std::string::npos) return static_cast<long>(i);
        return -1;
    }
    // Whether `text` is first written while step `index` (0-based) runs.
    bool WrittenBy(std::string_view text, std::size_t index) const {
        const long at = LineOf(text);
        const std::size_t end =
            index + 1 < stepLines.size() ? stepLines[index + 1] : world->console().Lines().size();
        return at >= 0 && static_cast<std::size_t>(at) >= stepLines[index] &&
               static_cast<std::size_t>(at) < end;
    }
    std::string LogFile() const { return folder / "content/Data/orvframework/logs/Wex-2025-06-01.log"; }

    engine::testing::TempFolder folder;
    engine::ThreadPool pool;
    std::unique_ptr<engine::World> world;
    // The first three scenes loaded: the road ends at "start", whose game start carries the run on.
    Names Road() const { return Names(scenesLoaded.begin(), scenesLoaded.begin() + std::min<std::size_t>(3, scenesLoaded.size())); }

    Names notifications;
    Names scenesLoaded;
    Names steps;
    std::vector<std::size_t> stepLines;
};

TEST_F(StartUpRoadTest, OfflineTheStepsRunInOrderAndTheFacadeLoadsStart) {
    Start(engine::NetworkReachability::NotReachable);
    EXPECT_EQ(Errors(), Names{});
    EXPECT_EQ(notifications, (Names{"AppFacade.StartUp", "enterGame"}));
    EXPECT_EQ(steps, StepNames());
    EXPECT_EQ(MonoIniter::Instance()->StepsDone(), 20);
    EXPECT_EQ(Road(), (Names{"loader", "init", "start"}));
    ASSERT_NE(engine::Camera::main(), nullptr);

    // The start scene's SDK centre: both analytics channels ready, an (empty) ad adapter.
    ASSERT_TRUE(SdkCenter::Alive());
    AnalysisManager* analysis = SdkCenter::Instance()->analysisMgr.Get();
    ASSERT_NE(analysis, nullptr);
    EXPECT_EQ(analysis->analysesList.size(), 2u);
    EXPECT_FLOAT_EQ(analysis->InitProgress(), 1.0f);
    EXPECT_TRUE(SdkCenter::Instance()->HaveAdStatus());

    // Each step's own line, written while that step runs; the version check before them all.
    ASSERT_EQ(stepLines.size(), 20u);
    EXPECT_GE(LineOf("Check Version: none -> 1.0.0"), 0);
    EXPECT_LT(LineOf("Check Version: none -> 1.0.0"), static_cast<long>(stepLines[0]));
    EXPECT_TRUE(WrittenBy("---------FileSearchPath:  ", 4));
    EXPECT_TRUE(WrittenBy("logs/Wex-2025-06-01.log", 5));
    EXPECT_TRUE(WrittenBy("current device level: kHigh", 6));
    EXPECT_TRUE(WrittenBy("dataSqlitePath: ", 12));
    EXPECT_TRUE(WrittenBy("InitUIRoot", 13));
    EXPECT_TRUE(WrittenBy("AssetBundleManager.Initialize", 18));
    EXPECT_TRUE(WrittenBy("InitializeFacade", 19));
    EXPECT_EQ(world->console().Count(LogLevel::Warning, "InitializeFacade"), 1u);
    EXPECT_TRUE(TimeData::Instance().beginTime().has_value());

    // The silent steps' results.
    EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::Portrait);
    EXPECT_EQ(MonoIniter::VERSION, "1.0.0");
    EXPECT_EQ(Lum::PathHelper::GetExtPath(), "/BundleEditing/Ext/");
    EXPECT_TRUE(engine::PackageReader::initialised());
    EXPECT_EQ(engine::ThreadPool::Global().maxThreads(), 4);
    EXPECT_EQ(engine::Time().targetFrameRate(), 30);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::kNeverSleep);
    const engine::tween::Settings& tweens = engine::tween::CurrentSettings();
    EXPECT_FALSE(tweens.recycle);
    EXPECT_FALSE(tweens.safeMode);
    EXPECT_EQ(tweens.logLevel, engine::tween::LogLevel::ErrorsOnly);
    EXPECT_EQ(tweens.defaultTiming, engine::tween::Timing::Fixed);
    ASSERT_NE(Lum::Reachability::Instance(), nullptr);
    EXPECT_FLOAT_EQ(Lum::Reachability::Instance()->Gap(), 2.0f);
    EXPECT_EQ(Lum::Reachability::Instance()->CurNetStatus(), engine::NetworkReachability::NotReachable);
    engine::SceneObject& host = MonoIniter::Instance()->object();
    EXPECT_EQ(host.name(), "MonoIniter");
    EXPECT_NE(host.GetComponent<Lum::DownloadManager>(), nullptr);
    EXPECT_NE(host.GetComponent<Lum::AssetBundleManager>(), nullptr);
    // Singletons made later still land on the renamed host.
    EXPECT_EQ(&Lum::Reachability::Instance()->object(), &host);
    EXPECT_EQ(engine::Preferences::GetString("PLAYER_PREFS_VERSION"), "1.0.0");

    Nightbar::EndRun();
    // The log file holds this run's lines from the device level on, in order, and the close at quit.
    const std::string log = engine::fs::ReadAllText(LogFile());
    std::size_t at = 0;
    for (const char* line : {"current device level: kHigh", "dataSqlitePath: ", "InitUIRoot",
                             "AssetBundleManager.Initialize", "Sqlite close data PATH: "}) {
        const std::size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << line;
        at = found;
    }
    EXPECT_EQ(log.find("Check Version"), std::string::npos);
    EXPECT_EQ(log.find("FileSearchPath"), std::string::npos);
}

TEST_F(StartUpRoadTest, OnlineTheConfigurationRequestComesFirst) {
    Start(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(Errors(), Names{});
    EXPECT_EQ(notifications, (Names{"AppFacade.StartUp", "GameConfigRequest", "enterGame"}));
    EXPECT_EQ(Road(), (Names{"loader", "init", "start"}));
    EXPECT_EQ(Lum::Reachability::Instance()->CurNetStatus(),
              engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    Nightbar::EndRun();
}

TEST_F(StartUpRoadTest, OnlineThroughTheRealTransportNothingLeavesLoopback) {
    testsupport::LoopbackHttpServer service;
    std::atomic<int> requests{0};
    const auto answer = [&](const httplib::Request&, httplib::Response& res) {
        ++requests;
        res.status = 404;
    };
    service.http().Get(".*", answer);
    service.http().Post(".*", answer);
    service.Start();
    Start(engine::NetworkReachability::ReachableViaLocalAreaNetwork, 30, nullptr, service.Url(""));
    EXPECT_EQ(Errors(), Names{});
    EXPECT_EQ(Road(), (Names{"loader", "init", "start"}));
    EXPECT_EQ(ServiceOrigin::Get(), service.Url(""));
    engine::ThreadPool::Global().WaitIdle();
    // Loopback-only refuses any other host, so whatever the road sent went to the loopback service.
    EXPECT_EQ(world->console().Count(LogLevel::Warning, "host not allowed"), 0u);
    Nightbar::EndRun();
}

TEST_F(StartUpRoadTest, ASecondRunOfTheSameVersionKeepsThePreferences) {
    Start(engine::NetworkReachability::NotReachable);
    EXPECT_EQ(engine::Preferences::GetString("PLAYER_PREFS_VERSION"), "1.0.0");
    engine::Preferences::SetString("sentinel", "kept");
    Nightbar::EndRun();

    Start(engine::NetworkReachability::NotReachable);
    EXPECT_EQ(Errors(), Names{});
    EXPECT_GE(LineOf("Check Version: 1.0.0 -> 1.0.0"), 0);
    EXPECT_EQ(LineOf("Check Version: none"), -1);
    EXPECT_EQ(engine::Preferences::GetString("sentinel"), "kept");
    EXPECT_EQ(Road(), (Names{"loader", "init", "start"}));
    Nightbar::EndRun();
}

TEST_F(StartUpRoadTest, PauseClosesTheDatabaseResumeReopensItAndQuitIsPublished) {
    Start(engine::NetworkReachability::NotReachable);
    std::vector<bool> paused, focused;
    int quits = 0;
    Lum::CrossCtxEvtManager::AddEvtListener("applicationPause", [&](const std::any& body) {
        if (const bool* v = std::any_cast<bool>(&body)) paused.push_back(*v);
    });
    Lum::CrossCtxEvtManager::AddEvtListener("applicationFocus", [&](const std::any& body) {
        if (const bool* v = std::any_cast<bool>(&body)) focused.push_back(*v);
    });
    Lum::CrossCtxEvtManager::AddNoArgEvtListener("applicationQuit", [&] { ++quits; });

    engine::Application::InjectPause(true);
    world->Step(Nightbar::FrameDt());
    EXPECT_EQ(Lum::DataSqlite::DB(), nullptr);
    engine::Application::InjectPause(false);
    world->Step(Nightbar::FrameDt());
    EXPECT_EQ(paused, (std::vector<bool>{true, false}));
    ASSERT_NE(Lum::DataSqlite::DB(), nullptr);
    auto switches = FuncSwitchConfig::Deserialize();
    ASSERT_NE(switches, nullptr);
    EXPECT_EQ(switches->GetFuncSwitchByID(10001)->state, 1);

    engine::Application::InjectFocus(false);
    world->Step(Nightbar::FrameDt());
    EXPECT_EQ(focused, (std::vector<bool>{false}));

    EXPECT_EQ(quits, 0);
    Nightbar::EndRun();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(Lum::DataSqlite::DB(), nullptr);
    EXPECT_EQ(Errors(), Names{});
}

}  // namespace
