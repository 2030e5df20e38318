/*
 * Checks how asset handles are shared, counted and dropped. Loading a path registers a handle and
 * takes a reference, and Unload gives one back. Removal is a separate step made by a pass that
 * runs with the frames, so tests call Step before they expect a handle to be gone. Handles also
 * depend on the bundles beneath them, which is why many tests end by counting open bundles, where
 * one remaining means just the platform manifest. A table at the end covers how resource paths are
 * cut.
 */
#include "framework/assets/assets.h"

#include <optional>

#include "assets_fixture.h"
#include "engine/bundles/text_asset.h"
#include "framework/assets/bundle_asset_async.h"
#include "framework/assets/resources_asset.h"

namespace {

using assets_test::AssetsFixture;
using assets_test::FakeBundle;

class AssetsTest : public AssetsFixture {
  protected:
    void PackDefault() {
        // a.orv depends on c.orv, which the dependency and ignore-list tests rely on. The two
        // scene names are chosen so that "level_1.scene" is also the ending of "sublevel_1.scene".
        Pack({{"a.orv", {{"Default/A/one.txt", "1"}, {"Default/A/two.txt", "2"}}, {"c.orv"}, ""},
              {"c.orv", {{"Default/C/c.txt", "c"}}, {}, ""},
              {"level.orv",
               {{"Default/Level/level_1.scene", assets_test::Scene("L1")},
                {"Default/Level/sublevel_1.scene", assets_test::Scene("S1")}},
               {},
               ""}});
        // Must follow Pack, since the manifests are read here.
        Lum::Assets::Initialize();
    }
    // Compares pointers, not paths, so a newer handle for the same path does not count as the old
    // one.
    static bool Registered(const std::shared_ptr<Lum::Asset>& a) {
        const auto& all = Lum::Assets::assets();
        return std::find(all.begin(), all.end(), a) != all.end();
    }
};

TEST_F(AssetsTest, InitializeReadsBothManifests) {
    PackDefault();
    EXPECT_EQ(Lum::Assets::GetBundleName("Default/A/two.txt"), "a.orv");
    // The three are a.orv, c.orv and level.orv. The platform manifest also lists "manifest.orv",
    // but that name is not among them.
    EXPECT_EQ(Lum::Assets::allBundleNames().size(), 3u);
    EXPECT_TRUE(world_->console().Contains(engine::LogLevel::Warning, "#########InitBundle: " + dir_));
    // "manifest.orv" closes on the first pass; the platform manifest stays.
    Step();
    EXPECT_EQ(Lum::Bundles::bundles().size(), 1u);
}

// A missing platform manifest is reported by name; a damaged one by its bundle record. Both raise.
TEST_F(AssetsTest, MissingOrDamagedPlatformManifestRaises) {
    struct Case {
        std::optional<std::string> bytes;  // none: no file
        engine::LogLevel level;
        const char* line;
    };
    // The order matters: the case without a file has to run first, because the later ones write
    // "StandaloneWindows" into the same folder.
    for (const Case& c : {Case{std::nullopt, engine::LogLevel::Info, "Could not load StandaloneWindows"},
                          Case{"not a zip at all", engine::LogLevel::Error, "[StandaloneWindows]"},
                          Case{"", engine::LogLevel::Error, "[StandaloneWindows]"}}) {
        SCOPED_TRACE(c.line);
        if (c.bytes) WriteText("StandaloneWindows", *c.bytes);
        Lum::Assets::CheckInstance();
        // A hand-written try block is used because the message is checked along with the type.
        try {
            Lum::Assets::InitializeBundle();
            FAIL() << "no error";
        } catch (const Lum::FileNotFoundError& e) {
            EXPECT_STREQ(e.what(), "bundle manifest not exist.");
        }
        EXPECT_TRUE(world_->console().Contains(c.level, c.line));
    }
}

TEST_F(AssetsTest, SamePathTwiceIsOneHandleCountedTwice) {
    PackDefault();
    auto first = Lum::Assets::Load<engine::TextAsset>("Default/A/one.txt");
    auto second = Lum::Assets::Load<engine::TextAsset>("Default/A/one.txt");
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->references(), 2);
    // The count drops from 2 to 1, so the pass has to keep the handle. The second Unload brings it
    // to 0, and the next pass removes it, clears its path and logs the unload.
    Lum::Assets::Unload(first);
    Step();
    EXPECT_TRUE(Registered(first));
    Lum::Assets::Unload(first);
    Step();
    EXPECT_FALSE(Registered(first));
    EXPECT_TRUE(first->assetPath().empty());
    EXPECT_TRUE(world_->console().Contains(engine::LogLevel::Info, "卸载包 Default/A/one.txt"));
}

