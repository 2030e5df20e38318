// configdb: builds the configuration database from its SQL text.
//   configdb --out <dir>/Settings/config.db <schema.sql> <data.sql> ...
// The statements run in file order into a temporary file beside the output, which is renamed into place
// only when every statement ran and every rule holds. A failing statement prints "file:line: message", a
// broken rule its name; then no database is left. Exit 1 for content errors, 2 for usage and I/O errors.
#include <sqlite3.h>

#include <fmt/core.h>

#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "framework/core/sql_error.h"
#include "framework/core/sql_row.h"
#include "framework/core/sqlite_connection.h"
#include "game/app/func_switch.h"
#include "game/app/global.h"
#include "game/app/item.h"
#include "game/app/level.h"
#include "game/app/login.h"
#include "game/app/sound.h"

namespace {

namespace fs = std::filesystem;

// Thrown only after the message has been printed, so main just returns the code. Using an
// exception lets the database handle be closed and the temporary file be removed on the way out.
struct BuildFailure {
    int exitCode;
};

// Returns the usage exit code so that main can print and leave in one statement.
int Usage(std::string_view why) {
    fmt::print(stderr, "configdb: {}\nusage: configdb --out FILE SQL_FILE...\n", why);
    return 2;
}

// The tables whose columns CheckRules compares. A new row type needs an entry here and also a Rows
// call in CheckRules, since the two lists are separate.
std::vector<const Lum::RowDescriptor*> Tables() {
    return {&Lum::RowDescriptorOf<FuncSwitch>(), &Lum::RowDescriptorOf<Global>(),
            &Lum::RowDescriptorOf<Item>(),       &Lum::RowDescriptorOf<Level>(),
            &Lum::RowDescriptorOf<Login>(),      &Lum::RowDescriptorOf<Sound>()};
}

// 1-based line of byte `offset` in `text`.
int LineAt(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    return 1 + static_cast<int>(
                   std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// Skips blanks and comments, so a statement's line is the line of its first word.
std::size_t SkipBlanks(std::string_view text, std::size_t at) {
    while (at < text.size()) {
        // isspace is undefined for negative values, which plain char can hold for non-ASCII bytes.
        if (std::isspace(static_cast<unsigned char>(text[at]))) {
            ++at;
        } else if (text.substr(at, 2) == "--") {
            // Stops on the newline itself; the next round skips it as a blank.
            at = text.find('\n', at);
            if (at == std::string_view::npos) return text.size();
        } else if (text.substr(at, 2) == "/*") {
            at = text.find("*/", at + 2);
            if (at == std::string_view::npos) return text.size();
            at += 2;
        } else {
            break;
        }
    }
    return at;
}

// Runs one file statement by statement: SQLite compiles the first statement it finds and reports
// where it ended, and the loop goes on from there.
void RunFile(sqlite3* db, const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        fmt::print(stderr, "{}: cannot read the file\n", file);
        throw BuildFailure{2};
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t at = 0;
    while (true) {
        // Skipping first also means that blanks or comments after the last statement end the loop
        // instead of reaching SQLite.
        at = SkipBlanks(text, at);
        if (at >= text.size()) return;
        const char* start = text.data() + at;
        const char* tail = nullptr;
        sqlite3_stmt* statement = nullptr;
        const int rc = sqlite3_prepare_v2(db, start, static_cast<int>(text.size() - at), &statement, &tail);
        if (rc != SQLITE_OK) {
            // The offset counts from the start of this statement, so it is added to its position.
            // It is -1 when the error has no position, and then the statement's first line is
            // reported.
            const int offset = sqlite3_error_offset(db);
            fmt::print(stderr, "{}:{}: {}\n", file,
                       LineAt(text, at + static_cast<std::size_t>(std::max(offset, 0))), sqlite3_errmsg(db));
            sqlite3_finalize(statement);
            throw BuildFailure{1};
        }
        const std::size_t statementAt = at;
        at = static_cast<std::size_t>(tail - text.data());
        // A lone ";" compiles without error to no statement at all, and there is nothing to step.
        if (statement == nullptr) continue;
        // Starting at SQLITE_ROW makes the loop step at least once. Rows that a query returns are
        // discarded.
        int step = SQLITE_ROW;
        while (step == SQLITE_ROW) step = sqlite3_step(statement);
        sqlite3_finalize(statement);
        if (step != SQLITE_DONE) {
            // Errors at run time, such as a broken constraint, carry no offset, so the line is
            // that of the statement's first word.
            fmt::print(stderr, "{}:{}: {}\n", file, LineAt(text, statementAt), sqlite3_errmsg(db));
            throw BuildFailure{1};
        }
    }
}

[[noreturn]] void Broken(std::string_view rule, const std::string& detail) {
    fmt::print(stderr, "configdb: rule '{}' broken: {}\n", rule, detail);
    throw BuildFailure{1};
}

// Column names and declared types, in table order.
std::vector<std::pair<std::string, std::string>> ColumnsOf(const Lum::SqliteConnection& db,
                                                           const std::string& table) {
    std::vector<std::pair<std::string, std::string>> columns;
    Lum::SqliteStatement info = db.Prepare("SELECT name, type FROM pragma_table_info(?1)");
    info.BindText(1, table);
    while (info.Step()) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info.Handle(), 0));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(info.Handle(), 1));
        // The text pointers are valid only until the next Step, so they are copied here. SQL NULL
        // arrives as a null pointer, which std::string must not be given.
        columns.emplace_back(name ? name : "", type ? type : "");
    }
    return columns;
}

