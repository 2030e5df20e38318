/*
 * Stores and checks mesh data: vertices, per-vertex channels, bone data and triangle lists per
 * sub-mesh. The setters test their input in full before they write, and a refused call logs an
 * error, returns false and leaves the mesh as it was. Vertices come first, because channel sizes
 * and triangle indices are checked against the current vertex count. The recalculating methods
 * derive bounds, normals and tangents from what is stored, while CombineMeshes and Parse build a
 * whole mesh aside and move it in at the end.
 */
#include "engine/render/mesh.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/console.h"

namespace engine {

namespace {

// The overloads let FirstNonFinite work on any element type used here: each composite type tests
// its parts through the simpler ones, and NaN fails as well as infinity.
bool Finite(float v) {
    return std::isfinite(v);
}
bool Finite(const Vector2& v) {
    return Finite(v.x) && Finite(v.y);
}
bool Finite(const Vector3& v) {
    return Finite(v.x) && Finite(v.y) && Finite(v.z);
}
bool Finite(const Vector4& v) {
    return Finite(v.x) && Finite(v.y) && Finite(v.z) && Finite(v.w);
}
bool Finite(const Color& c) {
    return Finite(c.r) && Finite(c.g) && Finite(c.b) && Finite(c.a);
}
bool Finite(const Matrix4x4& m) {
    for (float v : m.m)
        if (!Finite(v)) return false;
    return true;
}
// Stricter than the other overloads: negative weights and negative bone indices fail too, which is
// why SetBoneWeights words its own message. All kMaxPairs slots are tested, used or not.
bool Finite(const BoneWeight& b) {
    for (int k = 0; k < BoneWeight::kMaxPairs; ++k)
        if (!Finite(b.weight[k]) || b.weight[k] < 0 || b.boneIndex[k] < 0) return false;
    return true;
}

// Returns the index of the first bad value, or -1 when there is none. The result is signed so that
// a bad value at index 0 stays distinct from "none".
template <typename T>
std::ptrdiff_t FirstNonFinite(const std::vector<T>& values) {
    for (std::size_t i = 0; i < values.size(); ++i)
        if (!Finite(values[i])) return static_cast<std::ptrdiff_t>(i);
    return -1;
}

// One more than the largest index, since counting starts at vertex 0: a top index of 65535
// addresses 65536 vertices.
constexpr std::size_t kMaxUInt16VertexCount = static_cast<std::size_t>(Mesh::kMaxUInt16Index) + 1;

}  // namespace

// Copies the data and settings in full, so the two meshes can be edited apart. writeCount_ is not
// carried over from the other mesh.
Mesh::Mesh(const Mesh& other)
    : Object(other.name()),
      vertices(other.vertices),
      normals(other.normals),
      tangents(other.tangents),
      uv(other.uv),
      colors(other.colors),
      boneWeights(other.boneWeights),
      bindPoses(other.bindPoses),
      indexFormat(other.indexFormat),
      bounds(other.bounds),
      subMeshes_(other.subMeshes_),
      dynamic_(other.dynamic_) {}

// Returns false so that a setter can log and leave in one statement. The message promises that
// nothing changed, so call it before the first write.
bool Mesh::Refuse(const char* what, const std::string& why) const {
    Console().Error(fmt::format("Mesh.{} on '{}': {}; nothing changed", what, name(), why));
    return false;
}

// An empty list passes, which is how a caller removes a channel. Otherwise there must be one value
// per current vertex: 3 normals on a mesh of 4 vertices are refused.
template <typename T>
bool Mesh::CheckPerVertex(const char* what, const std::vector<T>& values) const {
    if (!values.empty() && values.size() != vertices.size())
        return Refuse(what, fmt::format("{} values for {} vertices", values.size(), vertices.size()));
    if (const std::ptrdiff_t bad = FirstNonFinite(values); bad >= 0)
        return Refuse(what, fmt::format("value {} is not finite", bad));
    return true;
}

bool Mesh::SetVertices(std::vector<Vector3> values) {
    if (const std::ptrdiff_t bad = FirstNonFinite(values); bad >= 0)
        return Refuse("SetVertices", fmt::format("vertex {} is not finite", bad));
    if (indexFormat == IndexFormat::UInt16 && values.size() > kMaxUInt16VertexCount)
        return Refuse("SetVertices",
                      fmt::format("{} vertices exceed what 16-bit indices address", values.size()));
    // Per-vertex channels are paired with vertices by position, so they mean nothing once the
    // count differs and are dropped. With an equal count they stay, which lets a caller move
    // vertices without setting everything again. The bounds are not touched in either case;
    // RecalculateBounds brings them up to date.
    if (values.size() != vertices.size()) {
        normals.clear();
        tangents.clear();
        uv.clear();
        colors.clear();
        boneWeights.clear();
        const int count = static_cast<int>(values.size());
        for (const auto& tris : subMeshes_) {
            // Triangles survive a change of count as long as their indices still fit. Going from 8
            // vertices to 4 with a triangle that names vertex 5 empties all the sub-meshes, not
            // just that one, but keeps their number.
            if (std::any_of(tris.begin(), tris.end(), [count](int i) { return i >= count; })) {
                for (auto& t : subMeshes_) t.clear();
                break;
            }
        }
    }
    vertices = std::move(values);
    ++writeCount_;
    return true;
}

bool Mesh::SetNormals(std::vector<Vector3> values) {
    if (!CheckPerVertex("SetNormals", values)) return false;
    normals = std::move(values);
    ++writeCount_;
    return true;
}

bool Mesh::SetTangents(std::vector<Vector4> values) {
    if (!CheckPerVertex("SetTangents", values)) return false;
    tangents = std::move(values);
    ++writeCount_;
    return true;
}

bool Mesh::SetUV(std::vector<Vector2> values) {
    if (!CheckPerVertex("SetUV", values)) return false;
    uv = std::move(values);
    ++writeCount_;
    return true;
}

bool Mesh::SetUVs(int channel, std::vector<Vector2> values) {
    // Only channel 0 is stored; another channel is refused, not quietly dropped.
    if (channel != 0) return Refuse("SetUVs", fmt::format("uv channel {} is not kept", channel));
    return SetUV(std::move(values));
}

bool Mesh::SetColors(std::vector<Color> values) {
    if (!CheckPerVertex("SetColors", values)) return false;
    colors = std::move(values);
    ++writeCount_;
    return true;
}

// The size rule is that of CheckPerVertex. Bone indices are not compared with the number of bind
// poses, so the two lists can be set in either order.
bool Mesh::SetBoneWeights(std::vector<BoneWeight> values) {
    if (!values.empty() && values.size() != vertices.size())
        return Refuse("SetBoneWeights", fmt::format("{} values for {} vertices", values.size(), vertices.size()));
    if (const std::ptrdiff_t bad = FirstNonFinite(values); bad >= 0)
        return Refuse("SetBoneWeights", fmt::format("weight {} has a negative bone or a negative or non-finite weight", bad));
    boneWeights = std::move(values);
    ++writeCount_;
    return true;
}

// Bind poses belong to bones, not vertices, so their number is free and a new vertex count leaves
// them in place.
bool Mesh::SetBindPoses(std::vector<Matrix4x4> values) {
    if (const std::ptrdiff_t bad = FirstNonFinite(values); bad >= 0)
        return Refuse("SetBindPoses", fmt::format("bind pose {} is not finite", bad));
    bindPoses = std::move(values);
    ++writeCount_;
    return true;
}

// Widening to 32 bits needs no check. Narrowing to 16 bits succeeds only when the vertex count and
// the stored indices fit, so the format never changes ahead of data it cannot hold.
bool Mesh::SetIndexFormat(IndexFormat format) {
    if (format == IndexFormat::UInt16) {
        if (vertices.size() > kMaxUInt16VertexCount)
            return Refuse("SetIndexFormat",
                          fmt::format("{} vertices exceed what 16-bit indices address", vertices.size()));
        for (const auto& tris : subMeshes_)
            if (std::any_of(tris.begin(), tris.end(), [](int i) { return i > kMaxUInt16Index; }))
                return Refuse("SetIndexFormat", "an index exceeds 65535");
    }
    indexFormat = format;
    return true;
}

// Growing adds empty sub-meshes and shrinking drops the last ones with their triangles. A negative
// count is taken as 0.
void Mesh::SetSubMeshCount(int count) {
    subMeshes_.resize(static_cast<std::size_t>(std::max(0, count)));
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    // Gives a bad sub-mesh number something that outlives the call to refer to. For a valid number
    // the result refers to the mesh's own list, so it must not be kept across a call that resizes
    // or replaces the sub-meshes.
    static const std::vector<int> none;
    if (subMesh < 0 || subMesh >= subMeshCount()) return none;
    return subMeshes_[static_cast<std::size_t>(subMesh)];
}

// Joins the sub-meshes in order into a new list; where one ends and the next begins is lost.
std::vector<int> Mesh::triangles() const {
    std::vector<int> all;
    for (const auto& s : subMeshes_) all.insert(all.end(), s.begin(), s.end());
    return all;
}

bool Mesh::SetTriangles(std::vector<int> tris, int subMesh) {
    if (subMesh < 0) return Refuse("SetTriangles", fmt::format("sub-mesh {} does not exist", subMesh));
    const int count = static_cast<int>(vertices.size());
    // Index lists are tied to the vertices present now, so set the vertices first. On an empty
    // mesh only an empty list passes.
    if (tris.size() % 3 != 0 ||
        std::any_of(tris.begin(), tris.end(), [count](int i) { return i < 0 || i >= count; }))
        return Refuse("SetTriangles", "indices must come in threes and name existing vertices");
    if (indexFormat == IndexFormat::UInt16 &&
        std::any_of(tris.begin(), tris.end(), [](int i) { return i > kMaxUInt16Index; }))
        return Refuse("SetTriangles", "an index exceeds 65535 under 16-bit indices");
    // Runs after the checks, so a refused call adds no sub-meshes. Writing sub-mesh 2 of a mesh
    // that has only one creates three, with number 1 left empty.
    if (subMesh >= subMeshCount()) SetSubMeshCount(subMesh + 1);
    subMeshes_[static_cast<std::size_t>(subMesh)] = std::move(tris);
    ++writeCount_;
    return true;
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = Bounds();
        return;
    }
    // Starts from a real vertex, not from zero, since otherwise the box would stretch to the
    // origin for a mesh that lies away from it.
    Vector3 lo = vertices.front(), hi = vertices.front();
    for (const Vector3& v : vertices) {
        lo = Vector3(std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z));
        hi = Vector3(std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z));
    }
    // Bounds takes a centre and a full size: x values from 1 to 3 give centre 2 and size 2.
    bounds = Bounds((lo + hi) * 0.5f, hi - lo);
}

