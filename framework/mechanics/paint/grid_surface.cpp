/*
 * Keeps a paintable copy of a lattice mesh and writes it back when something changed. Start checks
 * the mesh and builds the records; the Modify calls then change only records and set _isDirty, and
 * LateUpdate blurs, rebuilds the position and colour lists and hands them to the mesh. A record
 * keeps its base position apart from its height, so repeated writes never add up. Progress is read
 * from the record heights, not from the mesh.
 */
#include "framework/mechanics/paint/grid_surface.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/console.h"
#include "engine/core/scene_object.h"
#include "engine/math/scalar_math.h"
#include "framework/mechanics/paint/grid_mask.h"
#include "framework/mechanics/paint/grid_mesh.h"

namespace Lum::Grid {

namespace {

bool Finite(const engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// An assigned _gridMesh wins over the component lookup. A failed lookup stores null, so the next
// call searches again.
GridMesh* GridSurface::gridMesh() {
    if (GridMesh* cached = _gridMesh.Get()) return cached;
    GridMesh* found = GetComponent<GridMesh>();
    _gridMesh = found;
    return found;
}

void GridSurface::Start() {
    GridMesh* grid = gridMesh();
    engine::Mesh* mesh = grid != nullptr ? grid->Mesh() : nullptr;
    if (mesh == nullptr) {
        engine::Console().Error(fmt::format("GridSurface.Start on '{}': no grid mesh to paint", name()));
        return;
    }
    // Row and Col count cells, so each direction has one more vertex: 2 x 3 cells need 3 x 4 = 12
    // vertices.
    const std::size_t count = static_cast<std::size_t>(grid->Row() + 1) * static_cast<std::size_t>(grid->Col() + 1);
    if (mesh->vertices.size() != count) {
        engine::Console().Error(fmt::format(
            "GridSurface.Start on '{}': the mesh has {} vertices where the {} x {} lattice has {}; nothing to paint",
            name(), mesh->vertices.size(), grid->Row(), grid->Col(), count));
        return;
    }
    if (!std::all_of(mesh->vertices.begin(), mesh->vertices.end(), [](const engine::Vector3& v) { return Finite(v); })) {
        engine::Console().Error(
            fmt::format("GridSurface.Start on '{}': the mesh holds a non-finite position; nothing to paint", name()));
        return;
    }
    // LateUpdate writes into this mesh, even if the grid component later holds another one.
    _mesh = *mesh;
    _row = grid->Row();
    _col = grid->Col();
    _vertices = mesh->vertices;
    _colors = mesh->colors.size() == count ? mesh->colors : std::vector<engine::Color>(count, engine::Color::white);
    _gridVertices.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        _gridVertices[i] = GridVertex{};
        _gridVertices[i].vertex = _vertices[i];
        _gridVertices[i].color = _colors[i];
    }
    // Every layer starts unusable, so the early continues below need no cleanup, and a skipped
    // layer still keeps its number and the bits of those after it.
    _layerUsable.assign(_gridLayers.size(), false);
    for (std::size_t n = 0; n < _gridLayers.size(); ++n) {
        GridLayer* layer = _gridLayers[n].Get();
        GridMask* mask = layer != nullptr ? layer->gridMask() : nullptr;
        if (mask == nullptr) continue;  // a layer that is none, or has no mask, holds no vertex
        const auto masks = mask->GetMasks(false);
        const auto heights = layer->GetHeights(false);
        if (masks->size() != count || heights->size() != count) {
            engine::Console().Error(fmt::format(
                "GridSurface.Start on '{}': layer {} has {} mask flags and {} heights for {} vertices; it stays empty",
                name(), n + 1, masks->size(), heights->size(), count));
            continue;
        }
        _layerUsable[n] = true;
        const std::int32_t bit = GetPaintMask(static_cast<int>(n) + 1);
        for (std::size_t i = 0; i < count; ++i)
            if ((*masks)[i]) _gridVertices[i].mask |= bit;
    }
}

bool GridSurface::IsLayerUsable(int layer) const {
    // The lower bound is tested first, so layer - 1 cannot wrap to a huge index.
    return layer >= 1 && static_cast<std::size_t>(layer) <= _layerUsable.size() &&
           _layerUsable[static_cast<std::size_t>(layer) - 1];
}

std::int32_t GridSurface::GetPaintMask(int layer) {
    if (layer <= 0) return 0;
    // The modulo keeps the shift below 32, beyond which it would be undefined, and the unsigned 1
    // lets it reach the top bit. Layer 3 gives 4, and so does layer 35.
    return static_cast<std::int32_t>(std::uint32_t{1} << ((layer - 1) % 32));
}

bool GridSurface::CheckIndex(const char* what, int index) const {
    if (index >= 0 && static_cast<std::size_t>(index) < _gridVertices.size()) return true;
    engine::Console().Error(fmt::format("GridSurface.{} on '{}': no vertex {} among {}", what, name(), index,
                                        _gridVertices.size()));
    return false;
}

// Leaves the colour, cFlag and cBlur as they are, unlike ModifyHeightColor.
void GridSurface::ModifyHeight(int index, float height) {
    if (!CheckIndex("ModifyHeight", index)) return;
    if (!std::isfinite(height)) {
        engine::Console().Error(fmt::format("GridSurface.ModifyHeight on '{}': height {} is not finite", name(), height));
        return;
    }
    _gridVertices[static_cast<std::size_t>(index)].height = height;
    _isDirty = true;
}

// Error path of the inline ModifyHeightColor. A bad index is reported by CheckIndex alone, so one
// refused call gives one message.
void GridSurface::RefuseHeightColor(int index, float height) const {
    if (!CheckIndex("ModifyHeightColor", index)) return;
    engine::Console().Error(fmt::format(
        "GridSurface.ModifyHeightColor on '{}': height {} or the colour of vertex {} is not finite", name(), height,
        index));
}

void GridSurface::ModifyVertex(int index, const engine::Vector3& vertex, bool reset) {
    if (!CheckIndex("ModifyVertex", index)) return;
    if (!Finite(vertex)) {
        engine::Console().Error(fmt::format("GridSurface.ModifyVertex on '{}': the position of vertex {} is not finite",
                                            name(), index));
        return;
    }
    GridVertex& v = _gridVertices[static_cast<std::size_t>(index)];
    // A reset makes the given point the new base with no paint on it. Otherwise the base y stays
    // and the difference becomes the height: base y 1 and a given y of 1.25 store 0.25.
    if (reset) {
        v.vertex = vertex;
        v.height = 0;
    } else {
        v.height = vertex.y - v.vertex.y;
        v.vertex = engine::Vector3(vertex.x, v.vertex.y, vertex.z);
    }
    _isDirty = true;
}

void GridSurface::BlurColors() {
    const std::size_t count = _gridVertices.size();
    // Neighbours are read from this copy, so a vertex blurred earlier in the loop does not feed
    // into the next one.
    for (std::size_t i = 0; i < count; ++i) _colors[i] = _gridVertices[i].color;
    const int stride = _col + 1;
    // Skipping the border rows and columns keeps all six neighbour indices inside the lattice.
    for (int r = 1; r < _row; ++r) {
        // Even rows pair with columns c - 1 and c, odd rows with c and c + 1. With _col 4 (stride
        // 5), vertex 12 at r 2, c 2 has neighbours 11, 13, 6, 7, 16 and 17.
        const int c0 = r % 2 == 0 ? -1 : 0;  // the neighbour pair of the rows above and below
        for (int c = 1; c < _col; ++c) {
            const int i = c + r * stride;
            GridVertex& v = _gridVertices[static_cast<std::size_t>(i)];
            if (!v.cFlag || !v.cBlur) continue;
            const int neighbours[6] = {i - 1, i + 1, i - stride + c0, i - stride + c0 + 1, i + stride + c0,
                                       i + stride + c0 + 1};
            engine::Color sum = _colors[static_cast<std::size_t>(i)];
            // Starting at 1 keeps the vertex's own colour when every neighbour has alpha 0. Opaque
            // black with one opaque red neighbour and five clear ones gets r = 1 / 2 = 0.5 and
            // stays opaque.
            float weight = 1;
            for (const int k : neighbours) {
                const engine::Color& ck = _colors[static_cast<std::size_t>(k)];
                sum.r += ck.a * ck.r;
                sum.g += ck.a * ck.g;
                sum.b += ck.a * ck.b;
                sum.a += ck.a * ck.a;
                weight += ck.a;
            }
            v.color = engine::Color(sum.r / weight, sum.g / weight, sum.b / weight, sum.a / weight);
            // The blurred colour is stored in the record, so leaving the flag set would smear it
            // further on each dirty frame.
            v.cBlur = false;
        }
    }
}

void GridSurface::LateUpdate() {
    if (!_isDirty) return;
    engine::Mesh* mesh = _mesh.Get();
    if (mesh == nullptr || mesh->vertices.size() != _gridVertices.size()) {
        _isDirty = false;  // the mesh is gone or was replaced: nothing to write into
        return;
    }
    // Must run before the loop, which refills _colors, the list the blur uses as its snapshot.
    BlurColors();
    const float sign = _isDownHeight ? -1.0f : 1.0f;
    for (std::size_t i = 0; i < _gridVertices.size(); ++i) {
        const GridVertex& v = _gridVertices[i];
        _vertices[i] = engine::Vector3(v.vertex.x, v.vertex.y + sign * v.height, v.vertex.z);
        _colors[i] = v.color;
    }
    (void)mesh->SetVertices(_vertices);
    (void)mesh->SetColors(_colors);
    mesh->RecalculateNormals();
    mesh->RecalculateTangents();
    _isDirty = false;
}

float GridSurface::CalculatePaintProgressInArea(int layer) {
    // The first call belongs after Start: a list built without records is empty and stays cached,
    // giving 0.
    if (!grids) {
        std::vector<int> list;
        const std::int32_t bit = GetPaintMask(layer);
        for (std::size_t i = 0; i < _gridVertices.size(); ++i)
            if (layer <= 0 || (_gridVertices[i].mask & bit) > 0) list.push_back(static_cast<int>(i));
        grids = std::move(list);
    }
    if (grids->empty()) return 0;
    std::size_t painted = 0;
    // The list is public and may be set from outside; an index without a record counts as
    // unpainted but still enlarges the divisor.
    for (const int i : *grids)
        if (i >= 0 && static_cast<std::size_t>(i) < _gridVertices.size() && _gridVertices[static_cast<std::size_t>(i)].height > 0)
            ++painted;
    // The factor lets an area count as full slightly early: 96 of 100 gives 1.008, clamped to 1,
    // while 95 of 100 gives 0.9975.
    return engine::math::Clamp01(static_cast<float>(painted) / static_cast<float>(grids->size()) * 1.05f);
}

}  // namespace Lum::Grid
