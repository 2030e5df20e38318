/*
 * Subscribes to the global finger events in Start and, for each event with enough fingers off the
 * UI, shifts the target by the world distance the centre covered. OnDestroy unsubscribes with the
 * token Start stored.
 */
#include "game/floor/touch_custom_drag.h"

#include <algorithm>

#include "engine/core/scene_object.h"

int FingersOffUi(const std::vector<engine::TouchFinger>& fingers) {
    return static_cast<int>(
        std::count_if(fingers.begin(), fingers.end(), [](const engine::TouchFinger& f) { return !f.startedOverUI; }));
}

void TouchCustomDrag::Start() {
    m_screenDepth.distance = 20;
    // The callback holds a Ref, not this, so an event that arrives after the component is gone
    // finds null and does nothing.
    const engine::Ref<TouchCustomDrag> self(*this);
    token_ = engine::TouchGestures::onFingers().Add([self](const std::vector<engine::TouchFinger>& fingers) {
        if (TouchCustomDrag* drag = self.Get()) drag->OnFingers(fingers);
    });
}

void TouchCustomDrag::OnDestroy() {
    engine::TouchGestures::onFingers().Remove(token_);
}

void TouchCustomDrag::OnFingers(const std::vector<engine::TouchFinger>& fingers) {
    engine::Transform* moved = target.Get();
    if (moved == nullptr || FingersOffUi(fingers) < minFingersCnt) return;
    // The centres are taken over every finger of the event, as the gesture library gives them.
    const engine::Vector3 delta = m_screenDepth.WorldDelta(engine::TouchGestures::PreviousCentre(fingers),
                                                           engine::TouchGestures::Centre(fingers), &moved->object());
    // Subtracted: with dragSpeed 1, a world delta of 2 along x takes the target from x 5 to x 3.
    moved->SetPosition(moved->position() - delta * dragSpeed);
}
