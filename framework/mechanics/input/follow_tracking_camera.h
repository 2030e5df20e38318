#pragma once
// FollowTrackingCamera: a camera rig (on the camera's own object) that orbits `target` at a distance. One
// finger turns it with a velocity that brakes over time, pinches move it nearer or farther within limits,
// and late in every frame it is placed on its orbit looking at the target. Gestures come from
// engine::TouchGestureEvents.
//
// Contracts:
// - Start runs Init: Reset, then the twelve subscriptions (two of them to OnTouchStart); OnDestroy removes
//   them. s_instance is the last rig created; it reads null once that rig is destroyed.
// - Pitch and yaw are clamped through ClampAngle (fmod by 360, then into (-180, 180], then [min, max]), so
//   with the default yaw limits 45..180 a yaw of 179 turned by 5 wraps to -176 and lands on 45.
// - The brake is v := v x (1 - clamp(dt x brakeSpeed, 0, 1)). Pinching in moves the camera away.
// - Reset without a target writes a console error and keeps angles and distances; placement does nothing
//   without a target.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/multicast.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/touch_gesture_events.h"

class FollowTrackingCamera : public engine::Component {
  public:
    engine::Ref<engine::Transform> target;
    bool canZoom = false;
    float zoomSpeed = 5.0f;
    float minZoomFac = 0.0f;
    float maxZoomFac = 10.0f;
    bool doRotate = false;
    float minRotX = 45.0f, maxRotX = 180.0f;
    float minRotY = 45.0f, maxRotY = 180.0f;
    float rotSpeed = 30.0f;
    float brakeSpeed = 2.0f;

    float m_rotationXAxis = -8.0f;
    float m_rotationYAxis = 230.0f;
    float m_velocityX = 0.0f;
    float m_velocityY = 0.0f;
    float m_distance = 0.0f;
    float distanceWanted = 0.0f;
    float m_initDistance = 0.0f;
    float m_minZoom = 0.0f;
    float m_maxZoom = 0.0f;
    bool m_canDrag = false;

    static engine::Ref<FollowTrackingCamera> s_instance;

    void Awake() override;
    void Start() override { Init(); }
    void LateUpdate() override { UpdateFollowTracking(); }
    void OnDestroy() override;

    void Init();
    void Reset();
    static float ClampAngle(float angle, float min, float max);
    void UpdateFollowTracking();

    void OnDragStart(const engine::Gesture& gesture);
    void OnDrag(const engine::Gesture& gesture);
    void OnPinch(const engine::Gesture&) {}
    void OnPinchIn(const engine::Gesture& gesture);
    void OnPinchOut(const engine::Gesture& gesture);
    void OnPinchEnd(const engine::Gesture&) {}
    void OnTouchStart(const engine::Gesture&) {}
    void OnTouchDown(const engine::Gesture& gesture);
    void OnTouchUp(const engine::Gesture&) {}
    void OnTwist(const engine::Gesture&) {}
    void OnTwistEnd(const engine::Gesture&) {}

  private:
    void Zoom(float direction);

    std::vector<std::pair<engine::GestureEvent*, engine::CallbackToken>> subscriptions_;
};
