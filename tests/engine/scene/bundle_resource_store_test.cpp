// The built-in resource store: keys, loads, async loads, unloading one asset.
#include <gtest/gtest.h>

#include "engine/core/async_frames.h"
#include "engine/bundles/bundle_file.h"
#include "engine/bundles/bundle_manifest.h"
#include "engine/bundles/bundle_writer.h"
#include "engine/scene/resource_store.h"
#include "engine/bundles/text_asset.h"
#include "engine/core/world.h"
#include "tests/engine/bundle_fixtures.h"

namespace {

using bundle_fixtures::TempFolder;
using engine::AssetType;
using engine::BundleWriter;
using engine::LogLevel;
using engine::Ref;
using engine::ResourceStore;
using engine::TextAsset;

// Writes a small resources bundle to a temporary folder for each test but leaves mounting to the
// test, since some need a failed mount or none at all. World and console are new for each test, so
// error counts start at zero.
class ResourceStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::AsyncFrames::Reset();
        engine::AssetKinds::RegisterScene(".scene");
        // A stand-alone kind whose asset is a scene object, needed for the refusal in the template
        // root test. The loader uses only the entry's name, so the content "{}" does not matter.
        // The second argument of Built is the cleanup, which captures a Ref by value because the
        // local reference is gone by the time it runs.
        engine::AssetKinds::Register(".tree", [](const engine::AssetSource& source) {
            engine::SceneObject& root = engine::World::Current().CreateObject(std::string(source.name));
            Ref<engine::SceneObject> ref(root);
            return engine::LoadedAsset::Built(Ref<engine::Object>(root),
                                              [ref] { engine::DestroyImmediate(ref); });
        });
        BundleWriter w;
        w.Add(".bundle.json", bundle_fixtures::Info("resources.orv"));
        w.Add("Scenes/loader.scene", std::string_view(R"({"format":1,"objects":[]})"));
        w.Add("Settings/foo.txt", std::string_view("foo text"));
        // Shares the key "Settings/foo" with the text entry above, so a load has to choose between
        // them by type.
        w.Add("Settings/foo.manifest", std::string_view(R"({"format":1,"bundles":[]})"));
        // Broken on purpose at the comma after the bracket. It stands on the second line as
        // character 14, counting the leading space, and the test expects exactly "2:14".
        w.Add("Settings/bad.manifest", std::string_view("{\"format\":1,\n \"bundles\": [,]}"));
        w.Add("Prefabs/tree.tree", std::string_view("{}"));
        path_ = folder_.File("resources.orv");
        std::string error;
        ASSERT_TRUE(w.WriteFile(path_, error)) << error;
    }
    // The hook is static and outlives the test, while the one set below captures a local counter
    // by reference. Left in place, a later mount would write to a variable that no longer exists.
    void TearDown() override { ResourceStore::SetMountHook({}); }

    std::size_t Errors() { return world_.console().Count(LogLevel::Error); }

    engine::World world_;
    TempFolder folder_;
    std::string path_;
};

// A key is the entry's path with its extension removed. Scene paths are listed apart and keep
// theirs.
TEST_F(ResourceStoreTest, KeysArePathsWithoutExtensionCaseSensitive) {
    int mounted = 0;
    ResourceStore::SetMountHook([&] { ++mounted; });
    ASSERT_TRUE(ResourceStore::Mount(path_, 7));
    EXPECT_EQ(mounted, 1);
    EXPECT_EQ(ResourceStore::ScenePaths(), std::vector<std::string>{"Scenes/loader.scene"});
    const Ref<TextAsset> foo = ResourceStore::Load<TextAsset>("Settings/foo");
    ASSERT_TRUE(foo);
    EXPECT_EQ(foo->text(), "foo text");
    EXPECT_EQ(ResourceStore::Load<TextAsset>("Settings/foo"), foo);            // the same object
    EXPECT_TRUE(ResourceStore::Load<engine::BundleManifest>("Settings/foo"));  // first whose kind fits
    // With any type allowed, the text asset is chosen over the manifest of the same key.
    EXPECT_EQ(ResourceStore::Load("Settings/foo", AssetType::Any()), foo);
    // Wrong case, an added extension and a left-out folder each miss. A miss returns null without
    // logging, as the error count at the end confirms.
    EXPECT_FALSE(ResourceStore::Load<TextAsset>("settings/foo"));
    EXPECT_FALSE(ResourceStore::Load<TextAsset>("Settings/foo.txt"));
    EXPECT_FALSE(ResourceStore::Load<TextAsset>("foo"));
    EXPECT_FALSE(ResourceStore::Load("Scenes/loader", AssetType::Any()));  // scenes are not assets
    EXPECT_EQ(Errors(), 0u);
}

