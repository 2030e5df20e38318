// The discrete gesture events, in order, from touch scripts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/input.h"
#include "engine/ui/touch_gesture_events.h"

namespace {

using engine::TouchPhase;
using E = engine::TouchGestureEvents;

// Plays scripted touch frames through the input snapshot and turns the gesture events they raise
// into one string, so that a single comparison checks both which events came and their order. The
// constructor subscribes to the static events; Frame then clears the string, installs the touches
// and steps the world. Since each handler also overwrites the shared last gesture, it describes
// the final event of the most recent frame that raised one.
class GestureEventsTest : public ::testing::Test {
  protected:
    GestureEventsTest() {
        const std::pair<const char*, engine::GestureEvent& (*)()> events[] = {
            {"start", &E::onTouchStart}, {"two", &E::onTwoFingerTouchStart}, {"down", &E::onTouchDown},
            {"dragStart", &E::onDragStart}, {"drag", &E::onDrag}, {"pinch", &E::onPinch},
            {"in", &E::onPinchIn}, {"out", &E::onPinchOut}, {"pinchEnd", &E::onPinchEnd},
            {"twist", &E::onTwist}, {"twistEnd", &E::onTwistEnd}, {"up", &E::onTouchUp}};
        // Registration order has no effect on the expected strings, because names are appended as
        // events are raised. Each handler owns a copy of its name, so it doesn't depend on the
        // loop variable.
        for (const auto& [name, event] : events)
            event().Add([this, n = std::string(name)](const engine::Gesture& g) {
                frame += (frame.empty() ? "" : " ") + n;
                last = g;
            });
    }
    // One frame of touches; the events it raised, space-separated.
    std::string Frame(std::vector<engine::Touch> touches) {
        frame.clear();
        engine::InputSnapshot s;
        s.touches = std::move(touches);
        engine::Input::SetSnapshot(s);
        world.Step(0.02);
        return frame;
    }
    static engine::Touch T(int finger, float x, float y, TouchPhase phase) {
        return engine::Touch{finger, {x, y}, phase, std::nullopt};
    }

