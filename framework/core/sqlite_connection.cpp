/*
 * Wraps a SQLite handle and its prepared statements, and turns query results into typed rows.
 * Prepare, Execute and Query go through Checked, so a closed connection throws instead of passing
 * null to SQLite. Query steps a statement and fills each row through the accessors of its
 * RowDescriptor. SQLite failures while preparing, binding or stepping surface as SqlError through
 * Fail, which carries the statement text.
 */
#include "framework/core/sqlite_connection.h"

#include <sqlite3.h>

#include <fmt/format.h>

#include <limits>

#include "engine/bundles/zip_archive.h"  // EqualsIgnoreAsciiCase
#include "framework/core/sql_error.h"

namespace Lum {

namespace {

const char* StorageClassName(int type) {
    switch (type) {
        case SQLITE_INTEGER:
            return "INTEGER";
        case SQLITE_FLOAT:
            return "REAL";
        case SQLITE_TEXT:
            return "TEXT";
        case SQLITE_BLOB:
            return "BLOB";
        default:
            return "NULL";
    }
}

}  // namespace

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db), sql_(sql) {
    // The length is passed, so the text needs no terminator. Only the first statement in it is
    // compiled.
    int rc = sqlite3_prepare_v2(db_, sql_.data(), static_cast<int>(sql_.size()), &statement_, nullptr);
    if (rc != SQLITE_OK) {
        // The destructor does not run when a constructor throws, so the handle is released here.
        sqlite3_finalize(statement_);
        statement_ = nullptr;
        Fail();
    }
    // Text holding only blanks or comments compiles without error but yields no statement.
    if (statement_ == nullptr) throw SqlError(fmt::format("statement is empty: '{}'", sql_));
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

void SqliteStatement::Fail() const {
    // The message belongs to the connection's latest failed call, so Fail must run before anything
    // else uses that connection.
    throw SqlError(fmt::format("statement failed: '{}': {}", sql_, sqlite3_errmsg(db_)));
}

bool SqliteStatement::Step() {
    int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail();
}

void SqliteStatement::Reset() {
    // The result is not checked because it repeats the error of the last step, which Step has
    // already thrown.
    sqlite3_reset(statement_);
    // A reset alone keeps the old bindings; after this, parameters read as NULL until bound again.
    sqlite3_clear_bindings(statement_);
}

void SqliteStatement::BindInteger(int index, std::int64_t value) {
    // SQLite numbers parameters from 1, not 0.
    if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) Fail();
}

void SqliteStatement::BindText(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may go away after the
    // call.
    if (sqlite3_bind_text64(statement_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8) !=
        SQLITE_OK)
        Fail();
}

void SqliteStatement::Bind(int index, const SqlValue& value) {
    const auto& v = value.Value();
    if (const auto* i = std::get_if<std::int64_t>(&v)) {
        BindInteger(index, *i);
    } else if (const auto* d = std::get_if<double>(&v)) {
        if (sqlite3_bind_double(statement_, index, *d) != SQLITE_OK) Fail();
    } else if (const auto* u = std::get_if<std::uint64_t>(&v)) {
        // Beyond SQLite's integers: bound as the real number its literal text would read as.
        if (sqlite3_bind_double(statement_, index, static_cast<double>(*u)) != SQLITE_OK) Fail();
    } else {
        BindText(index, std::get<std::string>(v));
    }
}

SqliteConnection::~SqliteConnection() {
    Close();
}

void SqliteConnection::Open(const std::string& path, int flags) {
    // The old connection goes first, so a failed Open leaves this object closed, with path_
    // already naming the new file.
    Close();
    path_ = path;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even on failure, and it must still be closed. Its
        // message is copied first, because the text belongs to the handle; a null handle leaves
        // only the generic text for the code.
        std::string message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        throw SqlError(fmt::format("cannot open configuration database '{}': {}", path, message));
    }
    // SQLite opens lazily; reading the schema makes a bad file fail here.
    try {
        SqliteStatement schema(db, "PRAGMA schema_version");
        // If this throws, schema is finalized during unwinding, before the handler closes the
        // connection.
        schema.Step();
    } catch (const SqlError&) {
        std::string message = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw SqlError(fmt::format("cannot open configuration database '{}': {}", path, message));
    }
    // Stored only once both checks have passed, so a non-null db_ means the schema could be read.
    db_ = db;
}

void SqliteConnection::Close() {
    if (db_ == nullptr) return;
    sqlite3_close(db_);
    db_ = nullptr;
}

