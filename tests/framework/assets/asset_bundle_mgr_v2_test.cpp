/*
 * Drives the record-based loader from files on disk: a test writes JSON records, a list of kinds
 * and bare bundles, calls Init, then loads by path and looks at the wrappers' use counters, the
 * returned objects and the console. Records name bundles and dependencies, so these tests need no
 * platform manifest. The files are opened by bare name, which is why the suite moves the working
 * directory into the test's folder. Asynchronous loads are queued as groups and move forward when
 * the test steps the world, so a test that expects a callback has to step enough frames first.
 */
#include "framework/assets/asset_bundle_mgr_v2.h"

#include "assets_fixture.h"
#include "engine/render/render_records.h"
#include "engine/render/shader_variant_collection.h"
#include "engine/render/sprite_atlas.h"
#include "engine/bundles/text_asset.h"
#include "framework/assets/i_enumerator_tool.h"

namespace {

using assets_test::AssetsFixture;
using Json = nlohmann::ordered_json;

class LoaderV2Test : public AssetsFixture {
  protected:
    // The base runs first because it creates both dir_ and world_, which the rest of the method
    // uses. The old working directory is saved before the switch so that TearDown can go back to
    // it.
    void SetUp() override {
        AssetsFixture::SetUp();
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        engine::SceneObject& host = world_->CreateObject("Tool");
        world_->MarkPersistent(host);
        host.AddComponent<Lum::IEnumeratorTool>();
    }
    // The process leaves the folder before the base class deletes it. In the other order it would
    // stand in a removed directory, and the next SetUp could fail when it asks for the current
    // path.
    void TearDown() override {
        std::filesystem::current_path(previous_);
        AssetsFixture::TearDown();
    }
    // A name that does not end in ".orv" makes BundleBytes pick the bare zip form. Dependencies
    // stay empty here because this loader takes them from DependAssetIds in the records.
    void WriteBare(const std::string& name, std::vector<std::pair<std::string, std::string>> entries) {
        WriteFile(name, BundleBytes({name, std::move(entries), {}, ""}));
    }
    // Id has to equal the record's position in the array, since the loader uses ids as indices: a
    // record with Id 9 in an array of two is a miss. The kind is an index into AssetTypeList, and
    // the dependencies are ids of other records, not bundle names.
    static Json Record(int id, const std::string& path, const std::string& bundle, int kind,
                       Json depends = Json::array()) {
        return Json{{"Id", id},
                    {"LoadPath", path},
                    {"AssetBundlePath", bundle},
                    {"AssetType", kind},
                    {"DependAssetIds", std::move(depends)}};
    }
    // Kinds: 0 text, 1 scene object. Records: 0 shared (no path), 1 ui/btn_a (needs 0), 2 ui/deep/BTN_b,
    // 3 ui/menu, 4 tree (template).
    void WriteConfig(Json config = {}) {
        WriteText("AssetTypeConfig.Info",
                  Json::array({{{"AssetTypeList", {"engine.TextAsset", "engine.SceneObject"}}}}).dump());
        // A defaulted argument arrives as JSON null and selects the standard records. A test that
        // passes its own array gets exactly that array, while the kinds above and the three
        // bundles below are written either way.
        if (config.is_null())
            config = Json::array({
                {{"Id", 0},
                 {"LoadPath", ""},
                 {"AssetBundlePath", "shared.ab"},
                 {"AssetType", 0},
                 {"DependAssetIds", Json::array()}},
                {{"Id", 1},
                 {"LoadPath", "ui/btn_a"},
                 {"AssetBundlePath", "ui.ab"},
                 {"AssetType", 0},
                 {"DependAssetIds", {0}}},
                {{"Id", 2},
                 {"LoadPath", "UI/deep/BTN_b"},
                 {"AssetBundlePath", "ui.ab"},
                 {"AssetType", 0},
                 {"DependAssetIds", Json::array()}},
                {{"Id", 3},
                 {"LoadPath", "ui/menu"},
                 {"AssetBundlePath", "ui.ab"},
                 {"AssetType", 0},
                 {"DependAssetIds", Json::array()}},
                {{"Id", 4},
                 {"LoadPath", "tree"},
                 {"AssetBundlePath", "tree.ab"},
                 {"AssetType", 1},
                 {"DependAssetIds", {0}}},
            });
        WriteText("ArtConfig.Info", config.dump());
        WriteBare("shared.ab", {{"shared/s.txt", "s"}});
        // The entries carry an "Assets/" prefix, an extension and lower case, while the record for
        // the second one says "UI/deep/BTN_b". A load therefore has to bridge all three
        // differences to reach the object.
        WriteBare(
            "ui.ab",
            {{"Assets/ui/btn_a.txt", "a"}, {"Assets/ui/deep/btn_b.txt", "b"}, {"Assets/ui/menu.txt", "m"}});
        WriteBare("tree.ab", {{"tree.template", assets_test::Template("Tree")}});
    }
    std::filesystem::path previous_;
};

TEST_F(LoaderV2Test, LookupsIgnoreCaseAndFallBackToNameOnly) {
    WriteConfig();
    Lum::AssetbundleConfigLoder config;
    config.Load("ArtConfig.Info", "AssetTypeConfig.Info");
    // These numbers are positions in AssetTypeList. engine.SceneObject stands second, which gives
    // 1, and a kind that the list does not contain gives -1.
    EXPECT_EQ(config.TYPE_PREFAB, 1);
    EXPECT_EQ(config.TYPE_SPRITE_ATLAS, -1);
    auto typed = config.GetAssetBundleData<engine::TextAsset>("ui/DEEP/btn_B");
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->Id, 2);
    // Registered as text, asked for as a scene object: the name-only search still finds it.
    auto [item, depends] = config.GetDependAssetsByName<engine::SceneObject>("UI/BTN_A");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->Id, 1);
    // Dependencies come back as bundle names. Record 1 lists id 0, and record 0 lives in
    // shared.ab, so that is the one name expected.
    EXPECT_EQ(*depends, std::vector<std::string>{"shared.ab"});
    EXPECT_FALSE(config.GetDependAssetsByName("").first);
    EXPECT_TRUE(world_->console().Contains(engine::LogLevel::Error, "【config】不存在资源:"));
}

