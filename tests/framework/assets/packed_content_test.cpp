// The asset layer over the content the build packed (<build>/content).
#include <filesystem>

#include "assets_fixture.h"
#include "engine/platform/application.h"
#include "engine/render/render_records.h"

namespace {

using assets_test::AssetsFixture;

// The build packs the content before this test binary (a dependency of its target), so it is always there.
std::string PackedBundleFolder() {
    // The literal ends in a slash, and both users depend on it: file names are appended directly,
    // and LanguageFoldersAreFound counts its parent_path steps from it.
    const std::string folder = NIGHTBAR_PACKED_CONTENT_DIR "/StreamingAssets/AssetBundles/StandaloneWindows/";
    // This check does not stop the caller, because an ASSERT cannot be used in a function that
    // returns a value. With missing content, the later expectations fail too and this message
    // names the folder.
    EXPECT_TRUE(std::filesystem::is_regular_file(folder + "StandaloneWindows")) << "no packed content in " << folder;
    return folder;
}

// One row per language. The expected text is only the leading folder of the resolved path, and the
// width tells which variant was really loaded.
struct LanguageCase {
    Lum::EnumI18nType language;
    const char* expectedText;
    float width;  // the two variants of the fallback sprite differ in size
};

class PackedContentTest : public AssetsFixture, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(PackedContentTest, FallbackSpriteFollowsTheLanguage) {
    const std::string folder = PackedBundleFolder();
    // Language and search path are set before the facade starts, so everything it resolves already
    // uses them.
    Lum::PathHelper::Init(GetParam().language);
    Lum::PathHelper::AddSearchPath(folder, true);
    StartFacade();
    // rfind with position 0 can match only at the very start, so a result of 0 means "begins
    // with"; any other path gives npos.
    EXPECT_EQ(
        Lum::AssetBundleManager::GetResPath("res_uicommon", "btn_com_1009").rfind(GetParam().expectedText, 0),
        0u);
    auto sprite = Lum::AssetBundleManager::LoadResource<engine::Sprite>("res_uicommon", "btn_com_1009");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(engine::RefCast<engine::Sprite>(sprite->asset())->rect().width, GetParam().width);
    EXPECT_EQ(Lum::AssetBundleManager::LoadSprite(nullptr, "res_uicommon", "btn_com_1009")->rect().width,
              GetParam().width);
    EXPECT_TRUE(Lum::AssetBundleManager::LoadLevel("Level", "start"));
    EXPECT_FALSE(Logged("could not load"));
}

// Language variants sit in their language folders, where the start-up's language check looks.
using PackedFoldersTest = AssetsFixture;

TEST_F(PackedFoldersTest, LanguageFoldersAreFound) {
    const std::string folder = PackedBundleFolder();
    // <content>/StreamingAssets/AssetBundles/StandaloneWindows/ -> <content>/StreamingAssets
    const std::filesystem::path streaming =
        std::filesystem::path(folder).parent_path().parent_path().parent_path();
    // The streaming path is static state shared with other tests, so it is saved here and put back
    // on the last line. The checks between are EXPECTs, which let a failing test still reach that
    // line.
    const std::string previous = engine::Application::streamingAssetsPath();
    engine::Application::SetStreamingAssetsPath(streaming.string());
    Lum::PathHelper::Init(Lum::EnumI18nType::kDefault);
    Lum::PathHelper::SetExtPath("/BundleEditing/Ext/");
    EXPECT_TRUE(Lum::PathHelper::IsLangExist(Lum::EnumI18nType::kZh_cn));
    EXPECT_TRUE(Lum::PathHelper::IsLangExist(Lum::EnumI18nType::kDefault));
    EXPECT_FALSE(Lum::PathHelper::IsLangExist(Lum::EnumI18nType::kJp));
    engine::Application::SetStreamingAssetsPath(previous);
}

// kEn_us expects the Default folder and width 64, so this row covers a language that falls back to
// the default variant.
INSTANTIATE_TEST_SUITE_P(Table, PackedContentTest,
                         ::testing::Values(LanguageCase{Lum::EnumI18nType::kZh_cn, "Zh-cn/", 96},
                                           LanguageCase{Lum::EnumI18nType::kDefault, "Default/", 64},
                                           LanguageCase{Lum::EnumI18nType::kEn_us, "Default/", 64}));

}  // namespace
