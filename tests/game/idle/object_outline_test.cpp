// The shell outline: welding normals, the shell built once with or without its material, its setters, and
// rebuilding from a new mesh without leaking (also from sources without normals or without a mesh).
#include "game/idle/object_outline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/runtime_assets.h"
#include "game/idle/register_game_idle_types.h"
#include "tests/framework/app/ui_fixture.h"

namespace {

using engine::Vector3;

// Compares by component, so a failure names the axis that differs.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// A unit cube split at its edges: 24 vertices, four per face with the face's normal.
void MakeSplitCube(engine::Mesh& m, bool withNormals = true) {
    // The order matters for the submeshes below: six indices per face make 36, and the cut at 18
    // puts the first three faces in submesh 0.
    const Vector3 faces[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    std::vector<Vector3> vertices, normals;
    std::vector<int> triangles;
    for (const Vector3& n : faces) {
        // Picks an axis at right angles to the face normal. For n = (1, 0, 0), u is (0, 1, 0) and
        // v is (0, 0, 1), so a = b = -1 gives the corner (0.5, -0.5, -0.5).
        const Vector3 u = std::abs(n.y) > 0 ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        const Vector3 v = Vector3::Cross(n, u);
        const int base = static_cast<int>(vertices.size());
        for (const auto& [a, b] : {std::pair{-1, -1}, std::pair{1, -1}, std::pair{1, 1}, std::pair{-1, 1}}) {
            vertices.push_back((n + u * float(a) + v * float(b)) * 0.5f);
            normals.push_back(n);
        }
        // Two triangles sharing the diagonal from vertex 0 to vertex 2, offset by the face's first
        // vertex.
        for (int k : {0, 2, 1, 0, 3, 2}) triangles.push_back(base + k);
    }
    ASSERT_TRUE(m.SetVertices(vertices));
    if (withNormals) {
        ASSERT_TRUE(m.SetNormals(normals));
    }
    // Two submeshes, so that the shell test can check that they are merged into one.
    m.SetSubMeshCount(2);
    ASSERT_TRUE(m.SetTriangles(std::vector<int>(triangles.begin(), triangles.begin() + 18), 0));
    ASSERT_TRUE(m.SetTriangles(std::vector<int>(triangles.begin() + 18, triangles.end()), 1));
}

// Vertices in the same cell end up with one common normal, whatever order they came in, while
// vertices in different cells keep their own.
TEST(ObjectOutlineWeldTest, NormalsAtOnePositionShareTheirRunningSum) {
    engine::World world;
    ObjectOutline& outline = world.CreateObject("o").AddComponent<ObjectOutline>();
    struct Case {
        std::vector<Vector3> vertices, normals;
        Vector3 expected;
    };
    const Vector3 a(1, 0, 0), b(0, 1, 0), c(0, 0, 1);
    // The sum is normalized after each addition, so order counts: a, b, c give (0.5, 0.5, 0.707),
    // not the even 0.577 of a plain average. Opposite normals cancel to zero and stay zero. In the
    // last case 1.0004 and 1.0009 both floor to 1000 thousandths, the same cell as 1.
    const Case cases[] = {
        {{{1, 1, 1}, {1, 1, 1}}, {a, b}, {0.70710677f, 0.70710677f, 0}},
        {{{1, 1, 1}, {1, 1, 1}}, {a, a * -1.0f}, {0, 0, 0}},
        {{{1, 1, 1}, {1.0004f, 1, 1}, {1, 1.0009f, 1}}, {a, b, c}, ((a + b).normalized() + c).normalized()},
    };
    for (const Case& k : cases) {
        // FixNormals rewrites the normals in place, so it works on a copy of the constant case.
        std::vector<Vector3> normals = k.normals;
        outline.FixNormals(k.vertices, normals);
        for (const Vector3& n : normals) ExpectNear(n, k.expected);
    }
    // Keys by thousandths, floored in float: -0.0001 falls in the cell below 0.
    EXPECT_EQ(ObjectOutline::GetVertexKey({0.0011f, -0.0001f, 2}), "1:-1:2000");
    // 0.0011 floors to cell 1 and 0 to cell 0, so nothing is welded.
    std::vector<Vector3> apart = {a, b};
    outline.FixNormals({{0, 0, 0}, {0.0011f, 0, 0}}, apart);
    EXPECT_EQ(apart[0], a);
    EXPECT_EQ(apart[1], b);
}

// Tests on this fixture find the outline material; the last test in the file uses a plain World,
// where there is none.
class ObjectOutlineTest : public UIFixture {
  protected:
    ObjectOutlineTest() { RegisterGameIdleTypes(engine::TypeRegistry::Global()); }
    // Hands back the source mesh through the pointer reference, so callers can compare the shell
    // with it or pass it to SetMesh again.
    engine::SceneObject& Cube(engine::Mesh*& mesh, bool withNormals = true) {
        engine::SceneObject& obj = world->CreateObject("crate");
        mesh = &engine::RuntimeAssets::CreateMesh("cube_split");
        MakeSplitCube(*mesh, withNormals);
        obj.AddComponent<engine::MeshFilter>().sharedMesh = *mesh;
        return obj;
    }
};

TEST_F(ObjectOutlineTest, TheShellIsBuiltOnceWeldedAndTakesItsSetters) {
    engine::Mesh* source = nullptr;
    engine::SceneObject& crate = Cube(source);
    // Size and Angles are set while the object is inactive, because the shell is built on
    // activation and takes its starting values from them.
    crate.SetActive(false);
    ObjectOutline& outline = crate.AddComponent<ObjectOutline>();
    outline.Size = 0.05f;
    outline.Angles = {0, 45, 0};
    crate.SetActive(true);
    engine::Transform* shell = crate.transform().Find("outline");
    ASSERT_NE(shell, nullptr);
    engine::MeshRenderer* renderer = outline.Outline.Get();
    ASSERT_EQ(renderer, shell->object().GetComponent<engine::MeshRenderer>());
    EXPECT_FALSE(renderer->castShadows);
    EXPECT_FALSE(renderer->receiveShadows);
    EXPECT_FALSE(renderer->enabled()) << "Visible defaults to false";
    engine::Material* material = renderer->sharedMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->name(), "outline");
    EXPECT_FLOAT_EQ(material->GetFloat("_OutlineSize"), 0.05f);
    EXPECT_EQ(material->renderQueue, 2000);
    EXPECT_NEAR(shell->localEulerAngles().y, 45, 1e-3f);

    const engine::Mesh* mesh = outline.shellMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->vertices.size(), 24u);
    // Both source submeshes become one, with their indices joined in order.
    EXPECT_EQ(mesh->subMeshCount(), 1);
    EXPECT_EQ(mesh->GetTriangles(0), source->triangles());
    // Each corner is shared by three faces: its normal points out along the diagonal.
    for (std::size_t i = 0; i < 24; ++i) {
        // Doubling turns each half-unit corner into components of 1 or -1. At (1, 1, 1) the
        // running sum (0.5, 0.5, 0.707) gives a dot product of about 1.707.
        const Vector3 corner = mesh->vertices[i] * 2.0f;
        const Vector3 n = mesh->normals[i];
        EXPECT_NEAR(n.magnitude(), 1, 1e-5f);
        EXPECT_GT(Vector3::Dot(n, corner), 0.9f) << i;
    }

