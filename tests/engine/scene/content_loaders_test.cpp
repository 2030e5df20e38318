// Scenes, templates and data assets inside bundles: loading, caching, references across bundles, unloading
// and bad content failing one load only.
#include <gtest/gtest.h>

#include <string>

#include "engine/bundles/bundle_file.h"
#include "engine/bundles/bundle_writer.h"
#include "engine/scene/content_loaders.h"
#include "engine/bundles/data_asset.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/resource_store.h"
#include "engine/scene/scenes.h"
#include "engine/bundles/text_asset.h"
#include "tests/engine/scene_test_types.h"

namespace {

using engine::BundleFile;
using engine::BundleWriter;
using engine::Ref;
using engine::SceneObject;

// The data asset of these tests. Its tree field lets an asset point at a template, and count
// starts at 1, so the 3 read later must come from the file.
class Settings : public engine::DataAsset {
  public:
    int count = 1;
    std::string title;
    Ref<SceneObject> tree;
};

// Receives the references of a scene. tree and node are both given the same template in the JSON,
// but node is typed as a component, so it must resolve to the Node on the template's root.
class Holder : public engine::Component {
  public:
    Ref<Settings> settings;
    Ref<SceneObject> tree;
    Ref<scene_test::Node> node;
};

class ContentLoadersTest : public ::testing::Test {
  protected:
    // The registry is global, so registering once for the suite is enough. Base ties Settings to
    // DataAsset, and the names here are the ones the documents use.
    static void SetUpTestSuite() {
        scene_test::RegisterTypes();
        auto& types = engine::TypeRegistry::Global();
        types.Class<Settings>("Test.Settings")
            .Base<engine::DataAsset>()
            .Field("count", &Settings::count)
            .Field("title", &Settings::title)
            .Field("tree", &Settings::tree);
        types.Component<Holder>("Test.Holder")
            .Field("settings", &Holder::settings)
            .Field("tree", &Holder::tree)
            .Field("node", &Holder::node);
    }
    void SetUp() override {
        engine::Scenes::Reset();
        engine::InstallContentLoaders();
        scene_test::Events().clear();
    }
    // Runs while the world member still exists, so bundles and their assets are gone before the
    // world is destroyed.
    void TearDown() override {
        BundleFile::UnloadAll(true);
        engine::Scenes::Reset();
    }

    // Builds a bundle in memory from pairs of path and text. The name matters: other bundles refer
    // to this one by it, as in {"bundle":"base.orv"}.
    static Ref<BundleFile> Open(const std::string& name,
                                std::initializer_list<std::pair<std::string, std::string>> entries) {
        BundleWriter writer(BundleWriter::Form::BareZip);
        for (const auto& [path, text] : entries) writer.Add(path, text);
        return BundleFile::OpenFromMemory(writer.ToBytes(), name);
    }
    int Errors() {
        int n = 0;
        for (const auto& line : world.console().Lines())
            if (line.level == engine::LogLevel::Error) ++n;
        return n;
    }

    engine::World world;
};

// The Node on the root refers to the root's own child, so a copy must point at its own Leaf
// instead.
const char* kTree =
    R"({"format":1,"root":{"name":"Tree","components":[{"type":"Test.Node","fields":{"target":{"ref":"Tree/Leaf"}}}],
  "children":[{"name":"Leaf"}]}})";

