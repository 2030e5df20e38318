#pragma once
// Lum::Grid::GridSurface: the painted state of a grid mesh, one GridVertex per lattice vertex, written back
// into the mesh once per frame, and the painted share of an area.
//
//   surface.ModifyHeightColor(grid.GetGridIndex(r, c), 0.02f, engine::Color::red, true);
//   if (surface.CalculatePaintProgressInArea(1) >= 1) Finish();
//
// Contracts:
// - Starts before every GridPaintable (kExecutionOrder), which builds its state from these records. Start
//   copies the positions and colours of gridMesh()->Mesh() (white without colours) and sets bit n - 1 of the
//   records of layer n's mask. A mesh whose vertex count differs from the lattice's, or that holds a
//   non-finite position, gives no records and one console error; a layer whose mask or height list does not
//   hold one entry per vertex counts as empty (console error; IsLayerUsable false).
// - GetPaintMask(n) is 0 for n <= 0, else 1 << ((n - 1) % 32) as int32: layer 32 (the sign bit) matches no
//   vertex, since membership is (mask & GetPaintMask(n)) > 0, and layers above 32 wrap onto lower ones.
// - The Modify operations mark the surface dirty; an index outside the records or a non-finite value is
//   refused with a console error.
// - LateUpdate, when dirty: blurs the colours of interior vertices with cFlag and cBlur over their six
//   neighbours from a snapshot (each neighbour weighs its alpha, the vertex itself 1, all four channels),
//   clearing their cBlur; writes positions (base y +- height) and colours with one SetVertices and one
//   SetColors; recalculates normals, then tangents. A clean frame writes nothing.
// - CalculatePaintProgressInArea: `grids` is built on the first call (the layer's vertices, or all for
//   layer <= 0) and reused whatever layer later calls pass until reset to std::nullopt; the share is
//   count(height > 0) / listed x 1.05, clamped to 0..1, 0 for an empty list.
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/mesh.h"
#include "framework/mechanics/paint/grid_layer.h"
#include "framework/mechanics/paint/grid_vertex.h"

namespace Lum::Grid {

class GridMesh;

class GridSurface : public engine::Component {
  public:
    static constexpr int kExecutionOrder = -100;

    // Authored.
    std::vector<engine::Ref<GridLayer>> _gridLayers;
    bool _isDownHeight = false;
    engine::Ref<GridMesh> _gridMesh;

    std::optional<std::vector<int>> grids;

    void Start() override;
    void LateUpdate() override;

    GridMesh* gridMesh();
    const std::vector<engine::Ref<GridLayer>>& GridLayers() const { return _gridLayers; }
    const std::vector<GridVertex>& GridVertices() const { return _gridVertices; }
    // False for a layer number outside 1..layers, a layer that is none, or one whose lists did not match.
    bool IsLayerUsable(int layer) const;
    bool isDirty() const { return _isDirty; }

    static std::int32_t GetPaintMask(int layer);
    void ModifyHeight(int index, float height);
    // Inline: the paint flow calls it for every flowing vertex of every frame.
    void ModifyHeightColor(int index, float height, const engine::Color& color, bool blur) {
        if (index < 0 || static_cast<std::size_t>(index) >= _gridVertices.size() || !std::isfinite(height) ||
            !std::isfinite(color.r) || !std::isfinite(color.g) || !std::isfinite(color.b) || !std::isfinite(color.a)) {
            RefuseHeightColor(index, height);
            return;
        }
        GridVertex& v = _gridVertices[static_cast<std::size_t>(index)];
        v.cBlur = blur;
        v.height = height;
        v.color = color;
        v.cFlag = height >= 0.001f;
        _isDirty = true;
    }
    void ModifyVertex(int index, const engine::Vector3& vertex, bool reset);
    float CalculatePaintProgressInArea(int layer);

    // The lattice size the records were built for (0 x 0 without records).
    int row() const { return _row; }
    int col() const { return _col; }

  private:
    bool CheckIndex(const char* what, int index) const;
    void RefuseHeightColor(int index, float height) const;
    void BlurColors();

    std::vector<GridVertex> _gridVertices;
    std::vector<engine::Vector3> _vertices;
    std::vector<engine::Color> _colors;
    std::vector<bool> _layerUsable;
    engine::Ref<engine::Mesh> _mesh;
    int _row = 0;
    int _col = 0;
    bool _isDirty = false;
};

}  // namespace Lum::Grid
