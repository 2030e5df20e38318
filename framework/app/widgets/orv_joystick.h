#pragma once
// OrvJoystick: an on-screen stick. The handle (this object) follows the finger inside a circle of half
// bg's width and reports the direction: the offset over the radius inside the rim, its unit vector at or
// past it (then every frame while held). Offsets are in canvas units. Without bg: a console error at
// Start and radius 0, which never divides.
#include "engine/core/component.h"
#include "engine/core/multicast.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_events.h"

enum class JoystickDir : int { Horizontal = 0, Vertical = 1, Both = 2 };

class OrvJoystick : public engine::Component,
                    public engine::PointerDownHandler,
                    public engine::PointerUpHandler,
                    public engine::DragHandler {
  public:
    JoystickDir dir = JoystickDir::Both;
    engine::Ref<engine::RectTransform> bg;
    float m_radius = 0;
    float relocateSpeed = 5;
    engine::Ref<engine::RectTransform> m_selfTransform;
    bool m_isTouched = false;
    engine::Vector2 m_originPosition;
    engine::Vector2 m_touchedAxis;
    engine::Multicast<engine::Vector2> OnJoyStickTouchBegin;
    engine::Multicast<engine::Vector2> OnJoyStickTouchMove;
    engine::Multicast<> OnJoyStickTouchEnd;

    engine::Vector2 TouchedAxis() const;
    engine::Vector2 GetJoyStickAxis(const engine::PointerEventData& eventData);

    void Start() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
};