// Adds each face's normal to its three corners and then scales the sums to unit length. Faces that
// share a vertex are smoothed together; for a hard edge the vertex has to be duplicated.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> sum(vertices.size());
    for (const auto& tris : subMeshes_) {
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
            const Vector3& a = vertices[tris[i]];
            const Vector3& b = vertices[tris[i + 1]];
            const Vector3& c = vertices[tris[i + 2]];
            // Left at its full length, twice the triangle's area, so large faces pull a shared
            // normal more than small ones. Swapping two indices of a triangle flips its direction.
            const Vector3 n = Vector3::Cross(b - a, c - a);
            for (int k = 0; k < 3; ++k) sum[tris[i + k]] += n;
        }
    }
    // Not normalized(): its threshold would drop the normals of small triangles.
    for (auto& n : sum) {
        // Squares are taken in double because small ones vanish in float: a component of 1e-25
        // squares to 1e-50, below the smallest float, and the length would come out as 0.
        const double x = n.x, y = n.y, z = n.z;
        const double length = std::sqrt(x * x + y * y + z * z);
        // A length of 0 means the vertex is in no triangle, only in ones without area, or in faces
        // that cancel out; its normal becomes zero instead of NaN.
        n = length > 0 ? Vector3(static_cast<float>(x / length), static_cast<float>(y / length),
                                 static_cast<float>(z / length))
                       : Vector3::zero;
    }
    normals = std::move(sum);
}

