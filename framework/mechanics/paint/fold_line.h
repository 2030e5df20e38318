#pragma once
// FoldLine: the fold-line geometry shared by the paper scroll and tear controls, and the capture and
// write-back of the meshes they deform.
//
//   engine::Vector3 v = FoldLine::Point2LineVec(p, lstart, lend);   // from p's foot on the line to p
//   if (FoldLine::IsVertexOnMarkLineRight(p, lstart, lend)) ...     // p is on the moving side
//
// Contracts:
// - Point2LineVec: d = the direction of lend - lstart (zero when that is not longer than 1e-5), foot =
//   lstart + d * ((target - lstart) . d), result = target - foot.
// - IsVertexOnMarkLineRight: with v = Point2LineVec(vertex), (lend.z - lstart.z) * v.x - (lend.x -
//   lstart.x) * v.z > 0.
// - Capture (once per record): root = the control's transform, mesh = the filter's own mesh, orginPositions
//   = each vertex through the filter's transform into the control's frame. A record whose filter reads
//   null is skipped; one whose mesh holds a non-finite position gets one console error and is left alone.
// - Store: newPositions from the control's frame back into the filter's, one checked SetVertices, then
//   normals. Nothing is stored while root is unset.
#include <fmt/format.h>

#include <cmath>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/console.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace FoldLine {

inline engine::Vector3 Point2LineVec(const engine::Vector3& targetPoint, const engine::Vector3& lstart,
                                     const engine::Vector3& lend) {
    const engine::Vector3 d = (lend - lstart).normalized();
    const engine::Vector3 foot = lstart + d * engine::Vector3::Dot(targetPoint - lstart, d);
    return targetPoint - foot;
}

inline bool IsVertexOnMarkLineRight(const engine::Vector3& vertex, const engine::Vector3& lstart,
                                    const engine::Vector3& lend) {
    const engine::Vector3 v = Point2LineVec(vertex, lstart, lend);
    return (lend.z - lstart.z) * v.x - (lend.x - lstart.x) * v.z > 0;
}

inline bool AllFinite(const std::vector<engine::Vector3>& values) {
    for (const engine::Vector3& v : values)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
    return true;
}

// Run-time state of a registered mesh beside its authored filter (ScrollMesh, TearMesh).
template <typename Record>
bool IsCaptured(const Record& r) {
    return r.root.Get() != nullptr;
}

template <typename Record>
void Capture(Record& r, engine::Component& control, std::string_view who) {
    if (IsCaptured(r) || r.broken) return;
    engine::MeshFilter* filter = r.filter.Get();
    if (filter == nullptr) return;
    engine::Mesh* mesh = filter->mesh();
    if (!AllFinite(mesh->vertices)) {
        engine::Console().Error(fmt::format("{}.Initialize on '{}': mesh '{}' holds a non-finite position; left alone",
                                            who, control.name(), mesh->name()));
        r.broken = true;
        return;
    }
    r.root = control.transform();
    r.mesh = *mesh;
    const engine::Matrix4x4 toWorld = filter->transform().localToWorldMatrix();
    const engine::Matrix4x4 toControl = control.transform().worldToLocalMatrix();
    r.orginPositions.resize(mesh->vertices.size());
    for (std::size_t i = 0; i < mesh->vertices.size(); ++i)
        r.orginPositions[i] = toControl.MultiplyPoint3x4(toWorld.MultiplyPoint3x4(mesh->vertices[i]));
    r.newPositions.assign(mesh->vertices.size(), engine::Vector3::zero);
}

// `positions` are in the control's frame.
template <typename Record>
void Store(Record& r, const std::vector<engine::Vector3>& positions) {
    engine::Transform* root = r.root.Get();
    engine::MeshFilter* filter = r.filter.Get();
    engine::Mesh* mesh = r.mesh.Get();
    if (root == nullptr || filter == nullptr || mesh == nullptr) return;
    const engine::Matrix4x4 toWorld = root->localToWorldMatrix();
    const engine::Matrix4x4 toFilter = filter->transform().worldToLocalMatrix();
    r.newPositions.resize(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i)
        r.newPositions[i] = toFilter.MultiplyPoint3x4(toWorld.MultiplyPoint3x4(positions[i]));
    if (mesh->SetVertices(r.newPositions)) mesh->RecalculateNormals();
}

}  // namespace FoldLine
