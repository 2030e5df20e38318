#pragma once
// MeshSubdivision: refines its object's mesh inside a box, splitting every triangle whose longest edge lies
// inside the box and is longer than a precision at that edge's midpoint until none is left, so that later
// deformations have vertices where they bend.
//
//   sub.areaSize = engine::Vector3(2, 1, 2);
//   sub.edgePercision = 0.1f;
//   sub.Subdivision();                      // the filter (and the mesh collider) show the result
//
// Contracts:
// - moment Awake runs Subdivision in Awake, Start in Start, Manual only on call. MFilter() never adds one.
// - SubdivisionMesh copies the source's positions, uv0 (only when it holds one per vertex) and all
//   triangles in order, walks the growing index list in threes, splits the longest edge (ties to the earlier
//   edge, rotated to (i1, i2) keeping the winding) when it is longer than edgePercision and both ends lie
//   strictly inside the box, shares midpoints by edge, and gives a run-time mesh with 32-bit indices,
//   normals, bounds and tangents recalculated in that order, logging the Begin and End lines. Without a
//   filter or shared mesh it logs "未找到需要细分的网格！！！"; an edgePercision <= 0 or NaN, or a source with a
//   non-finite position, is refused with a console error. Nothing changes when refused.
// - Subdivision assigns the result to the filter and, with ifSyncCollider, to the object's MeshCollider, and
//   then releases the previous result unless something of this object still shows it. A repeated call thus
//   refines the current result (with the same settings nothing more splits).
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

class MeshSubdivision : public engine::Component {
  public:
    enum class ESubdivisionMoment { Awake = 0, Start = 1, Manual = 2 };

    // Authored.
    engine::Ref<engine::MeshFilter> _mFilter;
    engine::Vector3 areaCenter = engine::Vector3(0, 0, 0);
    engine::Vector3 areaSize = engine::Vector3(1, 1, 1);
    ESubdivisionMoment moment = ESubdivisionMoment::Manual;
    float edgePercision = 0.25f;
    bool ifSyncCollider = true;

    void Awake() override;
    void Start() override;

    engine::MeshFilter* MFilter();
    // The last result, or null.
    engine::Mesh* result() const { return _mesh.Get(); }

    void Subdivision();
    bool SubdivisionMesh();
    bool IsVertexInArea(const engine::Vector3& vertex) const;
    bool SubdivisionTriangle(int i1, int i2, int i3);
    bool SubdivisionEdge(float length, int i1, int i2, int i3);

  private:
    // Builds the new result into _mesh; the previous one is handed back to be released by the caller.
    bool Build(engine::Ref<engine::Mesh>& previous);
    void ReleaseUnlessShown(const engine::Ref<engine::Mesh>& previous);

    engine::Vector3 _halfSize = engine::Vector3(1, 1, 1);
    engine::Ref<engine::Mesh> _mesh;
    // The working lists of one run.
    std::vector<engine::Vector3> _positions;
    std::vector<engine::Vector2> _uvs;
    std::vector<bool> _inside;
    std::vector<int> _walk;
    std::unordered_map<std::uint64_t, int> _midpoints;
    bool _hasUv = false;
};
