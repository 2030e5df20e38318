#pragma once
// bench::RatioReporter: the console reporter that also keeps each case's CPU time per iteration, so a
// benchmark binary can print its ratios at the end (CPU time: the machine may be shared, and a case that
// waits its turn on a busy core should not move the ratio).
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // Real time is for benchmarks whose work runs on other threads or waits on I/O, where the calling
    // thread's CPU time misses most of the cost.
    enum class Clock { Cpu, Real };
    explicit RatioReporter(Clock clock = Clock::Cpu) : clock_(clock) {}

    // With repetitions, a case keeps its fastest run: the one the rest of the machine disturbed least.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                const double time = clock_ == Clock::Cpu ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
                auto [it, inserted] = perIteration.try_emplace(run.benchmark_name(), time);
                if (!inserted && time < it->second) it->second = time;
            }
        ConsoleReporter::ReportRuns(runs);
    }
    // measured / baseline, or -1 when either did not run.
    double Ratio(const std::string& measured, const std::string& baseline) const {
        const auto m = perIteration.find(measured);
        const auto b = perIteration.find(baseline);
        if (m == perIteration.end() || b == perIteration.end() || b->second <= 0) return -1;
        return m->second / b->second;
    }
    std::map<std::string, double> perIteration;

  private:
    Clock clock_;
};

}  // namespace bench
