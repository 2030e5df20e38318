// The start-up component: its language choice, its step table and how a badly set-up scene stops it.
#include "framework/app/mono_initer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "framework/app/facade.h"
#include "framework/core/core_testing.h"
#include "framework/core/data_sqlite.h"
#include "framework/core/i18n_helper.h"
#include "framework/core/path_helper.h"
#include "tests/engine/temp_folder.h"

namespace {

using engine::LogLevel;
using engine::SystemLanguage;
using Lum::EnumI18nType;

// One row pairs a stored preference value and a device language with the language LanguageFor must
// return for them.
struct LanguageCase {
    int stored;
    SystemLanguage system;
    EnumI18nType expected;
};

// Needs no world or folder, because LanguageFor is called on the class with both inputs passed in.
class LanguageTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageTest, StoredChoiceThenSystemLanguage) {
    const LanguageCase& c = GetParam();
    EXPECT_EQ(MonoIniter::LanguageFor(c.stored, c.system), c.expected);
}

// In the rows with a stored choice, the system language alone would give a different answer, so
// they show that the stored value decides: 5 with Chinese gives kBr, and 0 with Chinese gives
// kDefault although Chinese alone gives kZh_cn.
INSTANTIATE_TEST_SUITE_P(Table, LanguageTest,
                         ::testing::Values(
                             // Never chosen: the system language.
                             LanguageCase{-2, SystemLanguage::Chinese, EnumI18nType::kZh_cn},
                             LanguageCase{-2, SystemLanguage::ChineseSimplified, EnumI18nType::kZh_cn},
                             LanguageCase{-2, SystemLanguage::ChineseTraditional, EnumI18nType::kZh_cn},
                             LanguageCase{-2, SystemLanguage::Portuguese, EnumI18nType::kBr},
                             LanguageCase{-2, SystemLanguage::English, EnumI18nType::kDefault},
                             LanguageCase{-2, SystemLanguage::Unknown, EnumI18nType::kDefault},
                             // 5 is kept; any other stored value is the default, never the stored language.
                             LanguageCase{5, SystemLanguage::Chinese, EnumI18nType::kBr},
                             LanguageCase{0, SystemLanguage::Chinese, EnumI18nType::kDefault},
                             LanguageCase{4, SystemLanguage::ChineseTraditional, EnumI18nType::kDefault},
                             LanguageCase{-1, SystemLanguage::Portuguese, EnumI18nType::kDefault}));

// Points the three application paths into a temporary folder. The constructor only names them;
// each test creates the files it needs, so a test that skips PlaceConfigDatabase runs without a
// config database.
class MonoIniterTest : public AppFixture {
  protected:
    MonoIniterTest() {
        // The member folder is already built when this body runs, so its path can be used here.
        engine::Application::SetDataPath(folder / "Data");
        engine::Application::SetStreamingAssetsPath(folder / "StreamingAssets");
        engine::Application::SetPersistentDataPath(folder / "persistent");
    }
    // The open database is static state. This body runs before the member folder is destroyed, so
    // the file is closed before its folder goes and the next test starts with no open database.
    ~MonoIniterTest() override { Lum::DataSqlite::Close(); }

    // An empty file opens as an empty database: enough for the steps up to the UI root.
    void PlaceConfigDatabase() {
        std::filesystem::create_directories(folder / "StreamingAssets/Settings");
        // The temporary stream creates the file and closes it again at the end of the statement,
        // before a step opens it.
        std::ofstream(folder / "StreamingAssets/Settings/config.db").flush();
    }

    engine::testing::TempFolder folder;
};

// As on a first start: the paths have never been set up when the language is chosen.
TEST_F(MonoIniterTest, TheLanguageFolderMustExistOrTheDefaultIsUsed) {
    // Set by hand because this test calls the language methods directly; in the full sequence
    // SetExtPath stands two steps before SetCurLanguage.
    Lum::PathHelper::SetExtPath(MonoIniter::kExtPath);
    // Only the "br" folder is made, so kBr passes the folder check below and kZh_cn does not.
    std::filesystem::create_directories(
        folder / "StreamingAssets/AssetBundles/StandaloneWindows/assets/bundleediting/ext/br");
    MonoIniter& initer = *MonoIniter::Instance();
    engine::Preferences::SetInt(MonoIniter::kCurLanguageKey, 5);
    initer.SetCurLanguage();
    EXPECT_EQ(Lum::I18nHelper::s_curLang, EnumI18nType::kBr);

    // With the key gone the system language decides. Chinese maps to kZh_cn, finds no folder and
    // falls back to kDefault, which also replaces the kBr left by the call above.
    engine::Preferences::DeleteKey(MonoIniter::kCurLanguageKey);
    engine::Device::SetLanguage(SystemLanguage::Chinese);  // no "zh-cn" folder
    initer.AutoI18nPath();
    EXPECT_EQ(Lum::I18nHelper::s_curLang, EnumI18nType::kDefault);
    engine::Device::SetLanguage(SystemLanguage::Portuguese);
    initer.AutoI18nPath();
    EXPECT_EQ(Lum::I18nHelper::s_curLang, EnumI18nType::kBr);
    engine::Device::Reset();
}

