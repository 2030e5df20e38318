#pragma once
// engine::PhysicsRaycaster: pointer events on scene objects. On a camera's object it makes the colliders
// that camera sees pointer targets of the event system, after the UI's hits.
//
//   camera.object().AddComponent<engine::PhysicsRaycaster>();   // drag handlers on colliders now work
//
// Contracts:
// - Install() (RegisterTypes does it) makes Raycast the event system's scene raycaster.
// - Raycast(point): for every enabled raycaster on an active object whose camera is enabled, higher camera
//   depth first (then the order they were enabled), Physics::RaycastAll(camera.ScreenRay(point),
//   far - near, eventMask), nearest first. A hit names the collider's object, that camera (it becomes the
//   event's pressEventCamera), the screen point and the hit point.
// - eventMask defaults to every layer but "Ignore Raycast".
#include <vector>

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/math/vector2.h"
#include "engine/ui/ui_events.h"

namespace engine {

class Camera;
class TypeRegistry;

class PhysicsRaycaster : public Component {
  public:
    int eventMask = Layers::kDefaultRaycastLayers;

    void OnEnable() override;
    void OnDisable() override;
    Camera* eventCamera() const;

    static std::vector<RaycastResult> Raycast(const Vector2& screenPoint);
    static void Install();
};

void RegisterPhysicsRaycasterTypes(TypeRegistry& types);

}  // namespace engine
