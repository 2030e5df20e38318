#pragma once
// Lum::CoordinateHelper: conversions between screen points, world points and UI canvas coordinates.
//
//   // Drag a piece in the plane that faces the camera through its position.
//   piece.SetPosition(Lum::CoordinateHelper::WorldFollowMousePos(piece, *cam,
//   engine::Input::mousePosition()));
//   // Pin a label over an actor's head.
//   label.SetAnchoredPosition(Lum::CoordinateHelper::WorldToUGUIPos(*main, head, canvas, uiCam));
//   float perPixel = Lum::CoordinateHelper::UnitsHeightPerPixel(*main, 10.0f);
//
// Contracts:
// - WorldFollowMousePos: with the renderCam ray through mousePosition (origin o, direction d), camera
//   forward f and follower position p, o + d t with t = ((p - o) . (-f)) / (d . (-f)).
// - WorldToUGUIPos: s = worldCam.WorldToScreen(target) (x, y). An Overlay canvas gets s as it is; any other
//   mode gets s converted into the canvas's own rect through uiCam (RectUtility::ScreenToLocalPointInRect),
//   so relative to the canvas's pivot. Zero when that conversion finds no point or the canvas has no
//   RectTransform.
// - UnitsWidthPerPixel / UnitsHeightPerPixel: the world distance between ScreenToWorld(0, 0, distance) and
//   ScreenToWorld(1, 0, distance), or (0, 1).
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {
class Camera;
class Canvas;
class Transform;
}  // namespace engine

namespace Lum {

struct CoordinateHelper {
    static engine::Vector3 WorldFollowMousePos(const engine::Transform& follower,
                                               const engine::Camera& renderCam,
                                               const engine::Vector3& mousePosition);
    static engine::Vector2 WorldToUGUIPos(const engine::Camera& worldCam,
                                          const engine::Vector3& targetWorldPos, const engine::Canvas& canvas,
                                          const engine::Camera* uiCam);
    static float UnitsWidthPerPixel(const engine::Camera& cam, float distance);
    static float UnitsHeightPerPixel(const engine::Camera& cam, float distance);
};

}  // namespace Lum
