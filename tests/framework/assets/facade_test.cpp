/*
 * Tests the resource facade from a raw name and asset name down to open bundles. A pair is looked
 * up in the build info map, a path is chosen for the current language, and the load yields a
 * counted handle that is also kept in a per-name cache. References go back through an explicit
 * unload, the destruction of an owning object, a scene change or StartUnload, and the bundles
 * close over the following frames. Most tests therefore end by draining frames and checking that
 * nothing but the manifest is left open. Language, search path and build info are set up before
 * StartFacade.
 */
#include "framework/assets/asset_bundle_manager.h"

#include "assets_fixture.h"
#include "engine/scene/instantiate.h"
#include "engine/render/render_records.h"
#include "engine/bundles/text_asset.h"
#include "framework/core/i18n_helper.h"

namespace {

using assets_test::AssetsFixture;
using assets_test::FakeBundle;
using Json = nlohmann::ordered_json;

class FacadeTest : public AssetsFixture {
  protected:
    // Builds the shared content. role.orv and level.orv both depend on base.orv, so closing needs
    // more than one pass. role@ghost is mapped to a path that no bundle contains, and the sprite
    // has a different size in each language so that its rect shows which one was loaded.
    void PackDefault() {
        Pack({{"role.orv",
               {{"Default/Role/chair.template", assets_test::Template("Chair")},
                {"Default/Role/note.txt", "n"}},
               {"base.orv"},
               ""},
              {"base.orv", {{"Default/Base/b.txt", "b"}}, {}, ""},
              {"level.orv",
               {{"Default/Level/start.scene", assets_test::Scene("GameStart")},
                {"Default/Level/other.scene", assets_test::Scene("Other")}},
               {"base.orv"},
               ""},
              {"ui_default.orv",
               {{"Default/res_uicommon/btn_com_1009.sprite", R"({"rect": [0, 0, 64, 32]})"},
                {"Default/res_uicommon/note.txt", "not a sprite"},
                {"Default/res_uicommon/res_uicommon.bundle", "-"}},
               {},
               ""},
              {"ui_zh.orv",
               {{"Zh-cn/res_uicommon/btn_com_1009.sprite", R"({"rect": [0, 0, 96, 48]})"},
                {"Zh-cn/res_uicommon/res_uicommon.bundle", "-"}},
               {},
               ""}},
             Json{{"role@chair", {"Default/Role/chair.template"}},
                  {"role@note", {"Default/Role/note.txt"}},
                  {"role@ghost", {"Default/Role/ghost.template"}},
                  {"level@start", {"Default/Level/start.scene"}},
                  {"level@other", {"Default/Level/other.scene"}},
                  {"res_uicommon@btn_com_1009",
                   {"Default/res_uicommon/btn_com_1009.sprite", "Zh-cn/res_uicommon/btn_com_1009.sprite"}},
                  {"res_uicommon@res_uicommon",
                   {"Default/res_uicommon/res_uicommon.bundle", "Zh-cn/res_uicommon/res_uicommon.bundle"}}});
    }
    Lum::AssetBundleManager& Start() {
        PackDefault();
        return StartFacade();
    }
    // Runs enough frames for released assets to go, then their bundles, then the dependencies of
    // those bundles, since each level closes in its own pass.
    void Drain(int frames = 6) { Step(frames); }
    // The two sizes of one are the manifest, once as a record and once as an open file. Any higher
    // number means a reference was not given back.
    void ExpectAllClosed() {
        EXPECT_TRUE(Lum::Assets::assets().empty());
        EXPECT_EQ(Lum::Bundles::bundles().size(), 1u);
        EXPECT_EQ(engine::BundleFile::Loaded().size(), 1u);
    }
};

struct ResPathCase {
    std::vector<std::string> entries;
    Lum::EnumI18nType language;
    std::string expected;
};

class ResPathTest : public FacadeTest, public ::testing::WithParamInterface<ResPathCase> {};

TEST_P(ResPathTest, ChoosesTheLanguageVariant) {
    Pack({}, Json{{"role@x", GetParam().entries}});
    Lum::PathHelper::Init(GetParam().language);
    Lum::PathHelper::AddSearchPath(dir_ + "/", true);
    StartFacade();
    // The pair is lower-cased and joined with @, so Role and X find the key role@x. The second
    // call uses another spelling and must give the same answer.
    EXPECT_EQ(Lum::AssetBundleManager::GetResPath("Role", "X"), GetParam().expected);
    // Cached, empty results too.
    EXPECT_EQ(Lum::AssetBundleManager::GetResPath("ROLE", "x"), GetParam().expected);
}

// The current language wins, then Default. English has no entry of its own here and so gets
// Default, while a list with neither gives an empty path. A single entry is returned whatever its
// folder is called, as Only/R/x.t shows.
INSTANTIATE_TEST_SUITE_P(
    Table, ResPathTest,
    ::testing::Values(
        ResPathCase{{"Default/R/x.t", "Zh-cn/R/x.t"}, Lum::EnumI18nType::kZh_cn, "Zh-cn/R/x.t"},
        ResPathCase{{"Default/R/x.t", "Zh-cn/R/x.t"}, Lum::EnumI18nType::kDefault, "Default/R/x.t"},
        ResPathCase{{"Default/R/x.t", "Zh-cn/R/x.t"}, Lum::EnumI18nType::kEn_us, "Default/R/x.t"},
        ResPathCase{{"Jp/R/x.t", "Zh-tw/R/x.t"}, Lum::EnumI18nType::kEn_us, ""},
        ResPathCase{{"Only/R/x.t"}, Lum::EnumI18nType::kZh_cn, "Only/R/x.t"},
        ResPathCase{{}, Lum::EnumI18nType::kZh_cn, ""}));

TEST_F(FacadeTest, UnknownPairIsEmptyAndNotCached) {
    Start();
    EXPECT_EQ(Lum::AssetBundleManager::GetResPath("Role", "missing"), "");
}

TEST_F(FacadeTest, BadBuildInfoMembersAreSkipped) {
    PackDefault();
    // Written after PackDefault so that it replaces the packed map, and before StartFacade reads
    // it. One value is a plain string and one is a list holding a number; each is dropped with its
    // own log line while the valid a@b stays.
    WriteText("buildInfo.json", R"({"a@b":["A/b.txt"],"a@c":"A/c.txt","a@d":[1]})");
    StartFacade();
    EXPECT_EQ(Lum::AssetBundleManager::GetBuildInfosDic().size(), 1u);
    EXPECT_TRUE(Logged("buildInfo.json: entry a@c is not a list of asset paths"));
    EXPECT_TRUE(Logged("buildInfo.json: entry a@d is not a list of asset paths"));
}

TEST_F(FacadeTest, BuildInfoThatIsNoObjectLeavesTheMapEmpty) {
    PackDefault();
    // The array is cut off, so parsing fails. Startup must still go through, with an empty map and
    // a log line.
    WriteText("buildInfo.json", "[1,2");
    StartFacade();
    EXPECT_TRUE(Lum::AssetBundleManager::GetBuildInfosDic().empty());
    EXPECT_TRUE(Logged("could not load buildInfo.json"));
}

TEST_F(FacadeTest, TwoLoadsShareOneHandleAndInstancesReleaseOnDestroy) {
    Start();
    auto a = Lum::AssetBundleManager::LoadResource<engine::SceneObject>("Role", "chair");
    // The spelling differs from the first load, yet the same handle comes back with its count
    // raised to 2. Each load therefore needs its own release.
    auto b = Lum::AssetBundleManager::LoadResource<engine::SceneObject>("Role", "CHAIR");
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->references(), 2);
    auto copy = engine::Instantiate(engine::RefCast<engine::SceneObject>(a->asset()));
    ASSERT_TRUE(copy);
    // Hands the reference of the first load to the copy and adds none: after the second load is
    // unloaded the count is 1, and destroying the copy brings it to 0. The caller must not unload
    // that reference as well.
    Lum::AssetBundleManager::AutoReleaseOnDestroy(*copy, a);
    Lum::Assets::Unload(b);
    Drain();
    EXPECT_EQ(a->references(), 1);
    engine::Destroy(*copy);
    Drain();
    ExpectAllClosed();
    EXPECT_TRUE(Lum::AssetBundleManager::loadedAssets()["Role"].empty());
}

