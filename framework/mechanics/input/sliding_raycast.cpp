/*
 * Follows a held mouse button across the component's plane and casts rays at fixed spacing along
 * the way. Update moves _raycastPosition, and Raycast reads it, so the position must be set before
 * each cast.
 */
#include "framework/mechanics/input/sliding_raycast.h"

#include "engine/core/transform.h"
#include "engine/ui/input.h"
#include "framework/core/game_input_manager.h"
#include "framework/mechanics/input/pointer_plane.h"

std::optional<engine::Vector3> SlidingRaycast::ConvertScreenPositionToPositionOnPanel(
    const engine::Vector3& mousePosition) const {
    return Lum::mechanics::PointerOnPlane(mousePosition, transform().up(), transform().position());
}

void SlidingRaycast::Raycast() {
    const engine::Vector3 up = transform().up();
    // The ray starts raycastLength above the plane and is just as long, so it ends at the plane
    // and does not reach colliders wholly below it.
    _ray = engine::Ray(_raycastPosition + up * raycastLength, -up);
    const auto hit = engine::Physics::Raycast(_ray, raycastLength, raycastMask);
    if (!hit) return;
    _hit = *hit;
    _onSlideRaycast.Invoke(hit->collider);
}

void SlidingRaycast::Update() {
    const engine::Vector3 pointer = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0) && (!isMaskUI || !Lum::GameInputManager::IsTouchedUI())) {
        _isDraging = true;
        if (auto p = ConvertScreenPositionToPositionOnPanel(pointer)) _raycastPosition = *p;
        Raycast();
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        _isDraging = false;
        return;
    }
    if (!_isDraging || !Lum::GameInputManager::IsTouchMoved()) return;
    const std::optional<engine::Vector3> target = ConvertScreenPositionToPositionOnPanel(pointer);
    if (!target) return;
    float d = engine::Vector3::Distance(*target, _raycastPosition);
    // A non-positive (or NaN) interval would never shrink the distance: one raycast at the pointer instead.
    if (!(raycastInterval > 0.0f)) {
        if (!(d > 1e-5f)) return;
        _raycastPosition = *target;
        Raycast();
        return;
    }
    const engine::Vector3 u = d > 1e-5f ? (*target - _raycastPosition) / d : engine::Vector3();
    // With an interval of 0.5 and a distance of 1.3, two casts happen and 0.3 is measured again
    // next frame. The flag is tested on each pass because a listener may disable the component,
    // which clears it.
    while (_isDraging && d >= raycastInterval) {
        _raycastPosition = _raycastPosition + u * raycastInterval;
        Raycast();
        d -= raycastInterval;
    }
}
