// A scene node that places a template: the copy is built with the scene, renamed, posed as given, and
// woken with the scene's own objects; a template that does not load leaves an empty object and one error.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/bundles/bundle_writer.h"
#include "engine/scene/content_loaders.h"
#include "engine/scene/resource_store.h"
#include "engine/scene/scene_document.h"
#include "engine/scene/scenes.h"
#include "engine/core/world.h"
#include "tests/engine/scene_test_types.h"
#include "tests/engine/temp_folder.h"

namespace {

using Events = std::vector<std::string>;

// The inner reference is written with the template's own root name, "Box/Lid". Scenes below place
// the box under another name, so the reference has to survive that rename.
constexpr const char* kBox = R"({"format":1,"root":{"name":"Box",
  "components":[{"type":"Test.Node","fields":{"target":{"ref":"Box/Lid"}}}],
  "children":[{"name":"Lid","components":[{"type":"Test.Node"}]}]}})";

// Fixture that goes through a real bundle file: a test mounts its scene next to the box template,
// then loads the scene by name.
class PlacedTemplateTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { scene_test::RegisterTypes(); }
    void SetUp() override {
        // Scene state is global, so it is reset before each test as well as after it; a test does
        // not rely on the previous one having cleaned up.
        engine::Scenes::Reset();
        engine::InstallContentLoaders();
        scene_test::Events().clear();
    }
    // gtest runs this before the fixture's members are destroyed, so the reset happens while the
    // world still exists.
    void TearDown() override { engine::Scenes::Reset(); }

    // Entries are stored with their extension but requested without it: "UI/Box.template" is
    // placed as "UI/Box", and "Scenes/placed.scene" is loaded as "placed". It returns void because
    // gtest's ASSERT macros require that.
    void Mount(const std::string& scene) {
        engine::BundleWriter writer(engine::BundleWriter::Form::Orv);
        writer.Add("UI/Box.template", kBox);
        writer.Add("Scenes/placed.scene", scene);
        std::string error;
        ASSERT_TRUE(writer.WriteFile(folder / "resources.orv", error)) << error;
        ASSERT_TRUE(engine::ResourceStore::Mount(folder / "resources.orv", 7));
    }

    // Members are destroyed in reverse order, so the folder outlives the world declared after it.
    engine::testing::TempFolder folder;
    engine::World world;
};

TEST_F(PlacedTemplateTest, TheCopyIsBuiltRenamedAndWokenWithTheScene) {
    Mount(R"({"format":1,"objects":[{"name":"App","components":[{"type":"Test.Node"}],
      "children":[{"name":"Root","template":{"resource":"UI/Box"},"transform":{"position":[0,2,0]}}]}]})");
    engine::Scenes::Load("placed");
    const engine::SceneObject* app = world.FindObject("App");
    ASSERT_NE(app, nullptr);
    ASSERT_EQ(app->transform().childCount(), 1);
    // The placed node is the template's root itself, not a wrapper around it: Lid sits directly
    // under Root.
    const engine::SceneObject& root = app->transform().GetChild(0).object();
    // The scene node's name and position win over the template's "Box" and its default position.
    EXPECT_EQ(root.name(), "Root");
    EXPECT_FLOAT_EQ(root.transform().localPosition().y, 2.0f);
    EXPECT_NE(root.transform().Find("Lid"), nullptr);
    // The copy's inner reference points into the copy; the scene's Awakes run together, in build order.
    EXPECT_EQ(scene_test::Events(), (Events{"App.Awake", "App.OnEnable", "Root.Awake target=Lid",
                                            "Root.OnEnable", "Lid.Awake", "Lid.OnEnable"}));
    EXPECT_EQ(world.console().Count(engine::LogLevel::Error), 0u);
}

TEST_F(PlacedTemplateTest, AMissingTemplateLeavesAnEmptyObjectAndOneError) {
    // The bundle holds UI/Box but no UI/None, so the scene itself is valid and the failure appears
    // while loading it.
    Mount(R"({"format":1,"objects":[{"name":"Root","template":{"resource":"UI/None"}}]})");
    engine::Scenes::Load("placed");
    const engine::SceneObject* root = world.FindObject("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->transform().childCount(), 0);
    // An exact count, so a missing template may not be reported a second time by a later step.
    EXPECT_EQ(world.console().Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "resource 'UI/None'"));
}

TEST_F(PlacedTemplateTest, APlacedNodeTakesNoComponentsAndAReferenceToATemplate) {
    struct Case {
        const char* node;
        const char* problem;
    };
    // No bundle is mounted here: the parser refuses these nodes by their form alone. An empty
    // components list is refused as well, since the key itself is not accepted beside a template;
    // a reference to a scene object and a bare string are not template references.
    for (const Case& c : {Case{R"({"name":"R","template":{"resource":"UI/Box"},"components":[]})",
                               "unknown key \"components\""},
                          Case{R"({"name":"R","template":{"ref":"R"}})", "expected a template"},
                          Case{R"({"name":"R","template":"UI/Box"})", "expected a template"}}) {
        engine::ContentProblem problem;
        const std::string text = std::string(R"({"format":1,"objects":[)") + c.node + "]}";
        EXPECT_EQ(engine::SceneDocument::Parse(text, engine::ContentKind::kScene,
                                               &engine::TypeRegistry::Global(), problem),
                  nullptr)
            << c.node;
        EXPECT_NE(problem.Text().find(c.problem), std::string::npos) << problem.Text();
    }
}

TEST_F(PlacedTemplateTest, AComponentReferenceToAPlacedNodeTakesTheCopysComponent) {
    // User and Odd come before the nodes they refer to, so their references can be filled only
    // after both boxes are placed. User names no component, leaving the field's type to pick one;
    // Odd asks for Test.Leaf, which the box does not contain.
    Mount(R"({"format":1,"objects":[
      {"name":"User","components":[{"type":"Test.Node","fields":{"other":{"ref":"Root"}}}]},
      {"name":"Odd","components":[{"type":"Test.Node","fields":{"other":{"ref":"Plain","component":"Test.Leaf"}}}]},
      {"name":"Root","template":{"resource":"UI/Box"}},
      {"name":"Plain","template":{"resource":"UI/Box"}}]})");
    engine::Scenes::Load("placed");
    const engine::SceneObject* user = world.FindObject("User");
    const engine::SceneObject* root = world.FindObject("Root");
    ASSERT_NE(user, nullptr);
    ASSERT_NE(root, nullptr);
    // Same address, so the reference leads to the component that came with the template, on the
    // placed root.
    EXPECT_EQ(user->GetComponent<scene_test::Node>()->other.Get(), root->GetComponent<scene_test::Node>());
    // The copy has no component of the named type: one error, an empty reference.
    EXPECT_FALSE(world.FindObject("Odd")->GetComponent<scene_test::Node>()->other);
    // The single error belongs to Odd; User's reference and both placements add none.
    EXPECT_EQ(world.console().Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "the copy 'Plain' has no Test.Leaf component"));
}

}  // namespace

