// Built-in primitives: names, colliders, the renderer's material, and closed outward meshes with unit
// normals made once per World.
#include "engine/physics/primitives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

// Every edge, matched by position, is shared by two triangles; the faces point away from the centre.
void ExpectClosedAndOutward(const Mesh& mesh) {
    // Rounds a position to steps of 0.0001. Vertices that share a place but differ in normal or
    // uv, as at cube edges and the sphere's seam, have different indices and would otherwise make
    // the mesh look open.
    auto key = [&](int i) {
        const Vector3& v = mesh.vertices[i];
        return std::make_tuple(std::lround(v.x * 1e4), std::lround(v.y * 1e4), std::lround(v.z * 1e4));
    };
    std::map<std::pair<decltype(key(0)), decltype(key(0))>, int> edges;
    const std::vector<int> t = mesh.GetTriangles(0);
    for (std::size_t i = 0; i < t.size(); i += 3) {
        const Vector3 &a = mesh.vertices[t[i]], &b = mesh.vertices[t[i + 1]], &c = mesh.vertices[t[i + 2]];
        // The winding a, b, c sets the direction of this vector, and its length is twice the
        // triangle's area, so zero means a collapsed triangle.
        const Vector3 face = Vector3::Cross(b - a, c - a);
        EXPECT_GT(face.magnitude(), 0) << "no degenerate triangle";
        // The triangle's centroid serves as the outward direction. This works for convex shapes
        // around the origin, so other meshes need a different check.
        EXPECT_GT(Vector3::Dot(face, (a + b + c) / 3), 0) << "outward";
        for (int e = 0; e < 3; ++e) {
            auto p = key(t[i + e]), q = key(t[i + (e + 1) % 3]);
            // Neighbours walk a shared edge in opposite directions; ordering the ends makes both
            // count under one key.
            if (q < p) std::swap(p, q);
            ++edges[{p, q}];
        }
    }
    // A count of 1 would be an open border, and more than 2 would mean surfaces that meet or
    // repeat on one edge.
    for (const auto& [edge, count] : edges) EXPECT_EQ(count, 2);
    for (const Vector3& n : mesh.normals) EXPECT_NEAR(n.magnitude(), 1, 1e-5f);
}

TEST(PrimitivesTest, SphereAndCubeObjectsWithTheirCollidersAndMeshes) {
    World world;
    SceneObject& sphere = CreatePrimitive(PrimitiveType::Sphere);
    SceneObject& cube = CreatePrimitive(PrimitiveType::Cube);
    EXPECT_EQ(sphere.name(), "Sphere");
    EXPECT_EQ(cube.name(), "Cube");
    EXPECT_EQ(sphere.transform().parent(), nullptr);
    EXPECT_EQ(sphere.transform().position(), Vector3::zero);
    ASSERT_NE(sphere.GetComponent<SphereCollider>(), nullptr);
    EXPECT_EQ(sphere.GetComponent<SphereCollider>()->radius, 0.5f);
    ASSERT_NE(cube.GetComponent<BoxCollider>(), nullptr);
    EXPECT_EQ(cube.GetComponent<BoxCollider>()->size, Vector3::one);
    const Material* material = sphere.GetComponent<MeshRenderer>()->sharedMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->name(), Material::Default().name());
    // Compares pointers: both objects share a single material.
    EXPECT_EQ(cube.GetComponent<MeshRenderer>()->sharedMaterial(), material);

    const Mesh& ball = *sphere.GetComponent<MeshFilter>()->sharedMesh;
    // A grid of 16 bands by 24 segments has 17 x 25 = 425 vertices, the extra column repeating the
    // first position at the seam. The two bands at the poles have one triangle per segment and not
    // two: 768 - 48 = 720 triangles, or 2160 indices.
    EXPECT_EQ(ball.vertices.size(), 17u * 25u);
    EXPECT_EQ(ball.GetTriangles(0).size(), (24u * 16u * 2u - 2u * 24u) * 3u);
    for (const Vector3& v : ball.vertices) EXPECT_NEAR(v.magnitude(), 0.5f, 1e-5f);
    EXPECT_EQ(ball.uv.size(), ball.vertices.size());
    ExpectClosedAndOutward(ball);

    const Mesh& box = *cube.GetComponent<MeshFilter>()->sharedMesh;
    // Each of the 6 faces has its own 4 vertices, because corners can't share a normal across
    // faces; 6 x 2 triangles x 3 gives the 36 indices.
    EXPECT_EQ(box.vertices.size(), 24u);
    EXPECT_EQ(box.GetTriangles(0).size(), 36u);
    ExpectClosedAndOutward(box);
    // 0.5 is the distance from the centre to a face, so each normal must be square to its own
    // face. Normals averaged at the corners would give about 0.87.
    for (std::size_t i = 0; i < 24; ++i) EXPECT_NEAR(Vector3::Dot(box.normals[i], box.vertices[i]), 0.5f, 1e-6f);

    // Compares addresses, so an equal but separately built mesh would fail.
    EXPECT_EQ(CreatePrimitive(PrimitiveType::Sphere).GetComponent<MeshFilter>()->sharedMesh.Get(), &ball)
        << "one mesh per World";
}

}  // namespace
}  // namespace engine
