// Scene loading: frame-end application, the Single order, persistence, async progress and holds, unloads.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/async_frames.h"
#include "engine/scene/scenes.h"
#include "tests/engine/scene_test_types.h"

namespace {

using engine::LoadSceneMode;
using engine::Scene;
using engine::SceneObject;
using engine::Scenes;
using Calls = std::vector<std::string>;

// Node's life-cycle calls and the loaded and unloaded handlers write to one shared list, so a test
// can check the order between object events and scene events.
class ScenesTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { scene_test::RegisterTypes(); }
    void SetUp() override {
        Scenes::Reset();
        engine::AsyncFrames::Reset();
        // The list is static and would otherwise still hold the calls of an earlier test.
        scene_test::Events().clear();
        Scenes::onLoaded().Add([](Scene& s, LoadSceneMode mode) {
            scene_test::Events().push_back("loaded " + s.name() +
                                           (mode == LoadSceneMode::Single ? " single" : " additive"));
        });
        Scenes::onUnloaded().Add([](Scene& s) { scene_test::Events().push_back("unloaded " + s.name()); });
        // A scene of one Test.Node named after the scene.
        for (const char* name : {"a", "b", "c"})
            Scenes::RegisterBuiltIn(name, [name](Scene&) {
                // Runs when the scene is loaded, not here. `name` is captured by value because the
                // loop variable is gone by then; it points to a string literal, which stays valid.
                engine::World::Current()
                    .CreateObject(std::string(name) + "1")
                    .AddComponent<scene_test::Node>();
                // With a second root the tests can tell whether teardown finishes one root before
                // it turns to the next.
                engine::World::Current()
                    .CreateObject(std::string(name) + "2")
                    .AddComponent<scene_test::Node>();
            });
        // D refers to E, which stands after it in the file, so the reference has to work forwards
        // too. The callback answers with a document, or with null and the reason in `error`.
        Scenes::RegisterDocument("doc", "test", "doc.scene", [](std::string& error) {
            engine::ContentProblem problem;
            auto doc = engine::SceneDocument::Parse(
                R"({"format":1,"objects":[{"name":"D","components":[{"type":"Test.Node","fields":{"target":{"ref":"E"}}}]},{"name":"E"}]})",
                engine::ContentKind::kScene, &engine::TypeRegistry::Global(), problem);
            error = problem.Text();
            return doc;
        });
        // Registered but never readable. The logged error joins the owner "test", the file
        // "bad.scene" and the text set here.
        Scenes::RegisterDocument("bad", "test", "bad.scene", [](std::string& error) {
            error = "/objects: broken";
            return nullptr;
        });
    }
    void TearDown() override { Scenes::Reset(); }

    // Copies the events so far and empties the list, so the next call sees only what came after.
    // Several tests call it just to drop the events of their preparation.
    Calls Take() {
        Calls out = scene_test::Events();
        scene_test::Events().clear();
        return out;
    }
    // Steps one frame, running `during` in its Update phase.
    void Frame(std::function<void()> during = {}) {
        // The token stays empty when there is nothing to run. Otherwise the system is removed
        // right after the step; left in place, it would repeat `during`, and the load request in
        // it, in later frames.
        engine::SystemToken token;
        if (during) token = world.AddSystem(engine::FrameSlot::PerFrame, 0, "test", std::move(during));
        world.Step(0.02);
        if (token) world.RemoveSystem(token);
    }

    // Constructed before SetUp runs, and the World that World::Current() gives the scene builders:
    // the tests find the builders' objects here.
    engine::World world;
};

