#include "engine/platform/preferences.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "engine/core/console.h"
#include "engine/platform/fs.h"
#include "engine/platform/memory_preference_store.h"
#include "engine/platform/sqlite_preference_store.h"
#include "tests/engine/temp_folder.h"

namespace {

using engine::LogLevel;
using engine::Preferences;
using engine::SqlitePreferenceStore;
using engine::testing::TempFolder;
using namespace std::string_literals;

// How each store is made and reopened, for the shared table.
struct MemoryStore {
    void Install() { Preferences::Install(std::make_unique<engine::MemoryPreferenceStore>()); }
    void Reopen() {}  // the same object keeps its values
};

struct SqliteStore {
    TempFolder folder;
    std::string path = folder / "preferences.db";
    void Install() { Preferences::Install(std::make_unique<SqlitePreferenceStore>(path)); }
    void Reopen() {
        Preferences::Close();
        Install();
    }
};

struct PreferenceCase {
    const char* name;
    std::function<void()> write;
    std::function<void()> check;
};

std::vector<PreferenceCase> SharedCases() {
    return {
        {"missing keys read as the default", [] {},
         [] {
             EXPECT_EQ(Preferences::GetInt("none", 7), 7);
             EXPECT_EQ(Preferences::GetInt("none"), 0);
             EXPECT_EQ(Preferences::GetFloat("none", 1.5f), 1.5f);
             EXPECT_EQ(Preferences::GetString("none", "d"), "d");
             EXPECT_EQ(Preferences::GetString("none"), "");
             EXPECT_FALSE(Preferences::HasKey("none"));
         }},
        {"each type round-trips",
         [] {
             Preferences::SetInt("i", -12);
             Preferences::SetFloat("f", 0.1f);
             Preferences::SetString("s", "text");
         },
         [] {
             EXPECT_EQ(Preferences::GetInt("i", 5), -12);
             EXPECT_EQ(Preferences::GetFloat("f", 5), 0.1f);
             EXPECT_EQ(Preferences::GetString("s", "x"), "text");
             EXPECT_TRUE(Preferences::HasKey("i"));
         }},
        {"another type reads as the default",
         [] {
             Preferences::SetInt("i", 3);
             Preferences::SetFloat("f", 2.5f);
             Preferences::SetString("s", "4");
         },
         [] {
             EXPECT_EQ(Preferences::GetFloat("i", -1), -1.0f);
             EXPECT_EQ(Preferences::GetString("i", "d"), "d");
             EXPECT_EQ(Preferences::GetInt("f", -1), -1);
             EXPECT_EQ(Preferences::GetString("f", "d"), "d");
             EXPECT_EQ(Preferences::GetInt("s", -1), -1);
             EXPECT_EQ(Preferences::GetFloat("s", -1), -1.0f);
         }},
        {"a set of another type replaces the value",
         [] {
             Preferences::SetInt("k", 1);
             Preferences::SetString("k", "now text");
             Preferences::SetString("j", "was text");
             Preferences::SetFloat("j", 9.75f);
         },
         [] {
             EXPECT_EQ(Preferences::GetInt("k", -1), -1);
             EXPECT_EQ(Preferences::GetString("k"), "now text");
             EXPECT_EQ(Preferences::GetFloat("j"), 9.75f);
             EXPECT_EQ(Preferences::GetString("j", "d"), "d");
         }},
        {"keys are byte-exact",
         [] {
             Preferences::SetInt("viberate", 1);
             Preferences::SetInt("vibrate", 2);
             Preferences::SetInt("Key", 3);
             Preferences::SetInt("key", 4);
             Preferences::SetInt("key ", 5);
             Preferences::SetInt("", 6);
             Preferences::SetInt("a\0b"s, 7);
             Preferences::SetInt("a", 8);
             Preferences::SetInt("音乐", 9);
             Preferences::SetInt("e\xCC\x81", 10);  // decomposed é is not the composed one
         },
         [] {
             EXPECT_EQ(Preferences::GetInt("viberate"), 1);
             EXPECT_EQ(Preferences::GetInt("vibrate"), 2);
             EXPECT_EQ(Preferences::GetInt("Key"), 3);
             EXPECT_EQ(Preferences::GetInt("key"), 4);
             EXPECT_EQ(Preferences::GetInt("key "), 5);
             EXPECT_EQ(Preferences::GetInt(""), 6);
             EXPECT_EQ(Preferences::GetInt("a\0b"s), 7);
             EXPECT_EQ(Preferences::GetInt("a"), 8);
             EXPECT_EQ(Preferences::GetInt("音乐"), 9);
             EXPECT_EQ(Preferences::GetInt("e\xCC\x81"), 10);
             EXPECT_FALSE(Preferences::HasKey("\xC3\xA9"));
             EXPECT_FALSE(Preferences::HasKey("KEY"));
             EXPECT_FALSE(Preferences::HasKey("a\0"s));
         }},
        {"extreme values are kept exactly",
         [] {
             Preferences::SetInt("min", std::numeric_limits<std::int32_t>::min());
             Preferences::SetInt("max", std::numeric_limits<std::int32_t>::max());
             Preferences::SetFloat("negzero", -0.0f);
             Preferences::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
             Preferences::SetFloat("tiny", std::numeric_limits<float>::denorm_min());
             Preferences::SetFloat("inf", -std::numeric_limits<float>::infinity());
             Preferences::SetString("empty", "");
             Preferences::SetString("binary", "\0\xFF\n\0"s);
             Preferences::SetString("big", std::string(100000, 'x'));
         },
         [] {
             EXPECT_EQ(Preferences::GetInt("min"), std::numeric_limits<std::int32_t>::min());
             EXPECT_EQ(Preferences::GetInt("max"), std::numeric_limits<std::int32_t>::max());
             EXPECT_TRUE(std::signbit(Preferences::GetFloat("negzero", 1)));
             EXPECT_TRUE(std::isnan(Preferences::GetFloat("nan")));
             EXPECT_EQ(Preferences::GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
             EXPECT_EQ(Preferences::GetFloat("inf"), -std::numeric_limits<float>::infinity());
             EXPECT_TRUE(Preferences::HasKey("empty"));
             EXPECT_EQ(Preferences::GetString("empty", "d"), "");
             EXPECT_EQ(Preferences::GetString("binary"), "\0\xFF\n\0"s);
             EXPECT_EQ(Preferences::GetString("big"), std::string(100000, 'x'));
         }},
        {"DeleteKey removes one key; a missing one is fine",
         [] {
             Preferences::SetInt("gone", 1);
             Preferences::SetInt("kept", 2);
             Preferences::DeleteKey("gone");
             Preferences::DeleteKey("never there");
         },
         [] {
             EXPECT_FALSE(Preferences::HasKey("gone"));
             EXPECT_EQ(Preferences::GetInt("gone", -1), -1);
             EXPECT_EQ(Preferences::GetInt("kept"), 2);
         }},
        {"DeleteAll wipes every key, then sets work again",
         [] {
             Preferences::SetInt("CUR_LANGUAGE_TYPE", 1);
             Preferences::SetString("PLAYER_PREFS_VERSION", "1.0");
             Preferences::DeleteAll();
             Preferences::SetString("PLAYER_PREFS_VERSION", "1.1");
             Preferences::Save();
         },
         [] {
             EXPECT_FALSE(Preferences::HasKey("CUR_LANGUAGE_TYPE"));
             EXPECT_EQ(Preferences::GetInt("CUR_LANGUAGE_TYPE", -2), -2);
             EXPECT_EQ(Preferences::GetString("PLAYER_PREFS_VERSION"), "1.1");
         }},
    };
}

template <class Store>
class PreferenceStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Console().Clear(); }
    void TearDown() override {
        Preferences::Install(nullptr);
        EXPECT_EQ(engine::Console().Count(LogLevel::Error), 0u);
        engine::Console().Clear();
    }
};

