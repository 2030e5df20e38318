// Bundle files: opening forms, name lookups, async requests, unloading.
#include <gtest/gtest.h>

#include "engine/core/async_frames.h"
#include "engine/bundles/bundle_file.h"
#include "engine/bundles/bundle_manifest.h"
#include "engine/bundles/bundle_writer.h"
#include "engine/bundles/data_asset.h"
#include "engine/all/register_types.h"
#include "engine/core/routine.h"
#include "engine/bundles/text_asset.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "tests/engine/bundle_fixtures.h"

namespace {

using bundle_fixtures::Bytes;
using bundle_fixtures::TempFolder;
using engine::AssetType;
using engine::BundleFile;
using engine::BundleWriter;
using engine::LogLevel;
using engine::Ref;
using engine::TextAsset;

// Checked at compile time: if shared pointers to either request type stop meeting this condition,
// the tests do not build.
static_assert(engine::DoneQueryablePointer<std::shared_ptr<engine::BundleRequest>>);
static_assert(engine::DoneQueryablePointer<std::shared_ptr<engine::AssetRequest>>);

// Used both as the platform bundle's manifest and as coin.manifest in the level bundle. The hash
// must stay 32 lower-case hex digits, or the manifest does not parse.
constexpr const char* kManifestJson =
    R"({"format":1,"bundles":[{"name":"level.orv","variant":"","hash":"0123456789abcdef0123456789abcdef","dependencies":[]}]})";

// An object a kind builds in the World instead of handing over (as template roots are).
constexpr const char* kTreeKind = ".tree";

// The World is a member, so it exists before SetUp runs and is still alive during TearDown. Tests
// count errors from zero because each gets a new one.
class BundleFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Reset here and again in TearDown, so a test that changes the frame counts, such as
        // bundleOpen = 3, does not affect the next.
        engine::AsyncFrames::Reset();
        // Makes start.scene a scene, which is why it shows up in ScenePaths and Contains while
        // Load gives null for it.
        engine::AssetKinds::RegisterScene(".scene");
        engine::AssetKinds::Register(kTreeKind, [](const engine::AssetSource& source) {
            engine::SceneObject& root = engine::World::Current().CreateObject(std::string(source.name));
            Ref<engine::SceneObject> ref(root);
            // Hands over the object together with the way to destroy it. The callback holds its
            // own copy of the ref, as it runs long after this function returns, when the bundle
            // unloads with its objects. Immediate destruction makes refs null before Unload
            // returns.
            return engine::LoadedAsset::Built(Ref<engine::Object>(root),
                                              [ref] { engine::DestroyImmediate(ref); });
        });
    }
    void TearDown() override {
        // A test's hook may capture its local variables by reference, so it must not stay
        // installed after the test body, when the World is still to be destroyed.
        BundleFile::SetSceneHooks({});
        engine::AsyncFrames::Reset();
    }

    // The default form has the seven-byte header and is opened from a file at offset 7. Tests that
    // open from memory ask for BareZip.
    static Bytes LevelBytes(BundleWriter::Form form = BundleWriter::Form::Orv) {
        BundleWriter w(form);
        // This name wins over the file name or label given on opening, so a bundle opened as "mem"
        // is still called level.orv.
        w.Add(".bundle.json", bundle_fixtures::Info("level.orv"));
        // A byte order mark and CRLF, 9 bytes in all, to show that text is not normalised. The
        // literal is split because 'c' is a hex digit and would otherwise be read as part of the
        // \xBF escape.
        w.Add("Default/Role/coin.txt", std::string_view("\xEF\xBB\xBF"
                                                        "coin\r\n"));
        // Shares the stem "coin" with the text entry but comes later, so a plain "coin" finds the
        // text unless the requested type rules it out.
        w.Add("Default/Other/coin.manifest", std::string_view(kManifestJson));
        w.Add("Default/Level/start.scene", std::string_view(R"({"format":1,"objects":[]})"));
        w.Add("Default/Role/probe.tree", std::string_view("{}"));
        return w.ToBytes();
    }
    // Counts the error lines logged so far in this test's World.
    std::size_t Errors() { return world_.console().Count(LogLevel::Error); }

    engine::World world_;
    TempFolder folder_;
};