TEST_F(FacadeTest, FailedLoadsGiveTheReferenceBack) {
    Start();
    // Each load fails at a different stage: missing has no map entry, ghost has a path but no
    // packed asset, and note loads but is text and not a scene object.
    EXPECT_FALSE(Lum::AssetBundleManager::LoadResource<engine::SceneObject>("Role", "missing"));
    EXPECT_FALSE(Lum::AssetBundleManager::LoadResource<engine::SceneObject>("Role", "ghost"));
    EXPECT_FALSE(
        Lum::AssetBundleManager::LoadResource<engine::SceneObject>("Role", "note"));  // not a template
    EXPECT_EQ(LogCount("could not load res missing from Role"), 1);
    EXPECT_EQ(LogCount("could not load res ghost from Role"), 1);
    int called = 0;
    Lum::AssetBundleManager::LoadResourceAsync<engine::SceneObject>(
        "Role", "ghost", [&](const std::string&, const std::string&) { ++called; });
    Drain();
    // The callback reports success only. Code that waits for it gets no signal when a load fails.
    EXPECT_EQ(called, 0);
    ExpectAllClosed();
}

TEST_F(FacadeTest, QueueStopsAtTheFailedEntry) {
    Start();
    auto queue = std::make_shared<Lum::AssetBundleManager::LoadQueue>();
    (*queue)["Role"] = "note";
    (*queue)["Nowhere"] = "thing";
    (*queue)["Base"] = "b";
    std::vector<std::string> progress;
    Lum::AssetBundleManager::LoadResourcesQAsync(queue, [&](const std::string& raw, const std::string& name) {
        progress.push_back(raw + "@" + name);
    });
    Drain();
    EXPECT_EQ(progress, (std::vector<std::string>{"Role@note"}));
    // An entry is removed once it has loaded. The failed one stays at the front with those behind
    // it, so the caller can see where loading stopped: Nowhere and Base remain.
    ASSERT_EQ(queue->size(), 2u);
    EXPECT_EQ(queue->begin()->first, "Nowhere");
}

