#pragma once
// engine::TouchGestureEvents: discrete gestures read from the touch fingers of engine::TouchGestures, raised
// once per frame in the input phase, right after onFingers.
//
//   auto token = engine::TouchGestureEvents::onPinchIn().Add([](const engine::Gesture& g) { Zoom(g.pinchDelta); });
//   engine::TouchGestureEvents::onPinchIn().Remove(token);
//
// Contracts:
// - A Gesture: touchCount (fingers down and not ended this frame); position (the first finger's, or for the
//   two-finger events the centre of the first two); deltaPosition (that point's movement since the last
//   frame, pixels); startPosition (the first finger's start, or the pair's centre when the second landed);
//   pinchDelta (this frame's change of the first two fingers' distance, positive when opening); twistDelta
//   (this frame's signed change, degrees, of the angle of the line from the first to the second finger,
//   counter-clockwise positive); fingerIds (the fingers down, in begin order). "The first two" are the first
//   two fingers down in begin order.
// - Each frame, in this order: 1. onTouchStart when a finger began while none was down, then
//   onTwoFingerTouchStart when the count down reaches two; 2. onTouchDown in every frame with a finger down
//   (its Began frame included, its Ended frame not); 3. with exactly one finger down, onDragStart in the
//   first frame its distance from its start reaches dragThreshold (10 px), then onDrag in each later frame
//   of that touch in which it moved; a second finger ends the drag for that touch; 4. with two or more down,
//   the pinch becomes active once the distance has changed by pinchThreshold (10 px) from its value when the
//   second finger landed, and then each frame with a non-zero change raises onPinch, then onPinchIn
//   (closing) or onPinchOut (opening); the twist likewise with the angle, twistThreshold (5 degrees) and
//   onTwist; the crossing frame raises its event with that frame's change; 5. onPinchEnd / onTwistEnd when
//   fewer than two remain after an active pinch / twist, and onTouchUp in the frame the last finger ends.
// - Handlers are removed by token, walked over a snapshot and run guarded. Thresholds are settable (0 is
//   allowed); everything resets with the World.
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/multicast.h"
#include "engine/math/vector2.h"

namespace engine {

struct TouchFinger;

struct Gesture {
    int touchCount = 0;
    Vector2 position;
    Vector2 deltaPosition;
    Vector2 startPosition;
    float pinchDelta = 0.0f;
    float twistDelta = 0.0f;
    std::vector<int> fingerIds;
};

class GestureEvent {
  public:
    using Handler = std::function<void(const Gesture&)>;
    CallbackToken Add(Handler handler);
    bool Remove(CallbackToken token) { return handlers_.Remove(token); }
    std::size_t size() const { return handlers_.size(); }
    void Invoke(const Gesture& gesture) const { handlers_.Invoke(gesture); }

  private:
    Multicast<const Gesture&> handlers_;
};

class TouchGestureEvents {
  public:
    static GestureEvent& onTouchStart();
    static GestureEvent& onTwoFingerTouchStart();
    static GestureEvent& onTouchDown();
    static GestureEvent& onDragStart();
    static GestureEvent& onDrag();
    static GestureEvent& onPinch();
    static GestureEvent& onPinchIn();
    static GestureEvent& onPinchOut();
    static GestureEvent& onPinchEnd();
    static GestureEvent& onTwist();
    static GestureEvent& onTwistEnd();
    static GestureEvent& onTouchUp();

    static float dragThreshold();
    static void SetDragThreshold(float pixels);
    static float pinchThreshold();
    static void SetPinchThreshold(float pixels);
    static float twistThreshold();
    static void SetTwistThreshold(float degrees);

    // The input phase calls it after TouchGestures::Update, with its finger list.
    static void Update(const std::vector<TouchFinger>& fingers);
};

}  // namespace engine
