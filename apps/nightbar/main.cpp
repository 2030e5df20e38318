// nightbar: plays the game headless on a packed content tree.
//   nightbar [--content DIR] [--persistent-dir DIR] [--frames N] [--dt SECONDS] [--seed N]
// Start-up: folders, screen, version and device; the SQLite preference store; the resources pack; the
// built-in scene "loader" at once; then frames until quit or the frame limit, and the quit sequence.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include <fmt/core.h>

#include "apps/nightbar/demo/register_types.h"
#include "apps/nightbar/demo/runtime.h"
#include "engine/application.h"
#include "engine/content_loaders.h"
#include "engine/device.h"
#include "engine/preferences.h"
#include "engine/resource_store.h"
#include "engine/scenes.h"
#include "engine/screen.h"
#include "engine/sqlite_preference_store.h"
#include "engine/world.h"

namespace {

constexpr const char* kVersion = "1.0.0";
constexpr const char* kUsage =
    "usage: nightbar [--content DIR] [--persistent-dir DIR] [--frames N] [--dt SECONDS] [--seed N]";

struct Options {
    std::string content = "content";
    std::string persistent;
    long frames = 300;
    std::optional<double> dt;
    std::optional<unsigned long> seed;
};

int Usage(std::string_view why) {
    fmt::print(stderr, "nightbar: {}\n{}\n", why, kUsage);
    return 2;
}

template <typename T>
bool ParseNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// $XDG_DATA_HOME/nightbar, else ~/.local/share/nightbar.
std::string DefaultPersistentDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        return std::string(xdg) + "/nightbar";
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : ".") + "/.local/share/nightbar";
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
        } else if (flag == "--persistent-dir") {
            options.persistent = value;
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
    const std::string content = std::filesystem::absolute(options.content).lexically_normal().string();
    const std::string resources = content + "/Data/resources.orv";
    if (!std::filesystem::is_regular_file(resources))
        return Usage(
            fmt::format("no resources pack in the content folder: {} (pack content/ first)", resources));
    if (options.persistent.empty()) options.persistent = DefaultPersistentDir();
    std::error_code ec;
    std::filesystem::create_directories(options.persistent, ec);
    const double dt = options.dt.value_or(1.0 / 30.0);

    // 1. Folders, screen, version, device.
    engine::Application::SetDataPath(content + "/Data");
    engine::Application::SetStreamingAssetsPath(content + "/StreamingAssets");
    engine::Application::SetPersistentDataPath(options.persistent);
    engine::Application::SetVersion(kVersion);
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);

    engine::World world;
    world.console().SetEcho(true);
    fmt::print("nightbar {}: {} frames at most, dt {:.4f} s, device {}\n", kVersion, options.frames, dt,
               engine::Device::uniqueId());
    // 2. Preferences, committed at every set.
    engine::Preferences::Install(
        std::make_unique<engine::SqlitePreferenceStore>(options.persistent + "/preferences.db"));
    // 3. Types, content kinds and the resources pack (its scenes become the built-in scenes), then the
    // framework's tween engine and its named easing curves.
    if (!Nightbar::ComposeRuntime(resources)) return 2;
    // 4. The first scene, at once.
    engine::Scenes::onLoaded().Add([](engine::Scene& scene, engine::LoadSceneMode) {
        engine::Console().Info(fmt::format("nightbar: loaded scene \"{}\"", scene.name()));
    });
    engine::Scenes::Load("loader");
    // 5. Frames until quit or the limit, then the quit sequence.
    const std::int64_t frames = engine::Application::RunUntilQuit(world, dt, options.frames);
    fmt::print("nightbar: stopped after {} frames\n", frames);
    return world.console().Lines(engine::LogLevel::Error).empty() ? 0 : 1;
}
