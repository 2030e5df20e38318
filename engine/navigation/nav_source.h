#pragma once
// engine::NavSource: plain data the NavMeshBaker reads when it builds: a box (center, size in the object's
// space, placed by its world transform) or a triangle mesh given in code, and what it is to the mesh.
//
//   auto& floor = ground.AddComponent<engine::NavSource>();
//   floor.size = {14, 0.2f, 12};
//   floor.center = {0, -0.1f, 0};                        // top at y 0
//   auto& dance = stage.AddComponent<engine::NavSource>();
//   dance.mode = engine::NavSource::Mode::AreaVolume;     // marks the ground inside with its area
//   dance.area = "Dance";
//
// - Walkable: faces flatter than the maximum slope are walkable in `area` ("Default" when empty).
// - Blocking: rasterised as not walkable; clearance and erosion remove the ground under and around it.
// - AreaVolume: not rasterised; marks the walkable ground inside its oriented box with `area`.
// Only active, enabled sources count. An unknown area name is a console error; the source is left out.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace engine {

class TypeRegistry;

class NavSource : public Component {
  public:
    enum class Mode : std::int32_t { Walkable = 0, Blocking = 1, AreaVolume = 2 };
    enum class Shape : std::int32_t { Box = 0, Mesh = 1 };

    Mode mode = Mode::Walkable;
    Shape shape = Shape::Box;
    Vector3 center;
    Vector3 size{1, 1, 1};
    std::string area;  // by name; "Default" when empty
    // Shape Mesh: object-space vertices and triangle indices (three per triangle).
    std::vector<Vector3> vertices;
    std::vector<int> triangles;

    // The box's eight world-space corners (bit 0 = +x, bit 1 = +y, bit 2 = +z).
    void WorldCorners(Vector3 corners[8]) const;
};

void RegisterNavSourceTypes(TypeRegistry& types);

}  // namespace engine