TEST_F(BundleFileTest, ArbitraryHeaderBytesOpenAtSevenAndBareZipAtZero) {
    Bytes orv = LevelBytes();
    // Replaces all seven header bytes, from 0xA0 up to 0xEE. Opening at 7 must not depend on their
    // values.
    for (std::size_t i = 0; i < 7; ++i) orv[i] = static_cast<std::uint8_t>(0xA0 + i * 13);
    Ref<BundleFile> level = BundleFile::Open(folder_.Write("level.orv", orv), 7);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->name(), "level.orv");

    // No info entry is added, so the name has to come from somewhere else.
    BundleWriter bare(BundleWriter::Form::BareZip);
    bare.Add("BundleManifest.manifest", std::string_view(kManifestJson));
    Ref<BundleFile> platform = BundleFile::Open(folder_.Write("StandaloneWindows", bare.ToBytes()), 0);
    ASSERT_TRUE(platform);
    EXPECT_EQ(platform->name(), "StandaloneWindows");  // no info entry: the file name
    auto manifest = platform->Load<engine::BundleManifest>("BundleManifest");
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->Bundles(), std::vector<std::string>{"level.orv"});
    EXPECT_EQ(manifest->fullTypeName(), "engine.BundleManifest");
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(BundleFileTest, ReopeningFailsWithOneError) {
    // The returned ref is dropped at once, yet the bundle stays loaded: it lives until it is
    // unloaded, not until its last ref goes.
    ASSERT_TRUE(BundleFile::OpenFromMemory(LevelBytes(BundleWriter::Form::BareZip), "first"));
    // A different file with the same name inside. The clash is on the bundle's own name, not on
    // its path, and the error gives both.
    EXPECT_FALSE(BundleFile::Open(folder_.Write("copy.orv", LevelBytes()), 7));
    EXPECT_EQ(Errors(), 1u);
    EXPECT_TRUE(world_.console().Contains(LogLevel::Error, "bundle 'level.orv' is already loaded"));
    EXPECT_TRUE(world_.console().Contains(LogLevel::Error, "copy.orv"));
    EXPECT_EQ(BundleFile::Loaded().size(), 1u);
}

struct LoadCase {
    const char* name;
    AssetType type;
    // Holds "txt" or "manifest", which the loop maps to one of the two objects loaded beforehand.
    const char* expected;  // entry file name of the result, or nullptr for null
};

TEST_F(BundleFileTest, LoadNameFormsAndTypes) {
    Ref<BundleFile> level = BundleFile::OpenFromMemory(LevelBytes(BundleWriter::Form::BareZip), "mem");
    ASSERT_TRUE(level);
    // Loaded first as reference objects. Comparing refs in the loop then also shows that every
    // accepted name form returns the same object instead of loading it again.
    const Ref<engine::Object> text = level->Load("Default/Role/coin.txt");
    // The type takes part in the search: the text entry comes first but does not fit, so the
    // manifest is found.
    const Ref<engine::Object> manifest = level->Load("coin", AssetType::Of<engine::BundleManifest>());
    ASSERT_TRUE(text);
    ASSERT_TRUE(manifest);
    // Accepted forms are the full path, the full path without extension, the file name, and the
    // stem, all ignoring case. A name starting partway down the path, or only part of a stem,
    // finds nothing.
    const std::vector<LoadCase> cases = {
        {"full path", AssetType::Any(), "txt"},
        {"Default/Role/coin.txt", AssetType::Any(), "txt"},
        {"default/role/COIN.TXT", AssetType::Any(), "txt"},
        {"Default/Role/coin", AssetType::Any(), "txt"},
        {"coin.txt", AssetType::Of<TextAsset>(), "txt"},
        {"coin", AssetType::Any(), "txt"},  // first in archive order
        {"COIN", AssetType::Of<engine::BundleManifest>(), "manifest"},
        {"Default/Other/coin", AssetType::Any(), "manifest"},
        {"coin.manifest", AssetType::Of<TextAsset>(), nullptr},  // wrong type
        {"start", AssetType::Any(), nullptr},                    // scenes are never returned
        {"Default/Level/start.scene", AssetType::Any(), nullptr},
        {"Role/coin.txt", AssetType::Any(), nullptr},  // a partial path is no name form
        {"oin", AssetType::Any(), nullptr},
        {".bundle", AssetType::Any(), nullptr},
        {"", AssetType::Any(), nullptr},
    };
    for (const auto& c : cases) {
        // In the first row the name is only a label and is replaced by a real path. In the others
        // it is itself the name to load.
        const std::string name = std::string(c.name) == "full path" ? "Default/Role/coin.txt" : c.name;
        const Ref<engine::Object> got = level->Load(name, c.type);
        if (c.expected == nullptr)
            EXPECT_FALSE(got) << c.name;
        else
            EXPECT_EQ(got, std::string(c.expected) == "txt" ? text : manifest) << c.name;
    }
    EXPECT_EQ(Errors(), 0u);  // not found and wrong type are silent
}

