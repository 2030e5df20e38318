// One notification to 50 interested mediators against a plain loop of 50 virtual calls with the same
// arguments (target at most 3x).
#include <benchmark/benchmark.h>

#include "bench/ratio_reporter.h"
#include "bench/summary.h"
#include <fmt/core.h>

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "framework/app/facade.h"
#include "framework/app/mediator.h"

namespace {

constexpr int kMediators = 50;
// Both benchmarks add to this total and hand it to DoNotOptimize, so the handlers' work cannot be
// dropped as unused.
long g_counter = 0;

// Each mediator gets its own name, counter0 to counter49, and asks for the one notification that
// is sent.
class Counter : public Mediator {
  public:
    explicit Counter(int i) : Mediator("counter" + std::to_string(i)) {}
    std::vector<std::string> ListNotificationInterests() override { return {"tick"}; }
    void HandleNotification(const std::string&, const std::any& body, const std::string&) override {
        // The pointer form of any_cast gives null for another type instead of throwing. The body
        // here holds the int 1, so one notification to 50 mediators adds 50.
        if (const int* v = std::any_cast<int>(&body)) g_counter += *v;
    }
};

void BM_FacadeSend(benchmark::State& state) {
    // The facade is shared by the process and the benchmark library may call this function several
    // times, so it is emptied before and after.
    Facade::ResetForTests();
    engine::Console().SetCapture(false);
    Facade& facade = Facade::Instance();
    for (int i = 0; i < kMediators; ++i) facade.RegisterMediator(std::make_shared<Counter>(i));
    const std::string name = "tick";
    const std::string type;
    // The name, type and body are built once outside the loop, so only the sending is timed.
    const std::any body(1);
    for (auto _ : state) facade.SendNotification(name, body, type);
    benchmark::DoNotOptimize(g_counter);
    Facade::ResetForTests();
}

void BM_VirtualLoop(benchmark::State& state) {
    std::vector<std::shared_ptr<Mediator>> mediators;
    for (int i = 0; i < kMediators; ++i) mediators.push_back(std::make_shared<Counter>(i));
    const std::string name = "tick";
    const std::string type;
    const std::any body(1);
    // The handlers and arguments are the same as above but no facade is involved, so the
    // difference in time is the cost of its dispatch.
    for (auto _ : state)
        for (const auto& m : mediators) m->HandleNotification(name, body, type);
    benchmark::DoNotOptimize(g_counter);
}

using TimesReporter = bench::RatioReporter;

}  // namespace

BENCHMARK(BM_FacadeSend);
BENCHMARK(BM_VirtualLoop);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The names passed to Ratio must match the registered functions. A ratio of 3 means 50 direct
    // calls taking 1 microsecond allow 3 for the notification.
    bench::ReportFigure(fmt::format("notification to {} mediators / plain loop of virtual calls", kMediators),
                        reporter.Ratio("BM_FacadeSend", "BM_VirtualLoop"), bench::Goal::AtMost, 3);
    return 0;
}
