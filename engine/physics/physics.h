#pragma once
// engine::Physics: ray queries against the colliders of the current World, and the trigger events.
//
//   if (auto hit = engine::Physics::Raycast(camera.ScreenRay(px, py), 250.0f,
//                                           engine::Layers::Mask({"ProductItem"})))
//       Pick(hit->collider);
//   for (const engine::RaycastHit& h : engine::Physics::RaycastAll(ray, 100.0f, customers)) ...
//
// Contracts:
// - Raycast gives the nearest hit within maxDistance (default unlimited) on the layers of mask (default:
//   every layer but "Ignore Raycast"), or none. Disabled colliders and inactive objects are skipped;
//   triggers are hit while queriesHitTriggers (default true); a ray starting inside a collider does not
//   hit it; a zero direction or maxDistance <= 0 hits nothing; ties go to the earlier-created collider.
// - RaycastAll gives every hit (at most one per collider), sorted by distance, ties in creation order.
// - Mesh colliders are hit like the others (see collider.h); a hit on one carries textureCoord.
// - Triggers, at each fixed step (slot FixedPhysics, after FixedUpdate): every enabled collider on an
//   active object pairs with every enabled trigger on an active object of another object, by their exact
//   shapes. OnTriggerEnter comes in the step an overlap begins, OnTriggerStay in each later step while it
//   lasts, OnTriggerExit in the first step it has ended, each to every TriggerListener component of both
//   objects (enabled or not), with the other collider; pairs in the order of their colliders' creation.
// - No exit is raised when either collider was destroyed, disabled or deactivated: the pair is dropped
//   silently, and it enters afresh if it overlaps again later.
#include <optional>
#include <vector>

#include "engine/core/layers.h"
#include "engine/math/ray.h"
#include "engine/core/ref.h"
#include "engine/math/scalar_math.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class Collider;
class SceneObject;
class TypeRegistry;

struct RaycastHit {
    Ref<Collider> collider;
    Ref<SceneObject> object;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    // The barycentric uv0 of the hit triangle of a MeshCollider; zero for the other kinds.
    Vector2 textureCoord;
};

class Physics {
  public:
    static constexpr int kFixedOrder = 0;

    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = math::kInfinity,
                                             int mask = Layers::kDefaultRaycastLayers);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = math::kInfinity,
                                              int mask = Layers::kDefaultRaycastLayers);

    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);

    // The World's gravity, (0, -9.81, 0) until set; a new World starts from the default. Nothing
    // integrates bodies with it: components that aim or drop things read it.
    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);

    // Runs the trigger pass now (the fixed step does it; tests may call it).
    static void UpdateTriggers();

  private:
    friend class Collider;
    static void Join(Collider& collider);
};

void RegisterPhysicsTypes(TypeRegistry& types);

}  // namespace engine