TEST_F(ScenesTest, SyncLoadLandsAtTheFrameEndWhileTheFrameStaysOnTheOldScene) {
    Scenes::Load("a");  // no frame running: at once
    EXPECT_EQ(Scenes::Active().name(), "a");
    Take();
    std::string seen;
    Frame([&] {
        Scenes::Load("b");
        // Read after the request but within the same frame: a is still active and its object still
        // exists, which gives "a a1".
        seen = Scenes::Active().name() + (world.FindObject("a1") ? " a1" : "");
    });
    EXPECT_EQ(seen, "a a1");
    EXPECT_EQ(Scenes::Active().name(), "b");
    EXPECT_EQ(world.FindObject("a1"), nullptr);
    EXPECT_NE(world.FindObject("b1"), nullptr);
}

TEST_F(ScenesTest, SingleLoadOrderSparesPersistentObjectsAndRestartsTheLevelClock) {
    Scenes::Load("a");
    // Created while a is active and then marked persistent. The Single load must pass it over, so
    // Keeper appears in none of the expected events.
    SceneObject& keeper = world.CreateObject("Keeper");
    keeper.AddComponent<scene_test::Node>();
    world.MarkPersistent(keeper);
    // Two frames get the Start calls out of the way and let the level clock run, so that its
    // return to 0 can be seen.
    Frame();
    Frame();
    Take();
    EXPECT_GT(world.time().timeSinceLevelLoad(), 0.0f);
    Frame([] { Scenes::Load("b"); });
    // Each root goes as DestroyImmediate takes it: OnDisable, then OnDestroy, over its subtree.
    EXPECT_EQ(Take(), (Calls{"a1.OnDisable", "a1.OnDestroy", "a2.OnDisable", "a2.OnDestroy", "unloaded a",
                             "b1.Awake", "b1.OnEnable", "b2.Awake", "b2.OnEnable", "loaded b single"}));
    // The load lands at the end of the frame, so b has not lived through a step yet and the clock
    // reads exactly 0.
    EXPECT_EQ(world.time().timeSinceLevelLoad(), 0.0f);
    EXPECT_NE(world.FindObject("Keeper"), nullptr);
    // Awake and OnEnable came with the build; Start waits for the next frame.
    Frame();
    EXPECT_EQ(Take(), (Calls{"b1.Start", "b2.Start"}));
    // Keeper lives on, but the place where persistent objects are kept does not count as a scene.
    EXPECT_EQ(Scenes::Count(), 1);
}

TEST_F(ScenesTest, AdditiveBuildsBesideAndKeepsTheActiveScene) {
    Scenes::Load("a");
    Scenes::Load("b", LoadSceneMode::Additive);
    EXPECT_EQ(Scenes::Active().name(), "a");
    EXPECT_EQ(Scenes::Count(), 2);
    EXPECT_EQ(Scenes::At(1)->name(), "b");
    EXPECT_EQ(Scenes::ByName("b")->rootCount(), 2u);
    EXPECT_EQ(Scenes::At(2), nullptr);
    // Lets the pending Start calls happen now, so that Take drops them and they do not mix with
    // the unload events.
    Frame();
    Take();
    auto op = Scenes::UnloadAsync("b");
    ASSERT_NE(op, nullptr);
    // Unlike Load, an unload asked for outside a frame still waits for the next frame end.
    EXPECT_FALSE(op->isDone());
    // Fetched before the unload and read after it: the Scene object outlasts its content, keeps
    // its name, and reports itself as not loaded and without roots.
    Scene* b = Scenes::ByName("b");
    Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(b->isLoaded());
    EXPECT_EQ(b->name(), "b");
    EXPECT_TRUE(b->Roots().empty());
    EXPECT_EQ(Take(), (Calls{"b1.OnDisable", "b1.OnDestroy", "b2.OnDisable", "b2.OnDestroy", "unloaded b"}));
    EXPECT_EQ(Scenes::UnloadAsync("a"), nullptr);  // the last loaded scene
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "last loaded scene"));
    EXPECT_EQ(Scenes::UnloadAsync("zzz"), nullptr);
    // Two unloads asked for in one frame cannot take the last scene.
    Scenes::Load("b", LoadSceneMode::Additive);
    // Both requests are accepted, as two scenes are loaded when each is made. At the frame end a
    // goes; b is then the last scene and stays, yet its operation is marked done too, so a caller
    // waiting for it does not wait forever. The active scene passes from a to b.
    auto first = Scenes::UnloadAsync("a");
    auto second = Scenes::UnloadAsync("b");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    Frame();
    EXPECT_TRUE(first->isDone());
    EXPECT_TRUE(second->isDone());
    EXPECT_EQ(Scenes::Count(), 1);
    EXPECT_EQ(Scenes::Active().name(), "b");
}

