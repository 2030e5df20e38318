/*
 * Checks the configuration tables from both ends: reading them through ConfigPool and building
 * their database with the configdb tool. The reading tests build a real database in a temporary
 * folder, open it through DataSqlite, and compare rows, caching and behaviour while the database
 * is closed. The cache and the connection are class-wide, so they are reset around these tests.
 * The tool tests run the executable on correct or deliberately broken SQL and check its exit code,
 * its message and the files it leaves.
 */
#include <sqlite3.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/world.h"
#include "framework/core/config_pool.h"
#include "framework/core/core_testing.h"
#include "framework/core/data_sqlite.h"
#include "framework/core/sqlite_helper.h"
#include "game/app/func_switch_config.h"
#include "game/app/global_config.h"
#include "game/app/item_config.h"
#include "game/app/level_config.h"
#include "game/app/login_config.h"
#include "game/app/sound_config.h"
#include "tests/game/app/config_test_support.h"

namespace {

using ::testing::HasSubstr;

// Counts the statements that reach the open configuration database.
class Statements {
  public:
    // The database must be open already, since the hook is set on its connection. SQLite keeps one
    // trace hook per connection, so a second counter on the same connection would replace this
    // one.
    Statements() {
        sqlite3_trace_v2(Lum::DataSqlite::DB()->Handle(), SQLITE_TRACE_STMT, &Statements::OnTrace, this);
    }
    ~Statements() {
        // The hook holds a pointer to this object and has to be taken off before the object dies.
        // If the database was closed meanwhile, its connection and hook are gone and there is
        // nothing to undo.
        if (auto db = Lum::DataSqlite::DB()) sqlite3_trace_v2(db->Handle(), 0, nullptr, nullptr);
    }
    int count() const { return count_; }

  private:
    // SQLite calls this through a C function pointer as a statement starts to run, so it is static
    // and gets the object back from the context argument.
    static int OnTrace(unsigned, void* self, void*, void*) {
        ++static_cast<Statements*>(self)->count_;
        return 0;
    }
    int count_ = 0;
};

// The table cache and the database service are class-wide: each test starts without either.
void ResetClassWideState() {
    ConfigPool::ClearCache();
    Lum::CoreTesting::ResetConfigDatabase();
}

class ConfigTablesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Resetting first matters even though TearDown does it too: a test outside this fixture
        // may have left a table in the cache.
        ResetClassWideState();
        path = configtest::BuildContentDatabase(folder);
        Lum::DataSqlite::Init(path);
    }
    // Runs before the members are destroyed, so the database is reset while its folder still
    // exists.
    void TearDown() override { ResetClassWideState(); }
    // Log.Error's lines, whatever console level the log channel uses.
    bool Logged(std::string_view fragment) {
        for (const auto& line : world.console().Lines())
            if (line.text.find(fragment) != std::string::npos) return true;
        return false;
    }

    engine::World world;
    TempFolder folder;
    std::string path;
};

TEST_F(ConfigTablesTest, TheBuiltContentLoadsAllSixTables) {
    auto switches = ConfigPool::Get<FuncSwitchConfig>();
    ASSERT_NE(switches, nullptr);
    ASSERT_EQ(switches->datas.size(), 6u);
    EXPECT_EQ(switches->datas[2].id, 10003);
    EXPECT_EQ(switches->datas[2].enumType, 3);
    EXPECT_EQ(switches->datas[2].module, "valid");
    EXPECT_EQ(switches->datas[2].state, 1);
    // The rows as read from SQL and the converted ones in datas must match in number.
    EXPECT_EQ(switches->sqlDatas.size(), 6u);
    EXPECT_EQ(switches->GetFuncSwitchByID(10004)->state, 0);

    auto sounds = ConfigPool::Get<SoundConfig>();
    ASSERT_NE(sounds, nullptr);
    ASSERT_EQ(sounds->datas.size(), 16u);
    EXPECT_EQ(sounds->datas[0].describe, "ClickBtn1");
    EXPECT_EQ(sounds->datas[13].describe, "DropMoney");
    EXPECT_EQ(sounds->datas[13].soundName, "coin_1#coin_2#coin_3");
    EXPECT_EQ(sounds->datas[15].soundName, "make_done");
    EXPECT_EQ(sounds->GetSoundByID(12)->soundName, "shake_1#shake_2");

    auto levels = ConfigPool::Get<LevelConfig>();
    ASSERT_NE(levels, nullptr);
    ASSERT_EQ(levels->datas.size(), 3u);
    EXPECT_EQ(levels->datas[0].level, "bar_01");
    EXPECT_EQ(levels->datas[1].reward, 150);
    auto third = levels->GetLevelByID(10003);
    ASSERT_TRUE(third.has_value());
    EXPECT_EQ(third->id, 10003);
    EXPECT_EQ(third->level, "bar_01");  // each counter is the one bar, told apart by its economy
    EXPECT_EQ(third->referenceMap, "");
    EXPECT_EQ(third->reward, 200);
    // An id just below the first row gives an empty optional instead of a neighbouring row.
    EXPECT_FALSE(levels->GetLevelByID(10000).has_value());

    auto items = ConfigPool::Get<ItemConfig>();
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->datas.size(), 6u);
    EXPECT_EQ(items->datas[3].type, 2);
    EXPECT_EQ(items->datas[3].value, "dec_heart");
    EXPECT_EQ(items->GetItemByID(6)->materials, "col_pink");

    auto globals = ConfigPool::Get<GlobalConfig>();
    ASSERT_NE(globals, nullptr);
    ASSERT_EQ(globals->datas.size(), 1u);
    EXPECT_EQ(globals->datas[0].value, 100);
    EXPECT_EQ(globals->datas[0].name, "start_gold");
    EXPECT_EQ(globals->GetGlobalByID(1)->icon, "icon_coin");

    auto logins = ConfigPool::Get<LoginConfig>();
    ASSERT_NE(logins, nullptr);
    ASSERT_EQ(logins->datas.size(), 1u);
    EXPECT_EQ(logins->datas[0].levelId, 10001);
    EXPECT_EQ(logins->GetLoginByID(1)->picture, "pic_01");
    EXPECT_FALSE(logins->GetLoginByID(2).has_value());
}

