#pragma once
// engine::Mesh: a mesh record (vertices, normals, tangents, uv0, colours, triangles per sub-mesh) with the
// few operations the game runs on meshes. Nothing is uploaded or drawn.
//
//   engine::Mesh merged("cup");
//   merged.CombineMeshes({{&body, 0, bodyMatrix}, {&handle, 0, handleMatrix}}, true, true);
//
// Contracts:
// - CombineMeshes transforms positions by each entry's matrix and normals by its inverse transpose
//   (renormalised), tangents by the matrix keeping w; one sub-mesh per entry unless merged; 32-bit indices
//   above 65,535 vertices; an entry whose mesh is missing or whose sub-mesh index is out of range is skipped
//   with a console warning.
// - RecalculateBounds fits the vertices (empty: a zero box at the origin). RecalculateNormals averages the
//   face normals of the triangles around each vertex.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/core/object.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {

enum class IndexFormat { UInt16, UInt32 };

class Mesh;

struct CombineInstance {
    const Mesh* mesh = nullptr;
    int subMeshIndex = 0;
    Matrix4x4 transform = Matrix4x4::identity;
};

class Mesh : public Object {
  public:
    static constexpr int kMaxUInt16Vertices = 65535;

    Mesh() = default;
    explicit Mesh(std::string name) : Object(std::move(name)) {}
    // Every field, under a new instance id.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;

    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector4> tangents;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    IndexFormat indexFormat = IndexFormat::UInt16;
    Bounds bounds;

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    void SetSubMeshCount(int count);
    const std::vector<int>& GetTriangles(int subMesh) const;
    // All sub-meshes' triangles, in order.
    std::vector<int> triangles() const;
    void SetTriangles(std::vector<int> triangles, int subMesh);

    void RecalculateBounds();
    void RecalculateNormals();
    void RecalculateTangents();
    void MarkDynamic() { dynamic_ = true; }
    bool isDynamic() const { return dynamic_; }
    void Clear();

    void CombineMeshes(const std::vector<CombineInstance>& entries, bool mergeSubMeshes = true,
                       bool useMatrices = true);

  private:
    std::vector<std::vector<int>> subMeshes_;
    bool dynamic_ = false;
};

}  // namespace engine
