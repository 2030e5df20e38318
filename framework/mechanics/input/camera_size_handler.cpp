/*
 * Fits a fixed world width to the screen, then shifts this object to hold the bottom edge.
 * UpdatePosition reads the size UpdateCameraSize has just set, so the order matters.
 */
#include "framework/mechanics/input/camera_size_handler.h"

#include <fmt/format.h>

#include "engine/core/console.h"
#include "engine/platform/screen.h"

void CameraSizeHandler::Start() {
    thisTransform = engine::Ref<engine::Transform>(transform());
    UpdateCameraSize();
}

void CameraSizeHandler::UpdateCameraSize() {
    engine::Camera* camera = cam.Get();
    if (camera == nullptr) {
        engine::Console().Error(fmt::format("CameraSizeHandler: no cam set on \"{}\"", name()));
        return;
    }
    const int w = engine::Screen::width(), h = engine::Screen::height();
    if (w <= 0 || h <= 0) return;
    // Width 10 on a 1080 x 1920 screen gives a size of about 8.89.
    camera->orthographicSize = width / static_cast<float>(w) * static_cast<float>(h) * 0.5f;
    UpdatePosition();
}

void CameraSizeHandler::UpdatePosition() {
    engine::Camera* camera = cam.Get();
    if (camera == nullptr) return;
    posDiff = height * 0.5f - camera->orthographicSize;
    engine::Transform& self = thisTransform ? *thisTransform.Get() : transform();
    // With height 20 and size 8.89, posDiff is 1.11. The shift starts from the present position,
    // so each further call moves the object again.
    targetPos = self.position() - engine::Vector3(0, 1, 0) * posDiff;
    if (keepBottomPos) self.SetPosition(targetPos);
}
