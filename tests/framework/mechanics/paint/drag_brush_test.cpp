// The dragged brush over a circle area, a ground and an animator with its four states, driven by the mouse.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animation.h"
#include "framework/mechanics/input/circle_dragger.h"
#include "framework/mechanics/input/move_turning.h"
#include "framework/mechanics/input/project_to_surface.h"
#include "framework/mechanics/paint/drag_brush.h"
#include "framework/tween/ani_wrapper.h"
#include "tests/framework/mechanics/input/mechanics_fixture.h"

namespace {

using mech_test::Px;

// A rig with a round drag area, a brush on it that is projected onto the ground, and optionally an
// animated model. Tests feed one pointer state per frame through Mouse and then read the brush,
// the animator and the position.
class DragBrushTest : public mech_test::MechanicsTest {
  protected:
    DragBrushTest() {
        controller.states = {{"idle", "idle", 1, true}, {"control", "control", 0.3f, false},
                             {"front", "front", 1, false}, {"back", "back", 1, false}};
        controller.defaultState = "idle";
        world.RegisterOwned(controller);
        Ground(0.25f);
    }
    // The controller is a member of this class and is destroyed before the base class and its
    // world, so the world has to let go of it first.
    ~DragBrushTest() override { world.ReleaseOwned(controller); }

    // The default start lies inside the area of radius 2. Without withAni, brushAni stays unset
    // and the brush has no "control" state to wait for.
    void Build(bool withAni, engine::Vector3 at = {0, 0, -1.5f}) {
        engine::BuildScope scope(world);
        engine::SceneObject& root = world.CreateObject("Rig");
        area = &root.AddComponent<Lum::CircleDragger>();
        area->radius = 2;
        brushObj = &world.CreateObject("Brush", root);
        brushObj->transform().SetPosition(at);
        turning = &brushObj->AddComponent<Lum::MoveTurning>();
        // With two sides, moving back is reported as a negative distance. The bend can then shrink
        // and change sign.
        turning->isTwoSide = true;
        auto& surface = brushObj->AddComponent<Lum::ProjectToSurface>();
        surface.projMask = 1 << mech_test::kGroundLayer;
        // The surface moves the brush object itself, and the mask limits it to the ground layer.
        surface.projTarget = engine::Ref<engine::Transform>(brushObj->transform());
        surface.isUpLerp = false;
        brush = &brushObj->AddComponent<DragBrush>();
        brush->dragArea = engine::Ref<Lum::PanelDragger>(*area);
        brush->projSurface = engine::Ref<Lum::ProjectToSurface>(surface);
        brush->moveTurning = engine::Ref<Lum::MoveTurning>(*turning);
        if (withAni) {
            engine::SceneObject& model = world.CreateObject("Model", *brushObj);
            animator = &model.AddComponent<engine::Animator>();
            animator->controller = engine::Ref<engine::AnimatorController>(controller);
            brush->brushAni = engine::Ref<AniWrapper>(model.AddComponent<AniWrapper>());
        }
    }
    engine::AnimatorStateInfo State() const { return animator->CurrentState(0); }
    // Holds the press until "control" has run out (0.3 s at pressSpeed 1).
    void PressAndHold(engine::Vector2 p) {
        Mouse(p, true);
        // The pointer rests on one spot, so the first move in a test is measured from p.
        for (int i = 0; i < 20; ++i) Mouse(p, true);
    }

