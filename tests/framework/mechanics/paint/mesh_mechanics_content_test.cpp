// The "MeshMechanics" bundle packed from content/: every template builds with the registered types, and each
// deformer's template plays scripted input over stepped frames without a console error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/all/register_types.h"
#include "engine/animation/animation.h"
#include "engine/bundles/bundle_file.h"
#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/content_loaders.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/input.h"
#include "framework/mechanics/paint/brush_instantiate.h"
#include "framework/mechanics/paint/dynamic_mesh_collider.h"
#include "framework/mechanics/paint/fold_line.h"
#include "framework/mechanics/paint/mesh_modifier.h"
#include "framework/mechanics/paint/mesh_modifier_not_recover.h"
#include "framework/mechanics/paint/orv_bender.h"
#include "framework/mechanics/paint/paper_scroll_control.h"
#include "framework/mechanics/paint/ragdoll_ctrl.h"
#include "framework/mechanics/paint/register_types.h"
#include "framework/mechanics/paint/shapes_morpher.h"
#include "framework/mechanics/paint/tear_control.h"
#include "tests/apps/pack_content.h"
#include "tests/engine/temp_folder.h"
#include "tests/framework/mechanics/paint/paint_fixtures.h"

namespace {

using engine::Vector3;
using paint_test::kDt;

// Packs the real content into a temporary folder for each test and opens the bundle from there, so
// a broken template or mesh fails here. Tests place templates in the world, feed mouse snapshots
// and step frames; TearDown then fails any test that left an error on the console, even if its own
// checks passed.
class MeshMechanicsContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Both registrations and the content loaders come before the first Load, because the
        // templates are built from the registered types.
        engine::RegisterTypes(engine::TypeRegistry::Global());
        Lum::RegisterPaintTypes(engine::TypeRegistry::Global());
        engine::InstallContentLoaders();
        engine::Layers::SetName(12, "Plane");
        // Keeps the pointer state to what the tests pass in through Mouse.
        engine::Input::SetMouseEmulation(false);
        // A fatal failure inside a helper only leaves that helper; the macro makes it end SetUp as
        // well.
        ASSERT_NO_FATAL_FAILURE(PackRealContent(out.path()));
        bundle = engine::BundleFile::Open(out / "StreamingAssets/AssetBundles/StandaloneWindows/mesh_mechanics.orv", 7);
        ASSERT_TRUE(bundle) << LastLine();
    }
    // Runs while world and bundle are still alive, so the console can be read. Loaded bundles and
    // layer names are shared by the whole process and are reset here so that the next test starts
    // afresh.
    void TearDown() override {
        EXPECT_EQ(world.console().Count(engine::LogLevel::Error), 0u) << LastLine();
        engine::BundleFile::UnloadAll(true);
        engine::Layers::Reset();
    }
    std::string LastLine() { return world.console().Lines().empty() ? "" : world.console().Lines().back().text; }
    // ASSERT macros need a function returning void, so a failed load is reported with EXPECT,
    // together with the entry's name and the last console line.
    engine::SceneObject& Place(const char* name) {
        const engine::Ref<engine::SceneObject> prototype = bundle->Load<engine::SceneObject>(name);
        EXPECT_TRUE(prototype) << name << ": " << LastLine();
        return *engine::Instantiate(prototype);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
    // Replaces the whole input state, with button 0 as the only one that can be held. The snapshot
    // is global and stays until the next call, so one call covers a press over many frames.
    static void Mouse(float x, float y, bool held) {
        engine::InputSnapshot s;
        s.mousePosition = {x, y};
        s.mouseButtons[0] = held;
        engine::Input::SetSnapshot(s);
    }

    // Members are destroyed in reverse order: the bundle reference goes first, then the world, and
    // the folder with the packed files last.
    engine::testing::TempFolder out;
    engine::World world;
    engine::Ref<engine::BundleFile> bundle;
};