TEST_F(ScenesTest, AsyncProgressHoldsAtPointNineUntilActivationIsAllowed) {
    Scenes::Load("a");
    std::shared_ptr<engine::SceneLoadOperation> op;
    Frame([&] {
        op = Scenes::LoadAsync("b");
        // Activation is forbidden in the same frame as the request, before the load can get far
        // enough to activate.
        op->SetActivationAllowed(false);
    });
    ASSERT_NE(op, nullptr);
    std::vector<float> progress{0.0f};
    // The frame it was asked in counts as the first.
    progress.push_back(op->progress());
    // The request's own frame has brought 0.45. The first of these three brings 0.9, and the other
    // two change nothing while activation is forbidden.
    for (int i = 0; i < 3; ++i) {
        Frame();
        progress.push_back(op->progress());
    }
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.45f, 0.9f, 0.9f, 0.9f}));
    // A caller's loop that runs while progress() < 0.9f has to end here, so the held value must
    // not fall even slightly below the float 0.9f.
    EXPECT_FALSE(op->progress() < 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(Scenes::Active().name(), "a");
    // A held load holds every later one, sync loads too.
    Frame([] { Scenes::Load("c"); });
    // Nobody holds c itself, but applying it now would let it overtake b and break the request
    // order.
    EXPECT_EQ(world.FindObject("c1"), nullptr);
    op->SetActivationAllowed(true);
    Take();
    Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.0f);
    // b then c, in request order, in the same frame end.
    EXPECT_EQ(Scenes::Active().name(), "c");
    // Take empties the list, so the calls are kept for both checks: b's loaded event is somewhere
    // among them, c's is the last.
    const Calls calls = Take();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "loaded b single"), calls.end());
    EXPECT_EQ(calls.back(), "loaded c single");
}

// The request is made outside a frame, so the first step brings 0.45, the second 0.9 and the third
// completes the load. Even with activation allowed, 0.9 can be seen between two frames before the
// scene appears.
TEST_F(ScenesTest, AllowedAsyncLoadActivatesAtTheFrameEndAfterPointNine) {
    Scenes::Load("a");
    auto op = Scenes::LoadAsync("b", LoadSceneMode::Additive);
    ASSERT_NE(op, nullptr);
    Frame();
    EXPECT_EQ(op->progress(), 0.45f);
    Frame();
    EXPECT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(Scenes::Count(), 2);
}

TEST_F(ScenesTest, LoadsAskedForWhileApplyingWaitForTheNextFrameEnd) {
    Scenes::Load("a");
    // Reacts to b alone, so loading c does not ask for another scene. The request comes while the
    // frame end is being applied; taken up at once, it would make c active after the first frame
    // already.
    Scenes::onLoaded().Add([](Scene& s, LoadSceneMode) {
        if (s.name() == "b") Scenes::Load("c");
    });
    Frame([] { Scenes::Load("b"); });
    EXPECT_EQ(Scenes::Active().name(), "b");
    Frame();
    EXPECT_EQ(Scenes::Active().name(), "c");
}

