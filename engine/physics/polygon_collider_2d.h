#pragma once
// engine::PolygonCollider2D: closed outlines of points in the object's local x-y plane, as a 2-D polygon
// collider holds them. A record of shapes only: no 2-D queries are run on it.
//
//   auto& collider = obj.AddComponent<engine::PolygonCollider2D>();
//   collider.SetPathCount(1);
//   collider.SetPath(0, {{0, 0}, {1, 0}, {0, 1}});
//
// Contracts:
// - `paths` is authored as a list of lists of [x, y].
// - SetPathCount(n) keeps the first n paths and adds empty ones; a negative count is refused.
// - GetPath(i) gives a copy; out of range, an empty list and a console error.
// - SetPath(i, points) replaces path i; out of range or with a non-finite point, refused (console error,
//   nothing changes).
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector2.h"

namespace engine {

class TypeRegistry;

class PolygonCollider2D : public Component {
  public:
    std::vector<std::vector<Vector2>> paths;

    int pathCount() const { return static_cast<int>(paths.size()); }
    bool SetPathCount(int count);
    std::vector<Vector2> GetPath(int index) const;
    bool SetPath(int index, std::vector<Vector2> points);
};

// The polygon collider and its generator.
void RegisterPolygonColliderTypes(TypeRegistry& types);

}  // namespace engine
