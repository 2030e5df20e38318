#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/memory_preference_store.h"
#include "engine/platform/preferences.h"
#include "framework/core/config_pool.h"
#include "framework/core/core_testing.h"
#include "framework/core/data_sqlite.h"
#include "game/app/game_data.h"
#include "game/app/switch_manager.h"
#include "game/app/views/game_manager.h"
#include "game/app/views/game_start.h"
#include "tests/framework/core/temp_folder.h"
#include "tests/game/app/views/views_fixture.h"

namespace {

namespace fs = std::filesystem;

// Builds the sample configuration database into `folder` with tools/configdb of this build tree.
std::string BuildConfigDatabase(const TempFolder& folder) {
    const fs::path build = fs::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path()
                               .parent_path().parent_path();
    const std::string sources = std::string(NIGHTBAR_SOURCE_DIR) + "/content/config/";
    const std::string out = folder / "config.db";
    const std::string command = (build / "tools/configdb/configdb").string() + " --out " + out + " " + sources +
                                "schema.sql " + sources + "data.sql > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return out;
}

class GameStartTest : public ViewsFixture {
  protected:
    GameStartTest() {
        engine::Preferences::Install(std::make_unique<engine::MemoryPreferenceStore>());
        GameData::ResetForTests();
        ConfigPool::ClearCache();
        Lum::CoreTesting::ResetConfigDatabase();
        Lum::DataSqlite::Init(BuildConfigDatabase(folder));
        engine::SceneObject& obj = world->CreateObject("GameStart");
        start = &obj.AddComponent<Game::GameStart>();
    }
    ~GameStartTest() override {
        GameData::ResetForTests();
        ConfigPool::ClearCache();
        Lum::CoreTesting::ResetConfigDatabase();
        engine::Preferences::Install(nullptr);
    }
    // The console's lines holding `text`, in order.
    std::vector<std::string> LinesWith(const std::string& text) {
        std::vector<std::string> out;
        for (const auto& line : console().Lines())
            if (line.text.find(text) != std::string::npos) out.push_back(line.text);
        return out;
    }

    TempFolder folder;
    Game::GameStart* start = nullptr;
};

TEST_F(GameStartTest, SwitchReplies) {
    struct Case {
        const char* text;
        bool failed;
        int valid;
    };
    const Case cases[] = {
        {R"({"code":"500"})", false, 1},
        {R"({"code":200,"data":{"list":[{"type_enum":3,"status":0}]}})", false, 0},
        {R"({"code":200,"data":{"list":[{"type_enum":"3","status":0}]}})", false, 1},
        {"not json", false, 1},
        {R"({"code":200,"data":{"list":[{"type_enum":3,"status":0}]}})", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SwitchManager::Instance()->SetSwitch(SwitchState::VALID, 7);
        start->startEnterGame = false;
        std::optional<Lum::Error> error;
        if (c.failed) error = Lum::Error();
        start->OnSwitchReply(c.text, error);
        EXPECT_EQ(SwitchManager::Instance()->GetSwitch(SwitchState::VALID), c.valid);
        EXPECT_TRUE(start->startEnterGame);
    }
}

TEST(GameStartSoundsTest, ListsSplitAtHashKeepingEmptyPieces) {
    std::vector<SoundDefine> rows(3);
    rows[0].soundName = "a#b#c";
    rows[1].soundName = "a##b";
    rows[2].soundName = "";
    const auto sounds = Game::GameStart::GetConfigSounds(rows);
    ASSERT_EQ(sounds.size(), 3u);
    EXPECT_EQ(sounds[0], (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(sounds[1], (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(sounds[2], (std::vector<std::string>{""}));
}

TEST_F(GameStartTest, SwitchLinesInOrderAndTheEntryGate) {
    Game::GameStart::DefaultSwitchConfig();
    SwitchManager::Instance()->SetSwitch(SwitchState::VALID, 0);
    start->EnterGame();
    const std::vector<std::string> lines = LinesWith("开关管理");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_NE(lines[0].find("开关管理 打印日志状态 : 开启"), std::string::npos);
    EXPECT_NE(lines[1].find("开关管理 跳过广告状态 : 关闭"), std::string::npos);  // saved adSwitch 1
    EXPECT_NE(lines[2].find("开关管理 内购显示状态 : 关闭"), std::string::npos);
    EXPECT_NE(lines[3].find("开关管理 评价显示状态 : 关闭"), std::string::npos);
    EXPECT_NE(lines[4].find("开关管理 进入游戏权限状态 : 关闭"), std::string::npos);
    EXPECT_TRUE(LinesWith("lvid:").empty());
}

TEST_F(GameStartTest, AdvertisingSwitchFromTheSavedFlag) {
    struct Case {
        int adSwitch;
        int ads;
    };
    for (const Case c : {Case{1, 0}, Case{0, 1}, Case{-1, 1}}) {
        GameData::Instance().SetAdSwitch(c.adSwitch);
        SwitchManager::Instance()->SetSwitch(SwitchState::VALID, 0);
        start->EnterGame();
        EXPECT_EQ(SwitchManager::Instance()->GetSwitch(SwitchState::ADS), c.ads) << c.adSwitch;
    }
}

TEST_F(GameStartTest, EntryPermittedNamesTheLevel) {
    Game::GameStart::DefaultSwitchConfig();
    start->EnterGame();
    EXPECT_EQ(LinesWith("lvid:10001").size(), 1u);
}

TEST_F(GameStartTest, MissingLevelRowFallsBackToTheFirstRow) {
    const std::optional<LevelDefine> row = GameManager::LevelRow(10999);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->id, 10001);
    EXPECT_EQ(LinesWith("no level row for id 10999").size(), 1u);
}

TEST_F(GameStartTest, NoAnalyticsCentreCountsAsReadyWithOneWarning) {
    SwitchManager::Instance()->SetSwitch(SwitchState::VALID, 0);
    Step(1);  // Start: defaults (VALID 1 again), the wait begins
    ASSERT_TRUE(start->startEnterGame);
    EXPECT_TRUE(start->hasInitComplete);
    SwitchManager::Instance()->SetSwitch(SwitchState::VALID, 0);
    Step(3);
    EXPECT_EQ(LinesWith("开关管理 打印日志状态").size(), 1u);
    EXPECT_EQ(LinesWith("no analytics manager").size(), 1u);
}

}  // namespace