void Mesh::RecalculateTangents() {
    // Without a full tangent basis solve: the first edge of each face, projected off the normal.
    std::vector<Vector3> sum(vertices.size());
    // The projection below reads normals[i] for each vertex, so a missing set is computed first,
    // and it stays on the mesh as a side effect.
    if (normals.size() != vertices.size()) RecalculateNormals();
    for (const auto& tris : subMeshes_) {
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
            const Vector3 edge = vertices[tris[i + 1]] - vertices[tris[i]];
            for (int k = 0; k < 3; ++k) sum[tris[i + k]] += edge;
        }
    }
    // This default remains for vertices that get no usable direction, such as those in no
    // triangle.
    tangents.assign(vertices.size(), Vector4(1, 0, 0, 1));
    for (std::size_t i = 0; i < sum.size(); ++i) {
        // Takes away the part of the summed edge that runs along the normal. With edge (1, 1, 0)
        // and normal (0, 1, 0) the dot product is 1, which leaves (1, 0, 0). An edge parallel to
        // the normal leaves zero and keeps the default.
        const Vector3 t = (sum[i] - normals[i] * Vector3::Dot(sum[i], normals[i])).normalized();
        if (t != Vector3::zero) tangents[i] = Vector4(t.x, t.y, t.z, 1);
    }
}

