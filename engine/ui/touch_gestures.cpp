/*
 * Folds the input's touches into a per-World list of finger records and hands the result to the
 * registered handlers. Update alone changes that list: it drops fingers that were already reported
 * as ended, advances the rest, appends those that began and then raises the event. The static
 * measures read only the list passed to them, so a handler may pass a filtered subset. They
 * compare position with previousPosition, which makes each result relative to the preceding
 * Update.
 */
#include "engine/ui/touch_gestures.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/guard.h"
#include "engine/core/ref.h"
#include "engine/core/time.h"
#include "engine/core/world_state.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_frame.h"

namespace engine {
namespace {

constexpr float kMinSpread = 1e-5f;

struct GestureState {
    std::vector<TouchFinger> fingers;
    FingersEvent onFingers;
};

GestureState& State() {
    static PerWorld<GestureState> state;
    return state.Get();
}

bool Over(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

template <typename Pick>
Vector2 Mean(const std::vector<TouchFinger>& fingers, Pick pick) {
    if (fingers.empty()) return Vector2();
    Vector2 sum;
    for (const TouchFinger& f : fingers) sum = sum + pick(f);
    return sum / static_cast<float>(fingers.size());
}

// For two fingers this is half their separation: at x = 0 and x = 100 the centre is 50 and the
// mean distance 50. Ratios of two spreads are unaffected by that half.
template <typename Pick>
float MeanDistance(const std::vector<TouchFinger>& fingers, Pick pick) {
    if (fingers.empty()) return 0.0f;
    const Vector2 centre = Mean(fingers, pick);
    float sum = 0.0f;
    for (const TouchFinger& f : fingers) sum += Vector2::Distance(pick(f), centre);
    return sum / static_cast<float>(fingers.size());
}

Vector2 Current(const TouchFinger& f) {
    return f.position;
}
Vector2 Previous(const TouchFinger& f) {
    return f.previousPosition;
}

// Current over previous spread (inverted: previous over current); 1 where it cannot be measured.
float SpreadRatio(const std::vector<TouchFinger>& fingers, bool inverted) {
    if (fingers.size() < 2) return 1.0f;
    const float now = MeanDistance(fingers, Current);
    const float before = MeanDistance(fingers, Previous);
    // Both are tested because either may be the divisor. A spread going from 50 to 75 gives 1.5,
    // or about 0.67 inverted.
    if (now < kMinSpread || before < kMinSpread) return 1.0f;
    return inverted ? before / now : now / before;
}

}  // namespace

CallbackToken FingersEvent::Add(Handler handler) {
    detail::EnsureUiFrame();
    return handlers_.Add([fn = std::move(handler)](const std::vector<TouchFinger>& fingers) {
        Guard([&] { fn(fingers); }, "TouchGestures.onFingers handler");
    });
}

const std::vector<TouchFinger>& TouchGestures::fingers() {
    return State().fingers;
}

FingersEvent& TouchGestures::onFingers() {
    return State().onFingers;
}

Vector2 TouchGestures::Centre(const std::vector<TouchFinger>& fingers) {
    return Mean(fingers, Current);
}

Vector2 TouchGestures::PreviousCentre(const std::vector<TouchFinger>& fingers) {
    return Mean(fingers, Previous);
}

float TouchGestures::Spread(const std::vector<TouchFinger>& fingers) {
    return MeanDistance(fingers, Current);
}

float TouchGestures::PreviousSpread(const std::vector<TouchFinger>& fingers) {
    return MeanDistance(fingers, Previous);
}

float TouchGestures::PinchScale(const std::vector<TouchFinger>& fingers) {
    return SpreadRatio(fingers, false);
}

float TouchGestures::PinchRatio(const std::vector<TouchFinger>& fingers) {
    return SpreadRatio(fingers, true);
}

void TouchGestures::Update() {
    GestureState& state = State();
    std::vector<TouchFinger>& list = state.fingers;
    // These entries were delivered with ended set in the preceding Update, so erasing them before
    // anything else makes handlers see that state once.
    std::erase_if(list, [](const TouchFinger& f) { return f.ended; });
    const float dt = Time().unscaledDeltaTime();
    const std::vector<Touch>& touches = Input::touches();
    EventSystem* events = EventSystem::current();
    for (TouchFinger& finger : list) {
        auto touch = std::find_if(touches.begin(), touches.end(),
                                  [&](const Touch& t) { return t.fingerId == finger.fingerId; });
        // A finger that left the input without ending ends now; one that began again starts over below.
        if (touch == touches.end() || touch->phase == TouchPhase::Began) {
            // The last known position stands in for the missing one, so the closing frame shows no
            // movement. A touch that ends through its phase takes the path below and may still
            // move in its last frame.
            finger.previousPosition = finger.position;
            finger.ended = true;
            continue;
        }
        // Must precede the next assignment, or the movement since the last frame would be lost.
        finger.previousPosition = finger.position;
        finger.position = touch->position;
        finger.heldTime += dt;
        finger.ended = Over(touch->phase);
    }
    // A finger beginning again under a listed id replaces the old entry at once.
    for (const Touch& touch : touches) {
        if (touch.phase != TouchPhase::Began) continue;
        // The loop above may have just marked this entry as ended; erasing it keeps ids unique,
        // and handlers see only the new finger with heldTime 0.
        std::erase_if(list, [&](const TouchFinger& f) { return f.fingerId == touch.fingerId; });
        TouchFinger finger;
        finger.fingerId = touch.fingerId;
        finger.position = finger.previousPosition = finger.startPosition = touch.position;
        // Tested once and kept for the finger's whole life, so sliding on or off the UI later does
        // not change it.
        finger.startedOverUI = events != nullptr && events->IsPointerOverUI(touch.fingerId);
        list.push_back(finger);
    }
    if (list.empty()) return;
    // Handlers get a copy, so a change to the stored list during the call cannot invalidate what
    // they are iterating.
    const std::vector<TouchFinger> snapshot = list;
    state.onFingers.Invoke(snapshot);
}

}  // namespace engine