TEST_F(BundleFileTest, TextIsKeptExactlyAndSecondLoadIsTheSameObject) {
    Ref<BundleFile> level = BundleFile::OpenFromMemory(LevelBytes(BundleWriter::Form::BareZip), "mem");
    Ref<TextAsset> coin = level->Load<TextAsset>("coin");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->text(),
              "\xEF\xBB\xBF"
              "coin\r\n");
    // Three bytes of byte order mark, four letters, then CR and LF.
    EXPECT_EQ(coin->bytes().size(), 9u);
    EXPECT_EQ(coin->name(), "coin");
    EXPECT_EQ(coin->fullTypeName(), "engine.TextAsset");
    // The short name and the full path lead to one object, so changing how names are matched must
    // not create a second copy.
    EXPECT_EQ(level->Load<TextAsset>("Default/Role/coin.txt"), coin);
    EXPECT_EQ(level->Load<TextAsset>("coin")->instanceId(), coin->instanceId());
}

TEST_F(BundleFileTest, ListsAssetsAndScenesInArchiveOrder) {
    Ref<BundleFile> level = BundleFile::OpenFromMemory(LevelBytes(BundleWriter::Form::BareZip), "mem");
    // Neither the scene nor the info entry is listed as an asset; the rest keep the order in which
    // they were added.
    EXPECT_EQ(level->AssetNames(),
              (std::vector<std::string>{"Default/Role/coin.txt", "Default/Other/coin.manifest",
                                        "Default/Role/probe.tree"}));
    EXPECT_EQ(level->ScenePaths(), std::vector<std::string>{"Default/Level/start.scene"});
    // Contains is wider than Load: it is true for a scene, which Load never returns.
    EXPECT_TRUE(level->Contains("start"));
    EXPECT_TRUE(level->Contains("COIN.MANIFEST"));
    EXPECT_FALSE(level->Contains(".bundle.json"));
    EXPECT_FALSE(level->Contains("gem"));
    const auto all = level->LoadAll();
    // The three listed assets. Loading them all also builds the probe object in the World.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->name(), "coin");
    EXPECT_EQ(level->LoadAll<engine::BundleManifest>().size(), 1u);
    EXPECT_EQ(level->LoadWithSubAssets<TextAsset>("coin").size(), 1u);
    // The entry exists but is not a TextAsset, so the result is an empty list, not an error.
    EXPECT_TRUE(level->LoadWithSubAssets<TextAsset>("probe").empty());
}

TEST_F(BundleFileTest, AsyncOpenFinishesAtTheEndOfTheNthFrame) {
    // Must be set before the request is made. The open then takes three frames, and each Step
    // below counts as one.
    engine::AsyncFrames::Current().bundleOpen = 3;
    const std::string path = folder_.Write("level.orv", LevelBytes());
    auto request = BundleFile::OpenAsync(path, 7);
    ASSERT_TRUE(request);
    EXPECT_FALSE(request->isDone());
    EXPECT_FLOAT_EQ(request->progress(), 0.0f);
    // While the request is pending, the bundle is not yet among the loaded ones.
    EXPECT_TRUE(BundleFile::Loaded().empty());
    world_.Step(0.02);
    // Progress is the finished frames over the total: 1/3, then 2/3, then 1 when the bundle
    // arrives.
    EXPECT_FLOAT_EQ(request->progress(), 1.0f / 3);
    world_.Step(0.02);
    EXPECT_FLOAT_EQ(request->progress(), 2.0f / 3);
    EXPECT_FALSE(request->IsDone());
    world_.Step(0.02);
    ASSERT_TRUE(request->isDone());
    EXPECT_FLOAT_EQ(request->progress(), 1.0f);
    ASSERT_TRUE(request->bundle());
    EXPECT_EQ(request->bundle()->name(), "level.orv");
    EXPECT_TRUE(request->error().empty());
}