TEST_F(MeshMechanicsContentTest, TheDeformersEntriesLoadAndTheirTemplatesBuild) {
    // The bundle also holds templates of game components (tests/apps builds those with every type).
    for (const char* mesh : {"paper_sheet", "bristle_strip", "nail_0", "nail_1", "nail_2", "landscape_grid",
                             "skin_strip", "pebble", "leaf"})
        EXPECT_TRUE(bundle->Load<engine::Mesh>(mesh)) << mesh << ": " << LastLine();
    EXPECT_TRUE(bundle->Load("ragdoll_anim")) << LastLine();
    for (const char* name : {"paperScroll", "tearStrip", "bristle", "nailMorph", "landscape", "landscapeTouch",
                             "skinnedTarget", "ragdoll", "scatterBrush", "pebble_item", "leaf_item"}) {
        engine::SceneObject& obj = Place(name);
        // rfind with position 0 is a prefix test, so an instance may carry a suffix after the
        // template's name.
        EXPECT_EQ(obj.name().rfind(name, 0), 0u);
    }
    const engine::Ref<engine::Mesh> strip = bundle->Load<engine::Mesh>("skin_strip");
    ASSERT_TRUE(strip);
    // Skinning needs one weight entry for each vertex; the two bind poses stand for two bones.
    EXPECT_EQ(strip->boneWeights.size(), strip->vertices.size());
    EXPECT_EQ(strip->bindPoses.size(), 2u);
    // The placed templates also have to run a few frames together; an error they log fails the
    // test in TearDown.
    Steps(3);
}

TEST_F(MeshMechanicsContentTest, ThePaperRollsToOneAndBackAndTheStripTears) {
    engine::SceneObject& paper = Place("paperScroll");
    PaperScrollControl& control = *paper.GetComponent<PaperScrollControl>();
    engine::Mesh& mesh = *paper.transform().Find("paper")->object().GetComponent<engine::MeshFilter>()->mesh();
    world.Step(kDt);
    // A copy, because mesh is a reference whose vertices change with each frame.
    const std::vector<Vector3> flat = mesh.vertices;
    float top = 0;
    // Progress goes up in steps of 1/40 with a frame after each, and the vertices are checked
    // every time, so a NaN at an intermediate fold is caught at its step.
    for (int i = 0; i <= 40; ++i) {
        control.Scroll(static_cast<float>(i) / 40);
        world.Step(kDt);
        ASSERT_TRUE(FoldLine::AllFinite(mesh.vertices)) << i;
    }
    for (const Vector3& v : mesh.vertices) top = std::max(top, v.y);
    EXPECT_GT(top, 0.2f) << "rolled up";
    EXPECT_EQ(control.GetProgress(), 1.0f);
    for (int i = 40; i >= 0; --i) {
        control.Scroll(static_cast<float>(i) / 40);
        world.Step(kDt);
    }
    // Exact equality on purpose: rolling up and back must not leave rounding drift in the sheet.
    EXPECT_EQ(mesh.vertices, flat) << "back to flat";

    engine::SceneObject& strip = Place("tearStrip");
    strip.GetComponent<TearControl>()->Tear(1);
    world.Step(kDt);
    const engine::Mesh& torn = *strip.transform().Find("paper")->object().GetComponent<engine::MeshFilter>()->mesh();
    EXPECT_TRUE(FoldLine::AllFinite(torn.vertices));
    EXPECT_NE(torn.vertices, flat);
}

TEST_F(MeshMechanicsContentTest, ADragBendsTheBristleAndTheReleaseEasesItStraight) {
    engine::SceneObject& bristle = Place("bristle");
    OrvBender& bender = *bristle.GetComponent<OrvBender>();
    engine::Mesh& mesh = *bristle.GetComponent<engine::MeshFilter>()->mesh();
    world.Step(kDt);
    const std::vector<Vector3> straight = mesh.vertices;
    // The pointer stays at one place; the bend comes from moving the object itself, 10 x 0.05 =
    // 0.5 units to the right.
    Mouse(100, 100, true);
    for (int i = 0; i < 10; ++i) {
        bristle.transform().Translate({0.05f, 0, 0});
        world.Step(kDt);
    }
    EXPECT_FLOAT_EQ(bender.bendValue, -0.3f) << "the reference is left behind on the left";
    EXPECT_NE(mesh.vertices, straight);
    Mouse(100, 100, false);
    // The value must reach exactly 0 within these frames, not just come close, or the exact
    // comparison of the vertices would fail.
    Steps(70);
    EXPECT_EQ(bender.bendValue, 0.0f);
    EXPECT_EQ(mesh.vertices, straight);
}