TEST_F(AssetsTest, LoadThenLoadAllGivesTheFirstHandle) {
    PackDefault();
    auto one = Lum::Assets::Load<engine::TextAsset>("Default/A/one.txt");
    // The handle already registered for the path wins over the kind of request. It was made for a
    // single object, so its array stays empty even though LoadAll returned it.
    auto all = Lum::Assets::LoadAll("Default/A/one.txt", engine::AssetType::Any());
    EXPECT_EQ(one, all);
    EXPECT_TRUE(all->assetsArray().empty());
}

TEST_F(AssetsTest, ReleaseAtZeroStaysZero) {
    PackDefault();
    auto one = Lum::Assets::Load<engine::TextAsset>("Default/A/one.txt");
    one->Release();
    // A surplus release is ignored. If the count went to -1, a later load of the same handle would
    // bring it to 0 and leave it looking unused.
    one->Release();
    EXPECT_EQ(one->references(), 0);
}

TEST_F(AssetsTest, LoadingAndIgnoredHandlesSurviveThePass) {
    PackDefault();
    // Opening takes three frames, so the handle is still loading when the first pass sees it. It
    // has no references left by then, but it must stay until the load finishes.
    engine::AsyncFrames::Current().bundleOpen = 3;
    auto loading = Lum::Assets::LoadAsync<engine::TextAsset>("Default/A/two.txt");
    Lum::Assets::Unload(loading);
    Step();
    EXPECT_TRUE(Registered(loading));
    EXPECT_FALSE(loading->isDone());
    Step(6);
    EXPECT_FALSE(Registered(loading));

    Lum::Assets::Add2IgnoreList("Default/A/one.txt");
    // The dependency's assets are ignored too, by asset path.
    EXPECT_TRUE(Lum::Assets::IsIgnoreRes("Default/C/c.txt"));
    auto kept = Lum::Assets::Load<engine::TextAsset>("Default/A/one.txt");
    Lum::Assets::Unload(kept);
    Step(2);
    EXPECT_TRUE(Registered(kept));
    EXPECT_TRUE(kept->asset());
    // Nothing else is released here. The handle has been at zero since Unload, and the ignore list
    // alone was keeping it, so taking the path off the list is enough for the next pass.
    Lum::Assets::RemoveFromIgnoreList("Default/A/one.txt");
    Step();
    EXPECT_FALSE(Registered(kept));
}

// The pass skips its walk while nothing changed; every kind of change wakes it on the next frame.
TEST_F(AssetsTest, QuietPassesStillSeeEveryChange) {
    PackDefault();
    auto one = Lum::Assets::Load<engine::TextAsset>("Default/A/one.txt");
    auto two = Lum::Assets::Load<engine::TextAsset>("Default/A/two.txt");
    auto c = Lum::Assets::Load<engine::TextAsset>("Default/C/c.txt");
    // The idle frames let the pass settle into skipping its walk. After each change there is a
    // single step, so a change that failed to wake the pass would show at once.
    Step(5);
    int fired = 0;
    one->AddCompletedLisenter([&](Lum::Asset&) { ++fired; });
    Step();
    EXPECT_EQ(fired, 1);
    Step(5);
    Lum::Assets::Unload(one);
    Step();
    EXPECT_FALSE(Registered(one));
    Step(5);
    two->ForceRelease();
    Step();
    EXPECT_FALSE(Registered(two));
    Step(5);
    // Writing the count directly is the last kind of change tested, after a new listener, Unload
    // and ForceRelease.
    c->references(0);
    Step();
    EXPECT_FALSE(Registered(c));
    // Loading again after a quiet stretch makes a fresh handle that the next pass closes once released.
    Step(5);
    auto again = Lum::Assets::Load<engine::TextAsset>("Default/A/one.txt");
    EXPECT_NE(again, one);
    Lum::Assets::Unload(again);
    Step();
    EXPECT_FALSE(Registered(again));
    Step(3);
    EXPECT_EQ(Lum::Bundles::bundles().size(), 1u);
}

