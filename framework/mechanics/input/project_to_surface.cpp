/*
 * Casts one ray through its own position, puts the target on the hit point at once and, if asked,
 * eases only its up axis towards the surface.
 */
#include "framework/mechanics/input/project_to_surface.h"

#include "engine/core/time.h"
#include "engine/math/scalar_math.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"

namespace Lum {

bool ProjectToSurface::Project() {
    engine::Transform* target = projTarget.Get();
    if (projMask == 0 || target == nullptr) return false;
    engine::Transform& self = Self();
    engine::Vector3 u;
    if (projDirection == EProjectDirection::CameraPos) {
        engine::Camera* camera = engine::Camera::main();
        if (camera == nullptr) return false;
        u = (self.position() - camera->transform().position()).normalized();
    } else {
        u = -self.up();
    }
    if (u.sqrMagnitude() == 0.0f) return false;
    // At distance 50 the cast covers 50 units on either side of the object, so a surface it has
    // sunk slightly below is still found.
    const engine::Ray ray(self.position() - u * projDistance, u);
    const auto hit = engine::Physics::Raycast(ray, 2.0f * projDistance, projMask);
    if (!hit) return false;
    target->SetPosition(hit->point);
    if (isUpNormal) {
        engine::Vector3 up = hit->normal;
        if (isUpLerp) {
            // Speed 5 and a 0.02 s frame blend by 0.1; the clamp stops a long frame from
            // overshooting the normal.
            const float s = engine::math::Clamp(upLerpSpeed * engine::Time().deltaTime(), 0.0f, 1.0f);
            up = engine::Vector3::LerpUnclamped(target->up(), hit->normal, s);
        }
        target->SetUp(up);
    }
    return true;
}

}  // namespace Lum
