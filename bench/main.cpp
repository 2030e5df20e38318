// Runs the benchmarks, then prints each engine/baseline pair with its ratio and target.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "bench/summary.h"

namespace {

constexpr double kTargetRatio = 3.0;

// Pairs held to a tighter ratio than the default.
double TargetOf(const std::string& pair) {
    static const std::map<std::string, double> targets{{"BM_NavPath", 1.5}, {"BM_NavCrowd", 2.0}};
    auto it = targets.find(pair);
    return it == targets.end() ? kTargetRatio : it->second;
}

// Keeps the console output of the default reporter and remembers each run's time per iteration.
class PairReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions, the fastest run of each: the least disturbed by the rest of the machine.
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            // CPU time: the machine may be shared. The benchmarks report microseconds.
            const double seconds = run.GetAdjustedCPUTime() / 1e6;
            auto [it, inserted] = seconds_.try_emplace(run.run_name.function_name, seconds);
            if (!inserted && seconds < it->second) it->second = seconds;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // "BM_<Pair>_Engine" against "BM_<Pair>_Baseline".
    bool PrintPairs() const {
        bool allMet = true;
        fmt::print("\n{:<16} {:>14} {:>14} {:>8} {:>8}\n", "pair", "engine", "baseline", "ratio", "target");
        for (const auto& [name, engine] : seconds_) {
            const std::string suffix = "_Engine";
            if (name.size() <= suffix.size() ||
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            const std::string pair = name.substr(0, name.size() - suffix.size());
            auto baseline = seconds_.find(pair + "_Baseline");
            if (baseline == seconds_.end() || baseline->second <= 0) continue;
            const double ratio = engine / baseline->second;
            const double target = TargetOf(pair);
            fmt::print("{:<16} {:>11.1f} us {:>11.1f} us {:>8.2f} {:>6}{:.1f}\n", pair.substr(3),
                       engine * 1e6, baseline->second * 1e6, ratio, "<= ", target);
            allMet = bench::RecordFigure(pair.substr(3) + " engine / baseline", ratio, bench::Goal::AtMost,
                                         target) &&
                     allMet;
        }
        return allMet;
    }

  private:
    std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
    // Five repetitions unless told otherwise (a later flag wins): the pairs compare the fastest of each.
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    args.insert(args.begin() + 1, repetitions.data());
    argc = static_cast<int>(args.size());
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    PairReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.PrintPairs();
    return 0;
}
