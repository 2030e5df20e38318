/*
 * Keeps a running zoom value, seeded from the target's position in Start, multiplies it by each
 * pinch event's ratio and writes it to one coordinate.
 */
#include "game/floor/touch_custom_pinch.h"

#include "game/floor/touch_custom_drag.h"

namespace {

// Returns a pointer into v, valid only while v lives; kNone gives null.
float* Coordinate(engine::Vector3& v, EAxis axis) {
    switch (axis) {
        case EAxis::kX:
            return &v.x;
        case EAxis::kY:
            return &v.y;
        case EAxis::kZ:
            return &v.z;
        case EAxis::kNone:
            break;
    }
    return nullptr;
}

}  // namespace

void TouchCustomPinch::Start() {
    if (engine::Transform* zoomed = target.Get()) {
        engine::Vector3 position = zoomed->position();
        if (const float* coordinate = Coordinate(position, axis)) m_currentZoom = *coordinate;
    }
    const engine::Ref<TouchCustomPinch> self(*this);
    token_ = engine::TouchGestures::onFingers().Add([self](const std::vector<engine::TouchFinger>& fingers) {
        if (TouchCustomPinch* pinch = self.Get()) pinch->OnFingers(fingers);
    });
}

void TouchCustomPinch::OnDestroy() {
    engine::TouchGestures::onFingers().Remove(token_);
}

void TouchCustomPinch::OnFingers(const std::vector<engine::TouchFinger>& fingers) {
    engine::Transform* zoomed = target.Get();
    // The kNone test also protects the unchecked dereference of Coordinate below, which is null
    // for that axis.
    if (zoomed == nullptr || axis == EAxis::kNone || FingersOffUi(fingers) < minFingersCnt) return;
    if (engine::TouchGestures::PinchScale(fingers) == 1.0f) return;
    // Ratios accumulate: from 10, a ratio of 1.2 gives 12, and then 0.5 gives 6.
    m_currentZoom *= engine::TouchGestures::PinchRatio(fingers);
    // Read afresh, so the other two coordinates keep whatever a drag or other code did since the
    // last pinch.
    engine::Vector3 position = zoomed->position();
    *Coordinate(position, axis) = m_currentZoom;
    zoomed->SetPosition(position);
}
