/*
 * Builds a triangle mesh with staggered rows from the authored settings and converts between local
 * points and lattice cells. Derive turns the settings into an origin and two spacings, and both
 * the mesh generation and the conversions work from these, so a changed setting takes effect in
 * them only after Derive has run again. UpdateMesh checks the settings, derives, fills the vertex
 * and index lists and hands the result to the mesh filter. _mesh and _ownsMesh change together,
 * because ownership decides whether the next rebuild destroys the cached mesh.
 */
#include "framework/mechanics/paint/grid_mesh.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/console.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/scalar_math.h"
#include "engine/render/runtime_assets.h"
#include "framework/core/game_object_extention.h"

namespace Lum::Grid {

namespace {

bool PositiveFinite(float v) {
    // Infinity would pass v > 0, so finiteness is tested as well.
    return std::isfinite(v) && v > 0;
}

}  // namespace

void GridMesh::Awake() {
    // Silent at this point: unusable settings leave the derived values alone, and UpdateMesh logs
    // the reason when it is called.
    if (SettingsUsable(false)) Derive();
}

bool GridMesh::SettingsUsable(bool report) const {
    const char* why = nullptr;
    if (_row < 1 || _col < 1) {
        why = "row and col must be at least 1";
    } else if (!PositiveFinite(_width) || !PositiveFinite(_height)) {
        why = "width and height must be positive and finite";
    } else if (static_cast<std::int64_t>(_row) * _col * 6 > std::numeric_limits<int>::max()) {
        why = "the lattice has more indices than 32 bits address";
    }
    if (why != nullptr && report)
        engine::Console().Error(fmt::format("GridMesh.UpdateMesh on '{}': {} (row {}, col {}, width {}, height {})",
                                            name(), why, _row, _col, _width, _height));
    return why == nullptr;
}

void GridMesh::Derive() {
    _originX = -_width * 0.5f;
    _originZ = -_height * 0.5f;
    _gpCount = (_row + 1) * (_col + 1);
    _rPercision = _height / static_cast<float>(_row);
    _cPercision = _width / static_cast<float>(_col);
}

engine::MeshFilter* GridMesh::MeshFilter() {
    if (engine::MeshFilter* cached = _meshFilter.Get()) return cached;
    engine::MeshFilter& filter = GameObjectExtention::AddMissingComponent<engine::MeshFilter>(object());
    _meshFilter = filter;
    return &filter;
}

engine::Mesh* GridMesh::Mesh() {
    if (engine::Mesh* cached = _mesh.Get()) return cached;
    if (engine::Mesh* shared = MeshFilter()->sharedMesh.Get()) {
        _mesh = *shared;
        // Marks the adopted mesh as foreign, so that UpdateMesh does not destroy a mesh other
        // objects may share.
        _ownsMesh = false;
        return shared;
    }
    // When the update fails, the cache is still empty and the caller gets null.
    UpdateMesh();
    return _mesh.Get();
}

bool GridMesh::UpdateMesh() {
    if (!SettingsUsable(true)) return false;
    // Runs after the settings check, so a refusal still has its previous mesh. From here on the
    // old mesh is gone, and a failed write below leaves the cache empty.
    if (engine::Mesh* old = _mesh.Get(); old != nullptr && _ownsMesh) engine::DestroyImmediate(*old);
    _mesh = nullptr;
    _ownsMesh = false;
    Derive();

    const GridHeightmapObject* heightmap = _heightmapObj.Get();
    const std::size_t count = static_cast<std::size_t>(_gpCount);
    std::vector<engine::Vector3> vertices(count);
    std::vector<engine::Vector2> uv(count);
    std::vector<engine::Color> colors(count, _color);
    for (int r = 0; r <= _row; ++r) {
        for (int c = 0; c <= _col; ++c) {
            float x, z;
            ConvertGridToLocal(r, c, x, z);
            // The height is looked up by fraction, so the height map may have a different row and
            // col than the mesh.
            const float y = heightmap != nullptr
                                ? heightmap->GetSample(static_cast<float>(r) / static_cast<float>(_row),
                                                       static_cast<float>(c) / static_cast<float>(_col))
                                : 0.0f;
            const std::size_t i = static_cast<std::size_t>(GetGridIndex(r, c));
            vertices[i] = engine::Vector3(x, y, z);
            // v runs from 1 at row 0 down to 0 at the last row. On odd rows the shift takes u past
            // 1: with col 4 the last vertex has u = 4.5 / 4 = 1.125.
            uv[i] = engine::Vector2((x - _originX) / _width, 1 - (z - _originZ) / _height);
        }
    }
    std::vector<int> triangles;
    triangles.reserve(static_cast<std::size_t>(_row) * static_cast<std::size_t>(_col) * 6);
    for (int r = 0; r < _row; ++r) {
        for (int c = 0; c < _col; ++c) {
            const int a = GetGridIndex(r, c), b = GetGridIndex(r, c + 1);
            const int d = GetGridIndex(r + 1, c), e = GetGridIndex(r + 1, c + 1);
            // The diagonal alternates with the row parity, so the triangles tile the staggered rows.
            if (r % 2 == 0) {
                // The cell is split along b-d here and along a-e on odd rows, the shorter diagonal
                // in each case. With col 2, the first cell has a 0, b 1, d 3, e 4 and gives (0, 3,
                // 1) and (4, 1, 3). All the triangles wind the same way; swapping two indices
                // would turn that triangle's normal over.
                triangles.insert(triangles.end(), {a, d, b, e, b, d});
            } else {
                triangles.insert(triangles.end(), {a, d, e, a, e, b});
            }
        }
    }

    engine::Mesh& mesh = engine::RuntimeAssets::CreateMesh();
    mesh.SetName(fmt::format("gridmesh{}", mesh.instanceId()));
    (void)mesh.SetIndexFormat(_gpCount > 65534 ? engine::IndexFormat::UInt32 : engine::IndexFormat::UInt16);
    // The chain stops at the first list the mesh refuses.
    const bool written = mesh.SetVertices(std::move(vertices)) && mesh.SetTriangles(std::move(triangles), 0) &&
                         mesh.SetUV(std::move(uv)) && mesh.SetColors(std::move(colors));
    if (!written) {
        // Only a height map holding a non-finite sample gets here; the mesh's own error says which.
        engine::DestroyImmediate(mesh);
        return false;
    }
    mesh.RecalculateBounds();
    mesh.RecalculateNormals();
    _mesh = mesh;
    _ownsMesh = true;
    MeshFilter()->sharedMesh = mesh;
    return true;
}

void GridMesh::ConvertGridToLocal(int r, int c, float& x, float& z) const {
    // With width 4 and col 4 the spacing is 1 and the origin -2, so (0, 0) lies at x -2, (1, 0) at
    // -1.5 and (1, 4) at 2.5, half a column beyond the width.
    x = _cPercision * static_cast<float>(c) + _originX + static_cast<float>(r % 2) * 0.5f * _cPercision;
    z = _rPercision * static_cast<float>(r) + _originZ;
}

// Inverse of ConvertGridToLocal, rounded. The row must be settled first, as its parity decides the
// shift taken off x. With width, height, row and col all 4, the point (-0.6, -0.9) gives r = 1
// from 1.1, then c = 1 from 1.4 - 0.5 = 0.9. Nothing is clamped, so a point off the lattice gives
// a cell off the lattice, and callers test for finite input beforehand.
void GridMesh::RoundToCell(float x, float z, int& r, int& c) const {
    namespace m = engine::math;
    r = m::RoundToInt(static_cast<double>((z - _originZ) / _rPercision));
    c = m::RoundToInt(
        static_cast<double>((x - _originX - static_cast<float>(r % 2) * 0.5f * _cPercision) / _cPercision));
}

bool GridMesh::ConvertLocalToGrid(float x, float z, int& r, int& c) const {
    if (!std::isfinite(x) || !std::isfinite(z)) {
        engine::Console().Error(
            fmt::format("GridMesh.ConvertLocalToGrid on '{}': the point ({}, {}) is not finite", name(), x, z));
        return false;
    }
    RoundToCell(x, z, r, c);
    return true;
}

bool GridMesh::ConvertWorldToGrid(const engine::Vector3& position, int& r, int& c) const {
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) {
        engine::Console().Error(fmt::format("GridMesh.ConvertWorldToGrid on '{}': the position ({}, {}, {}) is "
                                            "not finite",
                                            name(), position.x, position.y, position.z));
        return false;
    }
    // Follows the finite test, so the error above can name the world position the caller passed.
    const engine::Vector3 local = transform().InverseTransformPoint(position);
    return ConvertLocalToGrid(local.x, local.z, r, c);
}