// Empties the geometry and resets the bounds; the name, index format and dynamic_ flag stay.
void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    tangents.clear();
    uv.clear();
    colors.clear();
    boneWeights.clear();
    bindPoses.clear();
    subMeshes_.clear();
    bounds = Bounds();
}

void Mesh::CombineMeshes(const std::vector<CombineInstance>& entries, bool mergeSubMeshes, bool useMatrices) {
    // The result is built here and moved in after the loop, so this mesh may itself be among the
    // entries and is still read unchanged.
    Mesh out(name());
    std::vector<std::vector<int>> parts;
    // First pass: if one source mesh has a channel, the output carries it for all vertices, since
    // a channel must match the vertex count. Sources without it are filled with neutral values
    // below.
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
        // Normals need the inverse transpose to stay at right angles under uneven scale. Scaling x
        // by 2 turns the surface direction (1, -1) into (2, -1); the normal (1, 1) becomes (0.5,
        // 1), and their dot product is still 0.
        const Matrix4x4 normalMatrix = useMatrices ? e.transform.inverse().transpose() : Matrix4x4::identity;
        // Where this entry's vertices begin in the output; read it before they are appended.
        const int base = static_cast<int>(out.vertices.size());
        // Copies the entry's whole vertex list, even though only one sub-mesh of triangles is
        // taken. A mesh entered twice for two of its sub-meshes puts its vertices in twice.
        for (std::size_t i = 0; i < m.vertices.size(); ++i) {
            out.vertices.push_back(useMatrices ? e.transform.MultiplyPoint3x4(m.vertices[i]) : m.vertices[i]);
            if (anyNormals) {
                const Vector3 normal = i < m.normals.size() ? m.normals[i] : Vector3::zero;
                out.normals.push_back(useMatrices ? normalMatrix.MultiplyVector(normal).normalized()
                                                  : normal);
            }
            if (anyTangents) {
                const Vector4 t = i < m.tangents.size() ? m.tangents[i] : Vector4(1, 0, 0, 1);
                // Tangents lie along the surface, so they go through the transform itself, not the
                // normal matrix; w is passed on unchanged.
                const Vector3 dir = useMatrices
                                        ? e.transform.MultiplyVector(Vector3(t.x, t.y, t.z)).normalized()
                                        : Vector3(t.x, t.y, t.z);
                out.tangents.push_back(Vector4(dir.x, dir.y, dir.z, t.w));
            }
            if (anyUv) out.uv.push_back(i < m.uv.size() ? m.uv[i] : Vector2::zero);
            if (anyColors) out.colors.push_back(i < m.colors.size() ? m.colors[i] : Color::white);
        }
        std::vector<int> tris = m.GetTriangles(e.subMeshIndex);
        // Shifts the indices to the entry's place in the output: with base 4, the triangle 0, 1, 2
        // becomes 4, 5, 6.
        for (int& t : tris) t += base;
        // When merging, the first entry used creates the only list and later ones are appended to
        // it. Without merging each entry used gets its own sub-mesh, and a skipped entry leaves no
        // gap, so later numbers move down by one.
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
    // Skinning data is not combined, and the old lists would no longer match the new vertices.
    boneWeights.clear();
    bindPoses.clear();
    subMeshes_ = std::move(parts);
    // A merged mesh has one sub-mesh even when no entry could be used.
    if (mergeSubMeshes && subMeshes_.empty()) subMeshes_.emplace_back();
    indexFormat = vertices.size() > static_cast<std::size_t>(kMaxUInt16Vertices) ? IndexFormat::UInt32
                                                                                 : IndexFormat::UInt16;
    RecalculateBounds();
}