    // The checks below use the material, renderer and shell pointers taken earlier, so the setters
    // must change those objects in place.
    outline.SetColor(engine::Color::red);
    outline.SetSize(0.2f);
    outline.SetRenderOrder(3001);
    outline.SetVisible(true);
    outline.SetAngles({0, 0, 30});
    EXPECT_EQ(material->GetColor("_OutlineColor"), engine::Color::red);
    EXPECT_FLOAT_EQ(material->GetFloat("_OutlineSize"), 0.2f);
    EXPECT_EQ(material->renderQueue, 3001);
    EXPECT_TRUE(renderer->enabled());
    EXPECT_NEAR(shell->localEulerAngles().z, 30, 1e-3f);

    crate.SetActive(false);
    // activeSelf does not depend on the parent, so this shows that the outline switches the shell
    // off itself.
    EXPECT_FALSE(shell->object().activeSelf());
    crate.SetActive(true);
    EXPECT_TRUE(shell->object().activeSelf());
    EXPECT_EQ(crate.transform().childCount(), 1) << "built once";
    EXPECT_EQ(outline.shellMesh(), mesh);
}

TEST_F(ObjectOutlineTest, SetMeshReplacesTheShellMeshAndCopesWithMissingNormalsOrMeshes) {
    engine::Mesh* source = nullptr;
    // The object is already active, so adding the component below builds the shell at once, from a
    // mesh without normals.
    engine::SceneObject& crate = Cube(source, false);
    ObjectOutline& outline = crate.AddComponent<ObjectOutline>();
    // Counted after the build, so it includes both the source and the shell mesh.
    const std::size_t live = engine::RuntimeAssets::LiveMeshCount();
    ASSERT_NE(outline.shellMesh(), nullptr);
    for (const Vector3& n : outline.shellMesh()->normals) EXPECT_NEAR(n.magnitude(), 1, 1e-5f) << "recalculated";
    for (int i = 0; i < 5; ++i) outline.SetMesh(source);
    // Each SetMesh makes a new shell mesh and must release the one before it, or five calls would
    // raise the count by five.
    EXPECT_EQ(engine::RuntimeAssets::LiveMeshCount(), live);
    outline.SetMesh(nullptr);
    EXPECT_EQ(outline.shellMesh(), nullptr);
    // Only the shell mesh is released; the source is still alive.
    EXPECT_EQ(engine::RuntimeAssets::LiveMeshCount(), live - 1);
    EXPECT_TRUE(console().Contains(engine::LogLevel::Warning, "ObjectOutline.SetMesh on crate: no source mesh"));

    // An object with no mesh at all: the shell stands, empty, with the one warning.
    ObjectOutline& bare = world->CreateObject("bare").AddComponent<ObjectOutline>();
    EXPECT_NE(bare.Outline.Get(), nullptr);
    EXPECT_EQ(bare.shellMesh(), nullptr);
    EXPECT_EQ(console().Count(engine::LogLevel::Warning, "ObjectOutline.SetMesh on bare"), 1u);
}

// The shell object, its renderer and its welded mesh do not depend on the material, which is
// simply left null.
TEST(ObjectOutlineNoMaterialTest, WithoutTheMaterialTheGeometryIsStillBuilt) {
    engine::World world;
    engine::SceneObject& crate = world.CreateObject("crate");
    engine::Mesh& mesh = engine::RuntimeAssets::CreateMesh("cube_split");
    MakeSplitCube(mesh);
    crate.AddComponent<engine::MeshFilter>().sharedMesh = mesh;
    ObjectOutline& outline = crate.AddComponent<ObjectOutline>();
    ASSERT_NE(outline.Outline.Get(), nullptr);
    EXPECT_EQ(outline.Outline->sharedMaterial(), nullptr);
    ASSERT_NE(outline.shellMesh(), nullptr);
    EXPECT_EQ(outline.shellMesh()->vertices.size(), 24u);
    outline.SetColor(engine::Color::red);  // stored, nothing to apply it to
    EXPECT_EQ(outline.Color, engine::Color::red);
}

}  // namespace
