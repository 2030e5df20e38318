/*
 * Checks how PathHelper turns a relative name into a full path by walking an ordered list of
 * search folders, along with the language folder lookups and the small file tests of FileHelper.
 * UseDesktop or UseAndroid points the engine's application paths into a temporary folder and then
 * calls Init, after which a test writes real files there and looks them up. The first folder that
 * holds the name wins, and a hit is cached until PurgeCachedEntries. Two tests leave Init out on
 * purpose to pin down what works before it.
 */
#include "framework/core/path_helper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core_fixture.h"
#include "engine/platform/application.h"
#include "framework/core/file_helper.h"
#include "framework/core/i18n_helper.h"
#include "framework/core/utility.h"
#include "temp_folder.h"

namespace {

using Lum::EnumI18nType;
using Lum::PathHelper;

class PathHelperTest : public CoreFixture {
  protected:
    // The platform and the folders are set before Init, since the search list that the tests
    // expect is made of these values.
    void UseDesktop() {
        engine::Application::SetPlatform(engine::PlatformKind::Desktop);
        engine::Application::SetDataPath(temp / "data");
        engine::Application::SetPersistentDataPath(temp / "persistent");
        engine::Application::SetStreamingAssetsPath(temp / "streaming");
        PathHelper::Init(EnumI18nType::kDefault);
    }
    void UseAndroid() {
        engine::Application::SetPlatform(engine::PlatformKind::Android);
        engine::Application::SetDataPath(temp / "base.apk");
        engine::Application::SetPersistentDataPath(temp / "persistent");
        PathHelper::Init(EnumI18nType::kDefault);
    }
    // Gives the place on disk that stands for a name inside the package. In these tests base.apk
    // is an ordinary folder, so a file written here is found again through its jar URL.
    std::string Package(const std::string& relative) { return temp / ("base.apk/assets/" + relative); }