TEST_F(AssetsTest, AsyncHandleWaitsOnItsDependency) {
    PackDefault();
    // The dependency is requested first with a three-frame delay, and the main bundle then gets
    // one frame. The main bundle is therefore ready while c.orv is still opening, which is the
    // state under test.
    engine::AsyncFrames::Current().bundleOpen = 3;
    auto dep = Lum::Bundles::LoadAsync("c.orv");
    engine::AsyncFrames::Current().bundleOpen = 1;
    // The cast gives access to the bundle request and the load state, which the base handle type
    // does not offer here.
    auto handle = std::dynamic_pointer_cast<Lum::BundleAssetAsync>(
        Lum::Assets::LoadAsync<engine::TextAsset>("Default/A/one.txt"));
    ASSERT_TRUE(handle);
    Step();
    EXPECT_TRUE(handle->request()->isDone());
    EXPECT_FALSE(dep->isDone());
    EXPECT_FALSE(handle->isDone());
    // The handle's own request has finished, but it does not move on to loading the object until
    // its dependency is open too.
    EXPECT_EQ(handle->loadState(), 0);
    Step(2);
    EXPECT_TRUE(dep->isDone());
    Step(2);
    EXPECT_TRUE(handle->isDone());
    ASSERT_TRUE(handle->asset());
    EXPECT_EQ(engine::RefCast<engine::TextAsset>(handle->asset())->text(), "1");
    // The test took its own reference to the dependency through Bundles, so it gives that one back
    // separately from the handle.
    Lum::Bundles::Unload(dep);
}

TEST_F(AssetsTest, ListenersFireOnceAndLateOnesOnTheNextUpdate) {
    PackDefault();
    auto one = Lum::Assets::Load<engine::TextAsset>("Default/A/one.txt");
    int fired = 0;
    one->AddCompletedLisenter([&](Lum::Asset&) { ++fired; });
    // The amount is large on purpose: if removal failed, the total would be 101 and not 1.
    const auto removed = one->AddCompletedLisenter([&](Lum::Asset&) { fired += 100; });
    one->RemoveCompletedLisenter(removed);
    // The asset is already loaded when the listener is added, yet adding it does not call it. The
    // call comes with the next Update, and just once.
    EXPECT_EQ(fired, 0);
    one->Update();
    EXPECT_EQ(fired, 1);
    one->Update();
    EXPECT_EQ(fired, 1);
}

TEST_F(AssetsTest, SceneUnloadMatchesTheWholeFileName) {
    PackDefault();
    auto level = Lum::Assets::LoadScene("Default/Level/level_1.scene");
    auto sub = Lum::Assets::LoadScene("Default/Level/sublevel_1.scene");
    Step();
    engine::Scene& scene = world_->CreateScene("level_1");
    // The scene is matched by name against the handles' file names. A plain comparison of endings
    // would release the "sublevel_1" handle as well.
    Lum::Assets::instance()->OnSceneUnloaded(scene);
    EXPECT_EQ(level->references(), 0);
    EXPECT_EQ(sub->references(), 1);
    Lum::Assets::Unload(sub);
}

TEST_F(AssetsTest, ReinitialisingGivesFreshHandlesWithLiveObjects) {
    PackDefault();
    auto old = Lum::Assets::Load<engine::TextAsset>("Default/A/one.txt");
    ASSERT_TRUE(old->asset());
    // The old handle has not been unloaded. Initialising again drops it from the list and destroys
    // its object, although the test still holds the handle.
    Lum::Assets::Initialize();
    EXPECT_FALSE(Registered(old));
    EXPECT_FALSE(old->asset());
    auto fresh = Lum::Assets::Load<engine::TextAsset>("Default/A/one.txt");
    EXPECT_NE(fresh, old);
    ASSERT_TRUE(fresh->asset());
    EXPECT_EQ(fresh->references(), 1);
    // The old and new handles share a path, so an Unload that went by path would take the new
    // handle's reference. The count must stay at 1.
    Lum::Assets::Unload(old);
    EXPECT_EQ(fresh->references(), 1);
    Lum::Assets::Unload(fresh);
    Step(3);
    EXPECT_TRUE(Lum::Assets::assets().empty());
    EXPECT_EQ(Lum::Bundles::bundles().size(), 1u);
}

