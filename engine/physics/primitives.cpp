/*
 * Builds spheres and cubes as scene objects that share one mesh per shape and one material.
 * CreatePrimitive makes the object and gets both assets from PrimitiveMesh and PrimitiveMaterial,
 * which build on first use and afterwards return what their static Ref still finds. Because the
 * assets are shared, editing the mesh or material of one primitive shows on the others that use
 * it.
 */
#include "engine/physics/primitives.h"

#include <cmath>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/render/runtime_assets.h"

namespace engine {

namespace {

constexpr float kPi = 3.1415927f;
constexpr int kSegments = 24;
constexpr int kRings = 16;

// Lays a grid of 17 rows by 25 columns over the sphere, 425 vertices, then joins neighbouring rows
// with triangles. The last column repeats the positions of the first with u at 1 instead of 0;
// without it the texture would run backwards across the seam.
void BuildSphere(Mesh& mesh) {
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    for (int r = 0; r <= kRings; ++r) {
        const float theta = kPi * static_cast<float>(r) / kRings;  // from the top pole down
        for (int s = 0; s <= kSegments; ++s) {
            const float phi = 2 * kPi * static_cast<float>(s) / kSegments;
            const Vector3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            normals.push_back(n);
            vertices.push_back(n * 0.5f);
            uv.emplace_back(static_cast<float>(s) / kSegments, 1 - static_cast<float>(r) / kRings);
        }
    }
    std::vector<int> triangles;
    const int row = kSegments + 1;
    for (int r = 0; r < kRings; ++r)
        for (int s = 0; s < kSegments; ++s) {
            // a and b are the same column in this row and the next, so row has to count the
            // repeated seam column: r = 1, s = 2 gives a = 27, b = 52. A pole row is a single
            // point, so one triangle of each quad there would have no area.
            const int a = r * row + s, b = a + row;
            if (r > 0) triangles.insert(triangles.end(), {a, a + 1, b});  // none at the top pole
            if (r < kRings - 1) triangles.insert(triangles.end(), {a + 1, b + 1, b});  // none at the bottom one
        }
    mesh.SetVertices(std::move(vertices));
    mesh.SetNormals(std::move(normals));
    mesh.SetUV(std::move(uv));
    mesh.SetTriangles(std::move(triangles), 0);
    mesh.RecalculateBounds();
}

void BuildCube(Mesh& mesh) {
    const Vector3 faces[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    for (const Vector3& n : faces) {
        // u must not be parallel to n, or the cross product would vanish. Since v is n cross u, u
        // cross v gives n back, which makes the corner order below wind outward. For n = (1, 0,
        // 0): u = (0, 1, 0), v = (0, 0, 1), first corner (0.5, -0.5, -0.5).
        const Vector3 u = std::abs(n.y) > 0 ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        const Vector3 v = Vector3::Cross(n, u);
        const int base = static_cast<int>(vertices.size());
        const int signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& sign : signs) {
            vertices.push_back((n + u * static_cast<float>(sign[0]) + v * static_cast<float>(sign[1])) * 0.5f);
            normals.push_back(n);
            uv.emplace_back(sign[0] > 0 ? 1.0f : 0.0f, sign[1] > 0 ? 1.0f : 0.0f);
        }
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh.SetVertices(std::move(vertices));
    mesh.SetNormals(std::move(normals));
    mesh.SetUV(std::move(uv));
    mesh.SetTriangles(std::move(triangles), 0);
    mesh.RecalculateBounds();
}

}  // namespace

Mesh& PrimitiveMesh(PrimitiveType type) {
    // A Ref reads null in another World, so each World makes its own.
    static Ref<Mesh> sphere, cube;
    Ref<Mesh>& slot = type == PrimitiveType::Sphere ? sphere : cube;
    if (Mesh* existing = slot.Get()) return *existing;
    Mesh& mesh = RuntimeAssets::CreateMesh(type == PrimitiveType::Sphere ? "Sphere" : "Cube");
    if (type == PrimitiveType::Sphere)
        BuildSphere(mesh);
    else
        BuildCube(mesh);
    // Stored only after the build, so a build that throws leaves no half-filled mesh for the next
    // call to return.
    slot = mesh;
    return mesh;
}

namespace {

// Material::Default() belongs to no World, so a Ref to it would read null: each World shares one copy.
Material& PrimitiveMaterial() {
    static Ref<Material> material;
    if (Material* existing = material.Get()) return *existing;
    Material& copy = RuntimeAssets::CopyMaterial(Material::Default());
    material = copy;
    return copy;
}

}  // namespace

SceneObject& CreatePrimitive(PrimitiveType type) {
    SceneObject& object = World::Current().CreateObject(type == PrimitiveType::Sphere ? "Sphere" : "Cube");
    object.AddComponent<MeshFilter>().sharedMesh = PrimitiveMesh(type);
    object.AddComponent<MeshRenderer>().SetSharedMaterial(PrimitiveMaterial());
    if (type == PrimitiveType::Sphere)
        object.AddComponent<SphereCollider>();
    else
        object.AddComponent<BoxCollider>();
    return object;
}

}  // namespace engine
