// Skinned meshes: the bone lists of the renderer, linear-blend baking, and the skinned lists of ".mesh".
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/all/register_types.h"
#include "engine/bundles/asset_kinds.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/instantiate.h"

namespace engine {
namespace {

// Rotations go through floating-point trigonometry, so positions are compared within an absolute
// tolerance and not for equality.
constexpr float kTol = 1e-5f;

void ExpectNear(const Vector3& a, const Vector3& b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, kTol) << what;
    EXPECT_NEAR(a.y, b.y, kTol) << what;
    EXPECT_NEAR(a.z, b.z, kTol) << what;
}

// Fills the slots in the order given and leaves the remaining ones at their defaults. The slot
// counter is not checked, so a caller must not pass more pairs than BoneWeight has slots.
BoneWeight Weights(std::initializer_list<std::pair<int, float>> pairs) {
    BoneWeight w;
    int k = 0;
    for (const auto& [bone, weight] : pairs) {
        w.boneIndex[k] = bone;
        w.weight[k] = weight;
        ++k;
    }
    return w;
}

// A strip along x: bone 0 at the origin holds x = 0 and 0.5, bone 1 at x = 1 holds x = 2, and x = 1.5 is
// blended half and half. Normals +y, uv and one sub-mesh.
struct Rig {
    // Owned by the rig and not by the World, hence the registration in the constructor and the
    // release in the destructor.
    Mesh mesh{"strip"};
    SceneObject* root = nullptr;
    Transform* bone0 = nullptr;
    Transform* bone1 = nullptr;
    SkinnedMeshRenderer* renderer = nullptr;

    // Only referenced, so the World must be declared before the rig and outlive it.
    World& world;

    explicit Rig(World& w) : world(w) {
        world.RegisterOwned(mesh);
        // Vertices come first: weights are checked against the vertex count, and a later change of
        // that count would empty them.
        EXPECT_TRUE(mesh.SetVertices({{0, 0, 0}, {0.5f, 0, 0}, {1.5f, 0, 0}, {2, 0, 0}}));
        EXPECT_TRUE(mesh.SetNormals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}}));
        EXPECT_TRUE(mesh.SetUV({{0, 0}, {0.25f, 0}, {0.75f, 0}, {1, 0}}));
        EXPECT_TRUE(mesh.SetTriangles({0, 1, 2, 1, 3, 2}, 0));
        EXPECT_TRUE(mesh.SetBoneWeights({Weights({{0, 1}}), Weights({{0, 1}}), Weights({{0, 0.5f}, {1, 0.5f}}),
                                         Weights({{1, 1}})}));
        // A bind pose takes a vertex from mesh space into the rest space of its bone. Bone 1 rests
        // at x = 1, so its pose shifts by -1: the vertex at x = 2 becomes 1, and the unmoved bone
        // carries it back to 2.
        EXPECT_TRUE(mesh.SetBindPoses({Matrix4x4::identity, Matrix4x4::Translate({-1, 0, 0})}));
        root = &world.CreateObject("skin");
        bone0 = &world.CreateObject("bone0", *root).transform();
        // Child of bone 0, so the position set next is relative to that bone.
        bone1 = &world.CreateObject("bone1", bone0->object()).transform();
        bone1->SetLocalPosition({1, 0, 0});
        renderer = &root->AddComponent<SkinnedMeshRenderer>();
        renderer->sharedMesh = mesh;
        renderer->bones = {*bone0, *bone1};
        renderer->rootBone = *bone0;
    }
    // Takes back the mesh only. The scene objects stay in the World, so rigs built one after
    // another in the same World leave theirs behind.
    ~Rig() { world.ReleaseOwned(mesh); }
};

