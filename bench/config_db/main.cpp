// config_db_bench: the configuration tables against raw SQLite over a 1,000-row level table, in one run.
//   warm lookup    ConfigPool::Get<LevelConfig>()->GetLevelByID(10500), its statement in the builder's cache
//   raw by-id      one prepared "select * from level where id = ?": reset, bind, step, read four columns
//   cold load      builder cache off; ClearCache, then Get<LevelConfig>() loads all rows
//   raw step loop  prepare "select * from level", step every row into LevelDefines, finalise
// It ends with the two ratios warm / raw by-id and cold / raw loop.
#include <sqlite3.h>

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "bench/summary.h"
#include "engine/core/world.h"
#include "framework/core/config_pool.h"
#include "framework/core/data_sqlite.h"
#include "framework/core/sqlite_helper.h"
#include "game/app/level_config.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRows = 1000;
// Ids run from 10001 to 11000, so this one is in the table: it belongs to i = 499, with level
// bar_0500, referenceMap map_a and reward 599. A smaller kRows could leave the lookups without a
// row.
constexpr int kLookupId = 10500;

// Set in main before the benchmarks run, then read by the two raw ones to open their own
// connections.
std::string g_path;

void CreateDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // BEGIN opens one transaction around all the inserts. Without it SQLite would commit each row
    // separately, which is far slower.
    sqlite3_exec(
        db,
        "CREATE TABLE level (id INTEGER PRIMARY KEY, level TEXT, referenceMap TEXT, reward INTEGER) STRICT;"
        "BEGIN;",
        nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO level VALUES (?, ?, ?, ?)", -1, &insert, nullptr);
    for (int i = 0; i < kRows; ++i) {
        const std::string name = fmt::format("bar_{:04}", i + 1);
        sqlite3_bind_int(insert, 1, 10001 + i);
        // The name dies at the end of each pass, so SQLITE_TRANSIENT makes SQLite take its own
        // copy. The literals in the next bind live for the whole program and need none.
        sqlite3_bind_text(insert, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, i % 2 ? "map_a" : "", -1, SQLITE_STATIC);
        sqlite3_bind_int(insert, 4, 100 + i);
        sqlite3_step(insert);
        // A stepped statement must be reset before it can be bound again. Its old bindings survive
        // a reset, but every pass overwrites all four.
        sqlite3_reset(insert);
    }
    // The statement is finalised before the close, because sqlite3_close refuses a connection that
    // still has one.
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Reads the current row by position, so the indexes follow the column order of CREATE TABLE. The
// texts are copied into the define because SQLite's pointers hold only until the next step, reset
// or finalise.
LevelDefine ReadLevel(sqlite3_stmt* statement) {
    LevelDefine define;
    define.id = sqlite3_column_int(statement, 0);
    define.level.assign(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)),
                        static_cast<std::size_t>(sqlite3_column_bytes(statement, 1)));
    define.referenceMap.assign(reinterpret_cast<const char*>(sqlite3_column_text(statement, 2)),
                               static_cast<std::size_t>(sqlite3_column_bytes(statement, 2)));
    define.reward = sqlite3_column_int(statement, 3);
    return define;
}

void WarmLookup(benchmark::State& state) {
    Lum::SqliteHelper::SetSqlCacheTrigger(5, 0.05f);
    // Eight untimed lookups come first, so the timed ones find the table in the pool and the
    // statement in the cache.
    for (int i = 0; i < 8; ++i) ConfigPool::Get<LevelConfig>()->GetLevelByID(kLookupId);
    for (auto _ : state) benchmark::DoNotOptimize(ConfigPool::Get<LevelConfig>()->GetLevelByID(kLookupId));
}

void RawById(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(g_path.c_str(), &db, 0x8001, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "select * from level where id = ?", -1, &statement, nullptr);
    for (auto _ : state) {
        // The reset ends the previous execution; binding without it would fail as misuse. On the
        // first pass it does nothing.
        sqlite3_reset(statement);
        sqlite3_bind_int(statement, 1, kLookupId);
        LevelDefine define;
        if (sqlite3_step(statement) == SQLITE_ROW) define = ReadLevel(statement);
        benchmark::DoNotOptimize(define);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

void ColdDeserialize(benchmark::State& state) {
    // This setting is static and outlives the function, so the values WarmLookup uses are put back
    // at the end.
    Lum::SqliteHelper::SetSqlCacheTrigger(0, 0);
    for (auto _ : state) {
        // Without this, Get could return the table already in the pool and the loop would time a
        // lookup instead of a load.
        ConfigPool::ClearCache();
        auto table = ConfigPool::Get<LevelConfig>();
        // A missing or short table would look like a very fast load, so it is reported as an error
        // instead of a time.
        if (!table || table->datas.size() != kRows) state.SkipWithError("the level table did not load");
        benchmark::DoNotOptimize(table);
    }
    Lum::SqliteHelper::SetSqlCacheTrigger(5, 0.05f);
}

void RawStepLoop(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(g_path.c_str(), &db, 0x8001, nullptr);
    for (auto _ : state) {
        // The statement is prepared and finalised inside the loop, since the cold load it is
        // compared with runs with the statement cache off. The vector also starts empty each time,
        // so its growth is part of the cost.
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "select * from level", -1, &statement, nullptr);
        std::vector<LevelDefine> rows;
        while (sqlite3_step(statement) == SQLITE_ROW) rows.push_back(ReadLevel(statement));
        sqlite3_finalize(statement);
        benchmark::DoNotOptimize(rows);
    }
    sqlite3_close(db);
}

}  // namespace

int main(int argc, char** argv) {
    std::random_device seed;
    // The random suffix keeps runs at the same time from sharing, or deleting, each other's
    // folder.
    const fs::path folder = fs::temp_directory_path() / fmt::format("nightbar-config-bench-{}", seed());
    fs::create_directories(folder);
    g_path = (folder / "config.db").string();
    // The database is complete and closed before the framework opens the same file.
    CreateDatabase(g_path);

    engine::World world;
    world.console().SetCapture(false);
    Lum::DataSqlite::Init(g_path);

    benchmark::RegisterBenchmark("warm_lookup", WarmLookup);
    benchmark::RegisterBenchmark("raw_by_id", RawById);
    benchmark::RegisterBenchmark("cold_deserialize", ColdDeserialize);
    benchmark::RegisterBenchmark("raw_step_loop", RawStepLoop);
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // The framework's connection is closed first, since Windows does not delete a file that is
    // open. A failed removal is ignored and does not change the result.
    Lum::DataSqlite::Close();
    std::error_code ignored;
    fs::remove_all(folder, ignored);

    // The ratios are looked up by the registered strings, not the function names. Below 1 asks the
    // warm lookup to beat the raw query; the cold load may take up to twice the raw loop.
    bench::ReportFigure("warm lookup / raw by-id", reporter.Ratio("warm_lookup", "raw_by_id"), bench::Goal::Below, 1,
                        3);
    bench::ReportFigure("cold Deserialize / raw loop", reporter.Ratio("cold_deserialize", "raw_step_loop"),
                        bench::Goal::AtMost, 2, 3);
    return 0;
}