TEST_F(LoaderV2Test, WithoutKindsOnlyTheNameSearchWorks) {
    WriteConfig();
    // The file goes after WriteConfig has written everything, so the records still load and just
    // the type names are absent. The typed lookup then has no kind to search under and misses,
    // while the name search needs none.
    std::filesystem::remove("AssetTypeConfig.Info");
    Lum::AssetbundleConfigLoder config;
    config.Load("ArtConfig.Info", "AssetTypeConfig.Info");
    EXPECT_TRUE(world_->console().Contains(engine::LogLevel::Error, "配置文件不存在:AssetTypeConfig.Info"));
    EXPECT_FALSE(config.GetAssetBundleData<engine::TextAsset>("ui/menu"));
    EXPECT_TRUE(config.GetDependAssetsByName<engine::TextAsset>("ui/menu").first);
    EXPECT_EQ(config.TYPE_PREFAB, -1);
}

TEST_F(LoaderV2Test, BadIndicesAreMissesWithAnError) {
    // The kind list has two entries, so kind 7 is out of range. Id 9 is out of range too, because
    // the array holds two records, and neither 42 nor -1 is the position of a record.
    WriteConfig(Json::array({Record(0, "a", "ui.ab", 7), Record(9, "b", "ui.ab", 0, {42, -1})}));
    Lum::AssetbundleConfigLoder config;
    config.Load("ArtConfig.Info", "AssetTypeConfig.Info");
    EXPECT_TRUE(world_->console().Contains(engine::LogLevel::Error, "record 0 (a) has no kind 7"));
    EXPECT_TRUE(config.GetDependAssetsByName<engine::TextAsset>("a").first);  // by name
    EXPECT_FALSE(config.GetAssetBundleData<engine::TextAsset>("b"));          // id 9 is no position
    auto [item, depends] = config.GetDependAssetsByName("b");
    ASSERT_TRUE(item);
    // Unusable dependency ids are left out of the list and do not make the whole lookup fail, so
    // the item is still returned.
    EXPECT_TRUE(depends->empty());
    // Record "b" carries three unusable numbers, its own 9 and the dependencies 42 and -1. The
    // check is a lower bound because repeated lookups may report the same number again.
    EXPECT_GE(world_->console().Count(engine::LogLevel::Error, "which does not exist"), 3u);
    Lum::AssetBundleMgrV2 loader;
    loader.Init("");
    // An unknown path gives an empty result and an error line, not an exception.
    EXPECT_FALSE(loader.LoadAll(Lum::AssetTypeRef::Of<engine::TextAsset>(), "nothing"));
    EXPECT_TRUE(world_->console().Contains(engine::LogLevel::Error, "不存在:nothing"));
}