TEST(SkinnedBakeTest, SecondBoneTurnedQuarterGivesTheClosedForm) {
    World world;
    Rig rig(world);
    rig.bone1->SetLocalRotation(Quaternion::AngleAxis(90, Vector3::forward));
    // Derived from the same rotation that the bone gets, so the expected values follow the
    // engine's sense of rotation.
    const Vector3 turnedX = Quaternion::AngleAxis(90, Vector3::forward) * Vector3(1, 0, 0);
    Mesh baked("baked");
    rig.renderer->Bake(baked);
    ASSERT_EQ(baked.vertices.size(), 4u);
    ExpectNear(baked.vertices[0], {0, 0, 0}, "bone 0 only");
    ExpectNear(baked.vertices[1], {0.5f, 0, 0}, "bone 0 only");
    ExpectNear(baked.vertices[3], Vector3(1, 0, 0) + turnedX, "bone 1 only");
    // Halfway between what each bone alone makes of x = 1.5.
    ExpectNear(baked.vertices[2], (Vector3(1.5f, 0, 0) + Vector3(1, 0, 0) + turnedX * 0.5f) * 0.5f, "blended");
    ExpectNear(baked.normals[3], Quaternion::AngleAxis(90, Vector3::forward) * Vector3::up, "normal turns");
    // The two bones make perpendicular normals out of +y, and their mean is only about 0.71 long,
    // so blending has to be followed by normalising.
    EXPECT_NEAR(baked.normals[2].magnitude(), 1, kTol) << "blended normal renormalised";
    EXPECT_EQ(baked.uv, rig.mesh.uv);
    EXPECT_EQ(baked.triangles(), rig.mesh.triangles());
    EXPECT_EQ(baked.indexFormat, IndexFormat::UInt16);
    // The baked mesh is already posed, so it carries no weights that could deform it a second
    // time.
    EXPECT_TRUE(baked.boneWeights.empty());
    EXPECT_NEAR(baked.bounds.max().y, turnedX.y, kTol);

    // The result is in the renderer's frame: moving and turning the whole rig changes nothing.
    rig.root->transform().SetPosition({3, -2, 7});
    rig.root->transform().SetRotation(Quaternion::Euler({0, 40, 10}));
    Mesh again("again");
    rig.renderer->Bake(again);
    for (std::size_t i = 0; i < 4; ++i) ExpectNear(again.vertices[i], baked.vertices[i], "rig moved");
}

TEST(SkinnedBakeTest, VerticesWithoutACountingBoneKeepTheSharedValues) {
    World world;
    struct Case {
        const char* what;
        // Runs after bone 1 has been turned and just before baking, so each case alters one thing
        // about an otherwise identical pose.
        std::function<void(Rig&)> change;
        std::vector<Vector3> expected;  // with bone 1 turned 90 degrees where it still counts
    };
    const Vector3 tip = Vector3(1, 0, 0) + Quaternion::AngleAxis(90, Vector3::forward) * Vector3(1, 0, 0);
    // In the first three cases bone 1 drops out, and the blended vertex is left with half a weight
    // on bone 0. The remaining weights are scaled up to 1; otherwise x = 1.5 would shrink to 0.75.
    // With zero weight only the last vertex loses its bone and stays at (2, 0, 0), while the
    // blended one still bends. The final case is the control, with the tip at (1, 1, 0).
    const std::vector<Case> cases = {
        {"dead bone", [](Rig& r) { DestroyImmediate(r.bone1->object()); },
         {{0, 0, 0}, {0.5f, 0, 0}, {1.5f, 0, 0}, {2, 0, 0}}},
        {"empty slot", [](Rig& r) { r.renderer->bones[1] = nullptr; },
         {{0, 0, 0}, {0.5f, 0, 0}, {1.5f, 0, 0}, {2, 0, 0}}},
        {"bone list shorter than the indices", [](Rig& r) { r.renderer->bones.resize(1); },
         {{0, 0, 0}, {0.5f, 0, 0}, {1.5f, 0, 0}, {2, 0, 0}}},
        {"zero weight", [](Rig& r) { r.mesh.boneWeights[3] = Weights({{1, 0}}); },
         {{0, 0, 0}, {0.5f, 0, 0}, {1.25f, 0.25f, 0}, {2, 0, 0}}},
        {"no weights", [](Rig& r) { ASSERT_TRUE(r.mesh.SetBoneWeights({})); },
         {{0, 0, 0}, {0.5f, 0, 0}, {1.5f, 0, 0}, {2, 0, 0}}},
        {"all counting", [](Rig&) {}, {{0, 0, 0}, {0.5f, 0, 0}, {1.25f, 0.25f, 0}, tip}},
    };
    for (const Case& c : cases) {
        // A fresh rig per case keeps a destroyed bone or an edited weight from reaching the next
        // one.
        Rig rig(world);
        rig.bone1->SetLocalRotation(Quaternion::AngleAxis(90, Vector3::forward));
        c.change(rig);
        Mesh baked("baked");
        rig.renderer->Bake(baked);
        ASSERT_EQ(baked.vertices.size(), 4u) << c.what;
        for (std::size_t i = 0; i < 4; ++i) ExpectNear(baked.vertices[i], c.expected[i], c.what);
    }
}

