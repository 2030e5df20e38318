#pragma once
// engine::UiRaycast and engine::RectUtility: which UI graphics lie under a screen point, in front-to-back
// order, and the conversions between screen points and rectangles.
//
//   engine::UiRaycast::Install();      // the event system's raycaster (RegisterTypes does it)
//   for (const engine::RaycastResult& hit : engine::UiRaycast::RaycastAll({120, 300})) ...
//   engine::Vector2 local;
//   if (engine::RectUtility::ScreenToLocalPointInRect(panel, touch, canvasCamera, local)) ...
//
// Contracts:
// - Candidates: Graphics active in the hierarchy, enabled, raycastTarget, not under an enabled CanvasGroup
//   with blocksRaycasts false, whose nearest canvas (self included) is enabled and has an enabled
//   GraphicRaycaster on its object, and that have a RectTransform.
// - The camera is the root canvas's: none on Overlay (and on Camera mode without a camera), worldCamera on
//   Camera, worldCamera or else Camera::main() on World. A graphic is hit when the screen point's ray
//   meets its rect's plane in front of the ray's origin and lands inside its rect, edges included.
// - Order: Overlay canvases first; then higher camera depth; then higher sorting order (of the graphic's
//   nearest canvas); then later draw order (depth-first pre-order over the scenes, a later sibling on top).
// - RectUtility: the ray is the camera's ScreenRay, or with no camera from (x, y, -100) along +z in world
//   units. ScreenToLocalPointInRect gives its meeting point with the rect's plane in the rect's local
//   space; false when the ray is parallel to the plane (within 1e-6 in the cosine) or meets it behind its
//   origin.
//   ScreenToWorldPointInRect gives the world point on that plane. RectContainsScreenPoint tests the local
//   point against the rect, edges included.
#include <vector>

#include "engine/ui/ui_events.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;

class UiRaycast {
  public:
    static std::vector<RaycastResult> RaycastAll(const Vector2& screenPoint);
    // Makes RaycastAll the event system's raycaster.
    static void Install();
    // The camera a canvas's graphics are seen through (none: screen pixels).
    static Camera* EventCamera(Canvas& canvas);
};

class RectUtility {
  public:
    static bool ScreenToLocalPointInRect(const RectTransform& rect, const Vector2& screenPoint,
                                         const Camera* camera, Vector2& local);
    static bool ScreenToWorldPointInRect(const RectTransform& rect, const Vector2& screenPoint,
                                         const Camera* camera, Vector3& world);
    static bool RectContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                        const Camera* camera = nullptr);
};

}  // namespace engine