TEST_F(BundleFileTest, AsyncOpenFailureGivesNullErrorAndOneConsoleLine) {
    // The call itself returns a usable request even though the file does not exist; the failure
    // shows only once a frame has ended.
    auto request = BundleFile::OpenAsync(folder_.File("missing.orv"), 7);
    world_.Step(0.02);
    ASSERT_TRUE(request->isDone());
    EXPECT_FALSE(request->bundle());
    EXPECT_NE(request->error().find("missing.orv"), std::string::npos);
    EXPECT_EQ(Errors(), 1u);
    // The console line contains the request's own error text, so the caller and the log report the
    // same cause.
    EXPECT_TRUE(world_.console().Contains(LogLevel::Error, request->error()));
}

TEST_F(BundleFileTest, RoutineWaitsOnAnAsyncLoad) {
    Ref<BundleFile> level = BundleFile::OpenFromMemory(LevelBytes(BundleWriter::Form::BareZip), "mem");
    auto request = level->LoadAsync("coin", AssetType::Of<TextAsset>());
    std::string seen;
    struct Probe {
        // A static function with parameters, because a coroutine copies its parameters into its
        // frame: the request stays alive while the routine waits. The string is only pointed to,
        // so it has to outlive the routine.
        static engine::Routine Wait(std::shared_ptr<engine::AssetRequest> r, std::string* out) {
            // Suspends until the request is done; the result is read only after that.
            co_await r;
            *out = r->assetAs<TextAsset>() ? r->assetAs<TextAsset>()->name() : "null";
        }
    };
    world_.routines().Start(1, 1, "wait", Probe::Wait(request, &seen));
    EXPECT_FALSE(request->isDone());
    world_.Step(0.02);  // the load happens at this frame's end
    EXPECT_TRUE(request->isDone());
    // The routine had its turn earlier in this frame, before the load finished, so it has not
    // resumed yet.
    EXPECT_TRUE(seen.empty());
    world_.Step(0.02);  // the routine sees it done in the next routines phase
    EXPECT_EQ(seen, "coin");
}

TEST_F(BundleFileTest, UnloadNullsAssetsBuiltObjectsPendingRequestsAndTheBundle) {
    std::vector<std::string> unloadedScenes;
    // The first hook runs when a bundle opens, the second when it unloads.
    BundleFile::SetSceneHooks({[](BundleFile&) {},
                               [&](BundleFile& b) {
                                   // The bundle's scene list can still be read here, so the hook
                                   // has to run before the bundle is torn down.
                                   for (const auto& s : b.ScenePaths()) unloadedScenes.push_back(s);
                               }});
    Ref<BundleFile> level = BundleFile::OpenFromMemory(LevelBytes(BundleWriter::Form::BareZip), "mem");
    Ref<TextAsset> coin = level->Load<TextAsset>("coin");
    Ref<engine::Object> tree = level->Load("probe");
    ASSERT_TRUE(coin);
    ASSERT_TRUE(tree);
    // No Step follows before the unload, so this request is caught while still pending.
    auto pending = level->LoadAsync("coin.manifest", AssetType::Any());
    // With true, the bundle takes its loaded objects along, both the text asset and the object
    // built in the World.
    level->Unload(true);
    EXPECT_FALSE(coin);
    EXPECT_FALSE(tree);
    EXPECT_FALSE(level);
    // The unload finishes the request at once with a null asset, so a routine waiting on it is not
    // left hanging.
    EXPECT_TRUE(pending->isDone());
    EXPECT_FALSE(pending->asset());
    EXPECT_EQ(unloadedScenes, std::vector<std::string>{"Default/Level/start.scene"});
    EXPECT_TRUE(BundleFile::Loaded().empty());
    world_.Step(0.02);
    EXPECT_FALSE(pending->asset());  // a finished request never changes again
    // The name is free again.
    EXPECT_TRUE(BundleFile::OpenFromMemory(LevelBytes(BundleWriter::Form::BareZip), "mem"));
}