TEST_F(MeshMechanicsContentTest, TheNailMorphsToFinished) {
    engine::SceneObject& nail = Place("nailMorph");
    ShapesMorpher& morpher = *nail.GetComponent<ShapesMorpher>();
    int finished = 0;
    // Counts the calls, since the event must come once and not on each frame after completion.
    morpher.Finished = [&](ShapesMorpher&) { ++finished; };
    engine::Transform& tool = *nail.transform().Find("tool");
    world.Step(kDt);
    ASSERT_TRUE(morpher.ready()) << LastLine();
    Mouse(100, 100, true);
    // The tool sweeps along x in 40 frames, then moves to the next of five rows. Frame 90 has t =
    // 10 / 40 = 0.25 and row = 2 / 4 = 0.5, so x = -0.25 and z = 0. One pass over the nail takes
    // 200 frames; the limit of 3000 allows 15 and keeps a morph that never finishes from hanging
    // the test.
    for (int frame = 0; frame < 3000 && finished == 0; ++frame) {
        const float t = static_cast<float>(frame % 40) / 40;  // sweeps of 0.8 s across the nail
        const float row = static_cast<float>((frame / 40) % 5) / 4;
        tool.SetLocalPosition({-0.5f + t, 0.05f, -0.25f + 0.5f * row});
        world.Step(kDt);
    }
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(morpher.CalculatePercantage(), 1.0f);
    // More frames with the button still held, to show that Finished is not raised a second time.
    Steps(5);
    EXPECT_EQ(finished, 1);
}

TEST_F(MeshMechanicsContentTest, TwoStonesDentTheLandscapeAndItHealsWhenTheyAreGone) {
    engine::SceneObject& land = Place("landscape");
    MeshModifier& modifier = *land.GetComponent<MeshModifier>();
    const engine::Mesh& mesh = *land.GetComponent<engine::MeshFilter>()->mesh();
    world.Step(kDt);
    const std::vector<Vector3> start = modifier.originalVertices;
    Steps(20);
    // The lowest y on each side of x = 0, so that one deep dent cannot hide a stone that made
    // none.
    float deepest[2] = {0, 0};
    for (const Vector3& v : mesh.vertices) {
        float& d = deepest[v.x < 0 ? 0 : 1];
        d = std::min(d, v.y);
    }
    EXPECT_LT(deepest[0], -0.01f);
    EXPECT_LT(deepest[1], -0.01f);
    engine::DestroyImmediate(land.transform().Find("stone_0")->object());
    engine::DestroyImmediate(land.transform().Find("stone_1")->object());
    // The flag stays set while the surface is still recovering. The check after the loop tells a
    // finished repair from running out of frames, and the comparison with start shows that the
    // surface really came back.
    for (int i = 0; i < 3000 && modifier.checkForUpdate_Repair; ++i) world.Step(kDt);
    EXPECT_FALSE(modifier.checkForUpdate_Repair);
    for (std::size_t i = 0; i < start.size(); ++i) EXPECT_NEAR(mesh.vertices[i].y, start[i].y, 1e-5f) << i;
}

TEST_F(MeshMechanicsContentTest, ATouchDentsTheTouchLandscapeUnderTheFinger) {
    engine::Screen::SetSize(400, 400);
    auto& cam = world.CreateObject("camera");
    cam.SetTag(std::string(engine::Camera::kMainTag));
    cam.transform().SetPosition({0, 10, 0});
    cam.transform().SetEulerAngles({90, 0, 0});
    auto& c = cam.AddComponent<engine::Camera>();
    // With an orthographic size of 2 the view is 4 units high, so on 400 pixels one unit is 100
    // pixels. The camera looks straight down at the origin: pixel (300, 200) is 100 right of the
    // centre, which is x = 1, z = 0.
    c.orthographic = true;
    c.orthographicSize = 2;
    engine::SceneObject& land = Place("landscapeTouch");
    const engine::Mesh& mesh = *land.GetComponent<engine::MeshFilter>()->mesh();
    world.Step(kDt);
    Mouse(300, 200, true);  // world x = 1, z = 0
    Steps(5);
    engine::Transform& finger = *land.transform().Find("finger");
    EXPECT_TRUE(finger.object().activeSelf());
    EXPECT_NEAR(finger.position().x, 1, 1e-3f);
    float deepest = 0;
    for (const Vector3& v : mesh.vertices) deepest = std::min(deepest, v.y);
    EXPECT_LT(deepest, 0.0f);
    // The input state is global, so the button is released here and does not stay held for the
    // next test.
    Mouse(300, 200, false);
}

