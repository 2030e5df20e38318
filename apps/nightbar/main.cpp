// nightbar: plays the game headless. nightbar [--content DIR] [--frames N] [--dt SECONDS] [--seed N]
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/core.h>

namespace {

struct Options {
    std::string content = "content";
    long frames = 300;
    std::optional<double> dt;
    std::optional<unsigned long> seed;
};

int Usage(std::string_view why) {
    fmt::print(stderr, "nightbar: {}\nusage: nightbar [--content DIR] [--frames N] [--dt SECONDS] [--seed N]\n", why);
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
        if (i + 1 >= argc) return Usage(fmt::format("missing value after {}", flag));
        std::string_view value = argv[++i];
        if (flag == "--content") {
            options.content = value;
        } else if (flag == "--frames") {
            if (!ParseNumber(value, options.frames) || options.frames < 0) return Usage("bad --frames");
        } else if (flag == "--dt") {
            double dt = 0;
            if (!ParseNumber(value, dt) || !(dt >= 0)) return Usage("bad --dt");
            options.dt = dt;
        } else if (flag == "--seed") {
            unsigned long seed = 0;
            if (!ParseNumber(value, seed)) return Usage("bad --seed");
            options.seed = seed;
        } else {
            return Usage(fmt::format("unknown flag {}", flag));
        }
    }
    if (!std::filesystem::is_directory(options.content))
        return Usage(fmt::format("content folder not found: {}", options.content));
    double dt = options.dt.value_or(1.0 / 30.0);
    fmt::print("nightbar: {} frames, {:.3f} s\n", options.frames, static_cast<double>(options.frames) * dt);
    return 0;
}
