/*
 * Tests meshes from three sides: the checked setters with the recalculations, loading from a JSON
 * document, and assets made at run time. A refused write is judged by comparing snapshots and by
 * the single error in the world's console, a bad document by the path its error starts with. For
 * the run-time assets, a Ref that reads null shows that its asset is gone, and the live counts
 * start at zero with each new World.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "engine/all/register_types.h"
#include "engine/bundles/asset_kinds.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/runtime_assets.h"
#include "engine/scene/instantiate.h"

namespace engine {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A unit quad over four vertices with uv and colours, through the checked setters.
void MakeQuad(Mesh& m) {
    // Vertices go first, because the other lists must match their count and the triangle indices
    // must name existing vertices.
    ASSERT_TRUE(m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}}));
    ASSERT_TRUE(m.SetUV({{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
    ASSERT_TRUE(m.SetColors({Color::white, Color::white, Color::white, Color::white}));
    ASSERT_TRUE(m.SetTriangles({0, 2, 1, 1, 2, 3}, 0));
}

// Holds the state a refused write must leave alone. The write count is part of it, so a setter
// that refused the data but still counted the call would be caught. Tangents and bounds are not
// compared.
struct Snapshot {
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<int> triangles;
    IndexFormat format;
    std::uint64_t writes;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const Mesh& m) {
    // The values are matched to the fields by position, so this order must follow the declaration.
    return {m.vertices, m.normals, m.uv, m.colors, m.triangles(), m.indexFormat, m.writeCount()};
}

TEST(MeshWriteTest, RefusedWritesChangeNothingAndNameTheMesh) {
    World world;
    // Each entry breaks one rule on a quad of four vertices, where lists must have four entries
    // and valid indices are 0 to 3. The index 4 is thus the first one out of range.
    const std::vector<std::pair<const char*, std::function<bool(Mesh&)>>> refused = {
        {"NaN vertex", [](Mesh& m) { return m.SetVertices({{0, 0, 0}, {kNaN, 0, 0}, {0, 0, 1}, {1, 0, 1}}); }},
        {"infinite normal",
         [](Mesh& m) { return m.SetNormals({{0, 1, 0}, {0, 1, 0}, {0, INFINITY, 0}, {0, 1, 0}}); }},
        {"short colour list", [](Mesh& m) { return m.SetColors({Color::red, Color::red}); }},
        {"long uv list", [](Mesh& m) { return m.SetUV({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}); }},
        {"uv channel 1", [](Mesh& m) { return m.SetUVs(1, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}); }},
        {"tangents for 3 vertices", [](Mesh& m) { return m.SetTangents({{}, {}, {}}); }},
        {"index out of range", [](Mesh& m) { return m.SetTriangles({0, 1, 4}, 0); }},
        {"negative index", [](Mesh& m) { return m.SetTriangles({0, -1, 2}, 0); }},
        {"not whole triangles", [](Mesh& m) { return m.SetTriangles({0, 1}, 0); }},
        {"negative sub-mesh", [](Mesh& m) { return m.SetTriangles({0, 1, 2}, -1); }},
    };
    for (const auto& [what, write] : refused) {
        Mesh m("quad");
        MakeQuad(m);
        const Snapshot before = Take(m);
        // Cleared after the quad is built, so the one error counted below can only come from the
        // refused write.
        world.console().Clear();
        EXPECT_FALSE(write(m)) << what;
        EXPECT_EQ(Take(m), before) << what;
        EXPECT_EQ(world.console().Count(LogLevel::Error), 1u) << what;
        EXPECT_TRUE(world.console().Contains(LogLevel::Error, "'quad'")) << what;
    }
}

TEST(MeshWriteTest, SixteenBitIndicesStopAt65535) {
    World world;
    Mesh m("big");
    // With 65,537 vertices the last index would be 65,536, one more than 16 bits can hold.
    std::vector<Vector3> many(65537);
    EXPECT_FALSE(m.SetVertices(many)) << "more vertices than 16-bit indices address";
    EXPECT_TRUE(m.vertices.empty());
    many.pop_back();
    ASSERT_TRUE(m.SetVertices(many));  // 65,536: indices 0..65535
    EXPECT_TRUE(m.SetTriangles({0, 1, 65535}, 0));
    ASSERT_TRUE(m.SetIndexFormat(IndexFormat::UInt32));
    many.resize(70000);
    ASSERT_TRUE(m.SetVertices(many));
    EXPECT_TRUE(m.SetTriangles({0, 1, 65536}, 0));
    // With 70,000 vertices present, going back to 16 bits would leave some of them without an
    // index, so the change is refused and the format stays as it was.
    EXPECT_FALSE(m.SetIndexFormat(IndexFormat::UInt16)) << "the vertices no longer fit";
    EXPECT_EQ(m.indexFormat, IndexFormat::UInt32);
}

TEST(MeshWriteTest, AcceptedWritesCountAndANewVertexCountEmptiesTheOtherLists) {
    World world;
    Mesh m("quad");
    MakeQuad(m);
    // MakeQuad calls four setters and each accepted call counts once.
    EXPECT_EQ(m.writeCount(), 4u);
    m.RecalculateNormals();
    m.RecalculateBounds();
    EXPECT_EQ(m.writeCount(), 4u) << "recalculations are not writes";
    ASSERT_TRUE(m.SetVertices({{0, 1, 0}, {1, 1, 0}, {0, 1, 1}, {1, 1, 1}}));
    EXPECT_EQ(m.writeCount(), 5u);
    EXPECT_EQ(m.uv.size(), 4u) << "the same count keeps the other lists";
    EXPECT_TRUE(m.SetColors({})) << "an empty list clears the channel";
    EXPECT_TRUE(m.colors.empty());
    // Going from four vertices to three makes the per-vertex lists the wrong length and leaves the
    // old triangles naming a missing vertex, so all are emptied. The one sub-mesh remains, without
    // triangles.
    ASSERT_TRUE(m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}));
    EXPECT_TRUE(m.uv.empty());
    EXPECT_TRUE(m.normals.empty());
    EXPECT_TRUE(m.GetTriangles(0).empty()) << "index 3 no longer names a vertex";
    EXPECT_EQ(m.subMeshCount(), 1);
}

TEST(MeshNormalsTest, EveryVertexOfANonDegenerateTriangleGetsAUnitNormal) {
    World world;
    // The cross product of the last triangle's edges is only about 2e-10 long. A normalisation
    // that treats short vectors as zero would lose the normal of a triangle that is merely small.
    for (const float scale : {1.0f, 1e-4f, 1.4142e-4f * 0.1f}) {  // areas 0.5, 5e-9, 1e-10
        Mesh m("tiny");
        // The last three vertices form a triangle with two equal corners, so its area is zero and
        // it has no direction to give.
        ASSERT_TRUE(m.SetVertices({{0, 0, 0}, {scale, 0, 0}, {0, 0, scale}, {5, 5, 5}, {5, 5, 5}, {6, 6, 6}}));
        ASSERT_TRUE(m.SetTriangles({0, 2, 1, 3, 4, 5}, 0));
        m.RecalculateNormals();
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(m.normals[i].magnitude(), 1.0f, 1e-6f) << scale;
            EXPECT_NEAR(m.normals[i].y, 1.0f, 1e-6f) << scale;
        }
        for (int i = 3; i < 6; ++i) EXPECT_EQ(m.normals[i], Vector3::zero) << "only a zero-area triangle";
    }
    // The corner of a dense lattice: two right triangles of legs 1/512 around one vertex.
    Mesh corner("corner");
    // Each triangle here contributes a cross product of length s * s, about 3.8e-6, so the sums at
    // the corners are tiny as well.
    const float s = 1.0f / 512;
    ASSERT_TRUE(corner.SetVertices({{0, 0, 0}, {s, 0, 0}, {0, 0, s}, {s, 0, s}}));
    ASSERT_TRUE(corner.SetTriangles({0, 2, 1, 1, 2, 3}, 0));
    corner.RecalculateNormals();
    for (const Vector3& n : corner.normals) EXPECT_NEAR(n.magnitude(), 1.0f, 1e-6f);
}

LoadedAsset LoadMesh(const std::string& text) {
    RegisterTypes(TypeRegistry::Global());
    // The span only refers to the text's bytes without owning them, so the text has to live at
    // least until the load returns.
    return AssetKinds::Load({"test", "panel.mesh", "panel",
                             std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())});
}

TEST(MeshDocumentTest, LoadsAMeshWithItsLists) {
    World world;
    const LoadedAsset loaded = LoadMesh(R"({"name": "panel", "vertices": [[0,0,0],[2,0,0],[0,1,0],[2,1,0]],
        "uv": [[0,0],[1,0],[0,1],[1,1]], "colors": [[1,0,0],[1,0,0],[1,0,0],[1,0,0,0.5]],
        "subMeshes": [[0,2,1,1,2,3]]})");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    const auto* mesh = dynamic_cast<const Mesh*>(loaded.owned.get());
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->name(), "panel");
    EXPECT_EQ(mesh->vertices.size(), 4u);
    EXPECT_EQ(mesh->uv[3], Vector2(1, 1));
    EXPECT_EQ(mesh->colors[3], Color(1, 0, 0, 0.5f));
    // A colour written with three numbers gets an alpha of 1; only the last one in the document
    // gives its own.
    EXPECT_EQ(mesh->colors[0].a, 1.0f);
    EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 2, 1, 1, 2, 3}));
    EXPECT_EQ(mesh->indexFormat, IndexFormat::UInt16);
    // The document holds no bounds, so loading has to work them out from the vertices: 2 wide, 1
    // high and flat in z.
    EXPECT_EQ(mesh->bounds.size(), Vector3(2, 1, 0));
}

TEST(MeshDocumentTest, RefusesBadDocumentsWithTheirPlace) {
    World world;
    // Each pair is a document and the path its error must start with. The path names the deepest
    // faulty element: /subMeshes/0/2 is the third index of the first sub-mesh. An empty normals
    // list is refused here, although an empty list passed to a setter clears its channel.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"([1])", "/:"},
        {R"({"subMeshes": []})", "/vertices: missing"},
        {R"({"vertices": [[0,0]]})", "/vertices/0:"},
        {R"({"vertices": [[0,0,0]], "normals": []})", "/normals:"},
        {R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "uv": [[0,0],[0,0]]})", "/uv:"},
        {R"({"vertices": [[0,0,0]], "colors": [[1]]})", "/colors/0:"},
        {R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "subMeshes": [[0,1]]})", "/subMeshes/0:"},
        {R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "subMeshes": [[0,1,3]]})", "/subMeshes/0/2:"},
        {R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "subMeshes": [[0,1,-1]]})", "/subMeshes/0/2:"},
    };
    for (const auto& [text, place] : cases) {
        const LoadedAsset loaded = LoadMesh(text);
        EXPECT_FALSE(loaded.ok()) << text;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(loaded.error.rfind(place, 0), 0u) << text << " -> " << loaded.error;
    }
}

TEST(RuntimeAssetsTest, ClonesKeepTheirAssetsAfterTheMakerIsGone) {
    RegisterTypes(TypeRegistry::Global());  // Instantiate copies components through the registry
    World world;
    Material shared("glass");
    shared.SetColor(Color::blue);
    auto& maker = world.CreateObject("maker");
    auto& filter = maker.AddComponent<MeshFilter>();
    auto& renderer = maker.AddComponent<MeshRenderer>();
    Mesh& mesh = RuntimeAssets::CreateMesh("made");
    MakeQuad(mesh);
    filter.sharedMesh = mesh;
    // The renderer gets a copy of the local material, and the checks at the end tell the two apart
    // by instance id while the name and colour stay equal.
    renderer.SetSharedMaterial(RuntimeAssets::CopyMaterial(shared));
    EXPECT_EQ(RuntimeAssets::LiveMeshCount(), 1u);
    EXPECT_EQ(RuntimeAssets::LiveMaterialCount(), 1u);

    // The clone refers to the same mesh and material as the maker. They must outlive the maker and
    // the step that follows, because the clone still uses them.
    const Ref<SceneObject> clone = Instantiate(Ref<SceneObject>(maker));
    DestroyImmediate(maker);
    world.Step(0.02);
    ASSERT_TRUE(clone);
    Mesh* cloneMesh = clone->GetComponent<MeshFilter>()->sharedMesh.Get();
    ASSERT_NE(cloneMesh, nullptr);
    EXPECT_EQ(cloneMesh->vertices.size(), 4u);
    Material* cloneMaterial = clone->GetComponent<MeshRenderer>()->sharedMaterial();
    ASSERT_NE(cloneMaterial, nullptr);
    EXPECT_EQ(cloneMaterial->color(), Color::blue);
    EXPECT_EQ(cloneMaterial->name(), "glass");
    EXPECT_NE(cloneMaterial->instanceId(), shared.instanceId());
}

TEST(RuntimeAssetsTest, DestroyedAssetsReadNullAndLeaveTheCount) {
    World world;
    Mesh& a = RuntimeAssets::CreateMesh("a");
    // Creating from an existing mesh copies its name but gives the new one its own instance id.
    Mesh& b = RuntimeAssets::CreateMesh(a);
    EXPECT_NE(a.instanceId(), b.instanceId());
    EXPECT_EQ(b.name(), "a");
    const Ref<Mesh> refA(a), refB(b);
    EXPECT_EQ(RuntimeAssets::LiveMeshCount(), 2u);
    // DestroyImmediate takes effect within the call: the Ref reads null and the count falls before
    // any step runs.
    DestroyImmediate(a);
    EXPECT_EQ(refA, nullptr);
    EXPECT_EQ(RuntimeAssets::LiveMeshCount(), 1u);
    Destroy(b);
    EXPECT_TRUE(refB) << "Destroy waits for the sweep";
    world.Step(0.02);
    EXPECT_EQ(refB, nullptr);
    EXPECT_EQ(RuntimeAssets::LiveMeshCount(), 0u);
    // A freed slot, reused, never revives the old Ref.
    Mesh& c = RuntimeAssets::CreateMesh("c");
    EXPECT_EQ(refA, nullptr);
    EXPECT_EQ(refB, nullptr);
    EXPECT_EQ(Ref<Mesh>(c)->name(), "c");
}

TEST(RuntimeAssetsTest, ANewWorldStartsWithNone) {
    // Declared outside the inner block so that it outlives the first world. It has to read null
    // afterwards and not refer to a mesh that ended with that world.
    Ref<Mesh> old;
    {
        World world;
        old = RuntimeAssets::CreateMesh("old");
        EXPECT_EQ(RuntimeAssets::LiveMeshCount(), 1u);
    }
    World world;
    EXPECT_EQ(RuntimeAssets::LiveMeshCount(), 0u);
    EXPECT_EQ(old, nullptr);
}

}  // namespace
}  // namespace engine
