#include "framework/core/coordinate_helper.h"

#include "engine/render/camera.h"
#include "engine/math/ray.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_raycast.h"

namespace Lum {

engine::Vector3 CoordinateHelper::WorldFollowMousePos(const engine::Transform& follower,
                                                      const engine::Camera& renderCam,
                                                      const engine::Vector3& mousePosition) {
    const engine::Ray ray = renderCam.ScreenRay(mousePosition);
    const engine::Vector3 o = ray.origin();
    const engine::Vector3 d = ray.direction();
    const engine::Vector3 back = -renderCam.transform().forward();
    const float t = engine::Vector3::Dot(follower.position() - o, back) / engine::Vector3::Dot(d, back);
    return o + d * t;
}

engine::Vector2 CoordinateHelper::WorldToUGUIPos(const engine::Camera& worldCam,
                                                 const engine::Vector3& targetWorldPos,
                                                 const engine::Canvas& canvas, const engine::Camera* uiCam) {
    const engine::Vector2 screen(worldCam.WorldToScreen(targetWorldPos));
    if (canvas.renderMode() == engine::CanvasRenderMode::Overlay) return screen;
    engine::Vector2 local;
    const auto* rect = canvas.GetComponent<engine::RectTransform>();
    if (rect == nullptr || !engine::RectUtility::ScreenToLocalPointInRect(*rect, screen, uiCam, local))
        return engine::Vector2();
    return local;
}

float CoordinateHelper::UnitsWidthPerPixel(const engine::Camera& cam, float distance) {
    return engine::Vector3::Distance(cam.ScreenToWorld(0, 0, distance), cam.ScreenToWorld(1, 0, distance));
}

float CoordinateHelper::UnitsHeightPerPixel(const engine::Camera& cam, float distance) {
    return engine::Vector3::Distance(cam.ScreenToWorld(0, 0, distance), cam.ScreenToWorld(0, 1, distance));
}

}  // namespace Lum