TEST_F(MonoIniterTest, TheStepsStandInTheirOrder) {
    std::vector<std::string> names;
    for (const MonoIniter::Step& step : MonoIniter::Steps()) names.emplace_back(step.name);
    // Counted from 0, OpenConfigDatabase is 12 and InitUIRoot is 13. The tests below compare
    // StepsDone() with these positions, so adding or removing a step before them changes those
    // numbers too.
    EXPECT_EQ(names, (std::vector<std::string>{"SetOrientation",
                                               "StoreVersion",
                                               "SetExtPath",
                                               "InitPackageReader",
                                               "SetCurLanguage",
                                               "InitLog",
                                               "LogDeviceLevel",
                                               "CapThreadPool",
                                               "SetFrameRate",
                                               "AddDownloadManager",
                                               "AddAssetBundleManager",
                                               "CreateRunloop",
                                               "OpenConfigDatabase",
                                               "InitUIRoot",
                                               "NameHost",
                                               "InitTweens",
                                               "WatchReachability",
                                               "KeepScreenAwake",
                                               "InitAssetBundleManager",
                                               "SendStartUp"}));
}

TEST_F(MonoIniterTest, WithoutAUIRootTheSequenceStopsWithAnErrorNamingIt) {
    PlaceConfigDatabase();
    std::vector<std::string> seen;
    // The observer is also told of the step that fails, which is why 14 names arrive for 13
    // finished steps.
    MonoIniter::s_stepObserver = [&](int, std::string_view name) { seen.emplace_back(name); };
    MonoIniter& initer = *MonoIniter::Instance();
    initer.StartGame();
    EXPECT_EQ(initer.StepsDone(), 13);
    ASSERT_EQ(seen.size(), 14u);
    EXPECT_EQ(seen.back(), "InitUIRoot");
    EXPECT_EQ(console().Count(LogLevel::Error), 1u);
    EXPECT_TRUE(console().Contains(LogLevel::Error, "Lum.UIRoot2d"));
    // Nothing after the failed step ran.
    EXPECT_NE(initer.object().name(), "MonoIniter");
    // InitUIRoot is followed by six more steps, with SendStartUp last. None of them was reached,
    // so no facade exists and no warning mentions InitializeFacade.
    EXPECT_FALSE(Facade::HasInstance());
    EXPECT_EQ(console().Count(LogLevel::Warning, "InitializeFacade"), 0u);
    // A second call does not run the steps again.
    initer.StartGame();
    // The observer would have added names if the second call had run a step, even one that failed.
    EXPECT_EQ(seen.size(), 14u);
}

TEST_F(MonoIniterTest, AnUnwritableDataFolderLeavesTheLogOnTheConsole) {
    PlaceConfigDatabase();
    // A plain file called Data stops folders from being created under that path, so the daily log
    // cannot be opened there.
    std::ofstream(folder / "Data") << "a file where the data folder should be";
    MonoIniter& initer = *MonoIniter::Instance();
    initer.StartGame();
    EXPECT_EQ(initer.StepsDone(), 13);  // on past the log, up to the missing UI root
    EXPECT_EQ(console().Count(LogLevel::Warning,
                              "MonoIniter: cannot open the daily log under " + folder / "Data/orvframework/logs"),
              1u);
    EXPECT_EQ(Lum::CoreTesting::LogFilePath(), "");
}

TEST_F(MonoIniterTest, AMissingDatabaseEndsTheSequenceByThrowing) {
    MonoIniter& initer = *MonoIniter::Instance();
    // A missing UI root logs an error and lets StartGame return, but here the exception leaves
    // StartGame. The 12 steps before OpenConfigDatabase count as done and the failing one does
    // not.
    EXPECT_THROW(initer.StartGame(), std::runtime_error);
    EXPECT_EQ(initer.StepsDone(), 12);
    EXPECT_EQ(Lum::DataSqlite::DB(), nullptr);
}

}  // namespace