// --- ".mesh" documents ---

namespace {

using Json = nlohmann::ordered_json;

// Exactly `size` numbers, or fewer than that when `minSize` allows (colours without alpha).
bool NumbersOf(const Json& j, std::size_t minSize, std::size_t size, float* out) {
    if (!j.is_array() || j.size() < minSize || j.size() > size) return false;
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
        // Tested after the conversion, because a JSON number such as 1e300 is valid there but too
        // large for a float. On failure out may be partly filled, so callers must not use it.
        if (!std::isfinite(out[i])) return false;
    }
    return true;
}

// Reads an optional list of small number tuples, turning each into a T with make. A missing key is
// no error and leaves out empty. When count is given the list must have exactly that many entries.
// Errors name the place, as in "/normals/3: expected ...".
template <typename T, typename Make>
Status ReadList(const Json& doc, const char* key, std::size_t minSize, std::size_t size, const char* expected,
                std::optional<std::size_t> count, std::vector<T>& out, Make make) {
    const auto it = doc.find(key);
    if (it == doc.end()) return Status::Ok();
    if (!it->is_array()) return Status::Error(fmt::format("/{}: expected a list", key));
    if (count && it->size() != *count)
        return Status::Error(fmt::format("/{}: {} entries for {} vertices", key, it->size(), *count));
    out.reserve(it->size());
    for (std::size_t i = 0; i < it->size(); ++i) {
        // The fourth value starts at 1, so a colour given as [0.2, 0.4, 0.6] comes out opaque.
        float v[4] = {0, 0, 0, 1};
        if (!NumbersOf((*it)[i], minSize, size, v))
            return Status::Error(fmt::format("/{}/{}: expected {}", key, i, expected));
        out.push_back(make(v));
    }
    return Status::Ok();
}

}  // namespace

