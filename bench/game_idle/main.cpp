// The payment save: IdleMgr::OnTableMoneyChanged on a begun bar whose record holds 12 tables and 40 items,
// against dumping the same record from an ordered_json built once (one number changed per iteration) and
// setting the text (target 2x), both over the memory store. The same payment on the SQLite store prints
// microseconds per payment (no target).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "bench/ratio_reporter.h"
#include "bench/summary.h"
#include "engine/all/register_types.h"
#include "engine/core/world.h"
#include "engine/platform/preferences.h"
#include "engine/platform/sqlite_preference_store.h"
#include "game/idle/idle_mgr.h"
#include "game/idle/register_game_idle_types.h"

namespace {

// Three timed cases measure the cost of storing one changed table balance, and main turns their
// times into two printed figures. Two of them run the shared Payment loop and differ in the
// preference store installed beforehand, while the third writes one number into a ready JSON
// document and stores its text. FillRecord gives them the same contents, so the ratio compares
// records of equal size. The store is process-wide state, which is why a case installs its own
// before touching the record.
constexpr int kTables = 12;
constexpr int kItems = 40;

// Item kinds cycle through 0, 1 and 2, and the flag is true for i = 0, 5, ... 35, which is 8 of
// the 40 items.
void FillRecord(IdleData& data) {
    data.IsFirstEnter = false;
    data.Level = 4;
    // Five billion does not fit in 32 bits, so the record holds a wide number here.
    data.Exp = 5000000000;
    data.EmployWaiterIndex = 3;
    data.SetProductUnlocked(2);
    data.SetPointUnlocked(0);
    data.SetPointUnlocked(1);
    // Ids start at 1, so table 3, the one Payment pays into, exists with 3000. The id is widened
    // before the multiplication.
    for (int id = 1; id <= kTables; ++id) data.SetOwnDrinksTable(id, std::int64_t{id} * 1000);
    for (int i = 0; i < kItems; ++i)
        data.AddOwnProductItem(std::make_shared<IdleData::ItemData>(IdleData::ItemData{i % 3, i % 5 == 0}));
}

// The caller must have installed the store already, since the saves go wherever Preferences
// points.
void Payment(benchmark::State& state) {
    engine::World world;
    engine::SceneObject& host = world.CreateObject("IdleMgr");
    IdleMgr& idle = host.AddComponent<IdleMgr>();
    idle.Data = std::make_shared<IdleData>();
    idle.Data->Init(1);
    FillRecord(*idle.Data);
    // Set by hand once the record is filled, which puts the manager in the begun state without
    // running a start sequence.
    idle.IsBegan = true;
    std::int64_t money = 0;
    // The amount rises by one per iteration, so no payment repeats the value before it.
    for (auto _ : state) idle.OnTableMoneyChanged(3, ++money);
    benchmark::DoNotOptimize(money);
}

void BM_PaymentSave(benchmark::State& state) {
    engine::Preferences::Install(nullptr);
    Payment(state);
}

void BM_DumpBaseline(benchmark::State& state) {
    engine::Preferences::Install(nullptr);
    IdleData data;
    data.Init(1);
    FillRecord(data);
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(data.ToJson());
    // This reference points into the document and stays valid because the loop changes the number
    // in place and adds or removes nothing.
    nlohmann::ordered_json& money = document["ownTableDatas"][2]["money"];
    std::int64_t value = 0;
    for (auto _ : state) {
        money = ++value;
        engine::Preferences::SetString("sd_idle_1", document.dump());
    }
    benchmark::DoNotOptimize(value);
}

void BM_PaymentSaveSqlite(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "nightbar-bench-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so the path must be a writable string, and
    // folder holds the real name afterwards.
    if (::mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    engine::Preferences::Install(std::make_unique<engine::SqlitePreferenceStore>(folder + "/preferences.db"));
    Payment(state);
    // The SQLite store is replaced before its folder is deleted, so later writes do not go to a
    // removed path.
    engine::Preferences::Install(nullptr);
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing, so leftover files do not
    // end the run.
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace

BENCHMARK(BM_PaymentSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DumpBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaymentSaveSqlite)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    engine::RegisterTypes(engine::TypeRegistry::Global());
    RegisterGameIdleTypes(engine::TypeRegistry::Global());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    bench::ReportFigure("payment save / dump of a ready record", reporter.Ratio("BM_PaymentSave", "BM_DumpBaseline"),
                        bench::Goal::AtMost, 2);
    // A filter on the command line can leave this case out. The lookup then finds nothing and -1
    // is reported in place of a time.
    const auto sqlite = reporter.perIteration.find("BM_PaymentSaveSqlite");
    bench::ReportFigure("payment save on SQLite, CPU microseconds per payment",
                        sqlite == reporter.perIteration.end() ? -1 : sqlite->second);
    return 0;
}