TEST_F(ConfigTablesTest, ParseCopiesEveryColumn) {
    Level row;
    // The values all differ, so a column copied into the wrong field would show. The conversion
    // works on the row alone.
    row.id = 7;
    row.level = "bar_07";
    row.referenceMap = "map";
    row.reward = 9;
    LevelDefine define = row.parse();
    EXPECT_EQ(define.id, 7);
    EXPECT_EQ(define.level, "bar_07");
    EXPECT_EQ(define.referenceMap, "map");
    EXPECT_EQ(define.reward, 9);
}

TEST_F(ConfigTablesTest, TwoGetsRunOneDeserializeAndClearCacheBuildsAgain) {
    Statements statements;
    auto first = ConfigPool::Get<LevelConfig>();
    EXPECT_EQ(statements.count(), 1);
    // The second Get returns the same pointer and the count stays at 1, so it was answered from
    // the cache without SQL.
    EXPECT_EQ(ConfigPool::Get<LevelConfig>(), first);
    EXPECT_EQ(statements.count(), 1);
    ConfigPool::ClearCache();
    auto second = ConfigPool::Get<LevelConfig>();
    EXPECT_NE(second, first);
    EXPECT_EQ(statements.count(), 2);
    // The key is the class name without its "Config" ending, in lower case.
    EXPECT_EQ(ConfigPool::CacheKey("FuncSwitchConfig"), "funcswitch");
    EXPECT_EQ(ConfigPool::CacheKey("LevelConfig"), "level");
}

TEST_F(ConfigTablesTest, LookupsGoToTheDatabaseUntilTheBuilderKeepsTheStatement) {
    auto levels = ConfigPool::Get<LevelConfig>();
    Statements statements;
    for (int run = 1; run <= 8; ++run) {
        // Runs 1 to 6 each reach the database. Runs 7 and 8 are answered from what was kept, so
        // the count stops at 6 while the reward stays correct.
        EXPECT_EQ(levels->GetLevelByID(10002)->reward, 150);
        EXPECT_EQ(statements.count(), std::min(run, 6));
    }
}

TEST_F(ConfigTablesTest, PauseCycle) {
    auto levels = ConfigPool::Get<LevelConfig>();
    for (int run = 0; run < 6; ++run) levels->GetLevelByID(10001);  // kept from now on
    Lum::DataSqlite::Close();

    EXPECT_EQ(levels->GetLevelByID(10001)->level, "bar_01");  // the cached statement still answers
    // This id was not looked up before the close, so nothing is kept for it: the lookup needs the
    // database, logs the failure and returns empty.
    EXPECT_FALSE(levels->GetLevelByID(10002).has_value());
    EXPECT_TRUE(Logged("LevelConfig.GetLevelByID"));
    EXPECT_TRUE(Logged("configuration database is closed"));
    // A failed load while closed is not cached...
    EXPECT_EQ(ConfigPool::Get<SoundConfig>(), nullptr);
    EXPECT_TRUE(Logged("SoundConfig.Deserialize"));

    Lum::DataSqlite::Init(path);
    // ...and succeeds after the database is open again.
    auto sounds = ConfigPool::Get<SoundConfig>();
    ASSERT_NE(sounds, nullptr);
    EXPECT_EQ(sounds->datas.size(), 16u);
    // The table cached before the close survives the reopening as the same object.
    EXPECT_EQ(ConfigPool::Get<LevelConfig>(), levels);
    auto switches = ConfigPool::Get<FuncSwitchConfig>();
    ASSERT_NE(switches, nullptr);
    EXPECT_EQ(switches->datas.size(), 6u);
    // An id not asked for before goes to the reopened database, so an old table object is not tied
    // to the connection it was loaded from.
    EXPECT_EQ(levels->GetLevelByID(10003)->reward, 200);
}

