/*
 * Turns a touch into a direction. Pointer down and drag move the handle through GetJoyStickAxis,
 * keep the offset in m_touchedAxis and send it scaled by TouchedAxis; pointer up puts the handle
 * back and clears the offset. Start has to run first, since it supplies the radius, the handle's
 * rect and its rest position.
 */
#include "framework/app/widgets/orv_joystick.h"

#include "engine/core/scene_object.h"

#include "engine/core/console.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_raycast.h"

void OrvJoystick::Start() {
    if (engine::RectTransform* b = bg.Get()) {
        m_radius = b->rect().width * 0.5f;
    } else {
        m_radius = 0;
        engine::Console().Error("OrvJoystick on " + object().name() + ": no bg, radius 0");
    }
    m_selfTransform = GetComponent<engine::RectTransform>();
    if (engine::RectTransform* self = m_selfTransform.Get()) m_originPosition = self->anchoredPosition();
}

engine::Vector2 OrvJoystick::TouchedAxis() const {
    const float length = m_touchedAxis.magnitude();
    // A length is never negative, so the radius is above 0 here. With a radius of 100, (30, 40)
    // gives (0.3, 0.4), while (60, 80) is on the rim and gives (0.6, 0.8) below.
    if (length < m_radius) return m_touchedAxis / m_radius;
    return length <= 1e-5f ? engine::Vector2() : m_touchedAxis / length;
}

engine::Vector2 OrvJoystick::GetJoyStickAxis(const engine::PointerEventData& eventData) {
    engine::RectTransform* self = m_selfTransform.Get();
    if (self == nullptr) return {};
    engine::Vector3 world;
    if (engine::RectUtility::ScreenToWorldPointInRect(*self, eventData.position, eventData.pressEventCamera.Get(),
                                                      world)) {
        transform().SetPosition(world);
        // The direction lock is applied to the local position after the world move, so it follows
        // the parent's axes.
        engine::Vector3 local = transform().localPosition();
        if (dir == JoystickDir::Vertical) local.x = 0;
        if (dir == JoystickDir::Horizontal) local.y = 0;
        transform().SetLocalPosition(local);
    }
    engine::Vector2 offset = self->anchoredPosition() - m_originPosition;
    const float length = offset.magnitude();
    if (length >= m_radius) {
        // Pulls the offset back to the rim: with a radius of 100, (120, 160) has length 200 and
        // becomes (60, 80).
        offset = length <= 1e-5f ? engine::Vector2() : offset / length * m_radius;
        self->SetAnchoredPosition(offset);
    }
    return offset;
}

void OrvJoystick::OnPointerDown(engine::PointerEventData& data) {
    m_isTouched = true;
    m_touchedAxis = GetJoyStickAxis(data);
    OnJoyStickTouchBegin.Invoke(TouchedAxis());
}

void OrvJoystick::OnDrag(engine::PointerEventData& data) {
    m_touchedAxis = GetJoyStickAxis(data);
    OnJoyStickTouchMove.Invoke(TouchedAxis());
}

void OrvJoystick::OnPointerUp(engine::PointerEventData&) {
    m_isTouched = false;
    if (engine::RectTransform* self = m_selfTransform.Get()) self->SetAnchoredPosition(m_originPosition);
    // Cleared before the end event, so a listener that asks for TouchedAxis gets zero.
    m_touchedAxis = {};
    OnJoyStickTouchEnd.Invoke();
}

void OrvJoystick::Update() {
    // Keeps the direction coming while the finger rests at the rim, without relying on further
    // drag events.
    if (m_isTouched && m_touchedAxis.magnitude() >= m_radius) OnJoyStickTouchMove.Invoke(TouchedAxis());
    engine::RectTransform* self = m_selfTransform.Get();
    if (self == nullptr) return;
    const engine::Vector2 at = self->anchoredPosition();
    // At full deflection and a speed of 5, a frame of 0.02 s takes 0.1 units off along the
    // direction; m_touchedAxis keeps its value. After a release the axis is zero and nothing
    // moves.
    if (at.magnitude() > m_originPosition.magnitude())
        self->SetAnchoredPosition(at - TouchedAxis() * engine::Time().deltaTime() * relocateSpeed);
}