TEST_F(ContentLoadersTest, TemplatesAreCachedPrototypesAndUnloadNullsThem) {
    Ref<BundleFile> base = Open(
        "base.orv",
        {{"Default/Base/tree.template", kTree},
         {"Default/Base/settings.asset",
          R"({"format":1,"type":"Test.Settings","fields":{"count":3,"title":"t","tree":{"asset":"tree"}}})"}});
    ASSERT_TRUE(base);
    Ref<SceneObject> tree = base->Load<SceneObject>("tree");
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree, base->Load<SceneObject>("Default/Base/tree.template"));  // cached
    // A loaded template is a prototype: searching the world by name does not find it, and its
    // components have logged no events.
    EXPECT_EQ(world.FindObject("Tree"), nullptr);
    EXPECT_TRUE(scene_test::Events().empty());
    Ref<Settings> settings = base->Load<Settings>("settings");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->name(), "settings");
    EXPECT_EQ(settings->count, 3);
    EXPECT_EQ(settings->title, "t");
    // A reference with only "asset" is looked up in the bundle that holds the file, and it gives
    // the cached template, not a second one.
    EXPECT_EQ(settings->tree, tree);
    // Changing the prototype changes later copies.
    tree->GetComponent<scene_test::Node>()->label = "changed";
    Ref<SceneObject> copy = engine::Instantiate(tree);
    EXPECT_EQ(copy->GetComponent<scene_test::Node>()->label, "changed");
    // The copy's target hangs below the copy's own transform, so the reference was remapped away
    // from the prototype.
    EXPECT_EQ(copy->GetComponent<scene_test::Node>()->target->transform().parent(), &copy->transform());
    // Unload(true) destroys the prototype and the data asset, and their Refs turn null. The copy
    // belongs to the world and is left alone.
    base->Unload(true);
    EXPECT_FALSE(tree);
    EXPECT_FALSE(settings);
    EXPECT_TRUE(copy);  // instances stay
    EXPECT_EQ(Errors(), 0);
}

TEST_F(ContentLoadersTest, BundleScenesRegisterBuildWithCrossBundleReferencesAndUnregister) {
    // Must be open before the scene is loaded, because "base.orv" is resolved among the bundles
    // loaded at that time.
    Ref<BundleFile> base =
        Open("base.orv", {{"Default/Base/tree.template", kTree},
                          {"Default/Base/settings.asset", R"({"format":1,"type":"Test.Settings"})"}});
    Ref<BundleFile> level = Open(
        "level.orv", {{"Default/Level/start.scene",
                       R"({"format":1,"objects":[{"name":"H","components":[{"type":"Test.Holder","fields":{
             "settings":{"bundle":"base.orv","asset":"settings"},"tree":{"bundle":"base.orv","asset":"tree"},
             "node":{"bundle":"base.orv","asset":"tree"}}}]}]})"},
                      {"Default/Level/missing.scene",
                       R"({"format":1,"objects":[{"name":"M","components":[{"type":"Test.Holder","fields":{
             "settings":{"bundle":"gone.orv","asset":"settings"},"tree":{"asset":"nothing"}}}]}]})"}});
    ASSERT_TRUE(level);
    // Opening the bundle is enough to register its scenes, under the file name without folder or
    // extension.
    EXPECT_TRUE(engine::Scenes::IsRegistered("start"));
    engine::Scenes::Load("start");
    SceneObject* h = world.FindObject("H");
    ASSERT_NE(h, nullptr);
    // h and holder point into the scene that the next Load replaces, so all their checks have to
    // come before it.
    const Holder& holder = *h->GetComponent<Holder>();
    EXPECT_EQ(holder.settings, base->Load<Settings>("settings"));
    EXPECT_EQ(holder.tree, base->Load<SceneObject>("tree"));
    EXPECT_EQ(holder.node.Get(), base->Load<SceneObject>("tree")->GetComponent<scene_test::Node>());
    EXPECT_EQ(Errors(), 0);
    // Missing bundles and assets leave the field null, with an error each; the load goes on.
    engine::Scenes::Load("missing");
    ASSERT_NE(world.FindObject("M"), nullptr);
    EXPECT_FALSE(world.FindObject("M")->GetComponent<Holder>()->settings);
    // One error for the bundle that is not loaded and one for the asset "nothing", which is looked
    // up in level.orv itself.
    EXPECT_EQ(Errors(), 2);
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "bundle 'gone.orv' is not loaded"));
    level->Unload(true);
    // Unloading the bundle takes back the registration of its scenes, but the objects of a scene
    // already loaded live on.
    EXPECT_FALSE(engine::Scenes::IsRegistered("start"));
    EXPECT_EQ(world.FindObject("H"), nullptr);  // replaced by "missing", which stays after the unload
    EXPECT_NE(world.FindObject("M"), nullptr);
}

