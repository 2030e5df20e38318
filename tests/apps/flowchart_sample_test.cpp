// The packed "Flowchart" sample: "introFlow" loaded through the asset layer and copied into the scene greets,
// opens and rings its door, raises it, and tells its listener, with no error line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/nightbar/start_up/compose_runtime.h"
#include "engine/audio/audio.h"
#include "engine/bundles/bundle_file.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/application.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scenes.h"
#include "framework/assets/asset_bundle_manager.h"
#include "framework/assets/assets_testing.h"
#include "framework/core/core_testing.h"
#include "framework/core/path_helper.h"
#include "framework/flowchart/step_flowchart.h"
#include "tests/apps/pack_content.h"
#include "tests/engine/temp_folder.h"

namespace {

// Seconds per step. A 0.5 s wait is 25 of these frames, and the timing tolerance in the test is
// just over one frame.
constexpr double kFrame = 0.02;
// The trailing space counts, because lines are compared as whole strings.
constexpr const char* kCompleted = "步骤流程：所有步骤已完成 ";

// Runs one packed flowchart frame by frame and judges it by its console lines and by its door
// object. SetUp packs the content, clears shared state, and brings up the runtime and then the
// asset layer; the test loads and copies the flow and steps the world. TearDown drops the asset
// handle before unloading the bundles.
class FlowchartSampleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Without this wrapper a fatal failure inside the packing helper would end only the
        // helper, and SetUp would carry on without content.
        ASSERT_NO_FATAL_FAILURE(PackRealContent(out.path()));
        engine::Scenes::Reset();
        Lum::CoreTesting::ResetAll();
        Lum::AssetsTesting::ResetAll();
        engine::Application::SetDataPath(out / "Data");
        engine::Application::SetStreamingAssetsPath(out / "StreamingAssets");
        ASSERT_TRUE(Nightbar::ComposeRuntime(out / "Data/resources.orv"));
        Lum::PathHelper::Init(Lum::EnumI18nType::kDefault);
        // The search path and the manager component are both in place before Initialize is called.
        Lum::PathHelper::AddSearchPath(out / "StreamingAssets/AssetBundles/StandaloneWindows/", true);
        engine::SceneObject& app = world.CreateObject("App");
        world.MarkPersistent(app);
        app.AddComponent<Lum::AssetBundleManager>();
        world.console().SetCapture(true);
        ASSERT_TRUE(Lum::AssetBundleManager::Initialize());
        world.console().Clear();  // the asset layer's start-up lines
    }
    // GoogleTest calls this even after a failed SetUp, when handle may still be null; resetting it
    // is harmless then.
    void TearDown() override {
        handle.reset();
        engine::BundleFile::UnloadAll(true);
        engine::Scenes::Reset();
        Lum::AssetsTesting::ResetAll();
        Lum::CoreTesting::ResetAll();
        engine::Application::Reset();
    }
    std::vector<std::string> Lines(engine::LogLevel level) {
        std::vector<std::string> lines;
        for (const auto& line : world.console().Lines(level)) lines.push_back(line.text);
        return lines;
    }
    // Counts exact matches among the Info lines; a line that merely contains the text is not
    // counted.
    int Count(const std::string& text) {
        int n = 0;
        for (const auto& line : Lines(engine::LogLevel::Info)) n += line == text ? 1 : 0;
        return n;
    }

    // Declared first and so destroyed last: the folder outlives the world and the handle.
    engine::testing::TempFolder out;
    engine::World world;
    std::shared_ptr<Lum::Asset> handle;
};

TEST_F(FlowchartSampleTest, IntroFlowGreetsOpensRingsRaisesAndTellsItsListener) {
    // Kept in the fixture, not in a local, so the asset stays held for the whole test and is still
    // released by TearDown if an assertion returns early.
    handle = Lum::AssetBundleManager::LoadResource<engine::SceneObject>("Flowchart", "introFlow");
    ASSERT_TRUE(handle);
    const auto prototype = engine::RefCast<engine::SceneObject>(handle->asset());
    ASSERT_TRUE(prototype);
    engine::Ref<engine::SceneObject> flow = engine::Instantiate(prototype);
    ASSERT_TRUE(flow);
    engine::SceneObject& door = flow->transform().Find("Door")->object();
    auto* source = door.GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->clip);
    // Taken before the first step, so the final height can be compared with the start.
    const float doorY = door.transform().localPosition().y;

    world.Step(kFrame);
    EXPECT_EQ(Count("Greet: 欢迎光临"), 1);
    EXPECT_FALSE(door.activeSelf());
    // Starts at 1 because the greeting step above already counts as a frame.
    int frame = 1;
    while (!door.activeSelf() && frame < 100) {
        world.Step(kFrame);
        ++frame;
    }
    // The greeting falls on frame 1 at 0.02 s, and 25 more frames give 26 * 0.02 = 0.52. The
    // tolerance admits frames 25 to 27.
    EXPECT_NEAR(frame * kFrame, 0.52, 0.021) << "the door opens 0.5 s after the greeting";
    EXPECT_TRUE(source->isPlaying()) << "CallMethod played its audio source";
    EXPECT_EQ(Count("Heard: door is open"), 0);
    // Stops at the frame that logs the news, or after 30 frames (0.6 s), so the height below is
    // read as the listener hears it.
    for (int i = 0; i < 30 && Count("Heard: door is open") == 0; ++i) world.Step(kFrame);
    EXPECT_NEAR(door.transform().localPosition().y, doorY + 2, 1e-4) << "raised 2 units";
    EXPECT_EQ(Count("Heard: door is open"), 1);
    world.Step(kFrame);
    EXPECT_EQ(Count(kCompleted), 2);
    // In order: the greeting, the news, then both completion lines.
    std::vector<std::string> ours;
    // Other Info lines are dropped, so unrelated logging cannot disturb the order check.
    for (const std::string& line : Lines(engine::LogLevel::Info))
        if (line == "Greet: 欢迎光临" || line == "Heard: door is open" || line == kCompleted) ours.push_back(line);
    // One completion line comes before the news and the other after it, so the count of two above
    // would not be enough to pin the order.
    EXPECT_EQ(ours, (std::vector<std::string>{"Greet: 欢迎光临", kCompleted, "Heard: door is open", kCompleted}));
    EXPECT_EQ(Lines(engine::LogLevel::Error), std::vector<std::string>{});
    EXPECT_EQ(Lines(engine::LogLevel::Warning), std::vector<std::string>{});
}

}  // namespace