TEST_F(BundleFileTest, AThrowingSceneHookIsLoggedAndTheBundleStillOpens) {
    // The exception must be caught inside the open; if it escaped, the test would fail here. The
    // unload hook is left unset.
    BundleFile::SetSceneHooks({[](BundleFile&) { throw std::runtime_error("scene registry broke"); }, {}});
    Ref<BundleFile> level = BundleFile::OpenFromMemory(LevelBytes(BundleWriter::Form::BareZip), "mem");
    ASSERT_TRUE(level);
    EXPECT_EQ(Errors(), 1u);
    EXPECT_TRUE(world_.console().Contains(LogLevel::Error, "scene registry broke"));
    EXPECT_TRUE(level->Load<TextAsset>("coin"));
}

TEST_F(BundleFileTest, UnloadFalseKeepsLoadedObjects) {
    Ref<BundleFile> level = BundleFile::OpenFromMemory(LevelBytes(BundleWriter::Form::BareZip), "mem");
    Ref<TextAsset> coin = level->Load<TextAsset>("coin");
    // With false, the bundle goes but the objects already loaded from it stay usable, their
    // contents included.
    level->Unload(false);
    EXPECT_FALSE(level);
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->text().size(), 9u);
}

TEST_F(BundleFileTest, UnloadAllUnloadsEveryBundle) {
    BundleWriter other(BundleWriter::Form::BareZip);
    other.Add("a.txt", std::string_view("a"));
    // There is no info entry, so the label "a" becomes the bundle's name.
    Ref<BundleFile> a = BundleFile::OpenFromMemory(other.ToBytes(), "a");
    Ref<BundleFile> level = BundleFile::OpenFromMemory(LevelBytes(BundleWriter::Form::BareZip), "mem");
    const auto loaded = BundleFile::Loaded();
    ASSERT_EQ(loaded.size(), 2u);
    // Loaded bundles are listed in the order they were opened.
    EXPECT_EQ(loaded[0], a);
    EXPECT_EQ(loaded[1], level);
    Ref<TextAsset> text = a->Load<TextAsset>("a");
    BundleFile::UnloadAll(true);
    EXPECT_FALSE(a);
    EXPECT_FALSE(level);
    EXPECT_FALSE(text);
    EXPECT_TRUE(BundleFile::Loaded().empty());
}

TEST_F(BundleFileTest, DestroyOnAnAssetOnlyNullsItsRefs) {
    Ref<BundleFile> level = BundleFile::OpenFromMemory(LevelBytes(BundleWriter::Form::BareZip), "mem");
    Ref<TextAsset> coin = level->Load<TextAsset>("coin");
    // The null check comes after a Step, so the test does not require the ref to turn null at
    // once.
    engine::Destroy(coin);
    world_.Step(0.02);
    EXPECT_FALSE(coin);
    level->Unload(true);  // the bundle still owns and frees it
    EXPECT_FALSE(level);
}

TEST(BundleAssetTypes, EngineAssetsAreRegisteredTypes) {
    // A local registry is filled by hand, so this test needs no World and no fixture.
    engine::TypeRegistry types;
    engine::RegisterTypes(types);
    for (const char* name :
         {"engine.TextAsset", "engine.DataAsset", "engine.BundleManifest", "engine.BundleFile"})
        EXPECT_NE(types.Find(name), nullptr) << name;
    const engine::TypeInfo* data = types.Find("engine.DataAsset");
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->CanCreate());
    // Being creatable goes with DataAsset; TextAsset must not count as one of its kinds.
    EXPECT_FALSE(types.Find("engine.TextAsset")->IsA(*data));
}

TEST(BundleFileWorld, ANewWorldStartsWithNoBundles) {
    {
        // The inner block ends this World with its bundle still loaded and no Unload call, so
        // ending the World has to clear the list.
        engine::World world;
        BundleWriter w(BundleWriter::Form::BareZip);
        w.Add("a.txt", std::string_view("a"));
        ASSERT_TRUE(BundleFile::OpenFromMemory(w.ToBytes(), "a"));
    }
    engine::World world;
    EXPECT_TRUE(BundleFile::Loaded().empty());
}

}  // namespace
