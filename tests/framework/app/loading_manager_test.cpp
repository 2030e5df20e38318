// The loading manager: the progress sequence, the display climb frame by frame, failures, two loads at once,
// additive loads, and the CameraGroup it switches off.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/async_frames.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "framework/app/app_testing.h"
#include "framework/app/camera_group.h"
#include "framework/app/loading_manager.h"
#include "framework/app/register_app_types.h"
#include "framework/assets/asset_bundle_manager.h"
#include "framework/core/core_testing.h"
#include "tests/framework/assets/assets_fixture.h"

namespace {

using assets_test::FakeBundle;
using assets_test::Scene;
using assets_test::Template;
using Lum::LoadingManager;

class LoadingManagerTest : public assets_test::AssetsFixture {
  protected:
    void SetUp() override {
        AssetsFixture::SetUp();
        AppTesting::ResetAll();
        Lum::RegisterAppTypes(engine::TypeRegistry::Global());
        FakeBundle level{"level.orv",
                         {{"Default/Level/level1.scene", Scene("Level1Root")},
                          {"Default/Level/level2.scene", Scene("Level2Root")},
                          {"Default/Level/extra.scene", Scene("ExtraRoot")}},
                         {},
                         ""};
        FakeBundle ui{"ui.orv",
                      {{"Default/UI/a.template", Template("a")},
                       {"Default/UI/b.template", Template("b")},
                       {"Default/UI/c.template", Template("c")}},
                      {},
                      ""};
        Pack({level, ui}, {{"level@level1", {"Default/Level/level1.scene"}},
                           {"level@level2", {"Default/Level/level2.scene"}},
                           {"level@extra", {"Default/Level/extra.scene"}},
                           {"ui@a", {"Default/UI/a.template"}},
                           {"ui@b", {"Default/UI/b.template"}},
                           {"ui@c", {"Default/UI/c.template"}}});
        StartFacade();
        engine::Scenes::RegisterBuiltIn("fixed", [](engine::Scene&) {
            engine::World::Current().CreateObject("FixedRoot");
        });
    }
    void TearDown() override {
        AppTesting::ResetAll();
        AssetsFixture::TearDown();
    }

    // Three registered handles for the release of unused assets to count.
    void HoldThreeAssets() {
        for (const char* name : {"a", "b", "c"})
            held_.push_back(Lum::AssetBundleManager::LoadResource<engine::SceneObject>("UI", name));
    }
    static bool Loaded(const char* root) { return engine::World::Current().FindObject(root) != nullptr; }

