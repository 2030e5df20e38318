/*
 * MakeDatabase turns SQL text into a file on disk, which a test then opens through the connection
 * it checks, often with the schema and row constants below. Each row struct pairs column names
 * with member pointers in kColumns, so one generic query routine can fill them all.
 * StatementCounter attaches to a raw handle and shows whether a query really reached SQLite.
 */
#pragma once
// Temporary configuration databases built from SQL text, row types over them, and a statement counter
// on SQLite's trace hook.
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "framework/core/sql_row.h"
#include "tests/framework/core/temp_folder.h"

namespace sqltest {

struct Level {
    static constexpr std::string_view kTypeName = "Level";
    std::int32_t id = 0;
    std::string level;
    std::string referenceMap;
    std::int32_t reward = 0;
    static constexpr auto kColumns = std::make_tuple(
        Lum::Column{"id", &Level::id}, Lum::Column{"level", &Level::level},
        Lum::Column{"referenceMap", &Level::referenceMap}, Lum::Column{"reward", &Level::reward});
};

struct FuncSwitch {
    static constexpr std::string_view kTypeName = "FuncSwitch";
    std::int32_t id = 0;
    std::int32_t enumType = 0;
    std::string module;
    std::int32_t state = 0;
    static constexpr auto kColumns =
        std::make_tuple(Lum::Column{"id", &FuncSwitch::id}, Lum::Column{"enumType", &FuncSwitch::enumType},
                        Lum::Column{"module", &FuncSwitch::module}, Lum::Column{"state", &FuncSwitch::state});
};

// A row type over the level table that reads only some of its columns.
struct LevelName {
    // The same type name as Level, so both types read the table level.
    static constexpr std::string_view kTypeName = "Level";
    std::int32_t id = 0;
    std::string level;
    static constexpr auto kColumns =
        std::make_tuple(Lum::Column{"id", &LevelName::id}, Lum::Column{"level", &LevelName::level});
};

inline constexpr std::string_view kLevelSchema =
    "CREATE TABLE level (id INTEGER PRIMARY KEY, level TEXT, referenceMap TEXT, reward INTEGER);"
    "CREATE TABLE func_switch (id INTEGER PRIMARY KEY, enumType INTEGER, module TEXT, state INTEGER);";
// Tests repeat these ids and row counts in their expectations: three rows in each table, and no
// func_switch row for 10002.
inline constexpr std::string_view kLevelRows =
    "INSERT INTO level VALUES (10001, 'bar_01', '', 100);"
    "INSERT INTO level VALUES (10002, 'bar_02', 'map_2', 150);"
    "INSERT INTO level VALUES (10003, 'bar_03', '', 200);"
    "INSERT INTO func_switch VALUES (10001, 1, 'log', 1);"
    "INSERT INTO func_switch VALUES (10003, 3, 'valid', 1);"
    "INSERT INTO func_switch VALUES (10004, 4, 'purchase', 0);";

// Writes a database file from SQL text.
inline std::string MakeDatabase(const std::string& path, std::string_view sql) {
    sqlite3* db = nullptr;
    // EXPECT rather than ASSERT, because a fatal assertion can only return from a void function.
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // sqlite3_exec reads up to a terminating zero, which a string_view does not promise.
    const std::string text(sql);
    const int rc = sqlite3_exec(db, text.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    // SQLite allocates the message, so SQLite must free it; a null pointer is accepted.
    sqlite3_free(error);
    sqlite3_close(db);
    return path;
}

inline std::string ReadBytes(const std::string& path) {
    // Binary mode keeps line-ending translation from changing the bytes that are compared.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Counts the statements that reach a connection.
class StatementCounter {
  public:
    // The hook keeps this pointer, so the counter must stay at one address while it is registered.
    explicit StatementCounter(sqlite3* db) : db_(db) {
        sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &StatementCounter::OnTrace, this);
    }
    ~StatementCounter() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
    int count() const { return count_; }

  private:
    // SQLite calls this when a prepared statement starts to run, so preparing one without stepping
    // it adds nothing.
    static int OnTrace(unsigned, void* self, void*, void*) {
        ++static_cast<StatementCounter*>(self)->count_;
        return 0;
    }
    sqlite3* db_;
    int count_ = 0;
};

}  // namespace sqltest
