#pragma once
// Lum::Grid::GridMesh: a triangle lattice on the local XZ plane of its object (odd rows shifted half a
// column towards +X), generated into the object's mesh filter, and the conversions between local points
// and lattice cells. Vertex (r, c) has index c + r * (col + 1) in every per-vertex list of the family.
//
//   auto& grid = obj.AddComponent<Lum::Grid::GridMesh>();
//   grid._row = grid._col = 64;
//   grid.UpdateMesh();
//   int r, c;
//   grid.ConvertWorldToGrid(brush.position(), r, c);
//
// Contracts:
// - Derived values (vertex count, origin, spacings) come from the settings at Awake and at every
//   UpdateMesh, so the conversions also serve a mesh adopted from the filter that was built with the same
//   settings.
// - UpdateMesh refuses (console error, previous mesh and derived values kept) a row or col below 1, a width
//   or height that is not positive and finite, or a lattice whose index count does not fit 32 bits. It
//   destroys only a mesh it made itself; an adopted mesh is only dropped from the cache. The new mesh is a
//   run-time mesh named "gridmesh<instance id>" with 32-bit indices from 65,535 vertices on.
// - Mesh() is the cached mesh, else the filter's shared mesh (adopted), else a generated one. MeshFilter()
//   adds a filter when the object has none.
// - ConvertLocalToGrid rounds (z - originZ) / rPercision, and then the unshifted column, to the nearest
//   integer, halves to even, on the float quotient widened to double; r mod 2 keeps the sign of r.
// - CalculateRectangleByLocal gives the inclusive cell rectangle a circle can touch plus one cell, clamped
//   to 0..Row and 0..Col; a negative radius shrinks it, down to none (start above end).
// - A non-finite position or radius is refused with a console error; the outputs are left as they were.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "framework/mechanics/paint/grid_heightmap_object.h"

namespace Lum::Grid {

class GridMesh : public engine::Component {
  public:
    // Authored settings.
    float _width = 1;
    float _height = 1;
    int _row = 1;
    int _col = 1;
    engine::Color _color = engine::Color::white;
    engine::Ref<GridHeightmapObject> _heightmapObj;

    void Awake() override;

    float Width() const { return _width; }
    float Height() const { return _height; }
    int Row() const { return _row; }
    int Col() const { return _col; }
    int GPCount() const { return _gpCount; }
    float OriginX() const { return _originX; }
    float OriginZ() const { return _originZ; }
    float RPercision() const { return _rPercision; }
    float CPercision() const { return _cPercision; }
    engine::Mesh* Mesh();
    engine::MeshFilter* MeshFilter();
    // Whether the cached mesh was made by this component (and is destroyed by the next UpdateMesh).
    bool ownsMesh() const { return _ownsMesh && _mesh != nullptr; }

    bool UpdateMesh();

    int GetGridIndex(int r, int c) const { return c + r * (_col + 1); }
    void ConvertGridToLocal(int r, int c, float& x, float& z) const;
    bool ConvertLocalToGrid(float x, float z, int& r, int& c) const;
    bool ConvertWorldToGrid(const engine::Vector3& position, int& r, int& c) const;
    bool CalculateRectangleByLocal(float x, float z, float radius, int& rStart, int& cStart, int& rEnd,
                                   int& cEnd) const;

  private:
    // False (nothing changed) when the settings would divide by zero or overflow.
    bool SettingsUsable(bool report) const;
    void Derive();
    void RoundToCell(float x, float z, int& r, int& c) const;

    int _gpCount = 4;
    float _originX = 0;
    float _originZ = 0;
    float _rPercision = 1;
    float _cPercision = 1;
    engine::Ref<engine::Mesh> _mesh;
    bool _ownsMesh = false;
    engine::Ref<engine::MeshFilter> _meshFilter;
};

}  // namespace Lum::Grid