TEST_F(LoaderV2Test, LoadCountsEveryWrapperOnce) {
    WriteConfig();
    Lum::AssetBundleMgrV2 loader;
    loader.Init("");
    auto a = loader.Load<engine::TextAsset>("ui/btn_a");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->text(), "a");
    // The asset lives in ui.ab and needs record 0 in shared.ab, so a single load takes one use of
    // each bundle.
    EXPECT_EQ(loader.AssetbundleMap().at("shared.ab")->UseCounter, 1);
    // The map is keyed by bundle name without regard to case: "UI.AB" finds the wrapper that the
    // record calls "ui.ab".
    EXPECT_EQ(loader.AssetbundleMap().at("UI.AB")->UseCounter, 1);
    EXPECT_EQ(loader.Load<engine::TextAsset>("UI/DEEP/BTN_B")->text(), "b");
    // The second asset comes from the same bundle and has no dependencies. The existing wrapper
    // goes from 1 to 2 and no second one is made.
    EXPECT_EQ(loader.AssetbundleMap().at("ui.ab")->UseCounter, 2);
    EXPECT_TRUE(loader.Load<engine::SceneObject>("tree"));
}

TEST_F(LoaderV2Test, TwoDependencyRecordsRaiseThreeWrappersOnce) {
    // The tree needs records in two other bundles. If its own wrapper were raised once per
    // dependency, tree.ab would end at 2, so the loop below expects 1 for all three.
    WriteConfig(Json::array({Record(0, "", "shared.ab", 0), Record(1, "ui/menu", "ui.ab", 0),
                             Record(2, "tree", "tree.ab", 1, {0, 1})}));
    Lum::AssetBundleMgrV2 loader;
    loader.Init("");
    ASSERT_TRUE(loader.Load<engine::SceneObject>("tree"));
    for (const char* bundle : {"shared.ab", "ui.ab", "tree.ab"})
        EXPECT_EQ(loader.AssetbundleMap().at(bundle)->UseCounter, 1) << bundle;
}

// The progress line reports nothing left on the step before the group completes.
TEST_F(LoaderV2Test, ProgressReachesZeroTheStepBeforeCompletion) {
    WriteConfig();
    Lum::AssetBundleMgrV2 loader;
    loader.Init("");
    loader.AsyncLoad<engine::TextAsset>("ui/btn_a", nullptr);
    Step(10);
    std::vector<std::string> group;
    // Keeping just the lines that start with the group's tag stops other console output from
    // shifting the last two positions checked below.
    for (const engine::ConsoleLine& line : world_->console().Lines())
        if (line.text.find("【AsyncLoadTaskGroup】") == 0) group.push_back(line.text);
    ASSERT_GE(group.size(), 2u);
    EXPECT_EQ(group.back(), "【AsyncLoadTaskGroup】任务完成:ui/btn_a");
    // rfind with position 0 is a prefix test. It fixes the count of 0 remaining tasks and leaves
    // the frame number after it free.
    EXPECT_EQ(group[group.size() - 2].rfind("【AsyncLoadTaskGroup】剩余未完成任务:0 - frame: ", 0), 0u);
}

