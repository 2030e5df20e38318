/*
 * Turns its object parallel to the main camera's view rather than towards its position; without a
 * main camera the rotation stays.
 */
#include "game/floor/camera_facing.h"

#include "engine/core/transform.h"
#include "engine/render/camera.h"

void CameraFacing::LateUpdate() {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return;
    const engine::Transform& view = camera->transform();
    transform().SetRotation(engine::Quaternion::LookRotation(view.forward(), view.up()));
}
