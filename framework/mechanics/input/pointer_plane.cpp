/*
 * Intersects rays with an unbounded plane given by a normal and one point on it; the pointer
 * variant only builds its ray and passes it on, so both fail alike.
 */
#include "framework/mechanics/input/pointer_plane.h"

#include <cmath>

#include "engine/render/camera.h"

namespace Lum::mechanics {

std::optional<engine::Vector3> RayOnPlane(const engine::Vector3& origin, const engine::Vector3& direction,
                                          const engine::Vector3& normal, const engine::Vector3& point) {
    const engine::Vector3 d = direction.normalized();
    const float denominator = engine::Vector3::Dot(d, normal);
    // Written as a negated >= so that a NaN denominator is rejected too.
    if (!(std::fabs(denominator) >= 1e-6f)) return std::nullopt;
    // Negative t is kept, so a plane behind the origin still gives a hit.
    const float t = engine::Vector3::Dot(point - origin, normal) / denominator;
    const engine::Vector3 hit = origin + d * t;
    if (!std::isfinite(hit.x) || !std::isfinite(hit.y) || !std::isfinite(hit.z)) return std::nullopt;
    return hit;
}

std::optional<engine::Vector3> PointerOnPlane(const engine::Vector3& screenPosition, const engine::Vector3& normal,
                                              const engine::Vector3& point) {
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return std::nullopt;
    const engine::Ray ray = camera->ScreenRay(screenPosition);
    return RayOnPlane(ray.origin(), ray.direction(), normal, point);
}

}  // namespace Lum::mechanics