TEST_F(LoaderV2Test, ForcedUnloadAndUnloadAllReopenOnTheNextLoad) {
    WriteConfig();
    Lum::AssetBundleMgrV2 loader;
    loader.Init("");
    auto first = loader.Load<engine::TextAsset>("ui/menu");
    // A forced unload destroys the loaded object even though the test still holds a reference, so
    // the reference turns false, and the wrapper leaves the map with it.
    loader.UnloadAsset("ui/menu", true);
    EXPECT_FALSE(first);
    EXPECT_FALSE(loader.HasWrapper("ui.ab"));
    auto again = loader.Load<engine::TextAsset>("ui/menu");
    ASSERT_TRUE(again);
    loader.UnloadAllAsset();
    EXPECT_TRUE(loader.AssetbundleMap().empty());
    EXPECT_TRUE(loader.Load<engine::TextAsset>("ui/menu"));
    // The load just before this took the fresh wrapper to 1. An unforced unload brings it back to
    // 0 but leaves the wrapper in the map, in contrast to the forced one above.
    loader.UnloadAsset("ui/menu", false);
    EXPECT_EQ(loader.AssetbundleMap().at("ui.ab")->UseCounter, 0);
    EXPECT_TRUE(loader.HasWrapper("ui.ab"));
    // A second Init empties the map and runs one queue runner.
    loader.Init("");
    EXPECT_TRUE(loader.AssetbundleMap().empty());
}

TEST_F(LoaderV2Test, GroupsRunInOrderAndCancelledOnesNever) {
    WriteConfig();
    Lum::AssetBundleMgrV2 loader;
    loader.Init("");
    std::vector<std::string> done;
    // The returned number identifies the group for LoadCancel. Numbers start at 0 and rise by one
    // for each group, and -1 means that the path has no record.
    const int a = loader.AsyncLoad<engine::TextAsset>(
        "ui/btn_a", [&](engine::Ref<engine::TextAsset> t) { done.push_back(t ? t->text() : "null"); });
    const int b = loader.AsyncLoad<engine::SceneObject>(
        "tree", [&](engine::Ref<engine::SceneObject> t) { done.push_back(t ? "tree" : "null"); });
    const int c = loader.AsyncLoad<engine::TextAsset>(
        "ui/menu", [&](engine::Ref<engine::TextAsset>) { done.push_back("menu"); });
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(loader.AsyncLoad<engine::TextAsset>("nowhere", nullptr), -1);
    // No frame has run yet, so this group is still waiting in the queue. Cancelling it here means
    // that its callback does not run, and "menu" must be absent from the result.
    loader.LoadCancel(c);
    Step(30);
    EXPECT_EQ(done, (std::vector<std::string>{"a", "tree"}));
}

TEST_F(LoaderV2Test, ListLoadDropsDuplicatesAndReportsProgress) {
    WriteConfig();
    Lum::AssetBundleMgrV2 loader;
    loader.Init("");
    std::vector<std::pair<int, int>> progress;
    std::size_t completed = 0;
    // Three paths go in but two are distinct, so the total is 2 from the first report on: (1, 2),
    // then (2, 2). The result set holds two entries as well, so a caller cannot match results to
    // its input by count.
    loader.AsyncLoad(
        {"ui/btn_a", "ui/menu", "ui/btn_a"}, [&](int n, int t) { progress.emplace_back(n, t); },
        [&](const auto& results) { completed = results.size(); });
    Step(30);
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
    EXPECT_EQ(completed, 2u);
}

