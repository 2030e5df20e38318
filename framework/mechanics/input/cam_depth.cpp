/*
 * Sets or clears a single bit of the camera's depth texture mode: with RenderDepth false, mode 3
 * becomes 2.
 */
#include "framework/mechanics/input/cam_depth.h"

#include "engine/render/camera.h"
#include "framework/mechanics/input/own_camera.h"

void CamDepth::SetCameraDepth() {
    engine::Camera* camera = Lum::mechanics::OwnCamera(*this, "CamDepth");
    if (camera == nullptr) return;
    const int depth = static_cast<int>(engine::DepthTextureMode::Depth);
    camera->depthTextureMode = RenderDepth ? (camera->depthTextureMode | depth) : (camera->depthTextureMode & ~depth);
}
