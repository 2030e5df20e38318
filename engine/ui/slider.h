#pragma once
// engine::Slider: a value in [minValue, maxValue] shown by a fill rectangle and a handle, set by code or by
// the pointer.
//
//   auto& slider = bar.AddComponent<engine::Slider>();
//   slider.fillRect = fill.GetComponent<engine::RectTransform>();
//   auto token = slider.onValueChanged.Add([](float v) { Volume(v); });
//   slider.SetValue(0.75f);
//
// Contracts:
// - SetValue clamps to [minValue, maxValue] and, with wholeNumbers, rounds half to even; onValueChanged is
//   raised only when the stored value changes. SetValueWithoutNotify never raises it.
// - normalizedValue is (value - min) / (max - min), 0 when min equals max.
// - With n the normalized value along the direction's axis: the fill's anchors span 0..n (1 - n..1 when
//   reversed); the handle's anchors sit at n (1 - n when reversed). They follow every change and the
//   component's wake-up.
// - Pointer down and drag, while clickable (Button's rule: active, enabled, interactable, no enabled group
//   above with interactable false): n becomes the clamped fraction along the axis of the pointer's local
//   point in the handle's parent rect (else the fill's parent, else its own), seen through the press
//   camera.
#include "engine/core/component.h"
#include "engine/core/multicast.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_events.h"

namespace engine {

class TypeRegistry;

class Slider : public Component, public PointerDownHandler, public DragHandler {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    bool interactable = true;
    Multicast<float> onValueChanged;

    void Awake() override;

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);
    bool IsClickable() const;

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

  private:
    friend void RegisterSliderTypes(TypeRegistry& types);
    float Clamped(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void FollowPointer(PointerEventData& data);
    int Axis() const;
    bool Reversed() const;

    float value_ = 0.0f;
};

void RegisterSliderTypes(TypeRegistry& types);

}  // namespace engine