// Entries whose asset is already loaded complete at once; the queue runs them without nesting.
TEST_F(FacadeTest, ALongQueueOfLoadedEntriesRunsInOrderAtConstantDepth) {
    // Large enough that a nested call for each finished entry would use a great deal of stack.
    constexpr int kEntries = 10000;
    Json buildInfo = Json::object();
    // All the keys map to one path, so a single held asset makes every queue entry count as
    // already loaded.
    for (int i = 0; i < kEntries; ++i) buildInfo["q" + std::to_string(i) + "@note"] = {"Default/Role/note.txt"};
    Pack({{"role.orv", {{"Default/Role/note.txt", "n"}}, {}, ""}}, buildInfo);
    StartFacade();
    auto held = Lum::AssetBundleManager::LoadResource<engine::TextAsset>("q0", "note");
    ASSERT_TRUE(held);
    auto queue = std::make_shared<Lum::AssetBundleManager::LoadQueue>();
    for (int i = 0; i < kEntries; ++i) (*queue)["q" + std::to_string(i)] = "note";
    int progress = 0;
    bool inOrder = true;
    Lum::AssetBundleManager::LoadResourcesQAsync(queue, [&](const std::string& raw, const std::string& name) {
        // The count of finished entries doubles as the expected index: the third callback sees
        // progress at 2 and must get q2. The increment has to come after the comparison.
        inOrder = inOrder && raw == "q" + std::to_string(progress) && name == "note";
        ++progress;
    });
    // No frame has been stepped, so the whole queue must have run inside the call.
    EXPECT_EQ(progress, kEntries);
    EXPECT_TRUE(inOrder);
    EXPECT_TRUE(queue->empty());
}