TEST(ConfigTablesWithoutDatabase, ReturnNoneAfterSqliteHelperHasLogged) {
    ResetClassWideState();
    engine::World world;
    EXPECT_EQ(ConfigPool::Get<LevelConfig>(), nullptr);
    // Built directly, not through the pool, so the lookup can be tried although no table could be
    // loaded.
    LevelConfig levels;
    EXPECT_FALSE(levels.GetLevelByID(10001).has_value());
    // One error comes from the failed Get and one from the lookup. The total on the next line
    // shows that neither logs a second message of another kind.
    EXPECT_EQ(world.console().Count(engine::LogLevel::Error, "Sql加载失败，请检查!"), 2u);
    EXPECT_EQ(world.console().Count(engine::LogLevel::Error), 2u);

    // Nothing was cached: once the database opens, the same Get loads the table.
    TempFolder folder;
    Lum::DataSqlite::Init(configtest::BuildContentDatabase(folder));
    auto loaded = ConfigPool::Get<LevelConfig>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->datas.size(), 3u);
    // Closed by hand because the local folder is destroyed at the end of this test, and no fixture
    // closes the database first.
    Lum::DataSqlite::Close();
}

class ConfigDbTool : public ::testing::Test {
  protected:
    // Returns the path it wrote, so that Build can write a file and name it on the command line in
    // one expression.
    static std::string Written(const std::string& file, const std::string& text) {
        TempFolder::Write(file, text);
        return file;
    }
    // Writes both texts to the temporary folder and passes the schema before the data, whose rows
    // need its tables. The output path and the result stay in out and run for the checks that
    // follow.
    std::string Build(const std::string& schema, const std::string& data) {
        out = folder / "out/Settings/config.db";
        run = configtest::RunConfigDb("--out " + out + " " + Written(folder / "schema.sql", schema) + " " +
                                      Written(folder / "data.sql", data));
        return run.output;
    }
    static std::string ContentText(const std::string& name) {
        std::ifstream in(configtest::ContentSql(name));
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // True if the output directory was never made or is empty. Looking at the whole directory also
    // catches a temporary or journal file left beside the database.
    bool NoFileLeft() const {
        const auto dir = std::filesystem::path(out).parent_path();
        return !std::filesystem::exists(dir) || std::filesystem::is_empty(dir);
    }

    TempFolder folder;
    std::string out;
    configtest::ToolRun run;
};

TEST_F(ConfigDbTool, BuildsTheContentWithoutWal) {
    Build(ContentText("schema.sql"), ContentText("data.sql"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(std::filesystem::exists(out));
    const auto dir = std::filesystem::path(out).parent_path();
    // Exactly one entry: the database itself, with no journal or WAL file next to it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()),
              1);
    std::ifstream in(out, std::ios::binary);
    // In an SQLite file, bytes 18 and 19 hold the write and read format versions, so the first 20
    // bytes are enough.
    char header[20] = {};
    in.read(header, sizeof header);
    EXPECT_EQ(header[18], 1);  // rollback journal, not WAL (2)
    EXPECT_EQ(header[19], 1);
}

TEST_F(ConfigDbTool, ABrokenStatementGivesFileAndLine) {
    Build(ContentText("schema.sql"),
          "INSERT INTO level VALUES (10001, 'a', '', 1);\n\n-- a comment\nINSERT INTO levle VALUES (1);\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.output, HasSubstr((folder / "data.sql") + ":4: no such table: levle"));
    EXPECT_TRUE(NoFileLeft());
}

TEST_F(ConfigDbTool, AStrictTypeErrorGivesFileAndLine) {
    std::string data = ContentText("data.sql");
    // The text 'lots' cannot become an integer, so a STRICT table rejects the row where an
    // ordinary one would store it as text.
    data += "INSERT INTO level (id, level, referenceMap, reward) VALUES (10004, 'bar_04', '', 'lots');\n";
    Build(ContentText("schema.sql"), data);
    EXPECT_EQ(run.exitCode, 1);
    // The added row ends with the last newline, so the number of newlines equals its line number.
    const int lines = static_cast<int>(std::count(data.begin(), data.end(), '\n'));
    EXPECT_THAT(run.output, HasSubstr((folder / "data.sql") + ":" + std::to_string(lines) + ":"));
    EXPECT_TRUE(NoFileLeft());
}

// One edit that breaks one rule: the first occurrence of from becomes to, in the schema if
// inSchema is set and otherwise in the data. name also becomes part of the test's name, so it must
// be unique and made of letters, digits or underscores.
struct BrokenRule {
    const char* name;
    const char* rule;
    bool inSchema;
    const char* from;
    const char* to;
    // GoogleTest finds this by argument lookup and prints the case name instead of the struct's
    // raw bytes.
    friend void PrintTo(const BrokenRule& c, std::ostream* os) { *os << c.name; }
};

class ConfigDbRuleTest : public ConfigDbTool, public ::testing::WithParamInterface<BrokenRule> {};

TEST_P(ConfigDbRuleTest, ABrokenRuleIsNamedAndLeavesNoFile) {
    const BrokenRule& broken = GetParam();
    std::string schema = ContentText("schema.sql");
    std::string data = ContentText("data.sql");
    // A reference, so the edit lands in the local copy that Build receives; the content files are
    // not touched.
    std::string& text = broken.inSchema ? schema : data;
    const auto at = text.find(broken.from);
    // If the content changes and the fragment is no longer there, the case stops here instead of
    // building unbroken input.
    ASSERT_NE(at, std::string::npos) << broken.from;
    text.replace(at, std::string(broken.from).size(), broken.to);
    Build(schema, data);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_THAT(run.output, HasSubstr(std::string("rule '") + broken.rule + "'"));
    EXPECT_TRUE(NoFileLeft());
}

// Several edits are valid SQL on purpose, so that the tool's own rule has to catch them. INT and
// ANY are legal types in a STRICT table. The reward 3000000000 fits SQLite's 64-bit integer but
// not a 32-bit int, whose maximum is 2147483647, so the row is stored and fails when loaded.
// Moving level 10002 to 10005 keeps three rows but leaves a gap in the ids.
INSTANTIATE_TEST_SUITE_P(
    Rules, ConfigDbRuleTest,
    ::testing::Values(
        BrokenRule{"ExtraColumn", "tables-and-columns", true, "    reward INTEGER\n",
                   "    reward INTEGER,\n    extra TEXT\n"},
        BrokenRule{"OtherTypeName", "tables-and-columns", true, "    reward INTEGER\n", "    reward INT\n"},
        BrokenRule{"WrongType", "tables-and-columns", true, "    levelId INTEGER,", "    levelId ANY,"},
        BrokenRule{"RowDoesNotLoad", "rows-load", false, "(10002, 'bar_01', '', 150)",
                   "(10002, 'bar_01', '', 3000000000)"},
        BrokenRule{"NoValidSwitch", "func-switch-valid", false, "(10003, 3, 'valid', 1)",
                   "(10003, 3, 'valid', 0)"},
        BrokenRule{"NoRestoreSwitch", "func-switch-10004", false, "(10004, 4, 'purchase', 0)",
                   "(10007, 4, 'purchase', 0)"},
        BrokenRule{
            "FifteenSounds", "sound-count", false,
            "INSERT INTO sound (id, describe, soundName) VALUES (16, 'ProductMakeFinish', 'make_done');", ""},
        BrokenRule{"LevelGap", "level-ids", false, "(10002, 'bar_01', '', 150)",
                   "(10005, 'bar_01', '', 150)"},
        BrokenRule{"EmptyLevelName", "level-names", false, "(10003, 'bar_01', '', 200)",
                   "(10003, '', '', 200)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfigDbTool, UsageErrors) {
    // Exit code 2 means the call itself was wrong: no arguments, no SQL files, or a file that does
    // not exist. Code 1 is for content that was read and rejected.
    EXPECT_EQ(configtest::RunConfigDb("").exitCode, 2);
    EXPECT_EQ(configtest::RunConfigDb("--out " + (folder / "x.db")).exitCode, 2);
    EXPECT_EQ(configtest::RunConfigDb("--out " + (folder / "x.db") + " " + (folder / "missing.sql")).exitCode,
              2);
    EXPECT_FALSE(std::filesystem::exists(folder / "x.db"));
}

}  // namespace
