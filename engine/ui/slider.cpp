/*
 * Keeps one number within its bounds and mirrors it in the anchors of a fill and a handle. Code
 * and pointer input both end in Set, which clamps, stores, moves the visuals and then notifies.
 * The pointer path first turns a screen position into a fraction of the track and goes through
 * SetNormalizedValue.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/type_registry.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_raycast.h"

namespace engine {

void Slider::Awake() {
    // The registered "value" field writes value_ directly, bypassing Clamped, so an authored value
    // is brought into range here. No event is raised.
    value_ = Clamped(value_);
    UpdateVisuals();
}

float Slider::Clamped(float v) const {
    // Bounds given in reverse order still form a valid range for std::clamp, and NaN becomes the
    // lower bound.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? static_cast<float>(std::nearbyint(static_cast<double>(v))) : v;
}

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    const float next = Clamped(v);
    const bool changed = next != value_;
    value_ = next;
    // Runs even when the value is unchanged, so setting the same value again picks up edited
    // bounds or direction. Listeners are called last and find the new value and visuals in place.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    // Avoids dividing by zero. Reversed bounds work: min 10, max 0 and value 2 give -8 / -10 =
    // 0.8.
    if (minValue == maxValue) return 0.0f;
    return (value_ - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(minValue + (maxValue - minValue) * n);
}

int Slider::Axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        // Starts from the current anchors so that those across the slider's axis are kept. At n =
        // 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
        Vector2 lo = fill->anchorMin(), hi = fill->anchorMax();
        if (Reversed()) {
            lo[axis] = 1.0f - n;
            hi[axis] = 1.0f;
        } else {
            lo[axis] = 0.0f;
            hi[axis] = n;
        }
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 lo = handle->anchorMin(), hi = handle->anchorMax();
        lo[axis] = hi[axis] = Reversed() ? 1.0f - n : n;
        handle->SetAnchors(lo, hi);
    }
}

bool Slider::IsClickable() const {
    if (!isActiveAndEnabled() || !interactable) return false;
    for (const CanvasGroup* g : CanvasGroupsAbove(object()))
        if (!g->interactable) return false;
    return true;
}

void Slider::FollowPointer(PointerEventData& data) {
    if (!IsClickable()) return;
    const RectTransform* area = nullptr;
    // The parent is measured because the handle itself moves with the value and would shift the
    // scale during a drag.
    if (RectTransform* handle = handleRect.Get()) area = handle->parentRect();
    if (area == nullptr)
        if (RectTransform* fill = fillRect.Get()) area = fill->parentRect();
    if (area == nullptr) area = GetComponent<RectTransform>();
    if (area == nullptr) return;
    Vector2 local;
    if (!RectUtility::ScreenToLocalPointInRect(*area, data.position, data.pressEventCamera.Get(), local))
        return;
    const Rect r = area->rect();
    const int axis = Axis();
    const float size = axis == 0 ? r.width : r.height;
    if (size <= 0.0f) return;
    const float origin = axis == 0 ? r.x : r.y;
    // Local coordinates start at the rect's own minimum: on a track 200 wide with x = -100, a
    // pointer at 50 gives 150 / 200 = 0.75, or 0.25 when reversed. Beyond the ends the value stays
    // at the limit.
    float n = std::clamp((local[axis] - origin) / size, 0.0f, 1.0f);
    if (Reversed()) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& data) {
    FollowPointer(data);
}

void Slider::OnDrag(PointerEventData& data) {
    FollowPointer(data);
}

void RegisterSliderTypes(TypeRegistry& types) {
    types.Component<Slider>("engine.Slider")
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value_)
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("interactable", &Slider::interactable);
}

}  // namespace engine