    engine::World world;
    std::string frame;
    engine::Gesture last;
};

TEST_F(GestureEventsTest, ATap) {
    EXPECT_EQ(Frame({T(0, 100, 100, TouchPhase::Began)}), "start down");
    EXPECT_EQ(last.touchCount, 1);
    EXPECT_EQ(Frame({T(0, 100, 100, TouchPhase::Ended)}), "up");
    // The count is of fingers still touching, so it is already 0 when the up event arrives.
    EXPECT_EQ(last.touchCount, 0);
    EXPECT_EQ(Frame({}), "");
}

TEST_F(GestureEventsTest, ADragStartsAtTheThresholdAndFollowsMoves) {
    EXPECT_EQ(Frame({T(0, 100, 100, TouchPhase::Began)}), "start down");
    // With the default threshold of 10, 5 pixels from the start is too little. The next frame is
    // 12 away and starts the drag.
    EXPECT_EQ(Frame({T(0, 105, 100, TouchPhase::Moved)}), "down");
    EXPECT_EQ(Frame({T(0, 112, 100, TouchPhase::Moved)}), "down dragStart");
    // The delta is measured from the previous frame, 112 - 105 = 7, and not from the start, which
    // would give 12.
    EXPECT_EQ(last.deltaPosition, engine::Vector2(7, 0));
    EXPECT_EQ(last.startPosition, engine::Vector2(100, 100));
    EXPECT_EQ(Frame({T(0, 120, 103, TouchPhase::Moved)}), "down drag");
    EXPECT_EQ(last.position, engine::Vector2(120, 103));
    EXPECT_EQ(Frame({T(0, 120, 103, TouchPhase::Stationary)}), "down");
    // A second finger ends the drag for that touch.
    EXPECT_EQ(Frame({T(0, 120, 103, TouchPhase::Stationary), T(1, 300, 300, TouchPhase::Began)}), "two down");
    // Lifting the second finger doesn't resume the drag: the remaining finger moves on to 140 and
    // still raises just down. A drag needs a touch that begins after every finger has lifted.
    EXPECT_EQ(Frame({T(0, 125, 103, TouchPhase::Moved), T(1, 300, 300, TouchPhase::Ended)}), "down");
    EXPECT_EQ(Frame({T(0, 140, 103, TouchPhase::Moved)}), "down");
    EXPECT_EQ(Frame({T(0, 140, 103, TouchPhase::Ended)}), "up");
    // A new touch drags again; the threshold is settable.
    E::SetDragThreshold(0);
    // A threshold of 0 is already met at zero distance, so the drag starts in the Began frame.
    EXPECT_EQ(Frame({T(2, 10, 10, TouchPhase::Began)}), "start down dragStart");
}

TEST_F(GestureEventsTest, APinchInAndOutThenOneFingerLiftsAndTheOther) {
    EXPECT_EQ(Frame({T(0, 100, 100, TouchPhase::Began), T(1, 200, 100, TouchPhase::Began)}), "start two down");
    EXPECT_EQ(last.touchCount, 2);
    EXPECT_EQ(Frame({T(0, 100, 100, TouchPhase::Stationary), T(1, 195, 100, TouchPhase::Moved)}), "down");
    // The fingers were 100 apart and are now 90, so the total change reaches the threshold of 10
    // exactly, and that is enough. The reported delta covers this frame alone: 90 - 95 = -5.
    EXPECT_EQ(Frame({T(0, 100, 100, TouchPhase::Stationary), T(1, 190, 100, TouchPhase::Moved)}), "down pinch in");
    EXPECT_FLOAT_EQ(last.pinchDelta, -5);
    EXPECT_EQ(last.position, engine::Vector2(145, 100));
    // The centre moved from 147.5 to 145, half of the finger's 5 pixels.
    EXPECT_EQ(last.deltaPosition, engine::Vector2(-2.5f, 0));
    EXPECT_EQ(last.fingerIds, (std::vector<int>{0, 1}));
    EXPECT_EQ(Frame({T(0, 100, 100, TouchPhase::Stationary), T(1, 190, 100, TouchPhase::Stationary)}), "down");
    EXPECT_EQ(Frame({T(0, 100, 100, TouchPhase::Stationary), T(1, 210, 100, TouchPhase::Moved)}), "down pinch out");
    EXPECT_FLOAT_EQ(last.pinchDelta, 20);
    // One finger is still touching, so down is raised along with pinchEnd, and up waits for the
    // last finger.
    EXPECT_EQ(Frame({T(0, 100, 100, TouchPhase::Stationary), T(1, 210, 100, TouchPhase::Ended)}), "down pinchEnd");
    EXPECT_EQ(Frame({T(0, 100, 100, TouchPhase::Ended)}), "up");
}

TEST_F(GestureEventsTest, ATwistPastItsThreshold) {
    EXPECT_EQ(Frame({T(0, 100, 100, TouchPhase::Began), T(1, 200, 100, TouchPhase::Began)}), "start two down");
    EXPECT_EQ(Frame({T(0, 100, 100, TouchPhase::Stationary), T(1, 200, 105, TouchPhase::Moved)}), "down");
    // The line between the fingers turned from atan(5/100), about 2.86 degrees, to atan(10/100),
    // about 5.71, which passes the threshold of 5. Their distance grows by less than a pixel, so
    // no pinch starts.
    EXPECT_EQ(Frame({T(0, 100, 100, TouchPhase::Stationary), T(1, 200, 110, TouchPhase::Moved)}), "down twist");
    EXPECT_NEAR(last.twistDelta, 5.7105931f - 2.8624053f, 1e-4f);  // counter-clockwise: positive
    EXPECT_EQ(Frame({T(0, 100, 100, TouchPhase::Stationary), T(1, 200, 90, TouchPhase::Moved)}), "down twist");
    EXPECT_LT(last.twistDelta, 0.0f);
    // Both fingers lift together, so twistEnd is followed directly by up, with no down.
    EXPECT_EQ(Frame({T(0, 100, 100, TouchPhase::Ended), T(1, 200, 90, TouchPhase::Ended)}), "twistEnd up");
}

// The thresholds are static and would otherwise leak from one test into the next. The inner scope
// destroys the first world before the second one is made, and the defaults must then be back.
TEST(GestureThresholds, StartAgainWithANewWorld) {
    {
        engine::World world;
        E::SetPinchThreshold(0);
        E::SetTwistThreshold(1);
        EXPECT_EQ(E::pinchThreshold(), 0.0f);
    }
    engine::World other;
    EXPECT_EQ(E::pinchThreshold(), 10.0f);
    EXPECT_EQ(E::twistThreshold(), 5.0f);
    EXPECT_EQ(E::dragThreshold(), 10.0f);
}

}  // namespace
