#include "framework/core/sqlite_service.h"

#include <fmt/format.h>

#include "framework/core/sql_error.h"

namespace Lum {

namespace {

// Identifiers come from row types written in code; quoting keeps keywords ("level", "value") usable.
std::string Quoted(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

}  // namespace

SQLiteService::SQLiteService(std::shared_ptr<SqliteConnection> connection)
    : tableRuntime(connection), connection_(std::move(connection)) {}

void SQLiteService::SetConnection(std::shared_ptr<SqliteConnection> connection) {
    connection_ = connection;
    tableRuntime.SetConnection(std::move(connection));
}

std::string SQLiteService::DBPath() const {
    return connection_ ? connection_->Path() : std::string();
}

void SQLiteService::CreateTable(const RowDescriptor& t) {
    if (!connection_) throw SqlError("configuration database is closed: no connection");
    connection_->Execute("DROP TABLE IF EXISTS " + Quoted(t.tableName));
    std::string columns;
    for (const ColumnDescriptor& column : t.columns) {
        if (!columns.empty()) columns += ", ";
        columns += Quoted(column.name);
        columns += column.kind == ColumnKind::Integer ? " INTEGER" : " TEXT";
    }
    connection_->Execute(fmt::format("CREATE TABLE {} ({})", Quoted(t.tableName), columns));
}

int SQLiteService::InsertTable(const RowDescriptor& t, std::span<const void* const> objects) {
    if (!connection_) throw SqlError("configuration database is closed: no connection");
    std::string names;
    std::string marks;
    for (const ColumnDescriptor& column : t.columns) {
        if (!names.empty()) {
            names += ", ";
            marks += ", ";
        }
        names += Quoted(column.name);
        marks += "?";
    }
    SqliteStatement insert = connection_->Prepare(
        fmt::format("INSERT INTO {} ({}) VALUES ({})", Quoted(t.tableName), names, marks));
    int inserted = 0;
    for (const void* row : objects) {
        insert.Reset();
        for (std::size_t i = 0; i < t.columns.size(); ++i) {
            const ColumnDescriptor& column = t.columns[i];
            const int index = static_cast<int>(i) + 1;
            if (column.kind == ColumnKind::Integer)
                insert.BindInteger(index, column.getInteger(row));
            else
                insert.BindText(index, column.getText(row));
        }
        insert.Step();
        ++inserted;
    }
    return inserted;
}

}  // namespace Lum
