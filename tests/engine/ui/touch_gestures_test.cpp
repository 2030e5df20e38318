// Touch fingers and their per-frame event, the centre and pinch functions, screen depth, the cursor record.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/render_records.h"
#include "engine/ui/cursor.h"
#include "engine/ui/screen_depth.h"
#include "engine/ui/touch_gestures.h"
#include "tests/engine/ui_fixtures.h"

namespace {

using engine::TouchFinger;
using engine::TouchGestures;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

// Checks touch tracking in two ways: scripted touch frames are read back through the static finger
// list and its per-frame event, while the centre, spread and pinch functions get finger lists
// built by hand. The fixture's handler stores a copy of each list it receives in frames and keeps
// its token so that a test can unsubscribe it. Screen depth conversion is compared with a tagged
// camera, and the cursor test makes its own worlds because it checks what is reset between them.
class TouchGesturesTest : public uitest::UiTest {
  protected:
    TouchGesturesTest() {
        engine::Application::SetPlatform(engine::PlatformKind::Android);
        engine::EventSystem::SetRaycaster(uitest::OverlayHits);
        token = TouchGestures::onFingers().Add([this](const std::vector<TouchFinger>& f) { frames.push_back(f); });
    }
    // Sets just the fields that the centre and pinch functions are tested with; the others keep
    // their defaults.
    static TouchFinger Finger(int id, Vector2 position, Vector2 previous) {
        TouchFinger f;
        f.fingerId = id;
        f.position = position;
        f.previousPosition = previous;
        return f;
    }
    std::vector<std::vector<TouchFinger>> frames;
    engine::CallbackToken token;
};

TEST_F(TouchGesturesTest, FingersLiveFromBeganToOneFrameAfterTheirEnd) {
    Touches({T(4, 10, 10, TouchPhase::Began)});
    ASSERT_EQ(TouchGestures::fingers().size(), 1u);
    // This is a copy, so it has to be fetched again after the next frame to see the finger move.
    TouchFinger f = TouchGestures::fingers()[0];
    EXPECT_EQ(f.fingerId, 4);
    EXPECT_EQ(f.previousPosition, Vector2(10, 10));
    EXPECT_EQ(f.startPosition, Vector2(10, 10));
    EXPECT_EQ(f.heldTime, 0.0f);
    EXPECT_FALSE(f.ended);

    Touches({T(4, 20, 15, TouchPhase::Moved), T(7, 90, 90, TouchPhase::Began)});
    ASSERT_EQ(TouchGestures::fingers().size(), 2u);
    f = TouchGestures::fingers()[0];
    EXPECT_EQ(f.position, Vector2(20, 15));
    EXPECT_EQ(f.previousPosition, Vector2(10, 10));
    EXPECT_EQ(f.startPosition, Vector2(10, 10));
    // The Began frame counts as 0 held time, and one further frame adds 1/60 of a second.
    EXPECT_FLOAT_EQ(f.heldTime, 1.0f / 60);
    EXPECT_EQ(TouchGestures::fingers()[1].fingerId, 7);  // in the order the touches began

    Touches({T(4, 25, 15, TouchPhase::Ended), T(7, 90, 90, TouchPhase::Stationary)});
    // An ended finger stays in the list for the frame in which it ends, with its final position,
    // so handlers can react to the release. It is gone one frame later. Cancelling finger 7 below
    // is treated the same way and also sets ended.
    ASSERT_EQ(TouchGestures::fingers().size(), 2u);
    EXPECT_TRUE(TouchGestures::fingers()[0].ended);
    EXPECT_EQ(TouchGestures::fingers()[0].position, Vector2(25, 15));
    Touches({T(7, 90, 90, TouchPhase::Canceled)});
    ASSERT_EQ(TouchGestures::fingers().size(), 1u);
    EXPECT_EQ(TouchGestures::fingers()[0].fingerId, 7);
    EXPECT_TRUE(TouchGestures::fingers()[0].ended);
    Touches({});
    EXPECT_TRUE(TouchGestures::fingers().empty());
    // Raised once per frame while the list is not empty, with the whole list.
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[1].size(), 2u);
    Step();
    EXPECT_EQ(frames.size(), 4u);
}