// Reads the whole document into locals and touches the mesh only once everything has passed, so an
// error at any point leaves the earlier contents in place.
Status Mesh::Parse(std::string_view text) {
    // The last argument turns exceptions off; malformed text comes back as a discarded value,
    // tested next.
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return Status::Error("/: not a JSON object");
    std::string parsedName = name();
    if (const auto it = doc.find("name"); it != doc.end()) {
        if (!it->is_string()) return Status::Error("/name: expected text");
        parsedName = it->get<std::string>();
    }
    if (!doc.contains("vertices")) return Status::Error("/vertices: missing");
    std::vector<Vector3> v;
    std::vector<Vector3> n;
    std::vector<Vector2> t;
    std::vector<Color> c;
    if (Status s = ReadList(doc, "vertices", 3, 3, "[x, y, z] of finite numbers", std::nullopt, v,
                            [](const float* f) { return Vector3(f[0], f[1], f[2]); });
        !s)
        return s;
    // The vertices are read first because this count is the measure for the lists and indices that
    // follow.
    const std::size_t count = v.size();
    if (Status s = ReadList(doc, "normals", 3, 3, "[x, y, z] of finite numbers", count, n,
                            [](const float* f) { return Vector3(f[0], f[1], f[2]); });
        !s)
        return s;
    if (Status s = ReadList(doc, "uv", 2, 2, "[u, v] of finite numbers", count, t,
                            [](const float* f) { return Vector2(f[0], f[1]); });
        !s)
        return s;
    if (Status s = ReadList(doc, "colors", 3, 4, "[r, g, b] or [r, g, b, a] of finite numbers", count, c,
                            [](const float* f) { return Color(f[0], f[1], f[2], f[3]); });
        !s)
        return s;
    std::vector<BoneWeight> weights;
    if (const auto it = doc.find("boneWeights"); it != doc.end()) {
        if (!it->is_array()) return Status::Error("/boneWeights: expected a list");
        if (it->size() != count)
            return Status::Error(fmt::format("/boneWeights: {} entries for {} vertices", it->size(), count));
        weights.reserve(count);
        for (std::size_t i = 0; i < it->size(); ++i) {
            const Json& pairs = (*it)[i];
            if (!pairs.is_array() || pairs.size() > BoneWeight::kMaxPairs)
                return Status::Error(fmt::format("/boneWeights/{}: expected at most {} [bone, weight] pairs", i,
                                                 BoneWeight::kMaxPairs));
            BoneWeight w;
            for (std::size_t k = 0; k < pairs.size(); ++k) {
                const Json& pair = pairs[k];
                // The tests run left to right: the type is known before a value is read, and the
                // bone index is compared as a 64-bit number, so one above INT32_MAX is refused
                // before the cast to int could change it.
                if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number_integer() ||
                    pair[0].get<std::int64_t>() < 0 || pair[0].get<std::int64_t>() > INT32_MAX ||
                    !pair[1].is_number() || !std::isfinite(pair[1].get<float>()) || pair[1].get<float>() < 0)
                    return Status::Error(fmt::format(
                        "/boneWeights/{}/{}: expected [bone index >= 0, finite weight >= 0]", i, k));
                w.boneIndex[k] = static_cast<int>(pair[0].get<std::int64_t>());
                w.weight[k] = pair[1].get<float>();
            }
            weights.push_back(w);
        }
    }
    std::vector<Matrix4x4> poses;
    if (const auto it = doc.find("bindPoses"); it != doc.end()) {
        if (!it->is_array()) return Status::Error("/bindPoses: expected a list");
        for (std::size_t i = 0; i < it->size(); ++i) {
            float f[16];
            if (!NumbersOf((*it)[i], 16, 16, f))
                return Status::Error(fmt::format("/bindPoses/{}: expected 16 finite numbers, row-major", i));
            Matrix4x4 m;
            // Row-major order: entry 7 of the list goes to row 1, column 3.
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c) m(r, c) = f[r * 4 + c];
            poses.push_back(m);
        }
    }
    std::vector<std::vector<int>> parts;
    if (const auto it = doc.find("subMeshes"); it != doc.end()) {
        if (!it->is_array()) return Status::Error("/subMeshes: expected a list of index lists");
        for (std::size_t s = 0; s < it->size(); ++s) {
            const Json& list = (*it)[s];
            if (!list.is_array()) return Status::Error(fmt::format("/subMeshes/{}: expected a list of indices", s));
            if (list.size() % 3 != 0)
                return Status::Error(fmt::format("/subMeshes/{}: {} indices are not whole triangles", s,
                                                 list.size()));
            std::vector<int> tris;
            tris.reserve(list.size());
            for (std::size_t i = 0; i < list.size(); ++i) {
                const Json& index = list[i];
                // Compared in 64 bits before narrowing, so a huge index cannot wrap round to a
                // valid one.
                if (!index.is_number_integer() || index.get<std::int64_t>() < 0 ||
                    index.get<std::int64_t>() >= static_cast<std::int64_t>(count))
                    return Status::Error(fmt::format("/subMeshes/{}/{}: expected the index of one of the {} vertices",
                                                     s, i, count));
                tris.push_back(static_cast<int>(index.get<std::int64_t>()));
            }
            parts.push_back(std::move(tris));
        }
    }
    // From here on nothing can be refused.
    SetName(std::move(parsedName));
    vertices = std::move(v);
    normals = std::move(n);
    // Tangents are not read from the document, so the old ones must go; they belong to the
    // vertices just replaced.
    tangents.clear();
    uv = std::move(t);
    colors = std::move(c);
    boneWeights = std::move(weights);
    bindPoses = std::move(poses);
    subMeshes_ = std::move(parts);
    // The format follows from the vertex count alone: 65536 vertices still get 16-bit indices,
    // 65537 get 32-bit ones.
    indexFormat = vertices.size() > kMaxUInt16VertexCount ? IndexFormat::UInt32 : IndexFormat::UInt16;
    RecalculateBounds();
    return Status::Ok();
}

}  // namespace engine