// The second load of the broken entry fails again but logs nothing new, so code that keeps asking
// for it does not flood the console.
TEST_F(ResourceStoreTest, MalformedEntryGivesOneErrorAndNull) {
    ASSERT_TRUE(ResourceStore::Mount(path_, 7));
    EXPECT_FALSE(ResourceStore::Load("Settings/bad", AssetType::Any()));
    EXPECT_FALSE(ResourceStore::Load("Settings/bad", AssetType::Any()));
    ASSERT_EQ(Errors(), 1u);
    EXPECT_TRUE(
        world_.console().Contains(LogLevel::Error, "resources: entry 'Settings/bad.manifest': 2:14: "))
        << world_.console().Lines(LogLevel::Error)[0].text;
    EXPECT_TRUE(ResourceStore::Load<TextAsset>("Settings/foo"));  // the rest still works
}

TEST_F(ResourceStoreTest, MountFailureIsOneError) {
    EXPECT_FALSE(ResourceStore::Mount(folder_.File("none.orv"), 7));
    EXPECT_EQ(Errors(), 1u);
    EXPECT_TRUE(world_.console().Contains(LogLevel::Error, "none.orv"));
}

// Registers under a key that the mounted bundle also holds; the registered asset hides the mounted
// "foo text".
TEST_F(ResourceStoreTest, RegisteredEntriesAreFoundFirst) {
    ASSERT_TRUE(ResourceStore::Mount(path_, 7));
    const std::string text = "registered";
    ResourceStore::Register(
        "Settings/foo",
        std::make_unique<TextAsset>(
            "foo", std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
    ASSERT_TRUE(ResourceStore::Load<TextAsset>("Settings/foo"));
    EXPECT_EQ(ResourceStore::Load<TextAsset>("Settings/foo")->text(), "registered");
}

// The request stays unfinished, with a null asset, until the world steps one frame. It then holds
// the same object a direct load returns, so both ways share one cache.
TEST_F(ResourceStoreTest, LoadAsyncFinishesOneFrameLater) {
    ASSERT_TRUE(ResourceStore::Mount(path_, 7));
    auto request = ResourceStore::LoadAsync("Settings/foo", AssetType::Of<TextAsset>());
    EXPECT_FALSE(request->isDone());
    EXPECT_FALSE(request->asset());
    world_.Step(0.02);
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->assetAs<TextAsset>(), ResourceStore::Load<TextAsset>("Settings/foo"));
}

TEST_F(ResourceStoreTest, UnloadAssetDestroysOneAndTheNextLoadMakesANewOne) {
    ASSERT_TRUE(ResourceStore::Mount(path_, 7));
    const Ref<TextAsset> first = ResourceStore::Load<TextAsset>("Settings/foo");
    // The id has to be read before the unload, because first reads as null afterwards. Comparing
    // ids shows that the second load made a new object.
    const int firstId = first->instanceId();
    ResourceStore::UnloadAsset(first);
    EXPECT_FALSE(first);
    const Ref<TextAsset> second = ResourceStore::Load<TextAsset>("Settings/foo");
    ASSERT_TRUE(second);
    EXPECT_NE(second->instanceId(), firstId);
    EXPECT_EQ(Errors(), 0u);
}

// The root of an object tree is refused: one error is logged and the object stays alive, so the
// Ref still holds.
TEST_F(ResourceStoreTest, UnloadAssetOnATemplateRootLogsAndDoesNothing) {
    ASSERT_TRUE(ResourceStore::Mount(path_, 7));
    const Ref<engine::Object> tree = ResourceStore::Load("Prefabs/tree", AssetType::Any());
    ASSERT_TRUE(tree);
    ResourceStore::UnloadAsset(tree);
    EXPECT_TRUE(tree);
    EXPECT_EQ(Errors(), 1u);
    EXPECT_TRUE(
        world_.console().Contains(LogLevel::Error, "UnloadAsset may only be used on individual assets"));
}

// Nothing is mounted here: the asset comes from a separately opened bundle, and UnloadAsset must
// still make that bundle forget it, or the second load could not succeed. Unlike the store's keys,
// the name given to the bundle includes the extension.
TEST_F(ResourceStoreTest, UnloadAssetReachesBundleAssets) {
    BundleWriter w(BundleWriter::Form::BareZip);
    w.Add("Manifest.txt", std::string_view("a.orv:\n"));
    Ref<engine::BundleFile> bundle = engine::BundleFile::OpenFromMemory(w.ToBytes(), "manifest.orv");
    const Ref<TextAsset> text = bundle->Load<TextAsset>("Manifest.txt");
    ASSERT_TRUE(text);
    ResourceStore::UnloadAsset(text);
    EXPECT_FALSE(text);
    EXPECT_TRUE(bundle->Load<TextAsset>("Manifest.txt"));  // a new one
}

// Even with nothing mounted the operation is not finished at once; it takes one step of the world.
TEST_F(ResourceStoreTest, UnloadUnusedAssetsIsDoneNextFrame) {
    auto op = ResourceStore::UnloadUnusedAssets();
    EXPECT_FALSE(op->isDone());
    world_.Step(0.02);
    EXPECT_TRUE(op->isDone());
}

}  // namespace