bool GridMesh::CalculateRectangleByLocal(float x, float z, float radius, int& rStart, int& cStart, int& rEnd,
                                         int& cEnd) const {
    namespace m = engine::math;
    if (!std::isfinite(x) || !std::isfinite(z) || !std::isfinite(radius)) {
        engine::Console().Error(fmt::format(
            "GridMesh.CalculateRectangleByLocal on '{}': the point ({}, {}) or radius {} is not finite", name(),
            x, z, radius));
        return false;
    }
    int r, c;
    RoundToCell(x, z, r, c);
    // In 64 bits: a saturated cell or a huge radius must not overflow before the clamp.
    const std::int64_t dr = static_cast<std::int64_t>(m::CeilToInt(radius / _rPercision)) + 1;
    const std::int64_t dc = static_cast<std::int64_t>(m::CeilToInt(radius / _cPercision)) + 1;
    // A negative radius can turn the rectangle over (start above end): then it holds no cell.
    rStart = static_cast<int>(std::clamp<std::int64_t>(r - dr, 0, _row));
    cStart = static_cast<int>(std::clamp<std::int64_t>(c - dc, 0, _col));
    // The ends may fall to -1 while the starts stop at 0, so a circle wholly before row 0 gives
    // 0..-1, which is empty. Elsewhere, radius 1.5 at spacing 1 gives dr = 2 + 1 = 3, so a centre
    // in row 5 of 16 covers rows 2 to 8.
    rEnd = static_cast<int>(std::clamp<std::int64_t>(r + dr, -1, _row));
    cEnd = static_cast<int>(std::clamp<std::int64_t>(c + dc, -1, _col));
    return true;
}

}  // namespace Lum::Grid