// The bundle opens despite its bad entries, since each file is read only when asked for. The error
// count therefore grows by one with each failed load, and a good file between them adds none.
TEST_F(ContentLoadersTest, BadContentFailsThatLoadOnlyWithOnePlacedError) {
    Ref<BundleFile> bundle = Open(
        "bad.orv", {{"Default/T/good.template", kTree},
                    {"Default/T/unknown.template",
                     R"({"format":1,"root":{"name":"R","components":[{"type":"Test.Nope"}]}})"},
                    {"Default/T/syntax.template", R"({"format":1,"root":)"},
                    {"Default/T/kind.asset", R"({"format":1,"type":"Test.Settings","fields":{"count":"x"}})"},
                    {"Default/T/notdata.asset", R"({"format":1,"type":"Test.Stats"})"},
                    {"Default/T/broken.scene", R"({"format":1,"objects":[{"name":"x","layer":99}]})"}});
    ASSERT_TRUE(bundle);
    EXPECT_FALSE(bundle->Load("unknown"));
    EXPECT_EQ(Errors(), 1);
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "Default/T/unknown.template"));
    EXPECT_TRUE(
        world.console().Contains(engine::LogLevel::Error, "/root/components/0/type: unknown component type"));
    EXPECT_FALSE(bundle->Load("syntax"));
    // The text stops after 19 characters, right behind the colon of "root", so the position is
    // column 20, just past the end.
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "syntax.template': 1:20: "));
    EXPECT_FALSE(bundle->Load("kind"));
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "/fields/count: expected int32"));
    EXPECT_FALSE(bundle->Load("notdata"));
    EXPECT_EQ(Errors(), 4);
    // Checked before the good template is loaded, so a half-built tree from a failed file would
    // show up here.
    EXPECT_EQ(world.ObjectCount(), 0u);  // nothing of the failed files survives
    EXPECT_TRUE(bundle->Load<SceneObject>("good"));
    EXPECT_EQ(Errors(), 4);
    // The scene was registered without being read, so its bad layer is reported only now, as the
    // fifth error.
    engine::Scenes::Load("broken");
    EXPECT_EQ(Errors(), 5);
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "/objects/0/layer"));
    // A scene that cannot be read gives no operation to wait on, so callers must check the result
    // for null.
    EXPECT_EQ(engine::Scenes::LoadAsync("broken"), nullptr);
}

}  // namespace

namespace {

// Holds a single reference and a list of them, to show that resource references also work as
// elements of an array.
class Sound : public engine::Component {
  public:
    Ref<engine::TextAsset> clip;
    std::vector<Ref<engine::TextAsset>> extra;
};

TEST_F(ContentLoadersTest, ResourceReferencesNameBuiltInResources) {
    // Registered inside the test, before the document is parsed, because parsing looks up
    // component types in this registry.
    engine::TypeRegistry::Global()
        .Component<Sound>("Test.Sound")
        .Field("clip", &Sound::clip)
        .Field("extra", &Sound::extra);
    const std::string text = "bg";
    engine::ResourceStore::Register(
        "Audio/bg", std::make_unique<engine::TextAsset>(
                        "bg", std::span<const std::uint8_t>(
                                  reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
    // The owner is "resources" and not a bundle, which is why a plain {"asset"} in this document
    // is looked up in the resource store. The callback supplies the parsed document and passes any
    // problem on through error.
    engine::Scenes::RegisterDocument("sound", "resources", "Scenes/sound.scene", [](std::string& error) {
        engine::ContentProblem problem;
        auto doc = engine::SceneDocument::Parse(
            R"({"format":1,"objects":[{"name":"S","components":[{"type":"Test.Sound","fields":{)"
            R"("clip":{"resource":"Audio/bg"},"extra":[{"asset":"Audio/bg"},{"resource":"Audio/none"}]}}]}]})",
            engine::ContentKind::kScene, &engine::TypeRegistry::Global(), problem);
        error = problem.Text();
        return doc;
    });
    engine::Scenes::Load("sound");
    const Sound* sound = world.FindObject("S")->GetComponent<Sound>();
    ASSERT_TRUE(sound->clip);
    EXPECT_EQ(sound->clip->text(), "bg");
    // The reference that cannot be found keeps its place as a null element, so the indices of the
    // list stay as written in the file.
    ASSERT_EQ(sound->extra.size(), 2u);
    EXPECT_EQ(sound->extra[0], sound->clip);  // {"asset"} in a resources file: the store itself
    EXPECT_FALSE(sound->extra[1]);
    // Both "Audio/bg" references resolve, so the single error belongs to "Audio/none", and the
    // scene loads in spite of it.
    EXPECT_EQ(Errors(), 1);
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "resource 'Audio/none': no such resource"));
}

}  // namespace
