#pragma once
// bench::ReportFigure: a benchmark program's closing figure (a ratio against its baseline, mostly), printed
// as a line and, when NIGHTBAR_BENCH_SUMMARY names a file, appended to it as one tab-separated row
// (figure, value, target, verdict) for the summary table of `make bench` (scripts/run-benchmarks.sh).
//
//   bench::ReportFigure("tween step / plain loop", reporter.Ratio("BM_TweenStep", "BM_PlainLoop"),
//                       bench::Goal::AtMost, 2);
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <fmt/core.h>

namespace bench {

enum class Goal { AtMost, Below, AtLeast, None };

// "met", "missed", "no target", or "not run" for a negative value (a case was filtered out or failed).
inline const char* Verdict(double value, Goal goal, double target) {
    if (value < 0) return "not run";
    switch (goal) {
        case Goal::AtMost: return value <= target ? "met" : "missed";
        case Goal::Below: return value < target ? "met" : "missed";
        case Goal::AtLeast: return value >= target ? "met" : "missed";
        case Goal::None: break;
    }
    return "no target";
}

inline std::string TargetText(Goal goal, double target) {
    switch (goal) {
        case Goal::AtMost: return fmt::format("<= {:g}", target);
        case Goal::Below: return fmt::format("< {:g}", target);
        case Goal::AtLeast: return fmt::format(">= {:g}", target);
        case Goal::None: break;
    }
    return "-";
}

inline std::string ValueText(double value, int decimals) {
    return value < 0 ? std::string("-") : fmt::format("{:.{}f}", value, decimals);
}

// Only the summary row, for a program that prints its figures its own way. True unless the target was missed.
inline bool RecordFigure(std::string_view figure, double value, Goal goal = Goal::None, double target = 0,
                         int decimals = 2) {
    const char* verdict = Verdict(value, goal, target);
    if (const char* path = std::getenv("NIGHTBAR_BENCH_SUMMARY"); path != nullptr && *path != '\0') {
        if (std::FILE* file = std::fopen(path, "a")) {
            fmt::print(file, "{}\t{}\t{}\t{}\n", figure, ValueText(value, decimals), TargetText(goal, target),
                       verdict);
            std::fclose(file);
        }
    }
    return std::string_view(verdict) != "missed";
}

// The figure's line, then its summary row. True unless the target was missed.
inline bool ReportFigure(std::string_view figure, double value, Goal goal = Goal::None, double target = 0,
                         int decimals = 2) {
    if (goal == Goal::None)
        fmt::print("{}: {}\n", figure, ValueText(value, decimals));
    else
        fmt::print("{}: {} (target {}, {})\n", figure, ValueText(value, decimals), TargetText(goal, target),
                   Verdict(value, goal, target));
    std::fflush(stdout);
    return RecordFigure(figure, value, goal, target, decimals);
}

}  // namespace bench
