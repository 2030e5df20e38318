/*
 * Steers the first target from touch input and then requests dents. The pointer is handled before
 * DentAtTargets, so a step's dents use the position just set.
 */
#include "framework/mechanics/paint/mesh_modifier_not_recover.h"

#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "framework/core/game_input_manager.h"

void MeshModifierNotRecover::FixedUpdate() {
    if (engine::Camera::main() == nullptr) return;
    if (Lum::GameInputManager::IsTouchBegin()) FollowPointer(true);
    if (Lum::GameInputManager::IsTouchMoveing()) FollowPointer(false);
    if (targets.empty()) return;
    engine::Transform* first = targets.front().Get();
    // While the first target is inactive, the others make no dents either.
    if (first == nullptr || !first->object().activeInHierarchy()) return;
    DentAtTargets();
}

void MeshModifierNotRecover::FollowPointer(bool activate) {
    // Without a target there is nothing to move.
    if (targets.empty()) return;
    engine::Transform* first = targets.front().Get();
    engine::Camera* camera = engine::Camera::main();
    if (first == nullptr || camera == nullptr) return;
    const engine::Ray ray = camera->ScreenRay(Lum::GameInputManager::TouchPostion());
    // The layer mask keeps other objects from catching the ray.
    const auto hit = engine::Physics::Raycast(ray, 1000, engine::Layers::Mask({"Plane"}));
    if (!hit) return;
    // Reached only after a hit, so a press that misses the plane leaves an inactive target hidden.
    if (activate) first->object().SetActive(true);
    const engine::Vector3 p = first->position();
    first->SetPosition({hit->point.x, p.y, hit->point.z});
}
