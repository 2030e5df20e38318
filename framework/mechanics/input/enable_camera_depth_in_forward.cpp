/*
 * Turns on depth only when the camera's whole mode is None, so a mode of 2 stays 2 rather than
 * becoming 3.
 */
#include "framework/mechanics/input/enable_camera_depth_in_forward.h"

#include "engine/render/camera.h"
#include "framework/mechanics/input/own_camera.h"

void EnableCameraDepthInForward::Set() {
    engine::Camera* camera = Lum::mechanics::OwnCamera(*this, "EnableCameraDepthInForward");
    if (camera == nullptr) return;
    if (camera->depthTextureMode == static_cast<int>(engine::DepthTextureMode::None))
        camera->depthTextureMode = static_cast<int>(engine::DepthTextureMode::Depth);
}
