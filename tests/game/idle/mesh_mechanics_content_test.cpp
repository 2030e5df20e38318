// The "MeshMechanics" bundle packed from content/: each template of the path and effect components plays
// from the packed bundle over stepped frames with a fixed seed and writes no console error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/renderer.h"
#include "engine/scene/instantiate.h"
#include "framework/mechanics/paint/advance_paths_creator.h"
#include "framework/mechanics/paint/orv_path_wrapper.h"
#include "framework/mechanics/paint/register_types.h"
#include "game/idle/explode_objects.h"
#include "game/idle/ma_event_cenerator.h"
#include "game/idle/object_outline.h"
#include "game/idle/register_game_idle_types.h"
#include "tests/framework/app/ui_fixture.h"

namespace {

using engine::Vector3;

// Plays templates from the packed bundle rather than objects built in code, so a test fails both
// when a component misbehaves and when its packed content does not fit.
class MeshMechanicsContentTest : public UIFixture {
  protected:
    MeshMechanicsContentTest() {
        // Both sets of types are registered before the first template is loaded, since the
        // templates carry components from both.
        RegisterGameIdleTypes(engine::TypeRegistry::Global());
        Lum::RegisterPaintTypes(engine::TypeRegistry::Global());
        // Errors logged while the fixture was being set up are not the template's, so the tests
        // compare against this starting count.
        errorsBefore = console().Count(engine::LogLevel::Error);
        // The fixed seed repeats the same random draws on every run.
        world->random().Seed(33);
    }
    // Loads a template by name, copies it into the world and switches the copy on, so the
    // components wake here and not later in the test.
    engine::SceneObject& Place(const char* name) {
        std::shared_ptr<Lum::Asset> handle =
            Lum::AssetBundleManager::LoadResource<engine::SceneObject>("MeshMechanics", name);
        EXPECT_TRUE(handle) << name;
        // Holding the handle keeps the asset referenced until the fixture goes, while the copies
        // may still use its meshes and materials.
        handles.push_back(handle);
        const auto prefab = engine::RefCast<engine::SceneObject>(handle->asset());
        engine::SceneObject* copy = engine::Instantiate(prefab).Get();
        EXPECT_NE(copy, nullptr) << name;
        copy->SetActive(true);
        return *copy;
    }
    // Compares the number of errors with the starting count and shows the latest error text on
    // failure, which is usually the quickest hint at what went wrong.
    void ExpectNoNewErrors() {
        std::vector<std::string> lines;
        for (const auto& line : console().Lines(engine::LogLevel::Error)) lines.push_back(line.text);
        EXPECT_EQ(console().Count(engine::LogLevel::Error), errorsBefore)
            << (lines.empty() ? std::string() : lines.back());
    }
    std::size_t errorsBefore = 0;
    std::vector<std::shared_ptr<Lum::Asset>> handles;
};

TEST_F(MeshMechanicsContentTest, ThePathBarShowsItsMeshAndTheRiderTravelsThePath) {
    engine::SceneObject& bar = Place("pathBar");
    // Gives the wrapper time to build its mesh before the test reads it.
    Step(2, 0.02);
    auto* filter = bar.GetComponent<engine::MeshFilter>();
    ASSERT_NE(filter->sharedMesh.Get(), nullptr);
    EXPECT_EQ(filter->sharedMesh->name(), bar.name() + "_SplineMesh");
    EXPECT_EQ(filter->sharedMesh->vertices.size(), 8u * 198u + 8u);
    ASSERT_NE(bar.GetComponent<engine::MeshRenderer>()->sharedMaterial(), nullptr);
    EXPECT_EQ(bar.GetComponent<engine::MeshRenderer>()->sharedMaterial()->name(), "path_bar");
    OrvPathMagic& path = *bar.GetComponent<OrvPathMagic>();
    engine::Transform& rider = *bar.transform().Find("rider");
    std::vector<int> segments;
    // Added before Play, so that the first change of segment is not missed.
    path.waypointChanged.Add([&](int i) { segments.push_back(i); });
    path.Play();
    float farthest = 0;
    for (int i = 0; i < 100; ++i) {
        Step(1, 0.02);
        // The end point also has z = 6, so a farthest value of 6 shows that the rider does not
        // overshoot it on the way.
        farthest = std::max(farthest, rider.position().z);
    }
    // A hundred steps of 0.02 make two seconds, by which time the path must have finished by
    // itself.
    EXPECT_FALSE(path.isPlaying);
    EXPECT_NEAR((rider.position() - Vector3(-2, 0, 6)).magnitude(), 0, 1e-4f);
    EXPECT_NEAR(farthest, 6, 1e-4f);
    EXPECT_EQ(segments, (std::vector<int>{1, 2, 3}));
    // The mesh is built once; playing the path and moving the rider must not trigger another
    // build.
    EXPECT_EQ(bar.GetComponent<OrvPathWrapper>()->rebuildCount(), 1);
    ExpectNoNewErrors();
}

TEST_F(MeshMechanicsContentTest, TheStarsMarkersAppear) {
    engine::SceneObject& star = Place("starMarkers");
    // The markers are made on request: each path of the collider becomes a child shape, and each
    // corner of that path a child of the shape.
    star.GetComponent<AdvancePathsCreator>()->CreatePaths();
    const auto* collider = star.GetComponent<engine::PolygonCollider2D>();
    ASSERT_GE(collider->pathCount(), 1);
    ASSERT_GE(star.transform().childCount(), 1);
    engine::Transform& shape = star.transform().GetChild(0);
    EXPECT_EQ(shape.object().name(), "shape0");
    const std::vector<engine::Vector2> outline = collider->GetPath(0);
    ASSERT_EQ(shape.childCount(), static_cast<int>(outline.size()));
    EXPECT_GE(outline.size(), 10u) << "a star has at least ten corners";
    // Marker and corner share an index, so the order of the outline is checked along with the
    // positions.
    for (int a = 0; a < shape.childCount(); ++a) {
        const Vector3 p = shape.GetChild(a).position();
        EXPECT_NEAR(p.x, outline[a].x, 1e-5f);
        EXPECT_NEAR(p.y, outline[a].y, 1e-5f);
        EXPECT_NEAR(p.z, 1, 1e-5f);
        // 16 texels at 16 per unit make a sprite one unit wide; centred on the origin, it reaches
        // from -0.5 to 0.5.
        EXPECT_LE(std::abs(p.x), 0.5f) << "16 texels at 16 per unit, centred";
    }
    ExpectNoNewErrors();
}

TEST_F(MeshMechanicsContentTest, TheCrateBurstsAndEveryPieceLandsOnItsTarget) {
    engine::SceneObject& crate = Place("explodeCrate");
    // Collected before the burst, so the pieces can be checked afterwards without searching for
    // them again.
    std::vector<engine::Ref<engine::SceneObject>> pieces;
    for (int i = 0; i < 6; ++i) {
        engine::Transform* piece = crate.transform().Find("piece_" + std::to_string(i));
        ASSERT_NE(piece, nullptr);
        pieces.emplace_back(piece->object());
    }
    int landed = 0;
    // The callback runs for each piece that lands. Sixty steps of 0.02 give the burst 1.2 seconds,
    // within which all six must have arrived.
    crate.GetComponent<ExplodeObjects>()->Explode(pieces, nullptr, nullptr, [&](ExplodeWrapper&) { ++landed; });
    Step(60, 0.02);
    EXPECT_EQ(landed, 6);
    for (const auto& piece : pieces) {
        const ExplodeWrapper& w = *piece->GetComponent<ExplodeWrapper>();
        EXPECT_FALSE(w.IsExplodeing);
        EXPECT_NEAR((piece->transform().position() - w.TargetPos).magnitude(), 0, 1e-5f);
        // Ensures that the target lies away from the start. Without this, a piece that never moved
        // could pass the landing check above.
        EXPECT_GT((w.TargetPos - w.BeginPos).magnitude(), 0.05f);
    }
    ExpectNoNewErrors();
}

TEST_F(MeshMechanicsContentTest, TheCubesShellShows) {
    engine::SceneObject& cube = Place("outlinedCube");
    // The shell is looked at after one step, once the component has had a frame to set it up.
    Step(1, 0.02);
    const ObjectOutline& outline = *cube.GetComponent<ObjectOutline>();
    engine::Transform* shell = cube.transform().Find("outline");
    ASSERT_NE(shell, nullptr);
    EXPECT_TRUE(shell->object().activeInHierarchy());
    ASSERT_NE(outline.Outline.Get(), nullptr);
    EXPECT_TRUE(outline.Outline->enabled());
    const engine::Material* material = outline.Outline->sharedMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_FLOAT_EQ(material->GetFloat("_OutlineSize"), 0.05f);
    EXPECT_EQ(material->GetColor("_OutlineColor"), engine::Color::white);
    ASSERT_NE(outline.shellMesh(), nullptr);
    // Six faces with four vertices each: the cube keeps 24 vertices, three at each of its eight
    // corners. Welding joins the normals and not the vertices.
    EXPECT_EQ(outline.shellMesh()->vertices.size(), 24u);
    // Welded: the three vertices of a corner share one unit normal, leaning out along the diagonal (the
    // running sum weighs the last face most).
    const engine::Mesh& shellMesh = *outline.shellMesh();
    for (std::size_t i = 0; i < 24; ++i) {
        EXPECT_NEAR(shellMesh.normals[i].magnitude(), 1, 1e-5f);
        // A dot product above 0.98 allows about 11 degrees between the normal and the diagonal,
        // room for the uneven weighting of the faces.
        EXPECT_GT(Vector3::Dot(shellMesh.normals[i], shellMesh.vertices[i].normalized()), 0.98f);
        // Compares every pair: vertices at the same position must have exactly the same normal, or
        // the shell would tear open along the cube's edges when it is pushed outwards.
        for (std::size_t j = 0; j < 24; ++j)
            if (shellMesh.vertices[j] == shellMesh.vertices[i]) {
                EXPECT_EQ(shellMesh.normals[j], shellMesh.normals[i]);
            }
    }
    ExpectNoNewErrors();
}

// A second receiver next to the generator on the same object. It shows that the player's events
// also reach components other than the one that added them.
class StepCounter : public engine::Component, public engine::MeshAnimationEventReceiver {
  public:
    void OnAnimationFinished(const std::string&) override {}
    // Keeps the string alone, which is enough to tell the two steps apart and to check their
    // order.
    void OnAnimationEvent(const engine::MeshAnimationEvent& e) override { log.push_back(e.stringValue); }
    std::vector<std::string> log;
};

TEST_F(MeshMechanicsContentTest, AWalkCycleDeliversItsEvents) {
    engine::SceneObject& walker = Place("walker");
    auto& generator = *walker.GetComponent<MAEventCenerator>();
    auto& counter = walker.AddComponent<StepCounter>();
    generator.AddMAEvent(0, engine::MeshAnimationEventType::String, MAEventCenerator::MA_STRING_METHOD, "left", 0);
    generator.AddMAEvent(15, engine::MeshAnimationEventType::String, MAEventCenerator::MA_STRING_METHOD, "right", 0);
    // Repeats the event before it on purpose. The generator must ignore it, or "right" would be
    // delivered twice per cycle; the clip therefore ends up with two events.
    generator.AddMAEvent(15, engine::MeshAnimationEventType::String, MAEventCenerator::MA_STRING_METHOD, "right", 0);
    auto* player = walker.GetComponent<engine::MeshAnimationPlayer>();
    ASSERT_TRUE(player->isPlaying()) << "plays its first clip";
    EXPECT_EQ(player->clips[0].events.size(), 2u);
    player->Play("walk");
    // 105 steps of 0.02 make 2.1 seconds. The extra 0.1 carries the clip safely past the start of
    // its third cycle, which delivers the last "left" but does not reach "right".
    Step(105, 0.02);  // two cycles and the start of a third
    EXPECT_EQ(counter.log, (std::vector<std::string>{"left", "right", "left", "right", "left"}));
    ExpectNoNewErrors();
}

}  // namespace