    std::vector<std::shared_ptr<Lum::Asset>> held_;
    std::vector<float> seen_;
    std::vector<std::string> completed_, failed_;
    LoadingManager::ProgressCallback Listen() {
        return [this](float p) { seen_.push_back(p); };
    }
    LoadingManager::SceneCallback Completed() {
        return [this](const std::string& s) {
            completed_.push_back(s);
            EXPECT_TRUE(Loaded("Level1Root") || Loaded("Level2Root") || Loaded("FixedRoot"))
                << "complete comes after the scene is active";
        };
    }
    LoadingManager::SceneCallback Failed() {
        return [this](const std::string& s) { failed_.push_back(s); };
    }
};

TEST_F(LoadingManagerTest, SingleLoadPassesUnloadShareThenBundleShareThenTheLastClimb) {
    HoldThreeAssets();
    engine::AsyncFrames::Current().sceneLoad = 3;
    LoadingManager::Instance()->LoadSceneByName("Level", "level1", Listen(), Completed(), false, Failed());
    int display = 0;
    for (int frame = 0; frame < 40 && completed_.empty(); ++frame) {
        Step();
        const int now = LoadingManager::Instance()->GetDisplayProgress();
        EXPECT_GE(now, display) << "frame " << frame;
        EXPECT_LE(now - display, LoadingManager::ADD_PROG_GAP) << "frame " << frame;
        display = now;
    }
    ASSERT_EQ(completed_, std::vector<std::string>{"level1"});
    EXPECT_TRUE(failed_.empty());
    ASSERT_GE(seen_.size(), 5u);
    EXPECT_EQ(std::vector<float>(seen_.begin(), seen_.begin() + 4), (std::vector<float>{0, 0, 15, 75}));
    for (std::size_t i = 5; i < seen_.size(); ++i) EXPECT_EQ(seen_[i] - seen_[i - 1], 30.0f);
    EXPECT_GE(seen_.back(), 100.0f);
    EXPECT_LT(seen_.back(), 130.0f);
    EXPECT_GE(LoadingManager::Instance()->GetDisplayProgress(), 100);
    Step(3);
    EXPECT_EQ(completed_.size(), 1u);
}

// A ten-frame load moves 0.09 a frame: the display passes its destination at once, and a pass that waited
// no frame would spin inside one frame for ever.
TEST_F(LoadingManagerTest, EveryClimbPassWaitsAFrameUnderSlowLoadsAndAfterAnEarlierLoad) {
    for (int frames : {3, 10}) {
        SCOPED_TRACE(frames);
        engine::AsyncFrames::Current().sceneLoad = frames;
        completed_.clear();
        const char* scene = frames == 3 ? "level1" : "level2";
        LoadingManager::Instance()->LoadSceneByName("Level", scene, Listen(), Completed(), false, Failed());
        int display = LoadingManager::Instance()->GetDisplayProgress();
        for (int frame = 0; frame < 60 && completed_.empty(); ++frame) {
            Step();
            const int now = LoadingManager::Instance()->GetDisplayProgress();
            EXPECT_GE(now, display);
            EXPECT_LE(now - display, LoadingManager::ADD_PROG_GAP);
            display = now;
        }
        EXPECT_EQ(completed_.size(), 1u);
    }
    // The five-argument form keeps the display of the load before (120), and still finishes.
    completed_.clear();
    ASSERT_GE(LoadingManager::Instance()->GetDisplayProgress(), 100);
    LoadingManager::Instance()->LoadSceneByName("Level", "level1", Listen(), Completed(), Failed());
    Step(30);
    EXPECT_EQ(completed_, std::vector<std::string>{"level1"});
    EXPECT_TRUE(failed_.empty());
}

TEST_F(LoadingManagerTest, MissingScenesCallFailWithTheErrorLine) {
    LoadingManager::Instance()->LoadSceneByName("Level", "nowhere", Listen(), Completed(), false, Failed());
    Step(5);
    EXPECT_EQ(failed_, std::vector<std::string>{"nowhere"});
    EXPECT_TRUE(Logged("no find scene:nowhere"));

    LoadingManager::Instance()->LoadSceneByName("", "unknownBuiltIn", Listen(), Completed(), true, Failed());
    Step(5);
    EXPECT_EQ(failed_, (std::vector<std::string>{"nowhere", "unknownBuiltIn"}));
    EXPECT_TRUE(Logged("no find scene:unknownBuiltIn"));
    EXPECT_TRUE(completed_.empty());
}

TEST_F(LoadingManagerTest, TwoSingleLoadsAtOnceBothFinish) {
    LoadingManager::Instance()->LoadSceneByName("Level", "level1", nullptr, Completed(), false, Failed());
    LoadingManager::Instance()->LoadSceneByName("Level", "level2", nullptr, Completed(), false, Failed());
    Step(40);
    EXPECT_EQ(completed_.size(), 2u);
    EXPECT_TRUE(Loaded("Level2Root")) << "the later load replaces the earlier scene";
}

TEST_F(LoadingManagerTest, BuiltInLoadSkipsTheBundleShare) {
    LoadingManager::Instance()->LoadSceneByName("", "fixed", Listen(), Completed(), true, Failed());
    Step(30);
    EXPECT_EQ(completed_, std::vector<std::string>{"fixed"});
    ASSERT_FALSE(seen_.empty());
    EXPECT_TRUE(std::find(seen_.begin(), seen_.end(), 75.0f) == seen_.end());
}

TEST_F(LoadingManagerTest, AdditiveLoadsPassWholePercentsAndEndSilentlyOnAMissingScene) {
    engine::AsyncFrames::Current().sceneLoad = 3;
    engine::Scenes::Load("fixed");
    Step();
    LoadingManager::Instance()->LoadSceneAddtive("Level", "extra", Listen(), Completed());
    Step(10);
    EXPECT_EQ(completed_, std::vector<std::string>{"extra"});
    EXPECT_TRUE(Loaded("FixedRoot")) << "the open scene stays";
    EXPECT_TRUE(Loaded("ExtraRoot"));
    // floor(progress x 100) of 0.9 k / 3, which float gives as 0.29999998 and 0.59999996.
    EXPECT_EQ(seen_, (std::vector<float>{0, 29, 59}));

    LoadingManager::Instance()->LoadSceneAddtive("Level", "missing", Listen(), Completed());
    LoadingManager::Instance()->LoadFixedSceneAddtive("missingBuiltIn", Listen(), Completed());
    Step(5);
    EXPECT_EQ(completed_.size(), 1u);
    EXPECT_TRUE(failed_.empty());
    EXPECT_TRUE(Logged("no find scene:missing"));
    EXPECT_TRUE(Logged("no find scene:missingBuiltIn"));

    LoadingManager::Instance()->UnloadSceneByName("extra");
    Step();
    EXPECT_FALSE(Loaded("ExtraRoot"));
}

TEST_F(LoadingManagerTest, SetProgressTellsTheRunningListener) {
    LoadingManager::Instance()->LoadSceneByName("Level", "level1", Listen(), nullptr, false, nullptr);
    Step(2);
    seen_.clear();
    LoadingManager::Instance()->SetProgress(42);
    EXPECT_EQ(seen_, std::vector<float>{42});
}

TEST_F(LoadingManagerTest, TheGameCameraGoesOffAFrameBeforeTheUnloadAndStaysOff) {
    engine::SceneObject& rig = world_->CreateObject("Cameras");
    world_->MarkPersistent(rig);
    auto& group = rig.AddComponent<CameraGroup>();
    auto& camera = world_->CreateObject("Game Camera", rig).AddComponent<engine::Camera>();
    group.gameCamera = camera;
    HoldThreeAssets();
    LoadingManager::Instance()->LoadSceneByName("Level", "level1", Listen(), Completed(), false, Failed());
    EXPECT_FALSE(camera.enabled());
    EXPECT_TRUE(seen_.empty()) << "the unload waits a frame";
    Step();
    EXPECT_EQ(seen_.size(), 3u);
    Step(30);
    EXPECT_EQ(completed_.size(), 1u);
    EXPECT_FALSE(camera.enabled());

    engine::Ref<CameraGroup> second = world_->CreateObject("More").AddComponent<CameraGroup>();
    Step();
    EXPECT_FALSE(second) << "a second group is destroyed";
    EXPECT_EQ(CameraGroup::Instance(), &group);
}

}  // namespace
