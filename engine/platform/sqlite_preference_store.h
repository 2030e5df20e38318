#pragma once
// Preferences in one SQLite file, committed at every set, so a killed process loses nothing set before it.
//
//   engine::Preferences::Install(
//       std::make_unique<engine::SqlitePreferenceStore>(persistentDataPath + "/preferences.db"));
//
// Contracts (beyond the shared rules of preferences.h):
// - Schema prefs(key BLOB PRIMARY KEY, kind INTEGER, value) WITHOUT ROWID, user_version 1, WAL,
//   synchronous=NORMAL. kind 0 is int32 (value INTEGER), 1 float32 (value INTEGER holding the IEEE bits,
//   so NaN and -0 survive), 2 byte string (value BLOB).
// - Every Set, DeleteKey and DeleteAll is one prepared statement in auto-commit. Keys and values are always
//   bound parameters. The file never tears; a power loss may roll back the last commits only.
// - An in-memory mirror, loaded at open, answers every read.
// - A failed write logs one console error "preferences: could not write '<key>': <reason>" and keeps the
//   change in memory, marked dirty. Save() writes the dirty changes in one transaction, then checkpoints
//   the WAL; a failed Save logs an error and keeps them dirty.
// - A corrupt file, or one that is not a database, is renamed "<path>.corrupt" (".corrupt.1", ... when
//   taken; its WAL goes with it) with one console error, and an empty store starts in its place.
// - A folder that cannot be created or written gives one console error and a memory-only store for the run.
// - Close() saves and closes the file; the store then keeps working in memory only. Main thread only.
#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "engine/platform/preference_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePreferenceStore final : public PreferenceStore {
  public:
    struct Options {
        // How long a write waits for a lock another connection holds before it counts as failed.
        int busyTimeoutMs = 1000;
    };

    explicit SqlitePreferenceStore(std::string path);
    SqlitePreferenceStore(std::string path, Options options);
    ~SqlitePreferenceStore() override;
    // The runner's store: "<Application::persistentDataPath()>/preferences.db".
    static std::unique_ptr<SqlitePreferenceStore> OpenInPersistentData();
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    std::optional<PreferenceValue> Get(std::string_view key) const override;
    void Set(std::string_view key, PreferenceValue value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override;
    void Close() override;

    const std::string& path() const { return path_; }
    // False when the store keeps its values in memory only (no usable file, or closed).
    bool persistent() const { return db_ != nullptr; }
    // Changes not yet written to the file.
    std::size_t dirtyCount() const { return dirty_.size() + (dirtyAll_ ? 1 : 0); }

  private:
    enum class OpenResult { Opened, NotADatabase, Unusable };

    void Open();
    OpenResult TryOpen(std::string& reason);
    bool MoveAside(std::string& target);
    void CloseDatabase();
    bool WriteValue(std::string_view key, const PreferenceValue& value);
    bool WriteDelete(std::string_view key);
    bool Execute(const char* sql);
    std::string LastError() const;

    std::string path_;
    Options options_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    std::map<std::string, PreferenceValue, std::less<>> mirror_;
    // Keys whose last change is not in the file: true for a value to write, false for a delete.
    std::map<std::string, bool, std::less<>> dirty_;
    bool dirtyAll_ = false;  // a DeleteAll not yet in the file
};

}  // namespace engine
