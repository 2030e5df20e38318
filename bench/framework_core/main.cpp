// Hub publication and the timer frame step, each against the plain loop doing the same work.
//   hub dispatch: 100 callbacks of one id against a loop over a vector of the same std::functions (target 2x)
//   timer step: one Step(dt) visiting 10,000 timers against a component scanning 10,000 records (no target)
#include <benchmark/benchmark.h>

#include "bench/ratio_reporter.h"
#include "bench/summary.h"
#include <fmt/core.h>

#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "framework/core/core_testing.h"
#include "framework/core/cross_ctx_evt_manager.h"
#include "framework/core/orv_timer.h"

namespace {

// Compares two framework services with hand-written loops over the same number of callbacks or
// records. The hub cases register listeners on a static hub and publish to them, and their
// partners call a vector of std::function. The timer case schedules timers and steps a world, and
// its partner steps a world whose single component scans an array. Hub and timer state outlives a
// benchmark function, so those cases reset it both before and after. The callbacks share one
// global counter, which is passed to DoNotOptimize so that their work is kept.
constexpr int kCallbacks = 100;
constexpr int kTimers = 10000;
constexpr double kDt = 1.0 / 60;

long g_counter = 0;

void BM_HubNoArg(benchmark::State& state) {
    // The library can call this function more than once. Without the reset a second call would add
    // 100 listeners to the 100 already there and time 200.
    Lum::CoreTesting::ResetHub<Lum::CrossCtxEvtManager>();
    for (int i = 0; i < kCallbacks; ++i)
        Lum::CrossCtxEvtManager::AddNoArgEvtListener("tick", [] { ++g_counter; });
    for (auto _ : state) Lum::CrossCtxEvtManager::PubNoArgEvt("tick");
    benchmark::DoNotOptimize(g_counter);
    Lum::CoreTesting::ResetHub<Lum::CrossCtxEvtManager>();
}

void BM_LoopNoArg(benchmark::State& state) {
    // The callbacks are stored as std::function so that the loop pays the same kind of indirect
    // call as a stored listener, and the ratio shows the hub's own overhead.
    std::vector<std::function<void()>> callbacks;
    for (int i = 0; i < kCallbacks; ++i) callbacks.emplace_back([] { ++g_counter; });
    for (auto _ : state)
        for (const auto& callback : callbacks) callback();
    benchmark::DoNotOptimize(g_counter);
}

void BM_HubArg(benchmark::State& state) {
    Lum::CoreTesting::ResetHub<Lum::CrossCtxEvtManager>();
    for (int i = 0; i < kCallbacks; ++i)
        Lum::CrossCtxEvtManager::AddEvtListener(
            "tick", [](const std::any& a) { g_counter += std::any_cast<int>(a); });
    // The argument is built once outside the timed loop, so wrapping the int is not measured. It
    // must hold exactly an int, because any_cast<int> throws on any other type. A publication adds
    // 1 for each of the 100 listeners.
    const std::any arg(1);
    for (auto _ : state) Lum::CrossCtxEvtManager::PubEvt("tick", arg);
    benchmark::DoNotOptimize(g_counter);
    Lum::CoreTesting::ResetHub<Lum::CrossCtxEvtManager>();
}

void BM_LoopArg(benchmark::State& state) {
    std::vector<std::function<void(const std::any&)>> callbacks;
    for (int i = 0; i < kCallbacks; ++i)
        callbacks.emplace_back([](const std::any& a) { g_counter += std::any_cast<int>(a); });
    const std::any arg(1);
    for (auto _ : state)
        for (const auto& callback : callbacks) callback(arg);
    benchmark::DoNotOptimize(g_counter);
}

// Timers: (a) none due, (b) all repeating with interval 0, so every visit calls the callback.
void BM_TimerStep(benchmark::State& state) {
    const bool allDue = state.range(0) != 0;
    Lum::CoreTesting::ResetOrvTimer();
    {
        engine::World world;
        // The cap on events per frame is raised to the number of timers, so that it does not hold
        // back callbacks when all 10,000 are due in one step. It is set after the reset, which
        // could otherwise undo it.
        Lum::OrvTimer::MaxEventsPerFrame = kTimers;
        for (int i = 0; i < kTimers; ++i) {
            if (allDue)
                Lum::OrvTimer::In(
                    0.0f, [] { ++g_counter; }, 0, 0.0f);
            else
                Lum::OrvTimer::In(1e9f, [] { ++g_counter; });
        }
        world.Step(kDt);  // the host has started
        for (auto _ : state) world.Step(kDt);
    }
    Lum::CoreTesting::ResetOrvTimer();
    benchmark::DoNotOptimize(g_counter);
}

struct Record {
    // Compared with the current time in seconds; the record is due once the time reaches it.
    float dueTime;
    float lifeTime;
    std::function<void()> function;
};

class RecordScanner : public engine::Component {
  public:
    std::vector<Record> records;
    // A due record is called and rescheduled for the current time, so it is due again on the next
    // frame. A record starting at 0 therefore fires on each update, while one at 1e9 just
    // accumulates its lifetime. Both branches write to the record, so the scan does real work in
    // either case.
    void Update() override {
        const float now = engine::Time().time();
        const float delta = engine::Time().deltaTime();
        for (Record& r : records) {
            if (now >= r.dueTime) {
                r.function();
                r.dueTime = now;
            } else {
                r.lifeTime += delta;
            }
        }
    }
};

void BM_RecordScan(benchmark::State& state) {
    const bool allDue = state.range(0) != 0;
    engine::World world;
    auto& scanner = world.CreateObject("scanner").AddComponent<RecordScanner>();
    for (int i = 0; i < kTimers; ++i)
        scanner.records.push_back({allDue ? 0.0f : 1e9f, 0.0f, [] { ++g_counter; }});
    // One untimed step mirrors the one in the timer case, so both start timing on a world that has
    // already run.
    world.Step(kDt);
    for (auto _ : state) world.Step(kDt);
    benchmark::DoNotOptimize(g_counter);
}

using TimesReporter = bench::RatioReporter;

}  // namespace

BENCHMARK(BM_HubNoArg);
BENCHMARK(BM_LoopNoArg);
BENCHMARK(BM_HubArg);
BENCHMARK(BM_LoopArg);
BENCHMARK(BM_TimerStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordScan)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    bench::ReportFigure("hub publication / plain loop, no argument", reporter.Ratio("BM_HubNoArg", "BM_LoopNoArg"),
                        bench::Goal::AtMost, 2);
    bench::ReportFigure("hub publication / plain loop, one argument", reporter.Ratio("BM_HubArg", "BM_LoopArg"),
                        bench::Goal::AtMost, 2);
    // The suffixes /0 and /1 come from the Arg values and select none due or all due, so timers
    // are compared with records in the same state.
    bench::ReportFigure("timer step / record scan, none due", reporter.Ratio("BM_TimerStep/0", "BM_RecordScan/0"));
    bench::ReportFigure("timer step / record scan, all due", reporter.Ratio("BM_TimerStep/1", "BM_RecordScan/1"));
    return 0;
}