// Copies the rows out of the list, so the result outlives it. The cast is valid because the same
// Row type chose the descriptor the query was built with.
template <typename Row>
std::vector<Row> Rows(const Lum::SqliteConnection& db) {
    const Lum::RowDescriptor& type = Lum::RowDescriptorOf<Row>();
    Lum::RowList list = db.Query(type, "select * from " + type.tableName, true);
    std::vector<Row> rows;
    for (const auto& row : list.rows) rows.push_back(*static_cast<const Row*>(row.get()));
    return rows;
}

// Opens the finished file again, read-only, and stops at the first broken rule. Columns are
// compared before any row is loaded, so a wrong table is reported by its layout and not as a
// loading error.
void CheckRules(const std::string& path) {
    Lum::SqliteConnection db;
    db.Open(path, SQLITE_OPEN_READONLY);

    for (const Lum::RowDescriptor* table : Tables()) {
        std::vector<std::pair<std::string, std::string>> expected;
        for (const Lum::ColumnDescriptor& column : table->columns)
            expected.emplace_back(std::string(column.name),
                                  column.kind == Lum::ColumnKind::Integer ? "INTEGER" : "TEXT");
        const auto actual = ColumnsOf(db, table->tableName);
        if (actual.empty())
            Broken("tables-and-columns", fmt::format("table '{}' is missing", table->tableName));
        // Order and number count as well as names and types: an extra or swapped column breaks the
        // rule.
        if (actual != expected) {
            std::string found;
            for (const auto& [name, type] : actual)
                found += fmt::format("{}{} {}", found.empty() ? "" : ", ", name, type);
            Broken("tables-and-columns", fmt::format("table '{}' has ({})", table->tableName, found));
        }
    }

    std::vector<FuncSwitch> switches;
    std::vector<Level> levels;
    std::vector<Sound> sounds;
    try {
        switches = Rows<FuncSwitch>(db);
        // The result is dropped; the call only proves that every row of the table loads. The same
        // goes for Item and Login.
        Rows<Global>(db);
        Rows<Item>(db);
        levels = Rows<Level>(db);
        Rows<Login>(db);
        sounds = Rows<Sound>(db);
    } catch (const Lum::SqlError& error) {
        Broken("rows-load", error.what());
    }

    bool valid = false, restore = false;
    for (const FuncSwitch& row : switches) {
        // One row has to meet both conditions; two rows that each meet one do not count.
        valid = valid || (row.enumType == 3 && row.state == 1);
        restore = restore || row.id == 10004;
    }
    if (!valid) Broken("func-switch-valid", "no func_switch row has enumType 3 and state 1");
    if (!restore) Broken("func-switch-10004", "no func_switch row has id 10004");
    if (sounds.size() != 16)
        Broken("sound-count", fmt::format("sound has {} rows, expected 16", sounds.size()));
    if (levels.empty()) Broken("level-ids", "level has no rows");
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Ids must run without gaps from 10001 in the order the query returns them. With ids 10001
        // and 10003 the second row (i = 1) fails, because 10002 is expected.
        const auto expected = 10001 + static_cast<std::int64_t>(i);
        if (levels[i].id != expected)
            Broken("level-ids",
                   fmt::format("level row {} has id {}, expected {}", i + 1, levels[i].id, expected));
        if (levels[i].level.empty())
            Broken("level-names", fmt::format("level {} has an empty level text", levels[i].id));
    }
}

