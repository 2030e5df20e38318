#pragma once
// engine::NavObstacle: a moving or parked obstacle that every navigation agent steers around while it is
// active and enabled. It carves nothing out of the mesh: paths still cross it.
//
//   auto& obstacle = customer.AddComponent<engine::NavObstacle>();
//   obstacle.shape = engine::NavObstacle::Shape::Capsule;
//   obstacle.radius = 0.3f;                       // in the object's space, scaled by its world transform
//   obstacle.SetEnabled(false);                   // agents no longer avoid it
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace engine {

class TypeRegistry;

class NavObstacle : public Component {
  public:
    enum class Shape : std::int32_t { Capsule = 0, Box = 1 };

    Shape shape = Shape::Capsule;
    Vector3 center;
    float radius = 0.5f;  // capsule
    float height = 2.0f;  // capsule
    Vector3 size{1, 1, 1};  // box
    // Stored only: obstacles never change the mesh.
    bool carve = false;

    // The footprint on the floor as a circle around the world center (a box: the circle around its
    // footprint's corners).
    Vector3 WorldCenter() const;
    float WorldRadius() const;

    void Awake() override;

    // Every active, enabled obstacle of the current world, in creation order.
    static std::vector<NavObstacle*> Active();
};

void RegisterNavObstacleTypes(TypeRegistry& types);

}  // namespace engine