TEST_F(AssetsTest, MissingDependencyFileStillOpensTheMainBundle) {
    // c.orv is listed but not written, so a.orv has a dependency that cannot be opened.
    Pack({{"a.orv", {{"Default/A/one.txt", "1"}}, {"c.orv"}, ""},
          {"c.orv", {{"Default/C/c.txt", "c"}}, {}, ""}},
         {}, {"c.orv"});
    Lum::Assets::Initialize();
    auto sync = Lum::Assets::Load<engine::TextAsset>("Default/A/one.txt");
    EXPECT_TRUE(sync->asset());
    // Releasing the first handle and stepping empties the list, so the asynchronous half starts
    // from nothing.
    Lum::Assets::Unload(sync);
    Step(3);
    auto async = Lum::Assets::LoadAsync<engine::TextAsset>("Default/A/one.txt");
    Step();
    EXPECT_TRUE(async->isDone());
    // The two ways of loading differ here: the synchronous handle has its object, while the
    // asynchronous one finishes without it. Code that waits for isDone must therefore still check
    // asset().
    EXPECT_FALSE(async->asset());
    Lum::Assets::Unload(async);
    Step(3);
    EXPECT_TRUE(Lum::Assets::assets().empty());
    EXPECT_EQ(Lum::Bundles::bundles().size(), 1u);
}

TEST_F(AssetsTest, HandlesWithoutAManifestAreDoneWithNoObject) {
    // The files are packed, but Initialize is not called, so the path is on disk and the asset
    // layer has no manifest to find it with.
    Pack({{"a.orv", {{"Default/A/one.txt", "1"}}, {}, ""}});
    auto async = Lum::Assets::LoadAsync<engine::TextAsset>("Default/A/one.txt");
    Step();
    EXPECT_TRUE(async->isDone());
    EXPECT_FALSE(async->asset());
    auto scene = Lum::Assets::LoadSceneAsync("Default/A/x.scene");
    // No step is needed before this check, because the scene handle is done as soon as it is
    // returned.
    EXPECT_TRUE(scene->isDone());
}

struct ResourcesPathCase {
    const char* path;
    const char* expected;
};

class ResourcesPathTest : public ::testing::TestWithParam<ResourcesPathCase> {};

TEST_P(ResourcesPathTest, Cuts) {
    // The path is first cut at its last dot, then everything up to the last "Resources/" is
    // dropped. "Assets/Resources/UI/btn.png" becomes "Assets/Resources/UI/btn" and then "UI/btn".
    // With "Assets/x.y/Resources/z" the last dot is in the folder name, so the first cut leaves
    // "Assets/x" and there is no "Resources/" left to find. A dot at the very start is not cut,
    // which keeps ".hidden" whole.
    EXPECT_EQ(Lum::ResourcesAsset::GetReourcesPath(GetParam().path), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ResourcesPathTest,
                         ::testing::Values(ResourcesPathCase{"", ""},
                                           ResourcesPathCase{"Assets/Resources/UI/btn.png", "UI/btn"},
                                           ResourcesPathCase{"Game/Resources/a/Resources/b/c.txt", "b/c"},
                                           ResourcesPathCase{"Game/Art/c.txt", "Game/Art/c"},
                                           ResourcesPathCase{".hidden", ".hidden"},
                                           // The cut is from the path's last "." wherever it stands.
                                           ResourcesPathCase{"Game/.hidden", "Game/"},
                                           ResourcesPathCase{"a/.b", "a/"},
                                           ResourcesPathCase{"Assets/x.y/Resources/z", "Assets/x"}));

}  // namespace