using Stores = ::testing::Types<MemoryStore, SqliteStore>;
TYPED_TEST_SUITE(PreferenceStoreTest, Stores);

TYPED_TEST(PreferenceStoreTest, SharedTable) {
    for (const PreferenceCase& c : SharedCases()) {
        SCOPED_TRACE(c.name);
        TypeParam store;
        store.Install();
        c.write();
        c.check();
        store.Reopen();
        c.check();
    }
}

class SqlitePreferenceStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Console().Clear(); }
    void TearDown() override {
        Preferences::Install(nullptr);
        engine::Console().Clear();
    }

    static std::string QueryText(const std::string& path, const char* sql) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* statement = nullptr;
        std::string text;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return text;
    }

    TempFolder folder;
    std::string path = folder / "preferences.db";
};

TEST_F(SqlitePreferenceStoreTest, FileHasTheDocumentedSchema) {
    {
        SqlitePreferenceStore store(path);
        EXPECT_TRUE(store.persistent());
        store.Set("k", std::int32_t{1});
    }
    EXPECT_EQ(QueryText(path, "PRAGMA user_version"), "1");
    EXPECT_EQ(QueryText(path, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(QueryText(path, "SELECT sql FROM sqlite_master WHERE name = 'prefs'"),
              "CREATE TABLE prefs(key BLOB PRIMARY KEY, kind INTEGER, value) WITHOUT ROWID");
    EXPECT_EQ(QueryText(path, "SELECT quote(key) || ',' || kind || ',' || value FROM prefs"), "X'6B',0,1");
}

// Every set is committed at once: a process killed without closing loses none of them.
TEST_F(SqlitePreferenceStoreTest, KeysSetBeforeAnAbruptExitSurvive) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SqlitePreferenceStore store(path);
        for (int i = 0; i < 50; ++i) store.Set("level" + std::to_string(i), std::int32_t{i});
        store.Set("name", std::string("player"));
        store.Set("volume", 0.25f);
        store.DeleteKey("level0");
        ::_exit(store.dirtyCount() == 0 ? 0 : 3);  // no Save, no Close, no destructors
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    SqlitePreferenceStore reopened(path);
    EXPECT_FALSE(reopened.HasKey("level0"));
    for (int i = 1; i < 50; ++i) {
        EXPECT_EQ(reopened.Get("level" + std::to_string(i)), engine::PreferenceValue(std::int32_t{i}));
    }
    EXPECT_EQ(reopened.Get("name"), engine::PreferenceValue(std::string("player")));
    EXPECT_EQ(reopened.Get("volume"), engine::PreferenceValue(0.25f));
    EXPECT_EQ(engine::Console().Count(LogLevel::Error), 0u);
}

TEST_F(SqlitePreferenceStoreTest, ACorruptFileIsMovedAsideAndANewStoreStarts) {
    for (const char* expected : {".corrupt", ".corrupt.1", ".corrupt.2"}) {
        SCOPED_TRACE(expected);
        engine::fs::WriteAllText(path, "this is not a database, only some text that is long enough ........");
        engine::Console().Clear();
        {
            SqlitePreferenceStore store(path);
            EXPECT_TRUE(store.persistent());
            EXPECT_FALSE(store.HasKey("x"));
            store.Set("x", std::int32_t{1});
        }
        EXPECT_EQ(engine::Console().Count(LogLevel::Error), 1u);
        EXPECT_TRUE(engine::Console().Contains(LogLevel::Error, "moved to '" + path + expected + "'"));
        EXPECT_TRUE(engine::fs::FileExists(path + expected));
        SqlitePreferenceStore again(path);
        EXPECT_EQ(again.Get("x"), engine::PreferenceValue(std::int32_t{1}));
    }
}

TEST_F(SqlitePreferenceStoreTest, DamagedPagesCountAsCorrupt) {
    {
        SqlitePreferenceStore store(path);
        for (int i = 0; i < 500; ++i) store.Set("key" + std::to_string(i), std::string(200, 'v'));
        store.Close();
    }
    // Overwrite the pages after the header with noise.
    std::vector<std::uint8_t> bytes = engine::fs::ReadAllBytes(path);
    ASSERT_GT(bytes.size(), 8192u);
    for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
    engine::fs::WriteAllBytes(path, bytes);

    SqlitePreferenceStore store(path);
    EXPECT_TRUE(store.persistent());
    EXPECT_FALSE(store.HasKey("key1"));
    EXPECT_EQ(engine::Console().Count(LogLevel::Error), 1u);
    EXPECT_TRUE(engine::fs::FileExists(path + ".corrupt"));
}

TEST_F(SqlitePreferenceStoreTest, AnUnusableFolderGivesAMemoryOnlyStore) {
    engine::fs::WriteAllText(folder / "blocker", "a file where a folder should be");
    SqlitePreferenceStore store(folder / "blocker/sub/preferences.db");
    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(engine::Console().Count(LogLevel::Error), 1u);
    EXPECT_TRUE(engine::Console().Contains(LogLevel::Error, "keeping preferences in memory for this run"));
    store.Set("k", std::string("v"));
    EXPECT_EQ(store.Get("k"), engine::PreferenceValue(std::string("v")));
    store.Save();
    EXPECT_EQ(engine::Console().Count(LogLevel::Error), 1u);
}

// Another connection holds the write lock: the set fails, stays in memory as dirty, and Save writes it.
TEST_F(SqlitePreferenceStoreTest, AFailedWriteIsKeptAndSavedLater) {
    SqlitePreferenceStore store(path, {.busyTimeoutMs = 0});
    store.Set("before", std::int32_t{1});
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    store.Set("during", std::int32_t{2});
    store.DeleteKey("before");
    EXPECT_EQ(store.Get("during"), engine::PreferenceValue(std::int32_t{2}));
    EXPECT_FALSE(store.HasKey("before"));
    EXPECT_EQ(store.dirtyCount(), 2u);
    EXPECT_EQ(engine::Console().Count(LogLevel::Error, "preferences: could not write 'during'"), 1u);
    store.Save();  // still locked: stays dirty
    EXPECT_EQ(store.dirtyCount(), 2u);
    EXPECT_EQ(engine::Console().Count(LogLevel::Error, "preferences: could not save 2 changes"), 1u);

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    store.Save();
    EXPECT_EQ(store.dirtyCount(), 0u);

    SqlitePreferenceStore reopened(path);
    EXPECT_EQ(reopened.Get("during"), engine::PreferenceValue(std::int32_t{2}));
    EXPECT_FALSE(reopened.HasKey("before"));
}

TEST_F(SqlitePreferenceStoreTest, AFailedDeleteAllIsRedoneBySave) {
    SqlitePreferenceStore store(path, {.busyTimeoutMs = 0});
    store.Set("a", std::int32_t{1});
    store.Set("b", std::int32_t{2});
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.DeleteAll();
    store.Set("c", std::int32_t{3});
    EXPECT_GE(store.dirtyCount(), 2u);
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    store.Save();
    EXPECT_EQ(store.dirtyCount(), 0u);
    SqlitePreferenceStore reopened(path);
    EXPECT_FALSE(reopened.HasKey("a"));
    EXPECT_FALSE(reopened.HasKey("b"));
    EXPECT_EQ(reopened.Get("c"), engine::PreferenceValue(std::int32_t{3}));
}

TEST_F(SqlitePreferenceStoreTest, AfterCloseTheStoreWorksInMemoryOnly) {
    Preferences::Install(std::make_unique<SqlitePreferenceStore>(path));
    Preferences::SetInt("kept", 1);
    Preferences::Close();
    EXPECT_FALSE(static_cast<SqlitePreferenceStore&>(Preferences::Store()).persistent());
    Preferences::SetInt("late", 2);
    EXPECT_EQ(Preferences::GetInt("late"), 2);
    SqlitePreferenceStore reopened(path);
    EXPECT_TRUE(reopened.HasKey("kept"));
    EXPECT_FALSE(reopened.HasKey("late"));
}

TEST_F(SqlitePreferenceStoreTest, TheRunnersStoreLivesInThePersistentFolder) {
    engine::Application::SetPersistentDataPath(folder / "persistent");
    Preferences::Install(SqlitePreferenceStore::OpenInPersistentData());
    Preferences::SetInt("k", 1);
    engine::Application::Reset();
    EXPECT_EQ(static_cast<SqlitePreferenceStore&>(Preferences::Store()).path(),
              folder / "persistent/preferences.db");
    EXPECT_TRUE(engine::fs::FileExists(folder / "persistent/preferences.db"));
}

// Keys and values are bound, never spliced into SQL.
TEST_F(SqlitePreferenceStoreTest, QuotesInKeysAndValuesAreData) {
    const std::string nasty = "x'); DROP TABLE prefs; --";
    {
        SqlitePreferenceStore store(path);
        store.Set(nasty, nasty);
    }
    SqlitePreferenceStore reopened(path);
    EXPECT_EQ(reopened.Get(nasty), engine::PreferenceValue(nasty));
}

}  // namespace
