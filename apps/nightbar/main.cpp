// nightbar: plays the game headless. nightbar [--content DIR] [--frames N] [--dt SECONDS] [--seed N]
// Steps N frames (default 300) of dt seconds (default 1/targetFrameRate when set, else 1/30), stopping
// early when quit is requested, then shuts the World down and prints a summary line.
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/core.h>

#include "apps/nightbar/config_database.h"
#include "engine/register_types.h"
#include "engine/world.h"

namespace {

struct Options {
    std::string content = "content";
    long frames = 300;
    std::optional<double> dt;
    std::optional<std::uint32_t> seed;
};

int Usage(std::string_view why) {
    fmt::print(stderr,
               "nightbar: {}\nusage: nightbar [--content DIR] [--frames N] [--dt SECONDS] [--seed N]\n", why);
    return 2;
}

template <typename T>
bool ParseNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view flag = argv[i];
        if (flag != "--content" && flag != "--frames" && flag != "--dt" && flag != "--seed")
            return Usage(fmt::format("unknown flag {}", flag));
        if (i + 1 >= argc) return Usage(fmt::format("missing value after {}", flag));
        std::string_view value = argv[++i];
        if (flag == "--content") {
            options.content = value;
        } else if (flag == "--frames") {
            if (!ParseNumber(value, options.frames) || options.frames < 0) return Usage("bad --frames");
        } else if (flag == "--dt") {
            double dt = 0;
            if (!ParseNumber(value, dt) || !(dt >= 0) || dt > 1e6) return Usage("bad --dt");
            options.dt = dt;
        } else {
            std::uint32_t seed = 0;
            if (!ParseNumber(value, seed)) return Usage("bad --seed");
            options.seed = seed;
        }
    }
    if (!std::filesystem::is_directory(options.content))
        return Usage(fmt::format("content folder not found: {}", options.content));

    engine::World world;
    engine::RegisterTypes(engine::TypeRegistry::Global());
    world.console().SetEcho(true);
    world.console().SetCapture(false);

    // Without --seed, the wall clock picks one; it is printed so the run can be repeated.
    const std::uint32_t seed = options.seed.value_or(
        static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    world.random().Seed(seed);
    fmt::print("nightbar: seed {}\n", seed);
    std::fflush(stdout);

    nightbar::OpenConfigDatabase(options.content);

    const int target = world.time().targetFrameRate();
    const double dt = options.dt.value_or(target > 0 ? 1.0 / target : 1.0 / 30.0);
    long frames = 0;
    while (frames < options.frames && !world.QuitRequested()) {
        if (!world.Step(dt)) break;
        ++frames;
    }
    const double seconds = world.time().unscaledTimeAsDouble();
    nightbar::CloseConfigDatabase();
    world.Shutdown();
    fmt::print("nightbar: {} frames, {:.3f} s\n", frames, seconds);
    return 0;
}
