#pragma once
// SlidingRaycast: turns a pointer drag into a trail of evenly spaced downward raycasts. While the player
// drags, the pointer is projected onto the component's plane (through its position, normal its up axis);
// every raycastInterval world units along the drag a ray is cast down from raycastLength above the plane,
// and each hit's collider is raised on OnSlideRaycast (listeners are wired in the scene).
//
// Contracts:
// - A press (outside the UI while isMaskUI) starts the drag and raycasts once where it lands; a release
//   ends it. Each moved frame steps towards the pointer by whole intervals; the remainder carries over.
// - An interval of 0 or less, or NaN, raycasts once per moved frame at the new plane point.
// - A pointer ray parallel to the plane, or no main camera, keeps _raycastPosition (no step that frame).
#include <optional>

#include "engine/core/component.h"
#include "engine/math/ray.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_event.h"
#include "engine/physics/physics.h"

using SlidingRaycastEvent = engine::ColliderEvent;

class SlidingRaycast : public engine::Component {
  public:
    int raycastMask = 0;
    float raycastInterval = 0.5f;
    float raycastLength = 5.0f;
    bool isMaskUI = true;
    SlidingRaycastEvent _onSlideRaycast;

    bool _isDraging = false;
    engine::Vector3 _raycastPosition;
    engine::Ray _ray;
    engine::RaycastHit _hit;

    SlidingRaycastEvent& OnSlideRaycast() { return _onSlideRaycast; }

    void Update() override;
    void OnDisable() override { _isDraging = false; }

    // The plane point under a screen position; none when the ray runs parallel to the plane.
    std::optional<engine::Vector3> ConvertScreenPositionToPositionOnPanel(const engine::Vector3& mousePosition) const;
    void Raycast();
};