TEST_F(TouchGesturesTest, StartedOverUiIsTheBeganFramesHitAndStays) {
    world.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    Box("Button", Canvas(), 0, 0, 100, 100);
    Touches({T(0, 50, 50, TouchPhase::Began), T(1, 300, 300, TouchPhase::Began)});
    EXPECT_TRUE(TouchGestures::fingers()[0].startedOverUI);
    EXPECT_FALSE(TouchGestures::fingers()[1].startedOverUI);
    // The fingers swap places: the one that began on the button leaves it and the other moves onto
    // it. Neither flag changes, because it is decided once, in the Began frame.
    Touches({T(0, 300, 300, TouchPhase::Moved), T(1, 50, 50, TouchPhase::Moved)});
    EXPECT_TRUE(TouchGestures::fingers()[0].startedOverUI);
    EXPECT_FALSE(TouchGestures::fingers()[1].startedOverUI);
}

TEST_F(TouchGesturesTest, HandlersAreGuardedAndRemovedByToken) {
    int later = 0;
    // The throwing handler sits between the fixture's and the counting one, so a count of 1 shows
    // that the exception was logged and didn't stop the handlers after it.
    TouchGestures::onFingers().Add([](const std::vector<TouchFinger>&) { throw std::runtime_error("bad hand"); });
    TouchGestures::onFingers().Add([&](const std::vector<TouchFinger>&) { ++later; });
    Touches({T(0, 1, 1, TouchPhase::Began)});
    EXPECT_EQ(later, 1);
    EXPECT_TRUE(ConsoleHas(engine::LogLevel::Error, "bad hand"));
    EXPECT_TRUE(TouchGestures::onFingers().Remove(token));
    Touches({T(0, 2, 2, TouchPhase::Moved)});
    // The first frame was recorded before the removal and the second wasn't, while the counting
    // handler ran both times.
    EXPECT_EQ(frames.size(), 1u);
    EXPECT_EQ(later, 2);
}

TEST_F(TouchGesturesTest, CentreSpreadAndPinch) {
    const std::vector<TouchFinger> none;
    EXPECT_EQ(TouchGestures::Centre(none), Vector2());
    EXPECT_EQ(TouchGestures::PinchScale(none), 1.0f);
    const std::vector<TouchFinger> one{Finger(0, {4, 4}, {0, 0})};
    EXPECT_EQ(TouchGestures::Centre(one), Vector2(4, 4));
    // A lone finger has no spread, so both pinch functions return the neutral 1 instead of
    // dividing zero by zero.
    EXPECT_EQ(TouchGestures::PinchScale(one), 1.0f);
    EXPECT_EQ(TouchGestures::PinchRatio(one), 1.0f);
    // Two fingers closing from 40 apart to 20 apart around (10, 0).
    const std::vector<TouchFinger> closing{Finger(0, {0, 0}, {-10, 0}), Finger(1, {20, 0}, {30, 0})};
    EXPECT_EQ(TouchGestures::Centre(closing), Vector2(10, 0));
    EXPECT_EQ(TouchGestures::PreviousCentre(closing), Vector2(10, 0));
    // For two fingers the spread is the distance from the centre, half their separation: 10 now
    // and 20 before. PinchScale is current over previous, 10 / 20 = 0.5, and PinchRatio is the
    // inverse, 2.
    EXPECT_FLOAT_EQ(TouchGestures::Spread(closing), 10.0f);
    EXPECT_FLOAT_EQ(TouchGestures::PreviousSpread(closing), 20.0f);
    EXPECT_FLOAT_EQ(TouchGestures::PinchScale(closing), 0.5f);
    EXPECT_FLOAT_EQ(TouchGestures::PinchRatio(closing), 2.0f);
    // Fingers that were (or are) on one point never divide by zero.
    const std::vector<TouchFinger> fromPoint{Finger(0, {0, 0}, {5, 5}), Finger(1, {10, 0}, {5, 5})};
    // The previous spread is 0 here and the current one is 0 in the next case. Both functions
    // return 1 in both cases, even where the division itself would be valid and give 0.
    EXPECT_EQ(TouchGestures::PinchScale(fromPoint), 1.0f);
    EXPECT_EQ(TouchGestures::PinchRatio(fromPoint), 1.0f);
    const std::vector<TouchFinger> toPoint{Finger(0, {5, 5}, {0, 0}), Finger(1, {5, 5}, {10, 0})};
    EXPECT_EQ(TouchGestures::PinchScale(toPoint), 1.0f);
    EXPECT_EQ(TouchGestures::PinchRatio(toPoint), 1.0f);
}

