// The economy's camera effect with the packed "FX" bundle.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/render/particle_system.h"
#include "game/idle/idle_mgr.h"
#include "game/idle/register_game_idle_types.h"
#include "tests/framework/app/ui_fixture.h"

namespace {

// The economy manager is a singleton component, so it is reset both before and after a test to
// keep one from another test out.
class CameraEffectTest : public UIFixture {
  protected:
    CameraEffectTest() {
        Lum::CoreTesting::ResetSingletonComponent<IdleMgr>();
        RegisterGameIdleTypes(engine::TypeRegistry::Global());
    }
    ~CameraEffectTest() override { Lum::CoreTesting::ResetSingletonComponent<IdleMgr>(); }
};

TEST_F(CameraEffectTest, PlaysUnderTheMainCameraAndGoesAfterItsUnscaledDuration) {
    IdleMgr& idle = world->CreateObject("IdleMgr").AddComponent<IdleMgr>();
    // The last argument is the lifetime in seconds, which the frame counts below are built around.
    engine::SceneObject* effect = idle.PlayCameraEffect("fx_star", {1, 0, 5}, -1, 2);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform().parent(), &sceneCamera->transform());
    EXPECT_NEAR(effect->transform().position().z, 4.0f, 1e-4f) << "moved by the offset along the view";
    auto* particles = effect->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    EXPECT_TRUE(particles->isPlaying());
    // The reference turns false once the object is destroyed, whereas the raw pointer could not be
    // tested after that.
    const engine::Ref<engine::SceneObject> ref(effect);
    // With time stopped, the lifetime must run on unscaled time: after 95 frames, or 1.9 s, the
    // effect is alive, and after 105, or 2.1 s, it is gone.
    engine::Time().SetTimeScale(0);
    Step(95, 0.02);
    EXPECT_TRUE(ref);
    Step(10, 0.02);
    EXPECT_FALSE(ref);
    EXPECT_EQ(idle.PlayCameraEffect("fx_missing", {}, -1, 2), nullptr);
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "特效预制件加载失败：fx_missing"));
}

}  // namespace
