#include "engine/render/mesh.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/console.h"

namespace engine {

Mesh::Mesh(const Mesh& other)
    : Object(other.name()),
      vertices(other.vertices),
      normals(other.normals),
      tangents(other.tangents),
      uv(other.uv),
      colors(other.colors),
      indexFormat(other.indexFormat),
      bounds(other.bounds),
      subMeshes_(other.subMeshes_),
      dynamic_(other.dynamic_) {}

void Mesh::SetSubMeshCount(int count) {
    subMeshes_.resize(static_cast<std::size_t>(std::max(0, count)));
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    static const std::vector<int> none;
    if (subMesh < 0 || subMesh >= subMeshCount()) return none;
    return subMeshes_[static_cast<std::size_t>(subMesh)];
}

std::vector<int> Mesh::triangles() const {
    std::vector<int> all;
    for (const auto& s : subMeshes_) all.insert(all.end(), s.begin(), s.end());
    return all;
}

void Mesh::SetTriangles(std::vector<int> tris, int subMesh) {
    if (subMesh < 0) return;
    if (subMesh >= subMeshCount()) SetSubMeshCount(subMesh + 1);
    const int count = static_cast<int>(vertices.size());
    if (tris.size() % 3 != 0 ||
        std::any_of(tris.begin(), tris.end(), [count](int i) { return i < 0 || i >= count; })) {
        Console().Error(fmt::format(
            "Mesh.SetTriangles on '{}': indices must come in threes and name existing vertices", name()));
        return;
    }
    subMeshes_[static_cast<std::size_t>(subMesh)] = std::move(tris);
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = Bounds();
        return;
    }
    Vector3 lo = vertices.front(), hi = vertices.front();
    for (const Vector3& v : vertices) {
        lo = Vector3(std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z));
        hi = Vector3(std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z));
    }
    bounds = Bounds((lo + hi) * 0.5f, hi - lo);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> sum(vertices.size());
    for (const auto& tris : subMeshes_) {
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
            const Vector3& a = vertices[tris[i]];
            const Vector3& b = vertices[tris[i + 1]];
            const Vector3& c = vertices[tris[i + 2]];
            const Vector3 n = Vector3::Cross(b - a, c - a);
            for (int k = 0; k < 3; ++k) sum[tris[i + k]] += n;
        }
    }
    for (auto& n : sum) n = n.normalized();
    normals = std::move(sum);
}

void Mesh::RecalculateTangents() {
    // Without a full tangent basis solve: the first edge of each face, projected off the normal.
    std::vector<Vector3> sum(vertices.size());
    if (normals.size() != vertices.size()) RecalculateNormals();
    for (const auto& tris : subMeshes_) {
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
            const Vector3 edge = vertices[tris[i + 1]] - vertices[tris[i]];
            for (int k = 0; k < 3; ++k) sum[tris[i + k]] += edge;
        }
    }
    tangents.assign(vertices.size(), Vector4(1, 0, 0, 1));
    for (std::size_t i = 0; i < sum.size(); ++i) {
        const Vector3 t = (sum[i] - normals[i] * Vector3::Dot(sum[i], normals[i])).normalized();
        if (t != Vector3::zero) tangents[i] = Vector4(t.x, t.y, t.z, 1);
    }
}

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    tangents.clear();
    uv.clear();
    colors.clear();
    subMeshes_.clear();
    bounds = Bounds();
}

void Mesh::CombineMeshes(const std::vector<CombineInstance>& entries, bool mergeSubMeshes, bool useMatrices) {
    Mesh out(name());
    std::vector<std::vector<int>> parts;
    bool anyNormals = false, anyTangents = false, anyUv = false, anyColors = false;
    for (const CombineInstance& e : entries) {
        if (e.mesh == nullptr) continue;
        anyNormals |= !e.mesh->normals.empty();
        anyTangents |= !e.mesh->tangents.empty();
        anyUv |= !e.mesh->uv.empty();
        anyColors |= !e.mesh->colors.empty();
    }
    for (std::size_t n = 0; n < entries.size(); ++n) {
        const CombineInstance& e = entries[n];
        if (e.mesh == nullptr || e.subMeshIndex < 0 || e.subMeshIndex >= e.mesh->subMeshCount()) {
            Console().Warning(fmt::format("Mesh.CombineMeshes on '{}': entry {} has no sub-mesh {}, skipped",
                                          name(), n, e.subMeshIndex));
            continue;
        }
        const Mesh& m = *e.mesh;
        const Matrix4x4 normalMatrix = useMatrices ? e.transform.inverse().transpose() : Matrix4x4::identity;
        const int base = static_cast<int>(out.vertices.size());
        for (std::size_t i = 0; i < m.vertices.size(); ++i) {
            out.vertices.push_back(useMatrices ? e.transform.MultiplyPoint3x4(m.vertices[i]) : m.vertices[i]);
            if (anyNormals) {
                const Vector3 normal = i < m.normals.size() ? m.normals[i] : Vector3::zero;
                out.normals.push_back(useMatrices ? normalMatrix.MultiplyVector(normal).normalized()
                                                  : normal);
            }
            if (anyTangents) {
                const Vector4 t = i < m.tangents.size() ? m.tangents[i] : Vector4(1, 0, 0, 1);
                const Vector3 dir = useMatrices
                                        ? e.transform.MultiplyVector(Vector3(t.x, t.y, t.z)).normalized()
                                        : Vector3(t.x, t.y, t.z);
                out.tangents.push_back(Vector4(dir.x, dir.y, dir.z, t.w));
            }
            if (anyUv) out.uv.push_back(i < m.uv.size() ? m.uv[i] : Vector2::zero);
            if (anyColors) out.colors.push_back(i < m.colors.size() ? m.colors[i] : Color::white);
        }
        std::vector<int> tris = m.GetTriangles(e.subMeshIndex);
        for (int& t : tris) t += base;
        if (mergeSubMeshes && !parts.empty()) {
            parts.front().insert(parts.front().end(), tris.begin(), tris.end());
        } else {
            parts.push_back(std::move(tris));
        }
    }
    vertices = std::move(out.vertices);
    normals = std::move(out.normals);
    tangents = std::move(out.tangents);
    uv = std::move(out.uv);
    colors = std::move(out.colors);
    subMeshes_ = std::move(parts);
    if (mergeSubMeshes && subMeshes_.empty()) subMeshes_.emplace_back();
    indexFormat = vertices.size() > static_cast<std::size_t>(kMaxUInt16Vertices) ? IndexFormat::UInt32
                                                                                 : IndexFormat::UInt16;
    RecalculateBounds();
}

}  // namespace engine