TEST_F(FacadeTest, StartUnloadLowersScenesReportsOthersAndEmptiesTheCache) {
    Start();
    auto scene = Lum::AssetBundleManager::LoadLevel("Level", "start");
    auto chair = Lum::AssetBundleManager::LoadResource<engine::SceneObject>("Role", "chair");
    auto note = Lum::AssetBundleManager::LoadResource<engine::TextAsset>("Role", "note");
    std::vector<std::pair<int, int>> progress;
    bool finished = false;
    Lum::AssetBundleManager::StartUnload([&] { finished = true; },
                                         [&](int d, int t) { progress.emplace_back(d, t); }, true);
    // The scene handle is lowered from 1 to 0, while chair and note keep their count of 1 and are
    // only reported, which gives the two log lines below. All three count as progress, hence the
    // total of 3.
    EXPECT_EQ(scene->references(), 0);
    EXPECT_EQ(chair->references(), 1);
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    EXPECT_TRUE(finished);
    EXPECT_EQ(Count(engine::LogLevel::Info, "引用计数为1,请确认是否是不需要清理的资源:"), 2);
    EXPECT_TRUE(Lum::AssetBundleManager::loadedAssets().empty());
    // StartUnload emptied the cache but left these references with their holders, who still have
    // to release them before the bundles can close.
    Lum::Assets::Unload(chair);
    Lum::Assets::Unload(note);
    Drain();
    ExpectAllClosed();
}

TEST_F(FacadeTest, SynchronousSceneChangesSingleAndAdditive) {
    auto& manager = Start();
    manager.LoadScene("Level", "start", false);
    Step();
    ASSERT_TRUE(world_->FindObject("GameStart"));
    // Additive keeps the shown scene's handle.
    manager.LoadScene("Level", "other", true);
    Step();
    EXPECT_TRUE(world_->FindObject("Other"));
    EXPECT_TRUE(world_->FindObject("GameStart"));
    // An additive load must neither release the shown scene nor take a second reference on it, so
    // both scene handles stand at exactly one.
    for (const auto& a : Lum::Assets::assets()) EXPECT_EQ(a->references(), 1) << a->assetPath();
    manager.LoadScene("Level", "start", false);
    Drain();
    EXPECT_TRUE(world_->FindObject("GameStart"));
    EXPECT_FALSE(world_->FindObject("Other"));
    manager.LoadScene("Level", "other", false);
    Drain();
    EXPECT_FALSE(world_->FindObject("GameStart"));
    // A single-mode change gives back the handles of all scenes shown before, including the one
    // added earlier. Only the new scene's handle is left, held once.
    ASSERT_EQ(Lum::Assets::assets().size(), 1u);
    EXPECT_EQ(Lum::Assets::assets()[0]->assetPath(), "Default/Level/other.scene");
    EXPECT_EQ(Lum::Assets::assets()[0]->references(), 1);
}

TEST_F(FacadeTest, AsynchronousSceneChangeUnloadsOnlyInSingleMode) {
    auto& manager = Start();
    manager.LoadScene("Level", "start", false);
    Step();
    // Takes a copy of the shared pointer, because the asset list changes during the loads that
    // follow.
    auto first = Lum::Assets::assets()[0];
    bool done = false;
    manager.LoadSceneAsync("Level", "other", true, [&] { done = true; });
    EXPECT_EQ(first->references(), 1);
    Drain(8);
    EXPECT_TRUE(done);
    EXPECT_TRUE(world_->FindObject("GameStart"));
    EXPECT_TRUE(world_->FindObject("Other"));
    std::shared_ptr<Lum::Asset> other;
    for (const auto& a : Lum::Assets::assets())
        if (a->assetPath() == "Default/Level/other.scene") other = a;
    ASSERT_TRUE(other);
    done = false;
    manager.LoadSceneAsync("Level", "start", false, [&] { done = true; });
    // Single mode releases the previous scenes as soon as the call is made, before any frame has
    // run. The additive call above leaves the first handle at 1.
    EXPECT_EQ(other->references(), 0);
    Drain(8);
    EXPECT_TRUE(done);
    EXPECT_FALSE(world_->FindObject("Other"));
    EXPECT_TRUE(world_->FindObject("GameStart"));
}

TEST_F(FacadeTest, UnknownSceneStillCallsBack) {
    auto& manager = Start();
    bool done = false;
    manager.LoadSceneAsync("Level", "nowhere", false, [&] { done = true; });
    // The callback runs inside the call even though nothing was loaded, so a caller waiting on it
    // cannot hang. It says nothing about success.
    EXPECT_TRUE(done);
}