void Build(const std::string& out, const std::vector<std::string>& files) {
    const fs::path target(out);
    std::error_code error;
    // A bare file name has no parent path, and then there is no folder to create.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), error);
    if (error) {
        fmt::print(stderr, "configdb: cannot create '{}': {}\n", target.parent_path().string(),
                   error.message());
        throw BuildFailure{2};
    }
    // In the target's own folder, so the final rename stays within one file system. The process id
    // keeps parallel runs apart.
    const std::string temporary = out + fmt::format(".tmp{}", static_cast<long>(getpid()));
    fs::remove(temporary, error);
    // Removes the temporary file on every exit by exception from here on. It refers to the string
    // above, which is declared first and so outlives it.
    struct RemoveOnFailure {
        const std::string& path;
        bool keep = false;
        ~RemoveOnFailure() {
            std::error_code ignored;
            if (!keep) fs::remove(path, ignored);
        }
    } cleanup{temporary};

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(temporary.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        fmt::print(stderr, "configdb: cannot create '{}': {}\n", temporary,
                   db ? sqlite3_errmsg(db) : "out of memory");
        // SQLite usually hands back a handle even when opening fails, and it has to be closed too.
        // Closing null does nothing.
        sqlite3_close(db);
        throw BuildFailure{2};
    }
    try {
        // One transaction: fast, and the default rollback journal (never WAL), so the file opens
        // read-only even from a read-only folder.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        // The SQL files must not hold BEGIN or COMMIT of their own: a nested BEGIN fails, and an
        // early COMMIT makes the one below fail.
        for (const std::string& file : files) RunFile(db, file);
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            fmt::print(stderr, "configdb: cannot commit: {}\n", sqlite3_errmsg(db));
            throw BuildFailure{2};
        }
    } catch (...) {
        // Closing drops the open transaction and releases the file before the guard above deletes
        // it.
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);

    try {
        CheckRules(temporary);
    } catch (const Lum::SqlError& e) {
        // Reached by errors from opening the file or reading its columns; CheckRules already
        // converts those from loading rows.
        Broken("rows-load", e.what());
    }
    // Replaces an existing database in one step, and only after all rules have passed.
    fs::rename(temporary, target, error);
    if (error) {
        fmt::print(stderr, "configdb: cannot write '{}': {}\n", out, error.message());
        throw BuildFailure{2};
    }
    cleanup.keep = true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--out") {
            if (i + 1 >= argc) return Usage("missing value after --out");
            // Takes the value along with the option. If --out is repeated, the last one wins;
            // every other argument counts as an SQL file.
            out = argv[++i];
        } else {
            files.emplace_back(arg);
        }
    }
    if (out.empty()) return Usage("no --out given");
    if (files.empty()) return Usage("no SQL file given");
    try {
        Build(out, files);
    } catch (const BuildFailure& failure) {
        return failure.exitCode;
    }
    return 0;
}