    engine::AnimatorController controller;
    Lum::CircleDragger* area = nullptr;
    engine::SceneObject* brushObj = nullptr;
    Lum::MoveTurning* turning = nullptr;
    DragBrush* brush = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(DragBrushTest, APressOverTheUiStartsNothing) {
    AddUi();
    Build(true);
    // The pointer first arrives with the button up, so the next frame is a fresh press.
    Mouse(Px(0, -1.5f), false);
    Mouse({300, 50}, true);
    // Enough frames for a wrongly accepted press to start a drag or reach control mode.
    Steps(20);
    EXPECT_FALSE(area->IsDragging());
    EXPECT_FALSE(brush->m_isControl);
    EXPECT_EQ(State().name, "idle");
}

TEST_F(DragBrushTest, ForwardMovementBendsFrontAndBackTakesItBack) {
    Build(true);
    Mouse(Px(0, -1.5f), false);
    PressAndHold(Px(0, -1.5f));
    ASSERT_TRUE(brush->m_isControl);
    // The animator is halted during control, so the pose comes from the bend and not from running
    // time.
    EXPECT_EQ(animator->speed, 0.0f);
    Mouse(Px(0, 1.5f), true);  // 3 units forward in one frame
    // The clamp shows in the next step: one unit back takes 0.5 off, so 1.0 becomes 0.5, while an
    // unclamped 1.5 would still leave 1.0.
    EXPECT_FLOAT_EQ(brush->m_brushBending, 1.0f);  // 0.5 x 3, clamped
    // The same position again adds no movement but gives the animator a frame to show the new bend
    // before State() is read.
    Mouse(Px(0, 1.5f), true);
    EXPECT_EQ(State().name, "front");
    EXPECT_FLOAT_EQ(State().normalizedTime, 1.0f);
    Mouse(Px(0, 0.5f), true);  // 1 unit back: two-sided, so a negative report
    Mouse(Px(0, 0.5f), true);
    EXPECT_FLOAT_EQ(brush->m_brushBending, 0.5f);
    EXPECT_EQ(State().name, "front");
    EXPECT_FLOAT_EQ(State().normalizedTime, 0.5f);
    Mouse(Px(0, -1.5f), true);  // 2 more back: past zero into "back"
    Mouse(Px(0, -1.5f), true);
    // Two units back take off 1.0: 0.5 - 1.0 = -0.5. The sign selects "back" and the size, 0.5,
    // becomes its normalized time.
    EXPECT_FLOAT_EQ(brush->m_brushBending, -0.5f);
    EXPECT_EQ(State().name, "back");
    EXPECT_FLOAT_EQ(State().normalizedTime, 0.5f);
    EXPECT_NEAR(brushObj->transform().position().y, 0.25f, 1e-5f);  // kept on the ground
}

TEST_F(DragBrushTest, AReleaseResetsTheBendRestoresTheSpeedAndCrossFadesToIdle) {
    Build(true);
    Mouse(Px(0, -1.5f), false);
    PressAndHold(Px(0, -1.5f));
    // Moves 1.5 units forward, so there is a bend for the release to clear.
    Mouse(Px(0, 0), true);
    Mouse(Px(0, 0), false);
    EXPECT_FALSE(brush->m_isControl);
    EXPECT_EQ(brush->m_brushBending, 0.0f);
    EXPECT_EQ(animator->speed, brush->m_aniSpeed);
    ASSERT_FALSE(animator->calls().empty());
    // Only the newest call is compared, because the press and the bending have already left calls
    // in the list.
    EXPECT_EQ(animator->calls().back(), (engine::AnimatorCall{engine::AnimatorCall::Kind::CrossFade, "idle", 0.2f}));
    EXPECT_FALSE(area->IsDragging());
}

TEST_F(DragBrushTest, ATapShorterThanControlLeavesNoControlMode) {
    Build(true);
    Mouse(Px(0, -1.5f), false);
    Mouse(Px(0, -1.5f), true);
    Mouse(Px(0, -1.5f), true);  // 0.02 s of the 0.3 s press
    Mouse(Px(0, -1.5f), false);
    // Waits well beyond the 0.3 s of "control", so a completion that outlived the release would
    // still switch control mode on and be caught.
    Steps(50);
    EXPECT_FALSE(brush->m_isControl);
    EXPECT_EQ(animator->speed, brush->m_aniSpeed);
    EXPECT_EQ(State().name, "idle");
}

TEST_F(DragBrushTest, WithoutAnimationTheToolIsDraggedAndProjectedAndSettlesIntoTheArea) {
    // The start at x = 5 is outside the radius of 2 and 3 above the origin. It has to come in to x
    // = 2 and down to the ground height of 0.25.
    Build(false, {5, 3, 0});
    Mouse(Px(0, 0), false);
    // Settled onto the rim (a relative begin and end), then dropped onto the ground.
    mech_test::ExpectNear(brushObj->transform().position(), {2, 0.25f, 0}, 1e-4f);
    Mouse(Px(1, 0), true);
    EXPECT_TRUE(brush->m_isControl);  // at once
    mech_test::ExpectNear(brushObj->transform().position(), {1, 0.25f, 0}, 1e-4f);
    Mouse(Px(1, 1), true);
    mech_test::ExpectNear(brushObj->transform().position(), {1, 0.25f, 1}, 1e-4f);
    Mouse(Px(1, 1), true);
    // The bend is tracked without an animator too, so the release has to clear it here as well.
    EXPECT_NE(brush->m_brushBending, 0.0f);  // bends only in its state, nothing is shown
    Mouse(Px(1, 1), false);
    EXPECT_EQ(brush->m_brushBending, 0.0f);
}

TEST_F(DragBrushTest, WithoutADragAreaOneErrorAndNothingElse) {
    Build(false);
    brush->dragArea = engine::Ref<Lum::PanelDragger>();
    Mouse(Px(0, 0), true);
    Mouse(Px(1, 0), true);
    EXPECT_TRUE(ConsoleHas(engine::LogLevel::Error, "DragBrush on \"Brush\": no dragArea; the brush does nothing"));
    // The height is still 0 and not the ground's 0.25, so the projection was skipped along with
    // the drag.
    mech_test::ExpectNear(brushObj->transform().position(), {0, 0, -1.5f});
}

}  // namespace
