// A preference set through the facade (mirror + committed UPSERT) against the bare minimum the database
// needs for the same durability: one prepared UPSERT in auto-commit, same pragmas, same folder.
// Target: facade / raw <= 1.5.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/preferences.h"
#include "engine/platform/sqlite_preference_store.h"

namespace {

constexpr double kTargetRatio = 1.5;

// With 2000 operations over 64 keys, keys 0 to 15 are written 32 times in a pass and the others
// 31, so after the first 64 sets the work is updates of existing rows.
std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < 64; ++i) keys.push_back("key" + std::to_string(i));
    return keys;
}

// The loop's own cost is part of the figure, equally for both sides. `count` must be above zero
// because it divides the total: 2000 calls in 10 ms give 5 us each.
template <class Fn>
double MicrosecondsPerOperation(int count, Fn&& fn) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) fn(i);
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(end - start).count() / count;
}

void PreferenceSetAndCommit(benchmark::State& state) {
    // mkdtemp replaces the six X in place, so the path has to sit in a writable string and not in
    // a literal.
    std::string pattern = (std::filesystem::temp_directory_path() / "nightbar-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    const std::string folder = pattern;
    const std::vector<std::string> keys = Keys();

    // The two sides write to separate files, so neither waits on the other's locks or grows the
    // other's WAL.
    engine::Preferences::Install(std::make_unique<engine::SqlitePreferenceStore>(folder + "/preferences.db"));
    sqlite3* raw = nullptr;
    sqlite3_open((folder + "/raw.db").c_str(), &raw);
    sqlite3_exec(raw,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 "CREATE TABLE prefs(key BLOB PRIMARY KEY, kind INTEGER, value) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(raw,
                       "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                       "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                       -1, &upsert, nullptr);

    constexpr int kOperations = 2000;
    double facade = 0;
    double baseline = 0;
    // Each pass overwrites both figures, so the counters and the printed line show the last of the
    // three passes.
    for (auto _ : state) {
        baseline = MicrosecondsPerOperation(kOperations, [&](int i) {
            const std::string& key = keys[static_cast<std::size_t>(i) % keys.size()];
            sqlite3_bind_blob(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(upsert, 2, 0);
            sqlite3_bind_int64(upsert, 3, i);
            sqlite3_step(upsert);
            // A statement that has been stepped must be reset before its parameters can be bound
            // again for the next operation.
            sqlite3_reset(upsert);
        });
        facade = MicrosecondsPerOperation(kOperations, [&](int i) {
            engine::Preferences::SetInt(keys[static_cast<std::size_t>(i) % keys.size()], i);
        });
    }
    const double ratio = facade / baseline;
    state.counters["facade_us"] = facade;
    state.counters["raw_us"] = baseline;
    state.counters["ratio"] = ratio;
    std::printf("preference set: facade %.2f us/op, raw UPSERT %.2f us/op, ratio %.2f (target <= %.1f): %s\n",
                facade, baseline, ratio, kTargetRatio, ratio <= kTargetRatio ? "met" : "MISSED");

    // The statement goes first: sqlite3_close refuses with SQLITE_BUSY while a prepared statement
    // is still open. The folder is removed last, after the raw database is closed and the store
    // uninstalled.
    sqlite3_finalize(upsert);
    sqlite3_close(raw);
    engine::Preferences::Install(nullptr);
    std::filesystem::remove_all(pattern);
}

BENCHMARK(PreferenceSetAndCommit)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
