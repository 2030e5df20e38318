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
// - RecalculateBounds fits the vertices (empty: a zero box at the origin). RecalculateNormals sums the
//   area-weighted face normals around each vertex and divides the sum by its own length whenever that is
//   above 0: a vertex of any triangle of non-zero area gets a unit normal however small the triangle, one
//   used only by zero-area triangles (or by none) gets the zero vector.
// - The checked writes (SetVertices, SetNormals, SetTangents, SetUV/SetUVs, SetColors, SetTriangles,
//   SetIndexFormat) return false, log one console error naming the mesh and change nothing when given a
//   non-finite value, a per-vertex list whose length differs from the vertex count (an empty list clears
//   the channel), an index outside the vertices or, under 16-bit indices, an index above 65535 or more than
//   65536 vertices. SetVertices with a new vertex count empties the other per-vertex lists (set them
//   again) and the triangles when an index no longer names a vertex.
// - writeCount() rises by one at each accepted checked write (not at recalculations or SetIndexFormat), so
//   a test can see how often a mesh is uploaded. The public fields stay for readers such as the collider;
//   new code writes through the checked setters.
// - A ".mesh" document (Parse): {"name", "vertices": [[x, y, z], ...], "normals"?: [[x, y, z], ...],
//   "uv"?: [[u, v], ...], "colors"?: [[r, g, b(, a)], ...], "subMeshes": [[i, j, k, ...], ...]}. Optional
//   lists hold one entry per vertex, indices name vertices, each sub-mesh holds whole triangles. More than
//   65536 vertices load with 32-bit indices. Bounds are fitted. A bad document changes nothing, and the
//   message starts with the JSON pointer of the fault.
// - Skinning data: boneWeights is empty or holds one BoneWeight per vertex; bindPoses holds one matrix per
//   bone (the inverse of the bone's world matrix at bind time, in the mesh's frame). The copy constructor
//   copies both; SetVertices with a new vertex count empties boneWeights like the other per-vertex lists.
//   In ".mesh": "boneWeights"?: [[[bone, weight], ...], ...] (at most four pairs per vertex, bone >= 0,
//   weight finite and >= 0) and "bindPoses"?: [[16 numbers, row-major], ...].
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/status.h"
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

// Up to four (bone index, weight) pairs of one vertex; unused pairs have weight 0.
struct BoneWeight {
    static constexpr int kMaxPairs = 4;
    int boneIndex[kMaxPairs] = {0, 0, 0, 0};
    float weight[kMaxPairs] = {0, 0, 0, 0};
};

struct CombineInstance {
    const Mesh* mesh = nullptr;
    int subMeshIndex = 0;
    Matrix4x4 transform = Matrix4x4::identity;
};

class Mesh : public Object {
  public:
    static constexpr int kMaxUInt16Vertices = 65535;
    // What 16-bit indices can address: indices 0..65535.
    static constexpr int kMaxUInt16Index = 65535;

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
    std::vector<BoneWeight> boneWeights;
    std::vector<Matrix4x4> bindPoses;
    IndexFormat indexFormat = IndexFormat::UInt16;
    Bounds bounds;

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    void SetSubMeshCount(int count);
    const std::vector<int>& GetTriangles(int subMesh) const;
    // All sub-meshes' triangles, in order.
    std::vector<int> triangles() const;
    bool SetTriangles(std::vector<int> triangles, int subMesh);

    // Checked writes (see the contracts above).
    bool SetVertices(std::vector<Vector3> values);
    bool SetNormals(std::vector<Vector3> values);
    bool SetTangents(std::vector<Vector4> values);
    bool SetUV(std::vector<Vector2> values);
    // Channel 0 is the only uv set a mesh carries; another channel is refused.
    bool SetUVs(int channel, std::vector<Vector2> values);
    bool SetColors(std::vector<Color> values);
    // Empty, or one per vertex with finite, non-negative weights and non-negative bone indices.
    bool SetBoneWeights(std::vector<BoneWeight> values);
    bool SetBindPoses(std::vector<Matrix4x4> values);
    bool SetIndexFormat(IndexFormat format);
    std::uint64_t writeCount() const { return writeCount_; }

    Status Parse(std::string_view json);

    void RecalculateBounds();
    void RecalculateNormals();
    void RecalculateTangents();
    void MarkDynamic() { dynamic_ = true; }
    bool isDynamic() const { return dynamic_; }
    void Clear();

    void CombineMeshes(const std::vector<CombineInstance>& entries, bool mergeSubMeshes = true,
                       bool useMatrices = true);

  private:
    bool Refuse(const char* what, const std::string& why) const;
    template <typename T>
    bool CheckPerVertex(const char* what, const std::vector<T>& values) const;

    std::vector<std::vector<int>> subMeshes_;
    bool dynamic_ = false;
    std::uint64_t writeCount_ = 0;
};

}  // namespace engine
