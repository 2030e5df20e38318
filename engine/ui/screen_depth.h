#pragma once
// engine::ScreenDepth: how a gesture turns screen points into world points (an authored record).
//
//   engine::ScreenDepth depth;                              // Automatic, distance 0, the main camera
//   depth.distance = 20;
//   engine::Vector3 move = depth.WorldDelta(previousCentre, centre, &rig.object());
//
// Contract:
// - ToWorld(screenPoint, reference) is the point on the camera's ray through the screen point at view
//   depth d (Camera::ScreenToWorld). Fixed: d = distance. Automatic: d = the reference object's depth along
//   the camera's forward when there is a reference and that depth is positive, else distance.
// - WorldDelta(previous, current, reference) = ToWorld(current) - ToWorld(previous).
// - camera none means the main camera; with neither, both give zero and write one console error per call.
// - layers is stored for the raycasting modes of the gesture components; the conversions do not read it.
#include "engine/core/layers.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class Camera;
class SceneObject;

enum class ScreenDepthMode { Fixed, Automatic };

struct ScreenDepth {
    ScreenDepthMode mode = ScreenDepthMode::Automatic;
    int layers = Layers::kDefaultRaycastLayers;
    float distance = 0.0f;
    Ref<Camera> camera;

    Vector3 ToWorld(const Vector2& screenPoint, const SceneObject* reference = nullptr) const;
    Vector3 WorldDelta(const Vector2& previous, const Vector2& current,
                       const SceneObject* reference = nullptr) const;

  private:
    Camera* Resolve() const;
    Vector3 ToWorldWith(const Camera& camera, const Vector2& screenPoint, const SceneObject* reference) const;
};

}  // namespace engine