TEST(SkinnedBakeTest, WithoutASharedMeshTheTargetIsCleared) {
    World world;
    auto& obj = world.CreateObject("skin");
    auto& renderer = obj.AddComponent<SkinnedMeshRenderer>();
    Mesh into("into");
    ASSERT_TRUE(into.SetVertices({{1, 2, 3}}));
    // No shared mesh is assigned. The target must be emptied all the same, or a caller would go on
    // using the geometry it held before.
    renderer.Bake(into);
    EXPECT_TRUE(into.vertices.empty());
    EXPECT_EQ(into.subMeshCount(), 0);
}

TEST(SkinnedBakeTest, BonesAndRootBoneAreRemappedOnInstantiate) {
    RegisterTypes(TypeRegistry::Global());
    World world;
    Rig rig(world);
    rig.renderer->bones.push_back(nullptr);  // an empty slot stays empty
    // References that point inside the copied hierarchy must follow to the clone's own transforms;
    // otherwise the copy would be posed by the original's bones. The mesh lies outside the
    // hierarchy and stays shared.
    const Ref<SceneObject> clone = Instantiate(Ref<SceneObject>(*rig.root));
    ASSERT_TRUE(clone);
    auto* copy = clone->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->bones.size(), 3u);
    Transform* cloneBone0 = clone->transform().Find("bone0");
    ASSERT_NE(cloneBone0, nullptr);
    EXPECT_EQ(copy->bones[0].Get(), cloneBone0);
    EXPECT_EQ(copy->bones[1].Get(), cloneBone0->Find("bone1"));
    EXPECT_EQ(copy->bones[2], nullptr);
    EXPECT_EQ(copy->rootBone.Get(), cloneBone0);
    EXPECT_EQ(copy->sharedMesh.Get(), &rig.mesh);
}

// Sends a document through the same loading by file extension that bundles use. The span merely
// views the bytes of text, which the caller keeps alive during the call.
LoadedAsset LoadMesh(const std::string& text) {
    RegisterTypes(TypeRegistry::Global());  // the ".mesh" kind
    return AssetKinds::Load({"test", "strip.mesh", "strip",
                             std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())});
}

TEST(SkinnedMeshDocumentTest, LoadsBoneWeightsAndRowMajorBindPoses) {
    World world;
    // The fourth number of the first row is the x translation, so the second pose reads as a shift
    // by -1; read by columns, it would land in the bottom row. The third vertex has an empty list,
    // which is allowed and leaves its weights at 0.
    const LoadedAsset loaded = LoadMesh(R"({"name": "strip", "vertices": [[0,0,0],[1,0,0],[2,0,0]],
        "boneWeights": [[[0, 1]], [[0, 0.25], [1, 0.75]], []],
        "bindPoses": [[1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1], [1,0,0,-1, 0,1,0,0, 0,0,1,0, 0,0,0,1]],
        "subMeshes": [[0,1,2]]})");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    const auto* mesh = dynamic_cast<const Mesh*>(loaded.owned.get());
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->boneWeights.size(), 3u);
    EXPECT_EQ(mesh->boneWeights[1].boneIndex[1], 1);
    EXPECT_EQ(mesh->boneWeights[1].weight[0], 0.25f);
    EXPECT_EQ(mesh->boneWeights[2].weight[0], 0.0f);
    ASSERT_EQ(mesh->bindPoses.size(), 2u);
    EXPECT_EQ(mesh->bindPoses[1], Matrix4x4::Translate({-1, 0, 0}));
    // The copy constructor has to carry the skinned lists too, as a mesh cloned on first access
    // would otherwise lose its skin.
    const Mesh copy(*mesh);
    EXPECT_EQ(copy.boneWeights.size(), 3u);
    EXPECT_EQ(copy.bindPoses.size(), 2u);
}