TEST_F(LoaderV2Test, SevenTasksStartFiveThenTwo) {
    Json config = Json::array();
    std::vector<int> deps;
    for (int i = 0; i < 6; ++i) {
        // Six dependency bundles plus the main one make seven tasks in one group. The loop counter
        // doubles as Id and array position, which the loader needs to agree, and the main record
        // carries on with 6.
        const std::string name = "dep" + std::to_string(i) + ".ab";
        WriteBare(name, {{"d" + std::to_string(i) + ".txt", "d"}});
        config.push_back({{"Id", i},
                          {"LoadPath", ""},
                          {"AssetBundlePath", name},
                          {"AssetType", 0},
                          {"DependAssetIds", Json::array()}});
        deps.push_back(i);
    }
    config.push_back({{"Id", 6},
                      {"LoadPath", "main"},
                      {"AssetBundlePath", "main.ab"},
                      {"AssetType", 0},
                      {"DependAssetIds", deps}});
    // WriteConfig is not used here, so the test writes the kind list itself. Without it, kind 0
    // would have no meaning.
    WriteText("AssetTypeConfig.Info", Json::array({{{"AssetTypeList", {"engine.TextAsset"}}}}).dump());
    WriteText("ArtConfig.Info", config.dump());
    WriteBare("main.ab", {{"main.txt", "m"}});
    // With two frames per bundle, the first batch is still opening when the test looks after one
    // step. If bundles opened sooner, the count of five could already have changed.
    engine::AsyncFrames::Current().bundleOpen = 2;
    Lum::AssetBundleMgrV2 loader;
    loader.Init("");
    std::string got;
    loader.AsyncLoad<engine::TextAsset>(
        "main", [&](engine::Ref<engine::TextAsset> t) { got = t ? t->text() : "null"; });
    Step();  // the runner starts, takes the group and starts it: five requests go out
    // This must be a fatal check, because the current group is dereferenced two lines further
    // down.
    ASSERT_TRUE(loader.curDoTask());
    EXPECT_EQ(Lum::AsyncLoadTaskGroup::AB_LODING_LOCK_MAP().size(), 5u);
    // Starting a request does not lower the counter. Five are in flight and two are waiting, so
    // all seven are still outstanding.
    EXPECT_EQ(loader.curDoTask()->remaining, 7);
    Step(20);
    EXPECT_EQ(got, "m");
    // The locks are static and so outlive a single loader. An entry left behind would make a later
    // group see a bundle as still loading.
    EXPECT_TRUE(Lum::AsyncLoadTaskGroup::AB_LODING_LOCK_MAP().empty());
    EXPECT_EQ(loader.AssetbundleMap().size(), 7u);
}

TEST_F(LoaderV2Test, OpenBundlesCompleteOnTheSecondStepAndFailuresStillComplete) {
    WriteConfig();
    Lum::AssetBundleMgrV2 loader;
    loader.Init("");
    // This opens ui.ab and shared.ab ahead of time, so the group queued below finds both of its
    // bundles already there.
    ASSERT_TRUE(loader.Load<engine::TextAsset>("ui/btn_a"));
    bool called = false;
    loader.AsyncLoad<engine::TextAsset>(
        "ui/btn_a", [&](engine::Ref<engine::TextAsset> t) { called = static_cast<bool>(t); });
    Step();  // the group's first step drops both tasks
    EXPECT_FALSE(called);
    Step();
    EXPECT_TRUE(called);
    // tree.ab has not been opened in this test, so the loader has to go to the disk and finds
    // nothing there.
    std::filesystem::remove("tree.ab");
    bool treeCalled = false;
    // The flag is set from the negated reference. It becomes true just when the callback runs and
    // receives an empty object, so one check covers both.
    loader.AsyncLoad<engine::SceneObject>("tree",
                                          [&](engine::Ref<engine::SceneObject> t) { treeCalled = !t; });
    Step(10);
    EXPECT_TRUE(treeCalled);
    EXPECT_TRUE(world_->console().Contains(engine::LogLevel::Error, "【LoadGroup】ab资源为空:tree.ab"));
}

