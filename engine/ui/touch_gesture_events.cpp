/*
 * Turns a per-frame list of fingers into touch, drag, pinch and twist events. Update compares the
 * fingers now down with the ids kept from the previous call, fills one record for the leading
 * finger and another for the first pair, and raises events in a fixed order: starts, touch down,
 * drag, pinch and twist, their ends, then touch up. Handlers, thresholds and tracking all sit in
 * one EventsState reached through State(), so Update relies on being called once per frame with
 * the full list.
 */
#include "engine/ui/touch_gesture_events.h"

#include <algorithm>
#include <cmath>

#include "engine/core/guard.h"
#include "engine/core/world_state.h"
#include "engine/math/scalar_math.h"
#include "engine/ui/touch_gestures.h"
#include "engine/ui/ui_frame.h"

namespace engine {
namespace {

struct EventsState {
    GestureEvent touchStart, twoFingerTouchStart, touchDown, dragStart, drag, pinch, pinchIn, pinchOut,
        pinchEnd, twist, twistEnd, touchUp;
    float dragThreshold = 10.0f;
    float pinchThreshold = 10.0f;
    float twistThreshold = 5.0f;

    std::vector<int> lastDown;  // finger ids down last frame
    // One-finger drag of the touch `dragFinger`.
    int dragFinger = -1;
    bool dragStarted = false;
    bool dragBlocked = false;
    // The pair of the first two fingers down.
    int pairFirst = -1, pairSecond = -1;
    // The base values date from the frame the pair formed and are tested against the thresholds;
    // the last values date from the previous frame and give the deltas.
    float baseDistance = 0.0f, lastDistance = 0.0f;
    float baseAngle = 0.0f, lastAngle = 0.0f;
    Vector2 pairStart, lastCentre;
    bool pinchActive = false, twistActive = false;
};

EventsState& State() {
    static PerWorld<EventsState> state;
    return state.Get();
}

// The signed difference of two angles in degrees, in (-180, 180].
float AngleDelta(float to, float from) {
    // Keeps a turn across the 180 degree seam small: from 170 to -170 fmod leaves -340, and adding
    // 360 gives 20.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

float LineAngle(const TouchFinger& a, const TouchFinger& b) {
    return std::atan2(b.position.y - a.position.y, b.position.x - a.position.x) * math::kRad2Deg;
}

}  // namespace

CallbackToken GestureEvent::Add(Handler handler) {
    detail::EnsureUiFrame();
    // Each handler gets its own Guard call, so Guard deals with one handler at a time and not with
    // the whole Invoke.
    return handlers_.Add([fn = std::move(handler)](const Gesture& gesture) {
        Guard([&] { fn(gesture); }, "TouchGestureEvents handler");
    });
}

GestureEvent& TouchGestureEvents::onTouchStart() { return State().touchStart; }
GestureEvent& TouchGestureEvents::onTwoFingerTouchStart() { return State().twoFingerTouchStart; }
GestureEvent& TouchGestureEvents::onTouchDown() { return State().touchDown; }
GestureEvent& TouchGestureEvents::onDragStart() { return State().dragStart; }
GestureEvent& TouchGestureEvents::onDrag() { return State().drag; }
GestureEvent& TouchGestureEvents::onPinch() { return State().pinch; }
GestureEvent& TouchGestureEvents::onPinchIn() { return State().pinchIn; }
GestureEvent& TouchGestureEvents::onPinchOut() { return State().pinchOut; }
GestureEvent& TouchGestureEvents::onPinchEnd() { return State().pinchEnd; }
GestureEvent& TouchGestureEvents::onTwist() { return State().twist; }
GestureEvent& TouchGestureEvents::onTwistEnd() { return State().twistEnd; }
GestureEvent& TouchGestureEvents::onTouchUp() { return State().touchUp; }

float TouchGestureEvents::dragThreshold() { return State().dragThreshold; }
void TouchGestureEvents::SetDragThreshold(float pixels) { State().dragThreshold = pixels; }
float TouchGestureEvents::pinchThreshold() { return State().pinchThreshold; }
void TouchGestureEvents::SetPinchThreshold(float pixels) { State().pinchThreshold = pixels; }
float TouchGestureEvents::twistThreshold() { return State().twistThreshold; }
void TouchGestureEvents::SetTwistThreshold(float degrees) { State().twistThreshold = degrees; }

void TouchGestureEvents::Update(const std::vector<TouchFinger>& fingers) {
    EventsState& s = State();
    std::vector<const TouchFinger*> down;
    // Ended fingers stay in the input for their last frame but no longer count as down. The order
    // of the input is kept, and it decides which finger leads and which two form the pair.
    for (const TouchFinger& f : fingers)
        if (!f.ended) down.push_back(&f);
    std::vector<int> ids;
    for (const TouchFinger* f : down) ids.push_back(f->fingerId);
    const std::size_t before = s.lastDown.size();
    // True when some finger was not down last frame, even if the number of fingers is unchanged
    // because another one lifted in the same frame.
    const bool began = std::any_of(ids.begin(), ids.end(), [&](int id) {
        return std::find(s.lastDown.begin(), s.lastDown.end(), id) == s.lastDown.end();
    });

    // The one-finger record: the first finger down, else (in the frame they end) the first listed.
    Gesture one;
    one.touchCount = static_cast<int>(down.size());
    one.fingerIds = ids;
    // In the frame the last finger lifts, down is empty, and the ended finger supplies the
    // position for touchUp. With an empty input the positions keep their defaults.
    if (const TouchFinger* first = !down.empty() ? down.front() : (!fingers.empty() ? &fingers.front() : nullptr)) {
        one.position = first->position;
        one.deltaPosition = first->position - first->previousPosition;
        one.startPosition = first->startPosition;
    }
    // 1.
    if (began && before == 0) s.touchStart.Invoke(one);
    // Raised only on crossing from fewer than two fingers to two or more; a third finger does not
    // raise it again.
    if (down.size() >= 2 && before < 2) s.twoFingerTouchStart.Invoke(one);
    // 2.
    if (!down.empty()) s.touchDown.Invoke(one);
    // 3.
    if (down.size() == 1) {
        const TouchFinger& f = *down.front();
        if (f.fingerId != s.dragFinger || began) {
            s.dragFinger = f.fingerId;
            s.dragStarted = false;
            s.dragBlocked = false;
        }
        if (!s.dragBlocked) {
            if (!s.dragStarted) {
                // Measures the total distance from the touch's start, so a slow drag counts too.
                // With threshold 10 and travel of 6 then 12, dragStart comes at 12 and drag only
                // from the next frame that moves.
                if (Vector2::Distance(f.position, f.startPosition) >= s.dragThreshold) {
                    s.dragStarted = true;
                    s.dragStart.Invoke(one);
                }
            } else if (one.deltaPosition.x != 0.0f || one.deltaPosition.y != 0.0f) {
                s.drag.Invoke(one);
            }
        }
    } else if (down.size() >= 2) {
        // The touches under way can no longer drag; a finger left alone later keeps that.
        if (s.dragFinger < 0) s.dragFinger = down.front()->fingerId;
        s.dragBlocked = true;
    } else {
        s.dragFinger = -1;
    }
    // 4.
    if (down.size() >= 2) {
        const TouchFinger& a = *down[0];
        const TouchFinger& b = *down[1];
        const float distance = Vector2::Distance(a.position, b.position);
        const float angle = LineAngle(a, b);
        const Vector2 centre = (a.position + b.position) * 0.5f;
        // A different pair takes its current values as base and last, so all deltas are zero in
        // this frame and the jump from the old pair is not reported as a pinch or twist.
        if (a.fingerId != s.pairFirst || b.fingerId != s.pairSecond) {
            s.pairFirst = a.fingerId;
            s.pairSecond = b.fingerId;
            s.baseDistance = s.lastDistance = distance;
            s.baseAngle = s.lastAngle = angle;
            s.pairStart = s.lastCentre = centre;
            s.pinchActive = s.twistActive = false;
        }
        Gesture two = one;
        two.position = centre;
        two.deltaPosition = centre - s.lastCentre;
        two.startPosition = s.pairStart;
        two.pinchDelta = distance - s.lastDistance;
        two.twistDelta = AngleDelta(angle, s.lastAngle);
        // Once active, the pinch stays active even if the fingers return to their first distance.
        // From a base of 100 with threshold 10, distances 104, 109 and 111 give the first event at
        // 111 with a delta of 2, not 11.
        if (!s.pinchActive && std::fabs(distance - s.baseDistance) >= s.pinchThreshold) s.pinchActive = true;
        if (s.pinchActive && two.pinchDelta != 0.0f) {
            s.pinch.Invoke(two);
            (two.pinchDelta < 0.0f ? s.pinchIn : s.pinchOut).Invoke(two);
        }
        // Works like the pinch but independently of it, so one movement can raise both.
        if (!s.twistActive && std::fabs(AngleDelta(angle, s.baseAngle)) >= s.twistThreshold) s.twistActive = true;
        if (s.twistActive && two.twistDelta != 0.0f) s.twist.Invoke(two);
        // Updated even while neither gesture is active, so movement made below the threshold is
        // not added to the first delta.
        s.lastDistance = distance;
        s.lastAngle = angle;
        s.lastCentre = centre;
    }
    // 5.
    if (down.size() < 2) {
        // Ends are raised only for gestures that passed their threshold. They carry the one-finger
        // record, as the pair no longer exists.
        if (s.pinchActive) {
            s.pinchActive = false;
            s.pinchEnd.Invoke(one);
        }
        if (s.twistActive) {
            s.twistActive = false;
            s.twistEnd.Invoke(one);
        }
        // Clearing the pair makes the next two fingers start from fresh base values, even if they
        // have the same ids.
        s.pairFirst = s.pairSecond = -1;
    }
    // Comes after the pinch and twist ends, and only when no finger is left down.
    if (down.empty() && before > 0) s.touchUp.Invoke(one);
    // Stored last, because the comparisons above need the previous frame's ids.
    s.lastDown = std::move(ids);
}

}  // namespace engine
