/*
 * Refines a mesh inside a box by halving long edges until the longest edge of each triangle is
 * short enough or does not have both ends in the box. Build copies the source into working lists,
 * runs them through SubdivisionTriangle and SubdivisionEdge, and makes a new mesh from the
 * outcome. The triangle list doubles as a queue: split triangles append their halves to it.
 * Subdivision also shows the new mesh, while SubdivisionMesh only builds it, and both then drop
 * the preceding result if nothing on the object still uses it.
 */
#include "framework/mechanics/paint/mesh_subdivision.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/console.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/runtime_assets.h"

namespace {

bool Finite(const engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void MeshSubdivision::Awake() {
    if (moment == ESubdivisionMoment::Awake) Subdivision();
}

void MeshSubdivision::Start() {
    if (moment == ESubdivisionMoment::Start) Subdivision();
}

engine::MeshFilter* MeshSubdivision::MFilter() {
    // The lookup is repeated only when the cached reference no longer resolves.
    if (engine::MeshFilter* cached = _mFilter.Get()) return cached;
    engine::MeshFilter* found = GetComponent<engine::MeshFilter>();
    _mFilter = found;
    return found;
}

// The box is in the mesh's own coordinates and its faces are excluded. With centre 0 and size 2, x
// = 0.99 is inside and x = 1 is not. A size of 0 on one axis admits no vertex at all, so even a
// flat mesh needs some thickness here.
bool MeshSubdivision::IsVertexInArea(const engine::Vector3& v) const {
    return std::abs(v.x - areaCenter.x) < _halfSize.x && std::abs(v.y - areaCenter.y) < _halfSize.y &&
           std::abs(v.z - areaCenter.z) < _halfSize.z;
}

void MeshSubdivision::Subdivision() {
    engine::MeshFilter* filter = MFilter();
    if (filter == nullptr || filter->sharedMesh.Get() == nullptr) return;
    engine::Ref<engine::Mesh> previous;
    if (!Build(previous)) return;
    // The new mesh has to be in place before the release below, which checks what the filter and
    // collider still show. With ifSyncCollider off, a collider holding the old mesh keeps it
    // alive.
    filter->sharedMesh = _mesh;
    if (ifSyncCollider)
        if (auto* collider = GetComponent<engine::MeshCollider>()) collider->sharedMesh = _mesh;
    ReleaseUnlessShown(previous);
}

bool MeshSubdivision::SubdivisionMesh() {
    engine::Ref<engine::Mesh> previous;
    if (!Build(previous)) return false;
    ReleaseUnlessShown(previous);
    return true;
}

// previous comes from _mesh, which Build sets only to meshes it created, so the original source
// mesh is not destroyed by this path.
void MeshSubdivision::ReleaseUnlessShown(const engine::Ref<engine::Mesh>& previous) {
    engine::Mesh* old = previous.Get();
    if (old == nullptr || old == _mesh.Get()) return;
    if (engine::MeshFilter* filter = MFilter(); filter != nullptr && filter->sharedMesh == old) return;
    if (auto* collider = GetComponent<engine::MeshCollider>(); collider != nullptr && collider->sharedMesh == old)
        return;
    engine::DestroyImmediate(*old);
}

bool MeshSubdivision::Build(engine::Ref<engine::Mesh>& previous) {
    engine::MeshFilter* filter = MFilter();
    const engine::Mesh* source = filter != nullptr ? filter->sharedMesh.Get() : nullptr;
    if (source == nullptr) {
        engine::Console().Error("未找到需要细分的网格！！！");
        return false;
    }
    // Written as a negation so that NaN is refused too. With a limit of 0, any edge of nonzero
    // length would count as too long and halving would have no proper end.
    if (!(edgePercision > 0)) {
        engine::Console().Error(fmt::format(
            "MeshSubdivision.SubdivisionMesh on '{}': edgePercision {} must be above 0", name(), edgePercision));
        return false;
    }
    if (!std::all_of(source->vertices.begin(), source->vertices.end(), Finite)) {
        engine::Console().Error(fmt::format(
            "MeshSubdivision.SubdivisionMesh on '{}': the mesh '{}' holds a non-finite position", name(),
            source->name()));
        return false;
    }
    // Copy everything first: the source may be the previous result, which the caller releases later.
    _halfSize = areaSize * 0.5f;
    _positions = source->vertices;
    // Texture coordinates are carried over only when there is exactly one per vertex, since they
    // are indexed like the positions.
    _hasUv = source->uv.size() == source->vertices.size();
    _uvs = _hasUv ? source->uv : std::vector<engine::Vector2>{};
    _walk = source->triangles();
    _inside.resize(_positions.size());
    // One flag per vertex, in step with _positions, so the box test is not repeated for each
    // triangle that shares a vertex.
    for (std::size_t i = 0; i < _positions.size(); ++i) _inside[i] = IsVertexInArea(_positions[i]);
    _midpoints.clear();
    const std::string sourceName = source->name();
    engine::Console().Info(
        fmt::format("Subdivision Begin -> vertices: {}, triangles: {}", _positions.size(), _walk.size()));

    std::vector<int> out;
    out.reserve(_walk.size());
    // The size is read again on each turn because splits append to _walk; the halves are then
    // visited by this same loop. An incomplete group at the end is skipped.
    for (std::size_t i = 0; i + 2 < _walk.size(); i += 3) {
        const int i1 = _walk[i], i2 = _walk[i + 1], i3 = _walk[i + 2];
        // A split triangle is left out of the output, since its two halves replace it.
        if (!SubdivisionTriangle(i1, i2, i3)) out.insert(out.end(), {i1, i2, i3});
    }

    // 16-bit indices could not address more than 65536 vertices, which repeated splitting can
    // exceed.
    engine::Mesh& mesh = engine::RuntimeAssets::CreateMesh(sourceName);
    (void)mesh.SetIndexFormat(engine::IndexFormat::UInt32);
    // Taken before the move below hands the list over, for the closing log line.
    const std::size_t vertexCount = _positions.size();
    (void)mesh.SetVertices(std::move(_positions));
    if (_hasUv) (void)mesh.SetUV(std::move(_uvs));
    (void)mesh.SetTriangles(std::move(out), 0);
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    mesh.RecalculateTangents();
    engine::Console().Info(fmt::format("Subdivision End -> vertices: {}, triangles: {}", vertexCount,
                                       mesh.GetTriangles(0).size()));
    _positions.clear();
    _uvs.clear();
    _inside.clear();
    _walk.clear();
    _midpoints.clear();
    // Reached only on success. A failed build leaves _mesh and previous as they were, so the last
    // result stays in use.
    previous = _mesh;
    _mesh = mesh;
    return true;
}

bool MeshSubdivision::SubdivisionTriangle(int i1, int i2, int i3) {
    const auto valid = [this](int i) { return i >= 0 && static_cast<std::size_t>(i) < _positions.size(); };
    // The working lists are empty between runs, so a call outside Build returns false here.
    if (!valid(i1) || !valid(i2) || !valid(i3)) return false;  // only meaningful inside a run
    const engine::Vector3 &p1 = _positions[static_cast<std::size_t>(i1)],
                          &p2 = _positions[static_cast<std::size_t>(i2)],
                          &p3 = _positions[static_cast<std::size_t>(i3)];
    // The lengths are taken before any split, because adding a vertex can reallocate _positions
    // and leave these references dangling.
    const float a = (p1 - p2).magnitude(), b = (p2 - p3).magnitude(), c = (p3 - p1).magnitude();
    // The longest edge goes first with the opposite corner last, and the corners are rotated
    // rather than swapped, which keeps the winding. Only this edge is tried: if it cannot be
    // split, the triangle stays whole even when a shorter edge could be. On a tie the earlier edge
    // wins.
    if (a >= b && a >= c) return SubdivisionEdge(a, i1, i2, i3);
    if (b >= c) return SubdivisionEdge(b, i2, i3, i1);
    return SubdivisionEdge(c, i3, i1, i2);
}

bool MeshSubdivision::SubdivisionEdge(float length, int i1, int i2, int i3) {
    // An edge exactly at the limit is kept. With a limit of 0.3, an edge of length 1 becomes 0.5,
    // then 0.25, and stops.
    if (!(length > edgePercision)) return false;
    const auto valid = [this](int i) { return i >= 0 && static_cast<std::size_t>(i) < _inside.size(); };
    if (!valid(i1) || !valid(i2) || !valid(i3)) return false;
    if (!_inside[static_cast<std::size_t>(i1)] || !_inside[static_cast<std::size_t>(i2)]) return false;
    // Sorting the two ends gives both directions of an edge the same key. Neighbours that walk it
    // as 7 to 3 and 3 to 7 both look up 3 in the high half and 7 in the low half, so they share
    // one midpoint when both split that edge.
    const auto lo = static_cast<std::uint32_t>(std::min(i1, i2)), hi = static_cast<std::uint32_t>(std::max(i1, i2));
    const std::uint64_t key = (std::uint64_t{lo} << 32) | hi;
    int m;
    if (const auto found = _midpoints.find(key); found != _midpoints.end()) {
        m = found->second;
    } else {
        // The new vertex takes the next free index, so the texture and box lists must each grow
        // with the positions.
        m = static_cast<int>(_positions.size());
        const engine::Vector3 mid =
            (_positions[static_cast<std::size_t>(i1)] + _positions[static_cast<std::size_t>(i2)]) * 0.5f;
        _positions.push_back(mid);
        if (_hasUv)
            _uvs.push_back((_uvs[static_cast<std::size_t>(i1)] + _uvs[static_cast<std::size_t>(i2)]) * 0.5f);
        _inside.push_back(IsVertexInArea(mid));
        _midpoints.emplace(key, m);
    }
    // Both halves keep the winding of i1, i2, i3: the first covers i1, m, i3 and the second m, i2,
    // i3. Reversing either would turn its face the other way.
    _walk.insert(_walk.end(), {m, i3, i1, m, i2, i3});
    return true;
}
