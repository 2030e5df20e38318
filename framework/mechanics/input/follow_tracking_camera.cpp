/*
 * Orbits a target under touch control. Init places the rig through Reset and subscribes to the
 * gestures; the handlers change the shared angles, velocities and distance, and
 * UpdateFollowTracking turns those into a position and rotation. OnDestroy removes the
 * subscriptions.
 */
#include "framework/mechanics/input/follow_tracking_camera.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/console.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/math/scalar_math.h"
#include "framework/core/log.h"

engine::Ref<FollowTrackingCamera> FollowTrackingCamera::s_instance;

void FollowTrackingCamera::Awake() { s_instance = engine::Ref<FollowTrackingCamera>(*this); }

// Call once per object: each call adds another full set of handlers.
void FollowTrackingCamera::Init() {
    Reset();
    using E = engine::TouchGestureEvents;
    using Handler = void (FollowTrackingCamera::*)(const engine::Gesture&);
    const std::pair<engine::GestureEvent& (*)(), Handler> wiring[] = {
        {&E::onDragStart, &FollowTrackingCamera::OnDragStart},
        {&E::onPinch, &FollowTrackingCamera::OnPinch},
        {&E::onPinchIn, &FollowTrackingCamera::OnPinchIn},
        {&E::onPinchOut, &FollowTrackingCamera::OnPinchOut},
        {&E::onPinchEnd, &FollowTrackingCamera::OnPinchEnd},
        {&E::onDrag, &FollowTrackingCamera::OnDrag},
        {&E::onTouchStart, &FollowTrackingCamera::OnTouchStart},
        {&E::onTouchDown, &FollowTrackingCamera::OnTouchDown},
        {&E::onTwoFingerTouchStart, &FollowTrackingCamera::OnTouchStart},
        {&E::onTouchUp, &FollowTrackingCamera::OnTouchUp},
        {&E::onTwist, &FollowTrackingCamera::OnTwist},
        {&E::onTwistEnd, &FollowTrackingCamera::OnTwistEnd},
    };
    const engine::Ref<FollowTrackingCamera> self(*this);
    for (const auto& [event, handler] : wiring) {
        engine::GestureEvent& e = event();
        // The callback holds a Ref and resolves it on each gesture, so one that arrives after the
        // rig is gone does nothing.
        subscriptions_.emplace_back(&e, e.Add([self, handler = handler](const engine::Gesture& g) {
            if (FollowTrackingCamera* rig = self.Get()) (rig->*handler)(g);
        }));
    }
}

void FollowTrackingCamera::OnDestroy() {
    // Each token is valid only for the event that issued it, hence the stored pairs.
    for (auto& [event, token] : subscriptions_) event->Remove(token);
    subscriptions_.clear();
}

void FollowTrackingCamera::Reset() {
    engine::Transform* aim = target.Get();
    if (aim == nullptr) {
        engine::Console().Error(fmt::format("FollowTrackingCamera on \"{}\": no target to orbit", name()));
        return;
    }
    const engine::Vector3 euler = transform().eulerAngles();
    m_rotationXAxis = ClampAngle(euler.x, minRotX, maxRotX);
    m_rotationYAxis = ClampAngle(euler.y, minRotY, maxRotY);
    const float d = engine::Vector3::Distance(transform().position(), aim->position());
    distanceWanted = m_distance = m_initDistance = d;
    // The zoom range is relative to the starting distance: at 10, with factors 2 and 5, it runs
    // from 8 to 15.
    m_minZoom = d - minZoomFac;
    m_maxZoom = d + maxZoomFac;
    UpdateFollowTracking();
}

float FollowTrackingCamera::ClampAngle(float angle, float min, float max) {
    // Brings the angle into -180 to 180 before clamping, so limits can straddle zero: 350 becomes
    // -10 and -270 becomes 90.
    angle = std::fmod(angle, 360.0f);
    if (angle < -180.0f) angle += 360.0f;
    if (angle > 180.0f) angle -= 360.0f;
    return engine::math::Clamp(angle, min, max);
}

void FollowTrackingCamera::UpdateFollowTracking() {
    engine::Transform* aim = target.Get();
    if (aim == nullptr) return;
    const engine::Quaternion r = engine::Quaternion::Euler(m_rotationXAxis, m_rotationYAxis, 0.0f);
    transform().SetRotation(r);
    // Steps back from the target along the rotated z axis, so the rig faces it from m_distance
    // away.
    transform().SetPosition(aim->position() + r * engine::Vector3(0.0f, 0.0f, -m_distance));
    // The clamp stops a long frame from making the factor negative and reversing the spin. A frame
    // of 0.02 s with brakeSpeed 10 keeps 0.8 of the velocity.
    const float keep = 1.0f - engine::math::Clamp(engine::Time().deltaTime() * brakeSpeed, 0.0f, 1.0f);
    m_velocityX *= keep;
    m_velocityY *= keep;
}

void FollowTrackingCamera::OnTouchDown(const engine::Gesture& gesture) {
    if (gesture.touchCount > 1 || !doRotate) return;
    const float dt = engine::Time().deltaTime();
    // Velocity builds up over successive calls and is reduced only in UpdateFollowTracking.
    m_velocityX += dt * rotSpeed * gesture.deltaPosition.x * 0.02f;
    m_velocityY += dt * rotSpeed * gesture.deltaPosition.y * 0.02f;
    // The axes cross over: vertical movement pitches about x and horizontal movement turns about
    // y.
    m_rotationXAxis = ClampAngle(m_rotationXAxis - m_velocityY, minRotX, maxRotX);
    m_rotationYAxis = ClampAngle(m_rotationYAxis + m_velocityX, minRotY, maxRotY);
}

void FollowTrackingCamera::Zoom(float direction) {
    if (!canZoom) return;
    const float dt = engine::Time().deltaTime();
    distanceWanted = engine::math::Clamp(distanceWanted + direction * zoomSpeed * dt, m_minZoom, m_maxZoom);
    // The wanted distance moves first and the real one closes part of the gap: 0.02 s at zoomSpeed
    // 5 covers a tenth of it. Both move only when Zoom is called.
    m_distance += (distanceWanted - m_distance) * engine::math::Clamp(dt * zoomSpeed, 0.0f, 1.0f);
}

// Pinching in increases the distance, so the view moves away from the target.
void FollowTrackingCamera::OnPinchIn(const engine::Gesture&) { Zoom(1.0f); }

void FollowTrackingCamera::OnPinchOut(const engine::Gesture&) { Zoom(-1.0f); }

void FollowTrackingCamera::OnDragStart(const engine::Gesture&) {
    Log::KA("DragStart");
    m_canDrag = true;
}

// Changes no angle; turning is done in OnTouchDown.
void FollowTrackingCamera::OnDrag(const engine::Gesture&) {
    if (!m_canDrag) Log::KA("Drag1");
}
