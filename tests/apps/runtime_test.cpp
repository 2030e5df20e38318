// The runner's composition on the packed sample content: the tween engine's lists and component exist and
// the built-in easing curves are registered before the first frame.
#include "apps/nightbar/demo/runtime.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/application.h"
#include "engine/scenes.h"
#include "engine/world.h"
#include "framework/tween/custom_ease.h"
#include "framework/tween/custom_tween.h"
#include "framework/tween/tween_testing.h"
#include "tests/engine/temp_folder.h"
#include "tools/orvpack/packer.h"

namespace {

// The world is a plain member, so it exists before SetUp runs and outlives TearDown; being
// declared after the folder, it is destroyed first, while the packed files are still on disk.
class RuntimeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Lum::TweenTesting::ResetAll();
        orvpack::RegisterContentChecks();
        const orvpack::Result result =
            orvpack::Pack(std::string(NIGHTBAR_SOURCE_DIR) + "/content", out.path());
        // ADD_FAILURE does not stop, so every packing error is printed before the exit code check
        // ends SetUp and the test body is skipped.
        for (const auto& e : result.errors) ADD_FAILURE() << e.Text();
        ASSERT_EQ(result.exitCode, 0);
        engine::Scenes::Reset();
        engine::Application::SetDataPath(out / "Data");
    }
    void TearDown() override {
        Lum::TweenTesting::ResetAll();
        engine::Scenes::Reset();
        engine::Application::Reset();
    }

    engine::testing::TempFolder out;
    engine::World world;
};

TEST_F(RuntimeTest, CompositionSetsUpTheTweenEngineAndItsCurves) {
    ASSERT_TRUE(Nightbar::ComposeRuntime(out / "Data/resources.orv"));
    EXPECT_TRUE(Lum::CustomTween::IsInitialised());
    EXPECT_EQ(Lum::CustomTween::UpdateTweens().size(), 200u);
    EXPECT_EQ(Lum::CustomTween::FixedTweens().size(), 50u);
    EXPECT_EQ(Lum::CustomTween::LateTweens().size(), 50u);
    // ComposeRuntime is given no world, yet its component must be found in the fixture's one.
    ASSERT_NE(world.FindComponent<Lum::CustomTween>(), nullptr);
    const CustomEasingFunction& soft = Lum::CustomEase::GetCustomEasingFunction("SoftStep");
    EXPECT_FLOAT_EQ(soft.totalEasingTime, 1.0f);
    EXPECT_FLOAT_EQ(soft.Interpolate(0.5f), 0.5f);
    // This sample tells the curve from a straight line, which 0.5 cannot: 3 * 0.0625 - 2 *
    // 0.015625 = 0.15625, not 0.25.
    EXPECT_FLOAT_EQ(soft.Interpolate(0.25f), 0.15625f);  // 3t^2 - 2t^3
    // The lists are stepped from the first frame on.
    float value = -1;
    // The start value -1 lies outside the tween's 0 to 1 range, so a callback that never ran would
    // show.
    Lum::CustomTween::DoFloat(0, 1, 1.0f, [&](float v) { value = v; });
    // One step of 0.25 s in a 1 s tween gives 0.25, so the progress is linear when no ease is
    // chosen.
    world.Step(0.25);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_EQ(world.console().Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(world.console().Count(engine::LogLevel::Warning, "CustomTween"), 0u);
}

}  // namespace
