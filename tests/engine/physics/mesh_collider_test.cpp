// Mesh colliders: triangles in world space, front faces only, texture coordinates and query order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace {

using engine::MeshCollider;
using engine::Physics;
using engine::Ray;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

// A 2 x 2 quad in the local xy plane facing -z, uv (0, 0) at its bottom-left corner.
void MakeQuad(engine::Mesh& mesh) {
    mesh.vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    mesh.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh.SetTriangles({0, 2, 1, 0, 3, 2}, 0);
}

class MeshColliderTest : public ::testing::Test {
  protected:
    MeshColliderTest() {
        MakeQuad(quad);
        world.RegisterOwned(quad);
    }
    ~MeshColliderTest() override { world.ReleaseOwned(quad); }

    MeshCollider& Sheet(const std::string& name, const Vector3& position, const Vector3& scale = {1, 1, 1}) {
        SceneObject& o = world.CreateObject(name);
        o.transform().SetPosition(position);
        o.transform().SetLocalScale(scale);
        o.AddComponent<engine::MeshFilter>().sharedMesh = quad;
        return o.AddComponent<MeshCollider>();
    }

    engine::World world;
    engine::Mesh quad{"quad"};
    const Vector3 forward{0, 0, 1};
};

TEST_F(MeshColliderTest, HitsTheFrontOfAWorldPlacedTriangleWithItsTextureCoordinate) {
    MeshCollider& sheet = Sheet("Sheet", {0, 0, 5}, {2, 2, 1});
    EXPECT_EQ(sheet.sharedMesh.Get(), &quad);  // taken from the mesh filter

    auto hit = Physics::Raycast(Ray({1, 1, 0}, forward));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.Get(), &sheet);
    EXPECT_FLOAT_EQ(hit->distance, 5);
    EXPECT_NEAR(hit->textureCoord.x, 0.75f, 1e-6f);  // local (0.5, 0.5) of the scaled quad
    EXPECT_NEAR(hit->textureCoord.y, 0.75f, 1e-6f);
    EXPECT_EQ(hit->normal, Vector3(0, 0, -1));
    EXPECT_EQ(hit->point, Vector3(1, 1, 5));

    // On the shared diagonal of the two triangles the first one answers, with the same blend.
    auto diagonal = Physics::Raycast(Ray({-1, -1, 0}, forward));
    ASSERT_TRUE(diagonal);
    EXPECT_NEAR(diagonal->textureCoord.x, 0.25f, 1e-6f);
    EXPECT_NEAR(diagonal->textureCoord.y, 0.25f, 1e-6f);

    EXPECT_FALSE(Physics::Raycast(Ray({1, 1, 10}, -forward)));   // from behind
    EXPECT_FALSE(Physics::Raycast(Ray({2.5f, 0, 0}, forward)));  // beside it
    EXPECT_FALSE(Physics::Raycast(Ray({1, 1, 0}, forward), 4.9f));
    EXPECT_FALSE(Physics::Raycast(Ray({1, 1, 5}, forward)));  // starting on it

    // Closest points and overlaps use the world box of the vertices.
    EXPECT_EQ(sheet.ClosestPoint({3, 1, 0}), Vector3(2, 1, 5));
    SceneObject& probe = world.CreateObject("Probe");
    probe.transform().SetPosition({1.9f, 0, 5.2f});
    probe.AddComponent<engine::SphereCollider>().radius = 0.25f;
    EXPECT_TRUE(engine::detail::ShapesOverlap(sheet.WorldShape(),
                                              probe.GetComponent<engine::SphereCollider>()->WorldShape()));

    // Bounds fit the world vertices; the mesh's changes count at the next query.
    EXPECT_EQ(sheet.bounds().min(), Vector3(-2, -2, 5));
    EXPECT_EQ(sheet.bounds().max(), Vector3(2, 2, 5));
    quad.uv.clear();
    auto bare = Physics::Raycast(Ray({1, 1, 0}, forward));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->textureCoord, Vector2());

    // Turned half round, its front faces the other way.
    sheet.transform().SetRotation(engine::Quaternion::Euler(0, 180, 0));
    EXPECT_FALSE(Physics::Raycast(Ray({1, 1, 0}, forward)));
    auto back = Physics::Raycast(Ray({1, 1, 10}, -forward));
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->normal.z, 1, 1e-6f);
}

TEST_F(MeshColliderTest, RaycastAllOrdersByDistanceWithTiesInCreationOrder) {
    MeshCollider& far = Sheet("Far", {0, 0, 8});
    MeshCollider& first = Sheet("First", {0, 0, 5});
    MeshCollider& second = Sheet("Second", {0, 0, 5});
    SceneObject& crate = world.CreateObject("Crate");
    crate.transform().SetPosition({0, 0, 3});
    crate.AddComponent<engine::BoxCollider>();

    const std::vector<engine::RaycastHit> hits = Physics::RaycastAll(Ray({0.5f, 0.5f, 0}, forward));
    std::vector<std::string> names;
    for (const engine::RaycastHit& h : hits) names.push_back(h.object->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Crate", "First", "Second", "Far"}));
    EXPECT_EQ(hits[0].textureCoord, Vector2());  // other kinds carry none
    EXPECT_FLOAT_EQ(hits[0].distance, 2.5f);
    EXPECT_EQ(Physics::Raycast(Ray({0.5f, 0.5f, 4}, forward))->collider.Get(), &first);

    first.SetEnabled(false);
    EXPECT_EQ(Physics::Raycast(Ray({0.5f, 0.5f, 4}, forward))->collider.Get(), &second);
    (void)far;
}

TEST_F(MeshColliderTest, WithoutAMeshItIsHitByNothing) {
    SceneObject& o = world.CreateObject("Empty");
    o.transform().SetPosition({1, 2, 3});
    MeshCollider& empty = o.AddComponent<MeshCollider>();
    EXPECT_FALSE(Physics::Raycast(Ray({1, 2, 0}, forward)));
    EXPECT_EQ(empty.bounds().center, Vector3(1, 2, 3));
    EXPECT_EQ(empty.bounds().size(), Vector3());

    // Indices left out of range by a shrunk vertex list are skipped, not read.
    engine::Mesh broken("broken");
    broken.vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}};
    broken.SetTriangles({0, 2, 1}, 0);
    broken.vertices.pop_back();
    world.RegisterOwned(broken);
    empty.sharedMesh = broken;
    EXPECT_FALSE(Physics::Raycast(Ray({1, 2, 0}, forward)));
    world.ReleaseOwned(broken);
}

}  // namespace