    TempFolder temp;
};

// With no Init there is no root in front of "orvframework/", so each path comes out relative, and
// the platform name falls back to StandaloneWindows.
TEST_F(PathHelperTest, BeforeInitEverythingIsRelative) {
    EXPECT_EQ(PathHelper::DataPath(), "orvframework/");
    EXPECT_EQ(PathHelper::PatchPath(), "orvframework/Patch/");
    EXPECT_EQ(PathHelper::DownloadPath(), "orvframework/Update/");
    EXPECT_EQ(PathHelper::PlatformName(), "StandaloneWindows/");
    EXPECT_EQ(PathHelper::AssetBundlePath(), "AssetBundles/StandaloneWindows/");
    EXPECT_EQ(Lum::Utility::GetPlatformName(), "StandaloneWindows");
}

TEST_F(PathHelperTest, DesktopSearchListAndLogLines) {
    UseDesktop();
    const std::string data = temp / "data/orvframework/";
    // The order is the priority: patches first, then downloaded bundles, the data root, and last
    // the packaged files. The streaming root is listed twice and the list keeps both entries,
    // which is why six log lines are counted below rather than five.
    const std::vector<std::string> expected = {
        data + "Patch/",
        data + "AssetBundles/StandaloneWindows/",
        data,
        temp / "streaming/AssetBundles/StandaloneWindows/",
        temp / "streaming/",
        temp / "streaming/",
    };
    EXPECT_EQ(PathHelper::GetSearchPaths(), expected);
    EXPECT_TRUE(
        console().Contains(engine::LogLevel::Info, "Default/ Default/ AssetBundles/StandaloneWindows/"));
    EXPECT_TRUE(console().Contains(engine::LogLevel::Info, "---------FileSearchPath:  " + data + "Patch/"));
    EXPECT_EQ(console().Count(engine::LogLevel::Info, "---------FileSearchPath:  "), 6u);
}

TEST_F(PathHelperTest, BackslashAndSlashShareOneCacheEntry) {
    UseDesktop();
    TempFolder::Write(temp / "streaming/Settings/config.db", "db");
    // The file is written with a slash and asked for with a backslash, so the name must be
    // converted before it is joined to a folder. Otherwise the lookup would miss on a system where
    // a backslash is a plain character.
    auto first = PathHelper::FullPathForFileName("Settings\\config.db");
    EXPECT_EQ(first->FullPath(), temp / "streaming/Settings/config.db");
    EXPECT_EQ(first->FileName(), "config.db");
    EXPECT_TRUE(first->IsAbsolutePath());
    // Compares the returned record itself, not only its path: the second spelling has to reach the
    // entry that the first one stored.
    EXPECT_EQ(PathHelper::FullPathForFileName("Settings/config.db"), first);
}

TEST_F(PathHelperTest, PatchBeatsThePackageAndStaysStaleUntilPurged) {
    UseDesktop();
    TempFolder::Write(temp / "streaming/a.bin", "package");
    EXPECT_EQ(PathHelper::FullPathForFileName("a.bin")->FullPath(), temp / "streaming/a.bin");
    TempFolder::Write(temp / "data/orvframework/Patch/a.bin", "patch");
    // Patch/ comes first in the list, yet the old answer is returned because a cached hit is not
    // searched again. Code that adds files at run time has to purge before it can see them win.
    EXPECT_EQ(PathHelper::FullPathForFileName("a.bin")->FullPath(), temp / "streaming/a.bin");
    PathHelper::PurgeCachedEntries();
    EXPECT_EQ(PathHelper::FullPathForFileName("a.bin")->FullPath(), temp / "data/orvframework/Patch/a.bin");
}

TEST_F(PathHelperTest, MissesAreNotCachedAndShareTheEmptyRecord) {
    UseDesktop();
    // A miss is a record with an empty path, not a null pointer, so callers can read FullPath()
    // without a check. The empty name gives the same record.
    auto miss = PathHelper::FullPathForFileName("none.txt");
    EXPECT_EQ(miss->FullPath(), "");
    EXPECT_EQ(PathHelper::FullPathForFileName("none.txt"), miss);
    EXPECT_EQ(PathHelper::FullPathForFileName(""), miss);
    TempFolder::Write(temp / "data/orvframework/none.txt", "now here");
    // The file is found without a purge, which shows that the earlier misses left nothing in the
    // cache.
    EXPECT_EQ(PathHelper::FullPathForFileName("none.txt")->FullPath(), temp / "data/orvframework/none.txt");
}

TEST_F(PathHelperTest, NamesThatClimbOutOfTheirFolderAreMisses) {
    UseDesktop();
    // Both files really exist, so a lookup that merely joined the strings could reach them:
    // streaming/ + "../secret.txt" is temp/secret.txt, and data/orvframework/ + "../secret.txt" is
    // data/secret.txt.
    TempFolder::Write(temp / "secret.txt", "outside every search folder");
    TempFolder::Write(temp / "data/secret.txt", "outside too");
    TempFolder::Write(temp / "streaming/a.bin", "package");
    // The link points back to the temporary root, so "link/secret.txt" leaves the folder without
    // any dots in its name. A check on the text alone would let it through.
    std::filesystem::create_symlink(temp.path(), temp / "streaming/link");
    for (const std::string name : {"../secret.txt", "../../secret.txt", "../../../secret.txt",
                                   "Settings/../../secret.txt", "..\\secret.txt", "link/secret.txt"}) {
        // Cleared for each name, so that the count below belongs to this lookup. One warning is
        // expected per lookup, however many folders were tried.
        console().Clear();
        EXPECT_EQ(PathHelper::FullPathForFileName(name)->FullPath(), "") << name;
        std::string shown = name;
        // The warning prints the name after its backslashes were turned into slashes, so the
        // expected text needs the same change.
        std::replace(shown.begin(), shown.end(), '\\', '/');
        EXPECT_EQ(console().Count(engine::LogLevel::Warning, "'" + shown + "' lies outside the search folders"),
                  1u)
            << name;
    }
    // Dots that stay inside a folder, and names written absolute, resolve as before.
    console().Clear();
    // The folder has to exist, because a POSIX system resolves "Settings/.." only through a real
    // directory. The expected paths also show that the result is the plain join, with neither the
    // dots nor the double slash tidied away.
    std::filesystem::create_directories(temp / "streaming/Settings");
    EXPECT_EQ(PathHelper::FullPathForFileName("Settings/../a.bin")->FullPath(), temp / "streaming/Settings/../a.bin");
    EXPECT_EQ(PathHelper::FullPathForFileName("/a.bin")->FullPath(), temp / "streaming//a.bin");
    EXPECT_EQ(console().Count(engine::LogLevel::Warning, "lies outside the search folders"), 0u);
}

TEST_F(PathHelperTest, AddSearchPathMovesAnEntry) {
    UseDesktop();
    const std::string data = temp / "data/orvframework/";
    // The data root is already the third entry, so adding it moves it and the size stays 6. True
    // puts a path at the front and false at the back; only "extra/folder/" is new, which makes 7.
    PathHelper::AddSearchPath(data, true);
    EXPECT_EQ(PathHelper::GetSearchPaths().front(), data);
    EXPECT_EQ(PathHelper::GetSearchPaths().size(), 6u);
    PathHelper::AddSearchPath("extra\\folder/", false);
    EXPECT_EQ(PathHelper::GetSearchPaths().back(), "extra/folder/");
    PathHelper::AddSearchPath(data, false);
    EXPECT_EQ(PathHelper::GetSearchPaths().back(), data);
    EXPECT_EQ(PathHelper::GetSearchPaths().size(), 7u);
}

TEST_F(PathHelperTest, LanguageFolders) {
    const std::vector<std::pair<EnumI18nType, std::string>> folders = {
        {EnumI18nType::kDefault, "Default/"}, {EnumI18nType::kZh_cn, "Zh-cn/"},
        {EnumI18nType::kEn_us, "En-us/"},     {EnumI18nType::kAr, "Ar/"},
        {EnumI18nType::kJp, "Jp/"},           {EnumI18nType::kZh_tw, "Zh-tw/"},
        {EnumI18nType::kBr, "Br/"},
    };
    for (const auto& [type, folder] : folders) EXPECT_EQ(Lum::I18nHelper::GetCurLangFolder(type), folder);

    UseDesktop();
    PathHelper::SetExtPath("/BundleEditing/Ext/");
    // The folders are made in lower case although the ext path and "Zh-tw/" have capitals.
    // IsLangExist has to lower the path below assets/, or it would miss on a case-sensitive file
    // system.
    std::filesystem::create_directories(
        temp / "streaming/AssetBundles/StandaloneWindows/assets/bundleediting/ext/zh-tw");
    EXPECT_TRUE(PathHelper::IsLangExist(EnumI18nType::kZh_tw));
    EXPECT_FALSE(PathHelper::IsLangExist(EnumI18nType::kJp));
    // Reload changes the current language only; the default folder stays, and
    // I18nHelper::s_curLang is updated along with it.
    PathHelper::Reload(EnumI18nType::kZh_tw);
    EXPECT_EQ(PathHelper::GetCurLangPath(), "Zh-tw/");
    EXPECT_EQ(PathHelper::GetDefaultLangPath(), "Default/");
    EXPECT_EQ(Lum::I18nHelper::s_curLang, EnumI18nType::kZh_tw);
}

// Only the platform and the streaming path are set, so IsLangExist must work from these without
// the search list that Init builds.
TEST_F(PathHelperTest, LanguageFolderIsFoundBeforeTheFirstInit) {
    engine::Application::SetPlatform(engine::PlatformKind::Desktop);
    engine::Application::SetStreamingAssetsPath(temp / "streaming");
    PathHelper::SetExtPath("/BundleEditing/Ext/");
    std::filesystem::create_directories(
        temp / "streaming/AssetBundles/StandaloneWindows/assets/bundleediting/ext/zh-cn");
    EXPECT_TRUE(PathHelper::IsLangExist(EnumI18nType::kZh_cn));
    EXPECT_FALSE(PathHelper::IsLangExist(EnumI18nType::kJp));
}

TEST_F(PathHelperTest, AndroidSearchListWithThePackageReader) {
    UseAndroid();
    const std::string data = temp / "persistent/orvframework/";
    const std::string package = "jar:file://" + temp / "base.apk" + "!/assets/";
    const std::vector<std::string> expected = {
        data + "Patch/", data + "AssetBundles/Android/", data, package + "AssetBundles/Android/", package,
        package,
    };
    EXPECT_EQ(PathHelper::GetSearchPaths(), expected);
    EXPECT_EQ(Lum::Utility::GetPlatformName(), "Android");

    TempFolder::Write(Package("Settings/config.db"), "packaged");
    auto packaged = PathHelper::FullPathForFileName("Settings/config.db");
    EXPECT_EQ(packaged->FullPath(), package + "Settings/config.db");
    EXPECT_TRUE(packaged->IsAbsolutePath());
    EXPECT_TRUE(Lum::FileHelper::IsFileExist(package + "Settings/config.db"));
    EXPECT_FALSE(Lum::FileHelper::IsFileExist(package + "Settings/missing.db"));
    EXPECT_TRUE(Lum::FileHelper::IsFolderExits(package + "Settings"));

    PathHelper::SetExtPath("/BundleEditing/Ext/");
    std::filesystem::create_directories(Package("AssetBundles/Android/assets/bundleediting/ext/zh-cn"));
    EXPECT_TRUE(PathHelper::IsLangExist(EnumI18nType::kZh_cn));
    EXPECT_FALSE(PathHelper::IsLangExist(EnumI18nType::kAr));

    // The downloaded bundle folder is second in the list and the package root fifth, so this copy
    // wins. The purge is needed because the packaged path was cached above.
    TempFolder::Write(temp / "persistent/orvframework/AssetBundles/Android/Settings/config.db", "downloaded");
    PathHelper::PurgeCachedEntries();
    EXPECT_EQ(PathHelper::FullPathForFileName("Settings/config.db")->FullPath(),
              data + "AssetBundles/Android/Settings/config.db");
}

TEST_F(PathHelperTest, FileTests) {
    EXPECT_FALSE(Lum::FileHelper::IsFileExist(""));
    EXPECT_FALSE(Lum::FileHelper::IsFolderExits(""));
    // The suffix is what follows the last dot, in lower case, so "a.tar.GZ" gives "gz" and not
    // "tar.gz".
    EXPECT_EQ(Lum::FileHelper::GetSuffix("a/b.Manifest"), "manifest");
    EXPECT_EQ(Lum::FileHelper::GetSuffix("a.tar.GZ"), "gz");
    EXPECT_EQ(Lum::FileHelper::GetSuffix("noext"), "");
    // The answer depends on the form of the path, not on the disk: neither file exists, and an
    // assets folder in a plain path is not enough.
    EXPECT_TRUE(Lum::FileHelper::IsAndroidStreamingAssets("jar:file:///x.apk!/assets/a"));
    EXPECT_FALSE(Lum::FileHelper::IsAndroidStreamingAssets("/x/assets/a"));
}

}  // namespace
