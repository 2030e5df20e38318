/*
 * Turns an obstacle's shape and world scale into a circle on the floor, and keeps the woken
 * obstacles in one shared list from which the currently active ones are picked.
 */
#include "engine/navigation/nav_obstacle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_list.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"

namespace engine {

namespace {

// Built on the first call, so the list exists before an obstacle is added to it, whatever the
// start-up order of other files.
ComponentList<NavObstacle>& Obstacles() {
    static ComponentList<NavObstacle> list;
    return list;
}

}  // namespace

Vector3 NavObstacle::WorldCenter() const { return transform().TransformPoint(center); }

float NavObstacle::WorldRadius() const {
    const Vector3 scale = transform().lossyScale();
    if (shape == Shape::Capsule) return radius * std::max(std::fabs(scale.x), std::fabs(scale.z));
    const float hx = size.x * 0.5f * std::fabs(scale.x);
    const float hz = size.z * 0.5f * std::fabs(scale.z);
    // Half the footprint's diagonal: size x 3 and z 4 at scale 1 give 1.5 and 2, so 2.5.
    return std::sqrt(hx * hx + hz * hz);
}

void NavObstacle::Awake() { Obstacles().Add(*this); }

std::vector<NavObstacle*> NavObstacle::Active() {
    std::vector<NavObstacle*> active;
    for (NavObstacle* obstacle : Obstacles().Live())
        if (obstacle->isActiveAndEnabled()) active.push_back(obstacle);
    return active;
}

void RegisterNavObstacleTypes(TypeRegistry& types) {
    types.Component<NavObstacle>("engine.NavObstacle")
        .Field("shape", &NavObstacle::shape)
        .Field("center", &NavObstacle::center)
        .Field("radius", &NavObstacle::radius)
        .Field("height", &NavObstacle::height)
        .Field("size", &NavObstacle::size)
        .Field("carve", &NavObstacle::carve);
}

}  // namespace engine
