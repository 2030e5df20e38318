/*
 * Gives checked access to a list of point outlines that is also a public, registered field. The
 * accessors report a bad index, count or point to the console and leave the outlines as they were.
 * Paths must exist before they can be set, so SetPathCount comes before SetPath.
 */
#include "engine/physics/polygon_collider_2d.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/console.h"
#include "engine/core/type_registry.h"
#include "engine/physics/polygon_collider_generator.h"

namespace engine {

bool PolygonCollider2D::SetPathCount(int count) {
    if (count < 0) {
        Console().Error(fmt::format("PolygonCollider2D.SetPathCount on {}: a count of {} is refused", name(), count));
        return false;
    }
    // The count is known not to be negative here; cast unchecked, -1 would become a huge size.
    paths.resize(static_cast<std::size_t>(count));
    return true;
}

std::vector<Vector2> PolygonCollider2D::GetPath(int index) const {
    if (index < 0 || index >= pathCount()) {
        Console().Error(fmt::format("PolygonCollider2D.GetPath on {}: no path {} of {}", name(), index, pathCount()));
        return {};
    }
    return paths[static_cast<std::size_t>(index)];
}

bool PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
    if (index < 0 || index >= pathCount()) {
        Console().Error(fmt::format("PolygonCollider2D.SetPath on {}: no path {} of {}", name(), index, pathCount()));
        return false;
    }
    // All points are checked before the path is touched, so one bad point refuses the whole list
    // and the old path survives. The number of points is not checked: an empty list is accepted.
    for (const Vector2& p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            Console().Error(fmt::format("PolygonCollider2D.SetPath on {}: path {} holds a non-finite point", name(), index));
            return false;
        }
    paths[static_cast<std::size_t>(index)] = std::move(points);
    return true;
}

void RegisterPolygonColliderTypes(TypeRegistry& types) {
    types.Component<PolygonCollider2D>("engine.PolygonCollider2D").Field("paths", &PolygonCollider2D::paths);
    types.Component<PolygonColliderGenerator>("engine.PolygonColliderGenerator")
        .Field("distanceThreshold", &PolygonColliderGenerator::distanceThreshold);
}

}  // namespace engine