TEST(SkinnedMeshDocumentTest, RefusesBadSkinnedListsWithTheirPlace) {
    World world;
    const std::string v = R"("vertices": [[0,0,0],[1,0,0]], )";
    // In order: one list for two vertices, five influences on one vertex, a negative bone, a
    // negative weight, a fractional bone, a weight beyond the range of float, four numbers where a
    // matrix needs sixteen, and an object in place of a list.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{" + v + R"("boneWeights": [[[0, 1]]]})", "/boneWeights:"},
        {"{" + v + R"("boneWeights": [[[0, 1]], [[0,1],[1,0],[2,0],[3,0],[4,0]]]})", "/boneWeights/1:"},
        {"{" + v + R"("boneWeights": [[[0, 1]], [[-1, 1]]]})", "/boneWeights/1/0:"},
        {"{" + v + R"("boneWeights": [[[0, 1]], [[0, -0.5]]]})", "/boneWeights/1/0:"},
        {"{" + v + R"("boneWeights": [[[0, 1]], [[0.5, 1]]]})", "/boneWeights/1/0:"},
        {"{" + v + R"("boneWeights": [[[0, 1]], [[0, 1e40]]]})", "/boneWeights/1/0:"},
        {"{" + v + R"("bindPoses": [[1,0,0,0]]})", "/bindPoses/0:"},
        {"{" + v + R"("bindPoses": {}})", "/bindPoses:"},
    };
    for (const auto& [text, place] : cases) {
        const LoadedAsset loaded = LoadMesh(text);
        EXPECT_FALSE(loaded.ok()) << text;
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix. The colon ends the place exactly: \"/boneWeights/1:\" does not accept an error
        // reported at \"/boneWeights/1/0:\".
        EXPECT_EQ(loaded.error.rfind(place, 0), 0u) << text << " -> " << loaded.error;
    }
}

TEST(SkinnedMeshWriteTest, CheckedSkinWritesRefuseBadListsAndANewVertexCountEmptiesWeights) {
    World world;
    Mesh m("strip");
    ASSERT_TRUE(m.SetVertices({{0, 0, 0}, {1, 0, 0}}));
    EXPECT_FALSE(m.SetBoneWeights({Weights({{0, 1}})})) << "one weight for two vertices";
    EXPECT_FALSE(m.SetBoneWeights({Weights({{0, 1}}), Weights({{-2, 1}})})) << "negative bone";
    EXPECT_FALSE(m.SetBoneWeights({Weights({{0, 1}}), Weights({{0, NAN}})})) << "NaN weight";
    Matrix4x4 bad = Matrix4x4::identity;
    // A single infinite element is enough to have the whole list of bind poses refused.
    bad(0, 3) = INFINITY;
    EXPECT_FALSE(m.SetBindPoses({bad}));
    EXPECT_TRUE(m.boneWeights.empty());
    EXPECT_TRUE(m.bindPoses.empty());
    // One line for each of the four refused writes above, none of which stored anything.
    EXPECT_EQ(world.console().Count(LogLevel::Error), 4u);
    ASSERT_TRUE(m.SetBoneWeights({Weights({{0, 1}}), Weights({{0, 1}})}));
    // Weights are matched to vertices by position, so after going from two vertices to three the
    // old list no longer fits and is dropped.
    ASSERT_TRUE(m.SetVertices({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}));
    EXPECT_TRUE(m.boneWeights.empty());
}

}  // namespace
}  // namespace engine