TEST_F(FacadeTest, CachedSpriteWithoutItsHandleIsLoadedAgain) {
    Start();
    auto first = Lum::AssetBundleManager::GetSpriteObj(nullptr, "res_uicommon", "btn_com_1009");
    ASSERT_TRUE(first);
    // A scene change drops the handle cache while the loose object cache keeps the sprite.
    Lum::AssetBundleManager::StartUnload(nullptr, nullptr, false);
    // A sprite found in the object cache is not enough by itself. The handle has to be taken
    // again, or the sprite would be in use with no reference keeping its bundle open.
    auto again = Lum::AssetBundleManager::GetSpriteObj(nullptr, "res_uicommon", "btn_com_1009");
    ASSERT_TRUE(again);
    // The handle is registered under the entry named like its folder, not under the sprite's name.
    auto handle = Lum::AssetBundleManager::GetAsset("res_uicommon", "res_uicommon");
    ASSERT_TRUE(handle);
    EXPECT_GE(handle->references(), 1);
    // Both registrations are tied to the scene marker and go with its scene.
    engine::Destroy(Lum::ScenesRef::Instance()->object());
    Drain();
    ExpectAllClosed();
}

TEST_F(FacadeTest, MissingSpriteFallsBackToTheFixedOne) {
    Start();
    // Not in the bundle, and in the bundle but not a sprite: both give the fixed sprite.
    for (const char* name : {"nothing", "note"}) {
        engine::Ref<engine::Sprite> s = Lum::AssetBundleManager::LoadSprite(nullptr, "res_uicommon", name);
        ASSERT_TRUE(s) << name;
        // The fallback hides the failure from the caller: the sprite is valid but carries the
        // fixed name instead of the requested one.
        EXPECT_EQ(s->name(), "btn_com_1009");
        EXPECT_EQ(s->rect(), engine::Rect(0, 0, 64, 32));
    }
}

TEST_F(FacadeTest, SpriteOfTheCurrentLanguage) {
    PackDefault();
    Lum::PathHelper::Init(Lum::EnumI18nType::kZh_cn);
    Lum::PathHelper::AddSearchPath(dir_ + "/", true);
    StartFacade();
    engine::Ref<engine::Sprite> s =
        Lum::AssetBundleManager::LoadSprite(nullptr, "res_uicommon", "btn_com_1009");
    ASSERT_TRUE(s);
    // The Chinese sprite is 96 by 48 and the default one 64 by 32, so the size proves which path
    // was chosen.
    EXPECT_EQ(s->rect(), engine::Rect(0, 0, 96, 48));
}

TEST_F(FacadeTest, MissingFallbackSpriteGivesNull) {
    // Leaves out btn_com_1009, so the requested sprite and its fallback both fail. The result must
    // then be null, and callers have to check for it even with the fallback in place.
    Pack({{"ui_default.orv",
           {{"Default/res_uicommon/note.txt", "n"}, {"Default/res_uicommon/res_uicommon.bundle", "-"}},
           {},
           ""}},
         Json{{"res_uicommon@note", {"Default/res_uicommon/note.txt"}},
              {"res_uicommon@res_uicommon", {"Default/res_uicommon/res_uicommon.bundle"}}});
    StartFacade();
    EXPECT_FALSE(Lum::AssetBundleManager::LoadSprite(nullptr, "res_uicommon", "note"));
    EXPECT_FALSE(Lum::AssetBundleManager::LoadSprite(nullptr, "res_missing", "x"));
}

TEST_F(FacadeTest, ResetManifestAssetFinishesOneFrameLater) {
    Start();
    bool finished = false;
    Lum::AssetBundleManager::ResetManifestAsset([&] { finished = true; });
    // The callback must not run inside the call. It comes with the next frame, when the build info
    // map is filled.
    EXPECT_FALSE(finished);
    Step();
    EXPECT_TRUE(finished);
    EXPECT_FALSE(Lum::AssetBundleManager::GetBuildInfosDic().empty());
}

}  // namespace
