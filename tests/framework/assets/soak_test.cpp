// Many cycles of loads, instantiations, scene changes and every bad input; nothing may stay open.
#include "assets_fixture.h"
#include "engine/scene/instantiate.h"
#include "engine/bundles/text_asset.h"

namespace {

using assets_test::AssetsFixture;
using assets_test::FakeBundle;
using Json = nlohmann::ordered_json;

class SoakTest : public AssetsFixture {};

TEST_F(SoakTest, EverythingClosesAfterManyCycles) {
    // Each bundle lists its files and then the bundles it depends on; the table after them maps
    // bundle@name keys to paths. role@ghost points to a path that role.orv does not contain.
    // needy.orv depends on lost.orv, and the loop expects Needy to load although Lost does not.
    Pack({{"base.orv", {{"Default/Base/shared.txt", "s"}}, {}, ""},
          {"role.orv",
           {{"Default/Role/chair.template", assets_test::Template("Chair")}, {"Default/Role/note.txt", "n"}},
           {"base.orv"},
           ""},
          {"level.orv",
           {{"Default/Level/start.scene", assets_test::Scene("GameStart")},
            {"Default/Level/other.scene", assets_test::Scene("Other")}},
           {"base.orv"},
           ""},
          {"broken.orv", {{"Default/Broken/x.txt", "x"}}, {}, ""},
          {"short.orv", {{"Default/Short/x.txt", "x"}}, {}, ""},
          {"cut.orv", {{"Default/Cut/x.txt", "x"}, {"Default/Cut/y.txt", "y"}}, {}, ""},
          {"lost.orv", {{"Default/Lost/x.txt", "x"}}, {}, ""},
          {"needy.orv", {{"Default/Needy/n.txt", "n"}}, {"lost.orv"}, ""},
          {"damaged.orv", {{"Default/Damaged/bad.template", "{ not json"}}, {}, ""}},
         Json{{"role@chair", {"Default/Role/chair.template"}},
              {"role@note", {"Default/Role/note.txt"}},
              {"role@ghost", {"Default/Role/ghost.template"}},
              {"level@start", {"Default/Level/start.scene"}},
              {"level@other", {"Default/Level/other.scene"}},
              {"broken@x", {"Default/Broken/x.txt"}},
              {"short@x", {"Default/Short/x.txt"}},
              {"cut@x", {"Default/Cut/x.txt"}},
              {"lost@x", {"Default/Lost/x.txt"}},
              {"needy@n", {"Default/Needy/n.txt"}},
              {"damaged@bad", {"Default/Damaged/bad.template"}}},
         {"lost.orv"});
    // The files are overwritten after Pack, so their table entries stay valid and the failure
    // comes only when the bundle itself is opened. This must happen before StartFacade.
    WriteText("broken.orv", "ORVPACK-garbage-not-a-zip");
    WriteText("short.orv", "ORV");
    // A real bundle cut in the middle: its zip directory is gone.
    std::vector<std::uint8_t> cut =
        BundleBytes({"cut.orv", {{"Default/Cut/x.txt", "x"}, {"Default/Cut/y.txt", "y"}}, {}, ""});
    cut.resize(cut.size() / 2);
    WriteFile("cut.orv", cut);
    auto& manager = StartFacade();
    // Twelve is the least common multiple of 2, 3 and 4, so each combination of the three
    // remainders below occurs once. Odd cycles load asynchronously, cycles 0, 3, 6 and 9 take the
    // "other" scene, and the flag is true in cycles 1, 5 and 9 (async) and 2, 6 and 10 (sync).
    for (int cycle = 0; cycle < 12; ++cycle) {
        SCOPED_TRACE(cycle);
        const bool async = cycle % 2 == 1;
        if (async)
            manager.LoadSceneAsync("Level", cycle % 3 == 0 ? "other" : "start", cycle % 4 == 1, nullptr);
        else
            manager.LoadScene("Level", cycle % 3 == 0 ? "other" : "start", cycle % 4 == 2);
        Step(2);
        std::vector<engine::Ref<engine::SceneObject>> copies;
        for (int i = 0; i < 3; ++i) {
            auto h = Lum::AssetBundleManager::LoadResource<engine::SceneObject>("Role", "chair");
            ASSERT_TRUE(h);
            auto copy = engine::Instantiate(engine::RefCast<engine::SceneObject>(h->asset()));
            // The handle's reference now belongs to the copy, so destroying the copy gives it back
            // and the test needs no unload of its own.
            Lum::AssetBundleManager::AutoReleaseOnDestroy(*copy, h);
            copies.push_back(copy);
        }
        auto note = Lum::AssetBundleManager::LoadResource<engine::TextAsset>("Role", "note");
        // The note is tied to the scene marker instead of a copy, so it is released when the
        // marker's scene goes.
        Lum::AssetBundleManager::AutoReleaseOnDestroy(Lum::ScenesRef::Instance()->object(), note);
        // Two different misses: ghost has a table entry without a file, while Nowhere has no entry
        // at all.
        EXPECT_FALSE(Lum::AssetBundleManager::LoadResource<engine::SceneObject>("Role", "ghost"));
        EXPECT_FALSE(Lum::AssetBundleManager::LoadResource<engine::SceneObject>("Nowhere", "x"));
        EXPECT_FALSE(Lum::AssetBundleManager::LoadResource<engine::TextAsset>("Broken", "x"));
        EXPECT_FALSE(Lum::AssetBundleManager::LoadResource<engine::TextAsset>("Short", "x"));
        EXPECT_FALSE(Lum::AssetBundleManager::LoadResource<engine::TextAsset>("Cut", "x"));
        // Failing loads are repeated asynchronously with no callback, since that path has to close
        // what it opened as well.
        Lum::AssetBundleManager::LoadResourceAsync<engine::TextAsset>("Cut", "x", nullptr);
        EXPECT_FALSE(Lum::AssetBundleManager::LoadResource<engine::TextAsset>("Lost", "x"));
        EXPECT_TRUE(Lum::AssetBundleManager::LoadResource<engine::TextAsset>("Needy", "n") != nullptr);
        Lum::AssetBundleManager::LoadResourceAsync<engine::TextAsset>("Lost", "x", nullptr);
        // This bundle opens normally; only the template text inside it cannot be parsed.
        EXPECT_FALSE(Lum::AssetBundleManager::LoadResource<engine::SceneObject>("Damaged", "bad"));
        // The note is a text, not a sprite, so this asks for the wrong asset type, with no owner
        // given.
        Lum::AssetBundleManager::GetSpriteObj(nullptr, "Role", "note");
        Step(2);
        // Even cycles destroy all three copies. Odd cycles leave the one at index 1 alive, so its
        // handle must be released by a later scene change or by the final clean-up.
        for (std::size_t i = 0; i < copies.size(); ++i)
            if (copies[i] && (i % 2 == 0 || cycle % 2 == 0)) engine::Destroy(*copies[i]);
        // Releases lag behind the destroy: one step sweeps the objects, the next sees them gone
        // and the third can release.
        Step(3);
        // The needy handle of the synchronous load above holds one reference: give it back.
        if (auto needy = Lum::AssetBundleManager::GetAsset("Needy", "n")) Lum::Assets::Unload(needy);
    }
    // Leave the scene and everything tied to it; destroy what is left.
    Lum::AssetBundleManager::StartUnload(nullptr, nullptr, false);
    engine::Scenes::RegisterBuiltIn("empty", [](engine::Scene&) {});
    // Loading an empty scene removes the remaining owners, and the twelve steps give the delayed
    // releases and unloads time to finish.
    engine::Scenes::Load("empty");
    Step(12);
    EXPECT_TRUE(Lum::Assets::assets().empty());
    // Runs only when the check above has failed, and names each leaked asset with its count.
    for (const auto& a : Lum::Assets::assets()) ADD_FAILURE() << a->assetPath() << " " << a->references();
    // An ASSERT, because the next line reads the first element. The one bundle expected to stay
    // open is StandaloneWindows.
    ASSERT_EQ(Lum::Bundles::bundles().size(), 1u);
    EXPECT_EQ(Lum::Bundles::bundles().begin()->first, "StandaloneWindows");
    // The engine's own list of open files must agree with the asset layer's list.
    EXPECT_EQ(engine::BundleFile::Loaded().size(), 1u);
    EXPECT_TRUE(Lum::ReleaseAssetOnDestroy::Instance()->relationList().empty());
}

}  // namespace
