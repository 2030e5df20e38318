/*
 * Keeps typed key-value pairs in a map and mirrors changes into an SQLite table. Opening loads the
 * table into mirror_ and prepares the two statements that later writes reuse; reads then touch
 * only the map, while a change goes to the map first and to the file second. A change the file
 * refuses waits in dirty_, or in dirtyAll_ for a full delete, until a later write or Save settles
 * it. A null db_ means memory-only operation, so the public methods test it before any SQL runs.
 */
#include "engine/platform/sqlite_preference_store.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <bit>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "engine/platform/application.h"
#include "engine/core/console.h"
#include "engine/platform/fs.h"
#include "engine/platform/io_error.h"

namespace engine {

namespace {

constexpr int kKindInt = 0;
constexpr int kKindFloat = 1;
constexpr int kKindString = 2;

constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

void BindBytes(sqlite3_stmt* statement, int index, std::string_view bytes) {
    // An empty blob must stay a blob: binding a null pointer would bind NULL.
    if (bytes.empty()) {
        sqlite3_bind_zeroblob(statement, index, 0);
    } else {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's view need not outlive the
        // call.
        sqlite3_bind_blob(statement, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    }
}

// Fetches the blob before its length, since the fetch may convert the value and change its size.
// NULL and a zero-length blob both give a null pointer, hence an empty string. The copy is needed
// because the next step or finalize frees SQLite's buffer.
std::string ColumnBytes(sqlite3_stmt* statement, int column) {
    const void* data = sqlite3_column_blob(statement, column);
    const int size = sqlite3_column_bytes(statement, column);
    if (data == nullptr || size <= 0) return {};
    return std::string(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff
// is 11, SQLITE_CORRUPT. Unmasked, it would count as Unusable and the file would not be moved
// aside.
bool IsNotADatabase(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(std::string path)
    : SqlitePreferenceStore(std::move(path), Options{}) {}

SqlitePreferenceStore::SqlitePreferenceStore(std::string path, Options options)
    : path_(std::move(path)), options_(options) {
    Open();
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    CloseDatabase();
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::OpenInPersistentData() {
    return std::make_unique<SqlitePreferenceStore>(Application::persistentDataPath() + "/preferences.db");
}

void SqlitePreferenceStore::Open() {
    const std::string folder = std::filesystem::path(path_).parent_path().string();
    if (!folder.empty()) {
        try {
            fs::CreateDirectories(folder);
        } catch (const IoError& error) {
            Console().Error(
                fmt::format("preferences: cannot use '{}': {}; keeping preferences in memory for this run",
                            path_, error.what()));
            return;
        }
    }
    std::string reason;
    OpenResult result = TryOpen(reason);
    if (result == OpenResult::NotADatabase) {
        std::string target;
        if (!MoveAside(target)) {
            Console().Error(fmt::format(
                "preferences: '{}' is not a usable database ({}) and cannot be moved aside; keeping "
                "preferences in memory for this run",
                path_, reason));
            return;
        }
        Console().Error(
            fmt::format("preferences: '{}' is not a usable database ({}); moved to '{}', starting empty",
                        path_, reason, target));
        // The second attempt finds no file at path_ and creates one. If it fails too, the check
        // below reports it; there is no second move.
        result = TryOpen(reason);
    }
    if (result != OpenResult::Opened) {
        Console().Error(fmt::format(
            "preferences: cannot open '{}': {}; keeping preferences in memory for this run", path_, reason));
    }
}

// Returns Opened with db_, both statements and mirror_ ready; otherwise closes and empties them
// all and fills in reason, so Open can simply call it again.
SqlitePreferenceStore::OpenResult SqlitePreferenceStore::TryOpen(std::string& reason) {
    mirror_.clear();
    int rc = sqlite3_open_v2(path_.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    auto fail = [&](int code) {
        // The message lives in the connection, so it is read before CloseDatabase.
        reason = db_ != nullptr ? LastError() : sqlite3_errstr(code);
        CloseDatabase();
        mirror_.clear();
        return IsNotADatabase(code) ? OpenResult::NotADatabase : OpenResult::Unusable;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, options_.busyTimeoutMs);

    // journal_mode answers with the mode it ended in; anything but WAL means the file is not ours to use.
    sqlite3_stmt* statement = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &statement, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    const bool wal = rc == SQLITE_ROW && ColumnBytes(statement, 0) == "wal";
    sqlite3_finalize(statement);
    if (rc != SQLITE_ROW) return fail(rc);
    if (!wal) {
        CloseDatabase();
        reason = "cannot use write-ahead logging";
        return OpenResult::Unusable;
    }
    for (const char* sql :
         {"PRAGMA synchronous=NORMAL",
          "CREATE TABLE IF NOT EXISTS prefs(key BLOB PRIMARY KEY, kind INTEGER, value) WITHOUT ROWID",
          "PRAGMA user_version=1"}) {
        rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }

    rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &statement, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        std::string key = ColumnBytes(statement, 0);
        switch (sqlite3_column_int(statement, 1)) {
            case kKindInt:
                mirror_[std::move(key)] = static_cast<std::int32_t>(sqlite3_column_int64(statement, 2));
                break;
            case kKindFloat:
                mirror_[std::move(key)] =
                    std::bit_cast<float>(static_cast<std::uint32_t>(sqlite3_column_int64(statement, 2)));
                break;
            case kKindString:
                mirror_[std::move(key)] = ColumnBytes(statement, 2);
                break;
            // The row is skipped, not removed: it stays in the table until its key is set or
            // deleted.
            default:
                break;  // a kind this build does not know reads as missing
        }
    }
    sqlite3_finalize(statement);
    // The loop also ends on an error; only SQLITE_DONE proves the whole table was read.
    if (rc != SQLITE_DONE) return fail(rc);

    rc = sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &delete_, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    return OpenResult::Opened;
}

// Needs the connection closed, which a failed TryOpen ensures. Tries .corrupt, then .corrupt.1 to
// .corrupt.1000, and gives up when all are taken.
bool SqlitePreferenceStore::MoveAside(std::string& target) {
    target = path_ + ".corrupt";
    for (int n = 1; fs::FileExists(target) || fs::DirectoryExists(target); ++n) {
        if (n > 1000) return false;
        target = fmt::format("{}.corrupt.{}", path_, n);
    }
    if (std::rename(path_.c_str(), target.c_str()) != 0) return false;
    // The WAL belongs to the old file: replaying it into the new one would be wrong.
    const std::string wal = path_ + "-wal";
    if (fs::FileExists(wal)) std::rename(wal.c_str(), (target + "-wal").c_str());
    // The -shm file is just an index of the WAL that SQLite can rebuild, so it is deleted rather
    // than kept.
    std::remove((path_ + "-shm").c_str());
    return true;
}

// Statements go first, because sqlite3_close refuses while one is unfinalized. Finalizing null
// does nothing, so this also works on a half-opened store or a second time.
void SqlitePreferenceStore::CloseDatabase() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    upsert_ = nullptr;
    delete_ = nullptr;
    if (db_ != nullptr) sqlite3_close(db_);
    db_ = nullptr;
}

std::string SqlitePreferenceStore::LastError() const {
    return db_ != nullptr ? sqlite3_errmsg(db_) : "not open";
}

std::optional<PreferenceValue> SqlitePreferenceStore::Get(std::string_view key) const {
    const auto it = mirror_.find(key);
    if (it == mirror_.end()) return std::nullopt;
    return it->second;
}

bool SqlitePreferenceStore::HasKey(std::string_view key) const {
    return mirror_.find(key) != mirror_.end();
}

bool SqlitePreferenceStore::WriteValue(std::string_view key, const PreferenceValue& value) {
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    BindBytes(upsert_, 1, key);
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(upsert_, 2, kKindInt);
        sqlite3_bind_int64(upsert_, 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(upsert_, 2, kKindFloat);
        // Unsigned bits need the 64-bit bind: -0.0f is 0x80000000, or 2147483648, which does not
        // fit a signed 32-bit int.
        sqlite3_bind_int64(upsert_, 3, std::bit_cast<std::uint32_t>(*f));
    } else {
        sqlite3_bind_int(upsert_, 2, kKindString);
        BindBytes(upsert_, 3, std::get<std::string>(value));
    }
    const int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    return rc == SQLITE_DONE;
}

bool SqlitePreferenceStore::WriteDelete(std::string_view key) {
    sqlite3_reset(delete_);
    BindBytes(delete_, 1, key);
    const int rc = sqlite3_step(delete_);
    sqlite3_reset(delete_);
    return rc == SQLITE_DONE;
}

bool SqlitePreferenceStore::Execute(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The map changes first, so Get returns the new value even if the write fails. value is moved from
// by then, hence the write from it->second.
void SqlitePreferenceStore::Set(std::string_view key, PreferenceValue value) {
    auto it = mirror_.insert_or_assign(std::string(key), std::move(value)).first;
    if (db_ == nullptr) return;
    if (WriteValue(key, it->second)) {
        if (auto d = dirty_.find(key); d != dirty_.end()) dirty_.erase(d);
        return;
    }
    Console().Error(fmt::format("preferences: could not write '{}': {}", key, LastError()));
    dirty_.insert_or_assign(std::string(key), true);
}

void SqlitePreferenceStore::DeleteKey(std::string_view key) {
    const auto it = mirror_.find(key);
    if (it != mirror_.end()) mirror_.erase(it);
    if (db_ == nullptr) return;
    // Runs even when the map had no such key: the table may hold a row whose kind was skipped at
    // load.
    if (WriteDelete(key)) {
        if (auto d = dirty_.find(key); d != dirty_.end()) dirty_.erase(d);
        return;
    }
    Console().Error(fmt::format("preferences: could not write '{}': {}", key, LastError()));
    dirty_.insert_or_assign(std::string(key), false);
}

void SqlitePreferenceStore::DeleteAll() {
    mirror_.clear();
    // The full delete supersedes whatever single-key changes were waiting.
    dirty_.clear();
    if (db_ == nullptr) return;
    if (Execute("DELETE FROM prefs")) {
        dirtyAll_ = false;
        return;
    }
    Console().Error(fmt::format("preferences: could not delete all keys: {}", LastError()));
    dirtyAll_ = true;
}

void SqlitePreferenceStore::Save() {
    if (db_ == nullptr) return;
    if (!dirty_.empty() || dirtyAll_) {
        // IMMEDIATE takes the write lock now, so a busy database fails here, not midway through
        // the changes.
        bool ok = Execute("BEGIN IMMEDIATE");
        // After a failed full delete, the table is emptied and rebuilt from the whole map, which
        // already reflects later sets and deletes, so dirty_ needs no pass of its own. When BEGIN
        // failed, control takes the else branch, whose loop then does nothing.
        if (ok && dirtyAll_) {
            ok = Execute("DELETE FROM prefs");
            for (auto it = mirror_.begin(); ok && it != mirror_.end(); ++it)
                ok = WriteValue(it->first, it->second);
        } else {
            for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
                if (it->second) {
                    const auto value = mirror_.find(it->first);
                    ok = value == mirror_.end() || WriteValue(it->first, value->second);
                } else {
                    ok = WriteDelete(it->first);
                }
            }
        }
        if (ok) ok = Execute("COMMIT");
        if (!ok) {
            // Copied before ROLLBACK, which would replace the message. The dirty marks stay for
            // the next Save.
            const std::string reason = LastError();
            Execute("ROLLBACK");
            Console().Error(fmt::format("preferences: could not save {} changes: {}", dirtyCount(), reason));
            return;
        }
        dirty_.clear();
        dirtyAll_ = false;
    }
    // Runs with nothing dirty too, since ordinary sets have gone to the WAL. PASSIVE waits for no
    // other connection; frames it cannot copy stay in the WAL, still committed.
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void SqlitePreferenceStore::Close() {
    Save();
    CloseDatabase();
}

}  // namespace engine
