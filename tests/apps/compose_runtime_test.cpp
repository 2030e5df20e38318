// The runner's composition on the packed sample content: the tween engine's lists and component exist and
// the built-in easing curves are registered before the first frame.
#include "apps/nightbar/start_up/compose_runtime.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/application.h"
#include "engine/scene/scenes.h"
#include "engine/core/world.h"
#include "framework/tween/custom_ease.h"
#include "framework/tween/custom_tween.h"
#include "framework/tween/tween_testing.h"
#include "tests/apps/pack_content.h"
#include "tests/engine/temp_folder.h"

namespace {

// Composes the runtime in a world of its own. The tween lists, the scene list and the application
// paths live outside that world, so they are reset both before and after each test.
class RuntimeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Lum::TweenTesting::ResetAll();
        // A fatal failure inside the helper would only leave the helper; this wrapper makes it end
        // the set-up too.
        ASSERT_NO_FATAL_FAILURE(PackRealContent(out.path()));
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
    // The lists already have their full length before any tween is started.
    EXPECT_EQ(Lum::CustomTween::UpdateTweens().size(), 200u);
    EXPECT_EQ(Lum::CustomTween::FixedTweens().size(), 50u);
    EXPECT_EQ(Lum::CustomTween::LateTweens().size(), 50u);
    ASSERT_NE(world.FindComponent<Lum::CustomTween>(), nullptr);
    const CustomEasingFunction& soft = Lum::CustomEase::GetCustomEasingFunction("SoftStep");
    EXPECT_FLOAT_EQ(soft.totalEasingTime, 1.0f);
    EXPECT_FLOAT_EQ(soft.Interpolate(0.5f), 0.5f);
    // At t = 0.25 this is 3 * 0.0625 - 2 * 0.015625 = 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(soft.Interpolate(0.25f), 0.15625f);  // 3t^2 - 2t^3
    // The lists are stepped from the first frame on.
    float value = -1;
    // The value starts at -1, outside the tween's range, so a callback that never ran cannot pass
    // for progress.
    Lum::CustomTween::DoFloat(0, 1, 1.0f, [&](float v) { value = v; });
    // A quarter of a second into a one-second tween from 0 to 1 gives 0.25.
    world.Step(0.25);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_EQ(world.console().Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(world.console().Count(engine::LogLevel::Warning, "CustomTween"), 0u);
}

}  // namespace
