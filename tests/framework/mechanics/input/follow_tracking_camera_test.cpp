// The orbit camera under touch scripts.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/touch_gesture_events.h"
#include "framework/mechanics/input/follow_tracking_camera.h"
#include "tests/framework/mechanics/input/mechanics_fixture.h"

namespace {

using engine::TouchPhase;

// The angle is first brought into -180 to 180 and then clamped. 350 becomes -10 and fits, while
// 180 itself stays 180. With limits 45 to 180, 184 wraps to -176 and so ends at 45, although 180
// looks nearer.
TEST(ClampAngle, WrapsThenClamps) {
    struct Case {
        float angle, min, max, want;
    } cases[] = {{350, -90, 90, -10}, {-190, -180, 180, 170}, {20, 45, 180, 45},   {725, -180, 180, 5},
                 {-725, -180, 180, -5}, {180, -180, 180, 180}, {184, 45, 180, 45}, {90, 45, 180, 90}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(FollowTrackingCamera::ClampAngle(c.angle, c.min, c.max), c.want) << c.angle;
}

class OrbitTest : public mech_test::MechanicsTest {
  protected:
    // A rig at `pitch`/`yaw`, 10 units from the target at the origin; started by one frame.
    FollowTrackingCamera& Rig(float pitch, float yaw, bool start = true) {
        engine::BuildScope scope(world);
        aim = &world.CreateObject("Target");
        engine::SceneObject& eye = world.CreateObject("Rig");
        const engine::Quaternion r = engine::Quaternion::Euler(pitch, yaw, 0);
        eye.transform().SetRotation(r);
        // Ten units back along its own forward axis, so the rig faces the origin at whatever
        // angles it is given.
        eye.transform().SetPosition(r * engine::Vector3(0, 0, -10));
        rig = &eye.AddComponent<FollowTrackingCamera>();
        rig->target = engine::Ref<engine::Transform>(aim->transform());
        (void)start;
        return *rig;
    }
    // The first frame is where the rig takes its angles and distance from its placement. Tests set
    // fields between Rig and Begin so that they already hold by then.
    void Begin() { Step(); }
    void Touch(std::vector<engine::Touch> touches, double dt = mech_test::kDt) { Touches(std::move(touches), dt); }

    engine::SceneObject* aim = nullptr;
    FollowTrackingCamera* rig = nullptr;
};

// Pitch 30 is below the limit of 45. The position is worked out again from the raised angle, so
// the rig moves along its sphere and stays 10 units away.
TEST_F(OrbitTest, StartClampsThePlacementAndKeepsTheDistance) {
    Rig(30, 90);
    Begin();
    EXPECT_FLOAT_EQ(rig->m_rotationXAxis, 45.0f);  // raised to the limit
    EXPECT_FLOAT_EQ(rig->m_rotationYAxis, 90.0f);
    EXPECT_NEAR(rig->m_distance, 10.0f, 1e-4f);
    EXPECT_NEAR(rig->transform().position().magnitude(), 10.0f, 1e-4f);
    EXPECT_NEAR(rig->transform().eulerAngles().x, 45.0f, 1e-3f);
    EXPECT_EQ(FollowTrackingCamera::s_instance.Get(), rig);
    Steps(5);  // no touches: it stays
    EXPECT_NEAR(rig->transform().eulerAngles().x, 45.0f, 1e-3f);
}

TEST_F(OrbitTest, AStartYawOutsideTheLimitsWrapsAndClamps) {
    Rig(60, 230);  // 230 wraps to -130, below 45
    Begin();
    EXPECT_FLOAT_EQ(rig->m_rotationYAxis, 45.0f);
}

TEST_F(OrbitTest, OneFingerTurnsTheCameraAndTheBrakeEatsTheVelocity) {
    Rig(60, 90).doRotate = true;
    Begin();
    Touch({T(0, {500, 500}, TouchPhase::Began)});
    Touch({T(0, {550, 500}, TouchPhase::Moved)}, 0.1);
    // v = 0.1 x 30 x 50 x 0.02 = 3 degrees; the late placement then keeps 80 % of it.
    EXPECT_NEAR(rig->m_rotationYAxis, 93.0f, 1e-4f);
    EXPECT_NEAR(rig->m_velocityX, 2.4f, 1e-4f);
    // A finger held still adds no velocity. The 2.4 left from the frame before turns the yaw from
    // 93 to 95.4, and braking then leaves 1.92.
    Touch({T(0, {550, 500}, TouchPhase::Stationary)}, 0.1);  // held still: still turning
    EXPECT_NEAR(rig->m_rotationYAxis, 95.4f, 1e-4f);
    EXPECT_NEAR(rig->m_velocityX, 2.4f * 0.8f, 1e-4f);
    Touch({T(0, {550, 500}, TouchPhase::Ended)}, 0.1);  // lifted: the turn stops at once
    EXPECT_NEAR(rig->m_rotationYAxis, 95.4f, 1e-4f);
    // The brake takes a share that grows with the frame time: 20 % in 0.1 s and all of it in 0.5
    // s, hence the exact zero.
    Touch({}, 0.5);
    EXPECT_EQ(rig->m_velocityX, 0.0f);
}

// Both fingers move 60 pixels the same way, enough to turn the camera if one did it alone.
TEST_F(OrbitTest, TwoFingersDoNotTurn) {
    Rig(60, 90).doRotate = true;
    Begin();
    Touch({T(0, {500, 500}, TouchPhase::Began), T(1, {600, 500}, TouchPhase::Began)});
    Touch({T(0, {560, 500}, TouchPhase::Moved), T(1, {660, 500}, TouchPhase::Moved)});
    EXPECT_FLOAT_EQ(rig->m_rotationYAxis, 90.0f);
    EXPECT_EQ(rig->m_velocityX, 0.0f);
}

// 179 + 5 = 184 wraps to -176, which is below the minimum of 45. The yaw therefore jumps to 45 and
// does not stop at 180.
TEST_F(OrbitTest, TheKeptLimitRuleTurnsAYawPastTheWrapOntoTheMinimum) {
    Rig(60, 179).doRotate = true;
    Begin();
    ASSERT_FLOAT_EQ(rig->m_rotationYAxis, 179.0f);
    Touch({T(0, {500, 500}, TouchPhase::Began)});
    // A movement worth 5 degrees in one frame: 0.1 x 30 x dx x 0.02 = 5.
    Touch({T(0, {500 + 5 / 0.06f, 500}, TouchPhase::Moved)}, 0.1);
    EXPECT_FLOAT_EQ(rig->m_rotationYAxis, 45.0f);
}

TEST_F(OrbitTest, PinchingInMovesAwayUpToTheLimitAndNeverNearer) {
    // Each frame changes the gap by just 2 pixels, so the threshold is removed to let every change
    // count.
    engine::TouchGestureEvents::SetPinchThreshold(0);
    Rig(60, 90).canZoom = true;
    Begin();
    Touch({T(0, {400, 500}, TouchPhase::Began), T(1, {600, 500}, TouchPhase::Began)});
    float gap = 200;
    for (int i = 0; i < 50; ++i) {  // one second of closing fingers
        gap -= 2;
        Touch({T(0, {500 - gap / 2, 500}, TouchPhase::Moved), T(1, {500 + gap / 2, 500}, TouchPhase::Moved)});
    }
    EXPECT_NEAR(rig->distanceWanted, 15.0f, 1e-3f);
    // The camera follows distanceWanted gradually, so here it is checked to have moved out, not to
    // have arrived.
    EXPECT_GT(rig->m_distance, 10.0f);
    for (int i = 0; i < 100; ++i) {  // two seconds of opening: back to the start distance, no nearer
        gap += 2;
        Touch({T(0, {500 - gap / 2, 500}, TouchPhase::Moved), T(1, {500 + gap / 2, 500}, TouchPhase::Moved)});
    }
    EXPECT_NEAR(rig->distanceWanted, 10.0f, 1e-4f);  // minZoomFac 0
    EXPECT_GE(rig->m_distance, 10.0f - 1e-4f);
    // The outer limit is the start distance plus maxZoomFac. It is compared with m_initDistance,
    // the value in force after Reset.
    rig->maxZoomFac = 2;
    rig->Reset();
    for (int i = 0; i < 50; ++i) {
        gap -= 2;
        Touch({T(0, {500 - gap / 2, 500}, TouchPhase::Moved), T(1, {500 + gap / 2, 500}, TouchPhase::Moved)});
    }
    EXPECT_NEAR(rig->distanceWanted, rig->m_initDistance + 2, 1e-3f);
}

// The 20-pixel move passes the threshold of 5, so a drag starts and is logged once as DragStart,
// with no Drag1 message.
TEST_F(OrbitTest, DragsOnlyLogAndADestroyedRigLeavesNoInstance) {
    Rig(60, 90);
    Begin();
    engine::TouchGestureEvents::SetDragThreshold(5);
    Touch({T(0, {500, 500}, TouchPhase::Began)});
    Touch({T(0, {520, 500}, TouchPhase::Moved)});
    EXPECT_TRUE(rig->m_canDrag);
    EXPECT_TRUE(ConsoleHas(engine::LogLevel::Info, "DragStart"));
    EXPECT_FALSE(ConsoleHas(engine::LogLevel::Info, "Drag1"));
    Touch({T(0, {520, 500}, TouchPhase::Ended)});
    engine::Destroy(rig->object());
    Step();
    EXPECT_EQ(FollowTrackingCamera::s_instance.Get(), nullptr);
    // The rig has to take its handlers off the static events, otherwise the touch below would call
    // into a destroyed object.
    EXPECT_EQ(engine::TouchGestureEvents::onTouchDown().size(), 0u);
    Touch({T(1, {500, 500}, TouchPhase::Began)});  // nothing reaches the destroyed rig
}

// Without a target there is nothing to measure from, so the angles keep their initial values. 230
// is not even wrapped, and the placement at 60 and 90 is not read.
TEST_F(OrbitTest, ResetWithoutATargetReportsAndKeepsTheAngles) {
    Rig(60, 90);
    rig->target = engine::Ref<engine::Transform>();
    Begin();
    EXPECT_TRUE(ConsoleHas(engine::LogLevel::Error, "FollowTrackingCamera on \"Rig\": no target to orbit"));
    EXPECT_EQ(rig->m_rotationXAxis, -8.0f);
    EXPECT_EQ(rig->m_rotationYAxis, 230.0f);
}

}  // namespace