TEST_F(MeshMechanicsContentTest, TheSkinnedTargetsColliderFollowsABone) {
    engine::SceneObject& target = Place("skinnedTarget");
    engine::Transform& bone1 = *target.transform().Find("bone0/bone1");
    // Turned before the first frame, so the first bake already sees the bent pose.
    bone1.SetLocalRotation(engine::Quaternion::AngleAxis(90, Vector3::forward));
    const engine::Ray ray({-5, 0.5f, 0.1f}, {1, 0, 0});
    // The collider is baked on the tenth frame: after nine steps the ray still passes through, and
    // one more step makes it hit.
    Steps(9);
    EXPECT_FALSE(engine::Physics::Raycast(ray, 100)) << "not baked before frame 10";
    world.Step(kDt);
    const auto hit = engine::Physics::Raycast(ray, 100);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.x, 1, 1e-3f);
    EXPECT_EQ(hit->collider, target.GetComponent<engine::MeshCollider>());
}

TEST_F(MeshMechanicsContentTest, TheRagdollGoesLimpAndItsLimbsTakeTheExplosion) {
    engine::SceneObject& doll = Place("ragdoll");
    RagdollCtrl& ctrl = *doll.GetComponent<RagdollCtrl>();
    world.Step(kDt);
    // The root and its three limbs: head, arm_l and arm_r.
    ASSERT_EQ(ctrl.m_allRigidbodys.size(), 4u);
    ctrl.UseRagdoll(true);
    // The animator has to be off, or it could go on posing the limbs that physics now moves.
    EXPECT_FALSE(doll.GetComponent<engine::Animator>()->enabled());
    for (const char* limb : {"head", "arm_l", "arm_r"}) {
        engine::SceneObject& o = doll.transform().Find(limb)->object();
        EXPECT_TRUE(o.GetComponent<engine::SphereCollider>()->enabled()) << limb;
        EXPECT_FALSE(o.GetComponent<engine::Rigidbody>()->isKinematic) << limb;
    }
    ctrl.AddExplosionForce({0, 0.5f, 0}, 3, 10, 0.5f);
    // The explosion is only queued by the call; velocities change in the next step.
    EXPECT_EQ(doll.transform().Find("head")->object().GetComponent<engine::Rigidbody>()->velocity, Vector3::zero);
    world.Step(kDt);
    for (const char* limb : {"head", "arm_l", "arm_r"}) {
        const Vector3 v = doll.transform().Find(limb)->object().GetComponent<engine::Rigidbody>()->velocity;
        EXPECT_GT(v.magnitude(), 0.1f) << limb;
        EXPECT_GT(v.y, 0.0f) << limb;
    }
    // The left arm is pushed away from the centre of the blast, towards negative x, so the force
    // is radial and not just a lift.
    EXPECT_LT(doll.transform().Find("arm_l")->object().GetComponent<engine::Rigidbody>()->velocity.x, 0.0f);
    EXPECT_EQ(doll.GetComponent<engine::Rigidbody>()->velocity, Vector3::zero) << "the kinematic root";
}

TEST_F(MeshMechanicsContentTest, AStrokeOfTheScatterBrushMakesThirtyClonesAtMost) {
    engine::SceneObject& obj = Place("scatterBrush");
    BrushInstantiate& brush = *obj.GetComponent<BrushInstantiate>();
    // Seeded before the stroke begins, so the random choices are the same on each run.
    world.random().Seed(7);
    brush.BrushBegin();
    // The brush expects BrushBegin, then a BrushUpdate after each move, then BrushEnd. The stroke
    // makes 100 moves, far more than the 30 clones allowed, so the cap is reached.
    for (int i = 0; i < 100; ++i) {
        obj.transform().Translate({0.05f, 0, 0.02f});
        brush.BrushUpdate();
        world.Step(kDt);
    }
    brush.BrushEnd();
    Steps(10);
    const engine::Transform& scattered = *obj.transform().Find("scattered");
    // Counted after ten further frames: the clones have to stay, and the brush's own count must
    // agree with the children in the scene.
    EXPECT_EQ(scattered.childCount(), 30);
    EXPECT_EQ(brush.CurCount(), 30);
    for (int i = 0; i < scattered.childCount(); ++i) {
        const std::string& name = scattered.GetChild(i).object().name();
        EXPECT_TRUE(name.rfind("pebble_item", 0) == 0 || name.rfind("leaf_item", 0) == 0) << name;
        EXPECT_TRUE(scattered.GetChild(i).object().activeInHierarchy());
    }
}

}  // namespace
