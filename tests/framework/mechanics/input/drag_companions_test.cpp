// DragTarget's frame rules, MoveTurning's turns and reports, ProjectToSurface's cast.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "framework/mechanics/input/drag_target.h"
#include "framework/mechanics/input/move_turning.h"
#include "framework/mechanics/input/project_to_surface.h"
#include "framework/mechanics/input/rectangle_dragger.h"
#include "tests/framework/mechanics/input/mechanics_fixture.h"

namespace {

using engine::TouchPhase;
using engine::Vector3;
using mech_test::ExpectNear;
using mech_test::Px;

// Each test gets a 6 by 6 rectangle area, which reaches 3 units from its centre on x and z, and a
// separate object whose DragTarget points at it. The three callbacks append one letter each to a
// shared string, so a single comparison checks both the number of events and their order.
class DragTargetTest : public mech_test::MechanicsTest {
  protected:
    DragTargetTest() {
        area = &world.CreateObject("Area").AddComponent<Lum::RectangleDragger>();
        area->rectSize = {6, 6};
        thing = &world.CreateObject("Thing");
        drag = &thing->AddComponent<Lum::DragTarget>();
        drag->dragger = engine::Ref<Lum::PanelDragger>(*area);
        drag->OnDragBegin.Add([this] { log += "B"; });
        drag->OnDragUpdate.Add([this] { log += "U"; });
        drag->OnDragEnd.Add([this] { log += "E"; });
        Step();
    }
    Lum::RectangleDragger* area = nullptr;
    engine::SceneObject* thing = nullptr;
    Lum::DragTarget* drag = nullptr;
    std::string log;
};

// The release comes at the pixel of the last move, so it adds E without a further U. The object
// stays where that last move put it.
TEST_F(DragTargetTest, APressBeginsAMoveUpdatesAReleaseEnds) {
    Mouse(Px(1, 1), true);
    Mouse(Px(1, 1), true);  // held still: no update
    Mouse(Px(2, 1), true);
    Mouse(Px(2, 1), false);
    EXPECT_EQ(log, "BUE");
    ExpectNear(thing->transform().position(), {2, 0, 1});
}

// The count is taken over the whole snapshot, so with the limit left at its default two touches
// that begin together start nothing, while one touch alone does. Raising limitTouchCnt later lets
// the same kind of two-finger frame through.
TEST_F(DragTargetTest, MoreTouchesThanTheLimitBlockEveryStep) {
    engine::Application::SetPlatform(engine::PlatformKind::Android);
    Touches({T(0, Px(1, 1), TouchPhase::Began), T(1, Px(2, 2), TouchPhase::Began)});
    EXPECT_EQ(log, "");
    EXPECT_FALSE(area->IsDragging());
    // Both fingers lift before the next press, so that press arrives as the sole touch of its
    // frame.
    Touches({T(0, Px(1, 1), TouchPhase::Ended), T(1, Px(2, 2), TouchPhase::Ended)});
    Touches({T(2, Px(1, 1), TouchPhase::Began)});
    EXPECT_EQ(log, "B");
    // A second finger arrives: moves and the release are not handled while it stays.
    Touches({T(2, Px(1.5f, 1), TouchPhase::Moved), T(3, Px(-2, -2), TouchPhase::Began)});
    // Both fingers end in the same frame and an ended touch still counts, so this frame holds two
    // touches. The release is passed over: no E is logged and the area goes on dragging.
    Touches({T(2, Px(1.5f, 1), TouchPhase::Ended), T(3, Px(-2, -2), TouchPhase::Ended)});
    EXPECT_EQ(log, "B");
    EXPECT_TRUE(area->IsDragging());
    // With two touches allowed the next frame begins a drag. The earlier one was still open, which
    // is why the log reads BB with no E between.
    drag->limitTouchCnt = 2;
    Touches({T(4, Px(0, 0), TouchPhase::Began), T(5, Px(2, 2), TouchPhase::Began)});
    EXPECT_EQ(log, "BB");
}

// isMaskUI is left at its default for the first press and cleared for the second. The pointer, the
// pixel and the UI are the same both times, so the flag alone decides whether the press begins a
// drag.
TEST_F(DragTargetTest, APressOverTheUiBeginsOnlyWhenNotMasked) {
    AddUi();
    Step();
    Mouse({300, 50}, true);
    Mouse({300, 50}, false);
    EXPECT_EQ(log, "");
    drag->isMaskUI = false;
    Mouse({300, 50}, true);
    Mouse({300, 50}, false);
    EXPECT_EQ(log, "BE");
}

// Disabling in mid-drag has to close the drag, since no release is handled for it here. It may do
// so just when the dragger is holding this component's own object.
TEST_F(DragTargetTest, DisablingEndsOnlyItsOwnDrag) {
    Mouse(Px(1, 1), true);
    drag->SetEnabled(false);
    EXPECT_EQ(log, "BE");
    EXPECT_FALSE(area->IsDragging());
    // The dragger busy with another object: disabling leaves that drag alone.
    drag->SetEnabled(true);
    engine::SceneObject& other = world.CreateObject("Other");
    // The drag is started on the dragger directly, so the DragTarget under test has no part in it
    // and logs no B.
    area->DragBegin(&other.transform(), Vector3(Px(0, 0)));
    drag->SetEnabled(false);
    EXPECT_EQ(log, "BE");
    EXPECT_TRUE(area->IsDragging());
}

// The mouse frame has the button up and merely places the pointer. CodeBegin then starts the drag
// without a press, and the object is at the pointer as soon as the call returns, with no frame run
// in between.
TEST_F(DragTargetTest, CodeBeginStartsADragAtThePointer) {
    Mouse(Px(-1, 2), false);
    drag->CodeBegin();
    EXPECT_EQ(log, "B");
    ExpectNear(thing->transform().position(), {-1, 0, 2});
}

// The component is driven by moving its object and running a frame. OnForwardMoved collects the
// reported distances, so a test can check both whether a frame reported and how much.
class MoveTurningTest : public mech_test::MechanicsTest {
  protected:
    MoveTurningTest() {
        obj = &world.CreateObject("Mover");
        turning = &obj->AddComponent<Lum::MoveTurning>();
        turning->OnForwardMoved = [this](float d) { reports.push_back(d); };
        Step();
    }
    // The shift is in world axes and does not follow the object's facing. One frame runs per call,
    // so a call stands for one frame's movement.
    void MoveBy(Vector3 d) {
        obj->transform().SetPosition(obj->transform().position() + d);
        Step();
    }
    engine::SceneObject* obj = nullptr;
    Lum::MoveTurning* turning = nullptr;
    std::vector<float> reports;
};

// The object faces +z and moves 0.5 along -z. Two-sided, it keeps its facing and the distance is
// reported with a minus sign. Otherwise it turns round to face -z, and the same movement counts as
// 0.5 forwards.
TEST_F(MoveTurningTest, BackwardsMovesTurnAroundUnlessTwoSided) {
    struct Case {
        bool twoSide;
        float forwardZ;  // the forward axis after the move
        float report;
    } cases[] = {{true, 1, -0.5f}, {false, -1, 0.5f}};
    for (const Case& c : cases) {
        // Facing is reset for each case because a case may turn the object. The position can run
        // on, since the reports measure movement and not place.
        obj->transform().SetRotation(engine::Quaternion::identity);
        turning->isTwoSide = c.twoSide;
        reports.clear();
        MoveBy({0, 0, -0.5f});
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NEAR(reports[0], c.report, 1e-5f);
        EXPECT_NEAR(obj->transform().forward().z, c.forwardZ, 1e-5f) << c.twoSide;
    }
}

// After two steps the total is 0.008, still too short to report or turn. The third brings it to
// 0.012, and the report carries that whole sum, not the last 0.004, so slow movement is not lost.
TEST_F(MoveTurningTest, SmallStepsAccumulateUntilTheMoveDistance) {
    MoveBy({0.004f, 0, 0});
    MoveBy({0.004f, 0, 0});
    EXPECT_TRUE(reports.empty());
    ExpectNear(obj->transform().forward(), {0, 0, 1});
    MoveBy({0.004f, 0, 0});
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NEAR(reports[0], 0.012f, 1e-5f);
    ExpectNear(obj->transform().forward(), {1, 0, 0});  // turned right, towards the movement
}

// The blend covers 5 x 0.02 = 0.1 of the 90 degrees in one frame, which is 9 degrees to the left.
// Euler angles read back as 351, not -9.
TEST_F(MoveTurningTest, ATurnLerpsBySpeedTimesFrameTimeAndSidesTurnThroughNinety) {
    turning->isTurnLerp = true;
    turning->lerpSpeed = 5;
    MoveBy({-1, 0, 0});  // 90 degrees left, 5 x 0.02 of the way
    EXPECT_NEAR(obj->transform().eulerAngles().y, 360.0f - 9.0f, 1e-3f);
    turning->isTurnLerp = false;
    turning->isTwoSide = true;
    obj->transform().SetRotation(engine::Quaternion::identity);
    MoveBy({0.5f, 0, 0});  // exactly sideways is not backwards
    EXPECT_NEAR(reports.back(), 0.5f, 1e-5f);
    EXPECT_NEAR(obj->transform().eulerAngles().y, 90.0f, 1e-3f);
}

// The jump to x = 5 happens while the component is off. Had the old position been kept, the next
// frame would report 5 units of movement.
TEST_F(MoveTurningTest, EnablingRestartsFromTheCurrentPosition) {
    turning->SetEnabled(false);
    obj->transform().SetPosition({5, 0, 0});
    turning->SetEnabled(true);
    Step();
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(turning->m_forward.sqrMagnitude(), 0.0f);
}

// The tool hangs at height 5 and is its own projTarget, so a hit moves the object that the cast
// started from. isUpLerp is off, which makes the up axis take the surface normal in one call.
class ProjectTest : public mech_test::MechanicsTest {
  protected:
    ProjectTest() {
        obj = &world.CreateObject("Tool");
        obj->transform().SetPosition({1, 5, 2});
        proj = &obj->AddComponent<Lum::ProjectToSurface>();
        proj->projTarget = engine::Ref<engine::Transform>(obj->transform());
        // The mask holds one bit per layer, so the layer number has to be shifted into place.
        proj->projMask = 1 << mech_test::kGroundLayer;
        proj->isUpLerp = false;
        Step();
    }
    engine::SceneObject* obj = nullptr;
    Lum::ProjectToSurface* proj = nullptr;
};

TEST_F(ProjectTest, MaskZeroProjectsNothing) {
    Ground();
    proj->projMask = 0;
    EXPECT_FALSE(proj->Project());
    ExpectNear(obj->transform().position(), {1, 5, 2});
}

// The cast runs straight down, so a hit on the tilted ground changes the height but leaves x and z
// alone.
TEST_F(ProjectTest, AGroundHitSetsThePositionAndTheUpAxis) {
    engine::SceneObject& ground = Ground();
    ground.transform().SetEulerAngles({0, 0, 30});
    ASSERT_TRUE(proj->Project());
    EXPECT_NEAR(obj->transform().position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(obj->transform().position().z, 2.0f, 1e-4f);
    ExpectNear(obj->transform().up(), ground.transform().up(), 1e-4f);
    // With the blend: the straight mix of the old up and the normal, by upLerpSpeed x frame time.
    proj->isUpLerp = true;
    obj->transform().SetRotation(engine::Quaternion::identity);
    ground.transform().SetEulerAngles({0, 0, 0});
    // A roll of 90 degrees about z points the up axis along -x, which is the starting end of the
    // mix checked below.
    obj->transform().SetEulerAngles({0, 0, 90});
    obj->transform().SetPosition({1, 5, 2});
    proj->projDirection = Lum::EProjectDirection::CameraPos;  // straight down from the camera's line
    obj->transform().SetPosition({0, 5, 0});
    ASSERT_TRUE(proj->Project());
    // The straight mix of two unit vectors is shorter than 1, hence the normalizing. For a frame
    // of 0.02 s, s is 0.1 and the mix is (-0.9, 0.1, 0).
    const float s = 5.0f * engine::Time().deltaTime();
    ExpectNear(obj->transform().up(), Vector3::LerpUnclamped({-1, 0, 0}, {0, 1, 0}, s).normalized(), 1e-4f);
    ExpectNear(obj->transform().position(), {0, 0, 0}, 1e-4f);
}

// The cast starts projDistance above the tool and runs twice that length. From height 5 it spans 5
// - d to 5 + d, so d has to pass 5 before the ground at 0 is found. A miss leaves the tool in
// place, so each cast here starts from the same height.
TEST_F(ProjectTest, ASurfaceBeyondTwiceTheDistanceIsNotFound) {
    Ground();
    proj->projDistance = 2;  // the cast runs from 7 down to 3
    EXPECT_FALSE(proj->Project());
    ExpectNear(obj->transform().position(), {1, 5, 2});
    proj->projDistance = 3;  // from 8 down to 2: still short of the ground at 0
    EXPECT_FALSE(proj->Project());
    proj->projDistance = 5.5f;  // from 10.5 down to -0.5: reaches it
    EXPECT_TRUE(proj->Project());
}

}  // namespace
