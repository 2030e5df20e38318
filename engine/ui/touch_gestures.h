#pragma once
// engine::TouchGestures: the touch fingers of each frame, with their history, for gesture components.
//
//   auto token = engine::TouchGestures::onFingers().Add([](const std::vector<engine::TouchFinger>& f) {
//       engine::Vector2 move = engine::TouchGestures::Centre(f) - engine::TouchGestures::PreviousCentre(f);
//       float zoom = engine::TouchGestures::PinchScale(f);
//   });
//   engine::TouchGestures::onFingers().Remove(token);
//
// Contracts:
// - Fed from engine::Input's touches in the input phase, right after the UI event system has dispatched
//   that frame's pointers: handlers see the frame's input before Update, and "over UI" is this frame's hit.
// - A finger: fingerId; position; previousPosition (last frame's; its start position in its first frame);
//   startPosition; startedOverUI (EventSystem::IsPointerOverUI(fingerId) in its Began frame, false without
//   an event system); heldTime (unscaled seconds since it began, 0 in its first frame); ended. A touch that
//   ended or was cancelled is listed once more with `ended` set and is gone the frame after; so is a
//   finger that vanishes from the input without ending.
// - fingers() is the current list, in the order the touches began (within one frame, in touch order).
// - onFingers() is raised once per frame while the list is not empty, with the whole list. Handlers are
//   removed by token, walked over a snapshot (one added or removed meanwhile counts from the next frame),
//   and each runs guarded: an exception is logged and the others still run.
// - Centre / PreviousCentre: the mean position (current or previous), zero for an empty list. Spread /
//   PreviousSpread: the mean distance from the matching centre. PinchScale = Spread / PreviousSpread and
//   PinchRatio = PreviousSpread / Spread; both are 1 with fewer than two fingers or when either spread is
//   below 1e-5.
// - Everything resets with the World.
#include <functional>
#include <vector>

#include "engine/core/multicast.h"
#include "engine/math/vector2.h"

namespace engine {

struct TouchFinger {
    int fingerId = 0;
    Vector2 position;
    Vector2 previousPosition;
    Vector2 startPosition;
    bool startedOverUI = false;
    float heldTime = 0.0f;
    bool ended = false;
};

// Handlers of the per-frame finger list.
class FingersEvent {
  public:
    using Handler = std::function<void(const std::vector<TouchFinger>&)>;
    CallbackToken Add(Handler handler);
    bool Remove(CallbackToken token) { return handlers_.Remove(token); }
    std::size_t size() const { return handlers_.size(); }
    void Invoke(const std::vector<TouchFinger>& fingers) const { handlers_.Invoke(fingers); }

  private:
    Multicast<const std::vector<TouchFinger>&> handlers_;
};

class TouchGestures {
  public:
    static const std::vector<TouchFinger>& fingers();
    static FingersEvent& onFingers();

    static Vector2 Centre(const std::vector<TouchFinger>& fingers);
    static Vector2 PreviousCentre(const std::vector<TouchFinger>& fingers);
    static float Spread(const std::vector<TouchFinger>& fingers);
    static float PreviousSpread(const std::vector<TouchFinger>& fingers);
    static float PinchScale(const std::vector<TouchFinger>& fingers);
    static float PinchRatio(const std::vector<TouchFinger>& fingers);

    // The input phase calls it after the event system's dispatch.
    static void Update();
};

}  // namespace engine
