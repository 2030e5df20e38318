/*
 * Converts screen points to world points in two steps: Resolve picks a camera, then ToWorldWith
 * picks a depth and asks that camera for the point. WorldDelta resolves once and converts both
 * points with the same camera, so a missing camera logs a single error.
 */
#include "engine/ui/screen_depth.h"

#include "engine/core/console.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace engine {

Camera* ScreenDepth::Resolve() const {
    if (Camera* own = camera.Get()) return own;
    if (Camera* main = Camera::main()) return main;
    Console().Error("ScreenDepth: no camera to convert screen points with");
    return nullptr;
}

Vector3 ScreenDepth::ToWorldWith(const Camera& cam, const Vector2& screenPoint,
                                 const SceneObject* reference) const {
    // The authored distance is the fallback. A reference 5 units ahead along the view direction
    // gives depth 5; one beside or behind the camera gives zero or less and leaves distance in
    // use.
    float depth = distance;
    if (mode == ScreenDepthMode::Automatic && reference != nullptr) {
        const Transform& view = cam.transform();
        const float along = Vector3::Dot(reference->transform().position() - view.position(), view.forward());
        if (along > 0.0f) depth = along;
    }
    return cam.ScreenToWorld(screenPoint.x, screenPoint.y, depth);
}

Vector3 ScreenDepth::ToWorld(const Vector2& screenPoint, const SceneObject* reference) const {
    const Camera* cam = Resolve();
    return cam != nullptr ? ToWorldWith(*cam, screenPoint, reference) : Vector3();
}

Vector3 ScreenDepth::WorldDelta(const Vector2& previous, const Vector2& current,
                                const SceneObject* reference) const {
    const Camera* cam = Resolve();
    if (cam == nullptr) return Vector3();
    return ToWorldWith(*cam, current, reference) - ToWorldWith(*cam, previous, reference);
}

}  // namespace engine