TEST_F(LoaderV2Test, GetAssetsByFolderAndPattern) {
    WriteConfig();
    Lum::AssetBundleMgrV2 loader;
    loader.Init("");
    // The folder covers nested paths, and both the folder and the pattern ignore case. Results
    // keep the records' order and spelling, while "ui/menu" fails the pattern and "tree" is
    // outside the folder.
    EXPECT_EQ(loader.GetAssets("ui", "btn"), (std::vector<std::string>{"ui/btn_a", "UI/deep/BTN_b"}));
    EXPECT_EQ(loader.GetAssets("UI", ""), (std::vector<std::string>{"ui/btn_a", "UI/deep/BTN_b", "ui/menu"}));
}

TEST_F(LoaderV2Test, AtlasRecordsGiveTheirSpriteAndShadersWarmUpOnce) {
    // The order sets the kinds used by the records below: text 0, atlas 1, shader collection 2,
    // plain object 3.
    WriteText("AssetTypeConfig.Info", Json::array({{{"AssetTypeList",
                                                     {"engine.TextAsset", "engine.SpriteAtlas",
                                                      "engine.ShaderVariantCollection", "engine.Object"}}}})
                                          .dump());
    WriteText("ArtConfig.Info",
              Json::array(
                  {Record(0, "ui/atlas/btn_ok", "atlas.ab", 1), Record(1, "ui/atlas/btn_gone", "atlas.ab", 1),
                   Record(2, "ui/atlas", "atlas.ab", 3), Record(3, "Shader/AllShaders", "shaders.ab", 2)})
                  .dump());
    // The atlas is the bundle's last asset; the note before it is not.
    WriteBare("atlas.ab", {{"a/note.txt", "n"},
                           {"ui/atlas.spriteatlas",
                            R"({"sprites": [{"name": "btn_ok", "rect": [0, 0, 64, 32]},
                                            {"name": "btn_no", "rect": [64, 0, 8, 8]}]})"}});
    WriteBare("shaders.ab",
              {{"Shader/AllShaders.shadervariants", R"({"variants": [{"shader": "UI/Default"}]})"}});
    Lum::AssetBundleMgrV2 loader;
    loader.Init("");
    EXPECT_EQ(loader.AssetConfigLoder()->TYPE_SPRITE_ATLAS, 1);
    // The record has the atlas kind, but the caller asks for a sprite. The last part of the path,
    // "btn_ok", picks the sprite inside the atlas, and its rectangle shows that the right one was
    // taken.
    auto ok = loader.Load<engine::Sprite>("ui/atlas/btn_ok");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->rect(), engine::Rect(0, 0, 64, 32));
    // The bundle and its atlas are present, but no sprite has this name, so the result is empty.
    EXPECT_FALSE(loader.Load<engine::Sprite>("ui/atlas/btn_gone"));
    // All objects of the atlas: the atlas itself, then its sprites.
    const auto all = loader.LoadAll(Lum::AssetTypeRef::Any(), "ui/atlas");
    ASSERT_TRUE(all);
    // One atlas and two sprites make three. The text note in the same bundle is not counted.
    ASSERT_EQ(all->size(), 3u);
    EXPECT_TRUE(engine::RefCast<engine::SpriteAtlas>(all->front()));
    EXPECT_EQ((*all)[2]->name(), "btn_no");
    std::string spriteFrom;
    loader.AsyncLoad<engine::Sprite>(
        "ui/atlas/btn_ok", [&](engine::Ref<engine::Sprite> s) { spriteFrom = s ? s->name() : "null"; });
    Step(10);
    EXPECT_EQ(spriteFrom, "btn_ok");

    // Warming up comes before the test's own load, so the collection fetched afterwards must be
    // the same object, already warm. The second call must leave its count at 1.
    loader.WarmUpShaders();
    auto shaders = loader.Load<engine::ShaderVariantCollection>("shader/allshaders");
    ASSERT_TRUE(shaders);
    EXPECT_TRUE(shaders->isWarmedUp());
    loader.WarmUpShaders();
    EXPECT_EQ(shaders->warmUpCount(), 1);
    loader.UnloadAllAsset();
    // The test still holds the sprite, yet unloading everything destroys it.
    EXPECT_FALSE(ok);
}

}  // namespace