sqlite3* SqliteConnection::Checked() const {
    if (db_ == nullptr) throw SqlError(fmt::format("configuration database is closed: '{}'", path_));
    return db_;
}

SqliteStatement SqliteConnection::Prepare(std::string_view sql) const {
    return SqliteStatement(Checked(), sql);
}

void SqliteConnection::Execute(std::string_view sql) const {
    SqliteStatement statement(Checked(), sql);
    // Rows are discarded; stepping goes on until the statement is done.
    while (statement.Step()) {
    }
}

RowList SqliteConnection::Query(const RowDescriptor& type, std::string_view sql, bool allColumns) const {
    SqliteStatement statement(Checked(), sql);
    sqlite3_stmt* handle = statement.Handle();

    // Columns are matched to members once per statement; rows are then read by index.
    const int resultColumns = sqlite3_column_count(handle);
    std::vector<std::pair<int, const ColumnDescriptor*>> bound;
    bound.reserve(type.columns.size());
    std::vector<bool> found(type.columns.size(), false);
    for (int c = 0; c < resultColumns; ++c) {
        const char* name = sqlite3_column_name(handle, c);
        if (name == nullptr) continue;
        for (std::size_t m = 0; m < type.columns.size(); ++m) {
            // With two result columns of the same name, the first fills the member and the second
            // finds it taken. Result columns that match no member are ignored.
            if (!found[m] && engine::EqualsIgnoreAsciiCase(type.columns[m].name, name)) {
                found[m] = true;
                bound.emplace_back(c, &type.columns[m]);
                break;
            }
        }
    }
    // Checked before stepping, so a missing column is reported even for an empty table. Without
    // allColumns, an unmatched member keeps the value create gave it.
    if (allColumns) {
        for (std::size_t m = 0; m < type.columns.size(); ++m) {
            if (!found[m])
                throw SqlError(fmt::format("table '{}' has no column '{}' for row type {} (statement '{}')",
                                           type.tableName, type.columns[m].name, type.typeName, sql));
        }
    }

    RowList list;
    // Only the address is kept, so the descriptor must outlive the list; those from
    // RowDescriptorOf last for the process.
    list.type = &type;
    std::int64_t rowNumber = 0;
    while (statement.Step()) {
        ++rowNumber;
        std::shared_ptr<void> row = type.create();
        for (const auto& [index, column] : bound) {
            // Read before the value is fetched, because a fetch may convert it. The stored type
            // decides, not the declared one: a REAL 3.0 for an Integer member is an error.
            const int storage = sqlite3_column_type(handle, index);
            if (column->kind == ColumnKind::Integer) {
                if (storage == SQLITE_NULL) {
                    // NULL becomes 0 here and an empty string for text, so callers cannot tell it
                    // from a stored 0 or "".
                    column->setInteger(row.get(), 0);
                    continue;
                }
                if (storage == SQLITE_INTEGER) {
                    std::int64_t value = sqlite3_column_int64(handle, index);
                    // 2147483647 passes; 2147483648 throws rather than wrapping to a negative
                    // number.
                    if (value >= std::numeric_limits<std::int32_t>::min() &&
                        value <= std::numeric_limits<std::int32_t>::max()) {
                        column->setInteger(row.get(), static_cast<std::int32_t>(value));
                        continue;
                    }
                    throw SqlError(
                        fmt::format("table '{}', column '{}', row {}: integer {} does not fit in 32 bits",
                                    type.tableName, column->name, rowNumber, value));
                }
            } else {
                if (storage == SQLITE_NULL) {
                    column->setText(row.get(), std::string_view());
                    continue;
                }
                if (storage == SQLITE_TEXT) {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(handle, index));
                    // Asked for after the text, so the count matches the UTF-8 form just returned;
                    // using it keeps any NUL inside the text.
                    const int bytes = sqlite3_column_bytes(handle, index);
                    column->setText(row.get(), text == nullptr
                                                   ? std::string_view()
                                                   : std::string_view(text, static_cast<std::size_t>(bytes)));
                    continue;
                }
            }
            // Reached when the storage class does not match the member. Rows count from 1 in the
            // message, and those already read are dropped with the list.
            throw SqlError(fmt::format("table '{}', column '{}', row {}: expected {}, found {}",
                                       type.tableName, column->name, rowNumber,
                                       column->kind == ColumnKind::Integer ? "INTEGER" : "TEXT",
                                       StorageClassName(storage)));
        }
        list.rows.push_back(std::move(row));
    }
    return list;
}

}  // namespace Lum