TEST_F(ScenesTest, UnknownOrBadScenesGiveAnErrorAndNoEffect) {
    Scenes::Load("a");
    // The sync form reports the failure through the console, the async form also by returning
    // null, so callers have to check the operation before use.
    Scenes::Load("nowhere");
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "scene \"nowhere\" is not registered"));
    EXPECT_EQ(Scenes::LoadAsync("nowhere"), nullptr);
    Scenes::Load("bad");
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "test 'bad.scene': /objects: broken"));
    EXPECT_EQ(Scenes::LoadAsync("bad"), nullptr);
    // One more frame end passes to show that the failed requests left nothing queued.
    Frame();
    EXPECT_EQ(Scenes::Active().name(), "a");
    EXPECT_EQ(Scenes::Count(), 1);
}

TEST_F(ScenesTest, DocumentScenesBuildWithReferencesAndFirstOwnerWins) {
    Scenes::Load("doc");
    SceneObject* d = world.FindObject("D");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetComponent<scene_test::Node>()->target->name(), "E");
    // The first load replaces the scene the World starts with, Untitled. Its unloaded event comes
    // even before D's Awake, so the old scene is gone before the new one is built.
    EXPECT_EQ(Take().front(), "unloaded Untitled");
    // The second registration is dropped, not kept in reserve behind the first: once the owner
    // "test" is removed, nothing is registered under the name.
    Scenes::RegisterBuiltIn("doc", [](Scene&) {});
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Warning, "scene \"doc\" is registered already"));
    Scenes::UnregisterOwner("test");
    EXPECT_FALSE(Scenes::IsRegistered("doc"));
    // The engine's own empty scenes give way silently.
    EXPECT_TRUE(Scenes::IsRegistered("example"));
    Scenes::RegisterBuiltIn("example", [](Scene&) { engine::World::Current().CreateObject("X"); });
    EXPECT_FALSE(world.console().Contains(engine::LogLevel::Warning, "\"example\""));
    // X is made only by the replacement, so finding it shows that the new builder ran and not the
    // engine's empty scene.
    Scenes::Load("example");
    EXPECT_NE(world.FindObject("X"), nullptr);
}

TEST_F(ScenesTest, HandlersAreGuardedAndRemovable) {
    int calls = 0;
    // Added before the counting handler, whose count of 1 shows that an exception in one handler
    // does not keep the next from being called.
    Scenes::onLoaded().Add([](Scene&, LoadSceneMode) { throw std::runtime_error("boom"); });
    auto token = Scenes::onLoaded().Add([&](Scene&, LoadSceneMode) { ++calls; });
    Scenes::Load("a");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "boom"));
    EXPECT_TRUE(Scenes::onLoaded().Remove(token));
    // The throwing handler is still attached for this load; only the counting one was removed by
    // its token.
    Scenes::Load("b");
    EXPECT_EQ(calls, 1);
}

}  // namespace

namespace {

// Makes a new root from its OnDestroy: the teardown of a Single load takes it along, with a warning.
class Spawner : public engine::Component {
  public:
    // The new root gets a Node so that its own life-cycle calls are logged, which shows how it was
    // treated.
    void OnDestroy() override {
        engine::World::Current().CreateObject("Spawned").AddComponent<scene_test::Node>();
    }
};

TEST_F(ScenesTest, ObjectsMadeDuringTheTeardownGoWithItWithAWarning) {
    Scenes::RegisterBuiltIn(
        "spawner", [](Scene&) { engine::World::Current().CreateObject("S").AddComponent<Spawner>(); });
    Scenes::Load("spawner");
    Take();
    Frame([] { Scenes::Load("a"); });
    EXPECT_EQ(world.FindObject("Spawned"), nullptr);
    EXPECT_NE(world.FindObject("a1"), nullptr);
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Warning,
                                         "objects created during its teardown go with it"));
    const Calls calls = Take();
    ASSERT_FALSE(calls.empty());
    // Spawner logs nothing itself, so the first event is the Awake of the object it made. The
    // OnDestroy checked below shows that this object was taken down the regular way and not just
    // dropped.
    EXPECT_EQ(calls.front(), "Spawned.Awake");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Spawned.OnDestroy"), calls.end());
}

}  // namespace