TEST_F(TouchGesturesTest, ScreenDepthConvertsAtAFixedOrTheReferencesDepth) {
    engine::ScreenDepth depth;
    // Without a camera the conversion logs an error and returns the zero vector. This has to run
    // before the camera below is created.
    EXPECT_EQ(depth.ToWorld({10, 10}), Vector3());
    EXPECT_TRUE(ConsoleHas(engine::LogLevel::Error, "ScreenDepth: no camera"));

    engine::SceneObject& camObject = world.CreateObject("Camera");
    camObject.SetTag(std::string(engine::Camera::kMainTag));
    engine::Camera& cam = camObject.AddComponent<engine::Camera>();
    const Vector2 centre(engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f);
    engine::SceneObject& near = world.CreateObject("Near");
    near.transform().SetPosition({0, 0, 5});
    engine::SceneObject& behind = world.CreateObject("Behind");
    behind.transform().SetPosition({0, 0, -5});

    depth.distance = 20;
    depth.mode = engine::ScreenDepthMode::Fixed;
    // Fixed mode ignores the reference object, so the point lands 20 in front of the camera
    // although the object is at 5.
    EXPECT_TRUE(Vector3::Distance(depth.ToWorld(centre, &near), {0, 0, 20}) < 1e-4f);
    depth.mode = engine::ScreenDepthMode::Automatic;
    EXPECT_TRUE(Vector3::Distance(depth.ToWorld(centre, &near), {0, 0, 5}) < 1e-4f);
    // An object behind the camera has a negative depth, which can't be used, so automatic mode
    // falls back to distance, as it does below when no reference is given.
    EXPECT_TRUE(Vector3::Distance(depth.ToWorld(centre, &behind), {0, 0, 20}) < 1e-4f);
    EXPECT_TRUE(Vector3::Distance(depth.ToWorld(centre), {0, 0, 20}) < 1e-4f);
    // The delta is the difference of the two conversions at the same depth.
    const Vector2 right = centre + Vector2(100, 0);
    const Vector3 expected = cam.ScreenToWorld(right.x, right.y, 5) - cam.ScreenToWorld(centre.x, centre.y, 5);
    EXPECT_TRUE(Vector3::Distance(depth.WorldDelta(centre, right, &near), expected) < 1e-4f);
    // Guards the comparison above: two zero deltas would also match, so the expected movement must
    // really point right.
    EXPECT_GT(expected.x, 0.0f);
}

TEST(CursorTest, RecordsSetsAndVisibilityAndResetsWithTheWorld) {
    {
        engine::World world;
        EXPECT_TRUE(engine::Cursor::visible());
        EXPECT_EQ(engine::Cursor::texture(), nullptr);
        EXPECT_EQ(engine::Cursor::setCount(), 0);
        engine::Texture2D picture("cursor", 4, 4);
        world.RegisterOwned(picture);
        engine::Cursor::SetCursor(engine::Ref<engine::Texture2D>(picture), {1, 2}, engine::CursorMode::Software);
        engine::Cursor::SetVisible(false);
        EXPECT_EQ(engine::Cursor::texture().Get(), &picture);
        EXPECT_EQ(engine::Cursor::hotspot(), Vector2(1, 2));
        EXPECT_EQ(engine::Cursor::mode(), engine::CursorMode::Software);
        // Counts SetCursor calls; changing the visibility doesn't add to it.
        EXPECT_EQ(engine::Cursor::setCount(), 1);
        EXPECT_FALSE(engine::Cursor::visible());
        // The local picture still exists after this call, so the null texture below comes from the
        // release and not from the end of its scope.
        world.ReleaseOwned(picture);
        EXPECT_EQ(engine::Cursor::texture(), nullptr);  // a freed picture reads none
    }
    engine::World next;
    EXPECT_TRUE(engine::Cursor::visible());
    EXPECT_EQ(engine::Cursor::setCount(), 0);
    EXPECT_EQ(engine::Cursor::mode(), engine::CursorMode::Automatic);
}

}  // namespace
