#pragma once
// The connection to one SQLite file, and the row mapper over it.
//
//   auto db = std::make_shared<Lum::SqliteConnection>();
//   db->Open("config.db", SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
//   Lum::RowList rows = db->Query(Lum::RowDescriptorOf<Level>(), "select * from level", true);
//
// Every statement is finalised on every exit, so Close always releases the file. All failures are
// Lum::SqlError with the path or the statement and SQLite's message.
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/core/sql_row.h"
#include "framework/core/sql_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Lum {

class SqliteStatement {
  public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // True while a row is ready; false when done.
    bool Step();
    void Reset();
    void Bind(int index, const SqlValue& value);
    void BindInteger(int index, std::int64_t value);
    void BindText(int index, std::string_view value);
    sqlite3_stmt* Handle() const { return statement_; }
    const std::string& Text() const { return sql_; }

  private:
    [[noreturn]] void Fail() const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
    std::string sql_;
};

class SqliteConnection {
  public:
    SqliteConnection() = default;
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Opens `path` with sqlite3_open_v2 flags and reads the schema once, so a missing, unreadable or
    // non-database file fails here rather than at the first query. On failure nothing stays open.
    void Open(const std::string& path, int flags);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    // The path last opened; kept after Close.
    const std::string& Path() const { return path_; }
    sqlite3* Handle() const { return db_; }

    // Runs a SELECT and maps every row onto a new object of `type`. Result columns are matched to members
    // by name, ignoring ASCII case; a column without a member is ignored. With `allColumns` (selection
    // "*") every member must have its column. NULL reads as 0 or ""; other cells must match exactly.
    RowList Query(const RowDescriptor& type, std::string_view sql, bool allColumns) const;
    // Runs a statement that returns no rows of interest.
    void Execute(std::string_view sql) const;
    // A prepared statement; throws on a closed connection.
    SqliteStatement Prepare(std::string_view sql) const;

  private:
    sqlite3* Checked() const;

    sqlite3* db_ = nullptr;
    std::string path_;
};

}  // namespace Lum
