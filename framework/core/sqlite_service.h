#pragma once
// One open configuration database: its connection, shared with Lum::DataSqlite, and the one query
// builder every query of the system goes through. After DataSqlite::Close the service reads IsClose() and
// its queries raise "configuration database is closed".
//
//   auto service = Lum::SqliteHelper::DB();
//   if (service) auto rows = service->tableRuntime.FromAll<Level>("*");
//
// The write operations exist for tools and tests; on the game's read-only connection they fail with
// SQLite's read-only error. Every value they write is bound, never pasted into the statement.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "framework/core/sql_row.h"
#include "framework/core/sqlite_connection.h"
#include "framework/core/table_query_custom.h"

namespace Lum {

// The mapper's query over the whole table of T.
template <SqlRow T>
class TableQuery {
  public:
    explicit TableQuery(std::shared_ptr<SqliteConnection> connection) : connection_(std::move(connection)) {}
    std::vector<T> ToList() const {
        const RowDescriptor& type = RowDescriptorOf<T>();
        RowList list = connection_->Query(type, "select * from \"" + type.tableName + "\"", true);
        std::vector<T> rows;
        rows.reserve(list.rows.size());
        for (const auto& row : list.rows) rows.push_back(*static_cast<const T*>(row.get()));
        return rows;
    }

  private:
    std::shared_ptr<SqliteConnection> connection_;
};

class SQLiteService {
  public:
    explicit SQLiteService(std::shared_ptr<SqliteConnection> connection);

    const std::shared_ptr<SqliteConnection>& Connection() const { return connection_; }
    void SetConnection(std::shared_ptr<SqliteConnection> connection);
    std::string DBPath() const;
    bool IsClose() const { return !connection_ || !connection_->IsOpen(); }
    TableQueryCustom& TableRuntime() { return tableRuntime; }
    TableQueryCustom& GetTableRuntime() { return tableRuntime; }

    // Drops the table of the row type, then creates it with INTEGER and TEXT columns.
    void CreateTable(const RowDescriptor& t);
    template <SqlRow T>
    void CreateTable() {
        CreateTable(RowDescriptorOf<T>());
    }
    // Inserts rows of type `t`; returns how many were inserted.
    int InsertTable(const RowDescriptor& t, std::span<const void* const> objects);
    template <SqlRow T>
    int InsertAll(const std::vector<T>& list) {
        std::vector<const void*> objects;
        objects.reserve(list.size());
        for (const T& row : list) objects.push_back(&row);
        return InsertTable(RowDescriptorOf<T>(), objects);
    }
    template <SqlRow T>
    int Insert(const T& row) {
        const void* objects[] = {&row};
        return InsertTable(RowDescriptorOf<T>(), objects);
    }
    template <SqlRow T>
    TableQuery<T> GetTable() const {
        return TableQuery<T>(connection_);
    }

    TableQueryCustom tableRuntime;

  private:
    std::shared_ptr<SqliteConnection> connection_;
};

}  // namespace Lum
