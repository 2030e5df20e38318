// Input snapshots: edges, axes, touch deltas, mouse emulation and bad input.
#include <gtest/gtest.h>

#include "engine/ui/input.h"
#include "tests/engine/ui_fixtures.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::LogLevel;
using engine::TouchPhase;

class InputTest : public uitest::UiTest {};

// Down and Up hold for one frame: the second frame with the button pressed still reports it as
// held but no longer as Down.
TEST_F(InputTest, MouseButtonEdgesCompareWithLastFrame) {
    Mouse(10, 20, true);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    Mouse(10, 20, true);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    Mouse(10, 20, false);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Step();  // no new snapshot: the same state again, no edges
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), engine::Vector3(10, 20, 0));
}

// The move is the difference between two snapshots: x from 100 to 130 gives 30 * 0.1 = 3, y from
// 100 to 80 gives -20 * 0.1 = -2.
TEST_F(InputTest, MouseAxesAreTheMoveTimesATenth) {
    Mouse(100, 100, false);
    Mouse(130, 80, false);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -2.0f);
    // An axis name that is not known reads as 0 and logs an error; it does not throw.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_TRUE(ConsoleHas(LogLevel::Error, "unknown axis \"Horizontal\""));
}

TEST_F(InputTest, TouchDeltaIsFilledInAndZeroWhenBegan) {
    Touches({T(3, 50, 60, TouchPhase::Began)});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).delta(), engine::Vector2(0, 0));
    // Computed from the finger's last position: 55 - 50 = 5 and 40 - 60 = -20.
    Touches({T(3, 55, 40, TouchPhase::Moved)});
    EXPECT_EQ(Input::GetTouch(0).delta(), engine::Vector2(5, -20));
    // The positions alone would give (5, 0). A delta that the snapshot brings along wins over the
    // computed one.
    engine::Touch given = T(3, 60, 40, TouchPhase::Moved);
    given.deltaPosition = engine::Vector2(1, 1);
    Touches({given});
    EXPECT_EQ(Input::GetTouch(0).delta(), engine::Vector2(1, 1));
}

TEST_F(InputTest, MouseEmulationFollowsTheFirstTouch) {
    engine::Application::SetPlatform(engine::PlatformKind::Android);
    EXPECT_TRUE(Input::mouseEmulation());
    // Carries a mouse position and a pressed button beside the touch. With emulation on, the
    // position comes from the touch at (40, 50) and not from (999, 999).
    engine::InputSnapshot ignored;
    ignored.mousePosition = {999, 999};
    ignored.mouseButtons[0] = true;
    ignored.touches = {T(0, 40, 50, TouchPhase::Began)};
    Input::SetSnapshot(ignored);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), engine::Vector3(40, 50, 0));
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);  // zero in the Began frame

    // The emulated mouse feeds the axes as well: x from 40 to 60 gives 20 * 0.1 = 2.
    Touches({T(0, 60, 50, TouchPhase::Moved)});
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);

    // The finger is still listed in its Ended frame, and that frame already counts as the button's
    // Up edge.
    Touches({T(0, 60, 50, TouchPhase::Ended)});
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Touches({});
    EXPECT_EQ(Input::mousePosition(), engine::Vector3(60, 50, 0));  // kept with no touch
    EXPECT_FALSE(Input::GetMouseButton(0));
}

// The button stands for the touches together, not for the first finger. Finger 0 ends while finger
// 1 is still down, so there is no Up edge until finger 1 ends too.
TEST_F(InputTest, EmulatedButtonHeldWhileAnyTouchIsLive) {
    Input::SetMouseEmulation(true);
    Touches({T(0, 1, 1, TouchPhase::Began)});
    Touches({T(0, 1, 1, TouchPhase::Stationary), T(1, 9, 9, TouchPhase::Began)});
    Touches({T(0, 1, 1, TouchPhase::Ended), T(1, 9, 9, TouchPhase::Stationary)});
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    Touches({T(1, 9, 9, TouchPhase::Ended)});
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, EmulationIsOffOnDesktopKinds) {
    for (auto kind : {engine::PlatformKind::Editor, engine::PlatformKind::Desktop}) {
        engine::Application::SetPlatform(kind);
        EXPECT_FALSE(Input::mouseEmulation());
    }
    engine::Application::SetPlatform(engine::PlatformKind::iOS);
    EXPECT_TRUE(Input::mouseEmulation());
    // An explicit setting overrides the default that came with the platform.
    Input::SetMouseEmulation(false);
    EXPECT_FALSE(Input::mouseEmulation());
}

// The first entry of a finger wins: the touch at (10, 10) stays and the one at (90, 90) is dropped
// with an error.
TEST_F(InputTest, DuplicateFingerIsDropped) {
    Touches({T(1, 10, 10, TouchPhase::Began), T(1, 90, 90, TouchPhase::Began)});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, engine::Vector2(10, 10));
    EXPECT_TRUE(ConsoleHas(LogLevel::Error, "finger 1 listed twice"));
}

TEST_F(InputTest, TouchOfAFingerThatNeverBeganIsDropped) {
    for (auto phase : {TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Ended}) {
        // Without this, the error logged in the first pass would satisfy the check in the later
        // ones.
        world.console().Clear();
        Touches({T(7, 10, 10, phase)});
        EXPECT_EQ(Input::touchCount(), 0);
        EXPECT_TRUE(ConsoleHas(LogLevel::Error, "finger 7 moved or ended without beginning"));
    }
}

// An index past the end gives a default touch, so a caller gets zeros and an error in the console
// in place of an invalid read.
TEST_F(InputTest, GetTouchOutOfRangeIsEmptyWithAnError) {
    Touches({});
    const engine::Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.position, engine::Vector2(0, 0));
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_TRUE(ConsoleHas(LogLevel::Error, "no touch 0"));
}

// Keys are given as the set held in a frame, and edges come from comparing two sets: Space is
// missing from the second and so reads as Up, while A is in both and has no new Down.
TEST_F(InputTest, KeyEdges) {
    engine::InputSnapshot s;
    s.keys = {KeyCode::Space, KeyCode::A};
    Input::SetSnapshot(s);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_FALSE(Input::GetKey(KeyCode::D));
    s.keys = {KeyCode::A};
    Input::SetSnapshot(s);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
}

// The check has force only when KeyEdges ran earlier in the same process, so the order of the two
// tests matters.
TEST_F(InputTest, ANewWorldStartsEmpty) {
    // KeyEdges, before this test, left A held in its World.
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
