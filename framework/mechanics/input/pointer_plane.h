#pragma once
// Where a ray, or the main camera's ray through a screen point, meets a plane: the rule the draggers, the
// stickers and the sliding raycast share. The direction is normalised when longer than 1e-5 (else zero);
// t = dot(point - origin, normal) / dot(direction, normal). A ray parallel to the plane (|dot| below 1e-6,
// a zero direction included), a non-finite hit, or no main camera gives none.
#include <optional>

#include "engine/math/vector3.h"

namespace Lum::mechanics {

std::optional<engine::Vector3> RayOnPlane(const engine::Vector3& origin, const engine::Vector3& direction,
                                          const engine::Vector3& normal, const engine::Vector3& point);
std::optional<engine::Vector3> PointerOnPlane(const engine::Vector3& screenPosition, const engine::Vector3& normal,
                                              const engine::Vector3& point);

}  // namespace Lum::mechanics
