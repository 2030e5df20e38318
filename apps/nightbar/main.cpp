// nightbar: plays the game headless on a packed content tree.
//   nightbar [--content DIR] [--persistent-dir DIR] [--frames N] [--seconds S] [--seed N]
//            [--script FILE] [--summary] [--quiet] [--reachability 0|1|2] [--service-origin URL]
// Starts at the first built-in scene ("loader"), which hands over to "init", where the start-up steps run
// and the application facade loads "start" from the bundle "Level". The console is echoed to stdout
// (warnings and errors to stderr): rich-text tags as ANSI styles on a terminal, stripped otherwise or
// when NO_COLOR is set.
// A play script taps through the platform's pointer; --summary prints a key=value line a second (stdout,
// not the log) and a last "nightbar: end ..." line. After the last frame the runner raises quit; it exits
// 0 when the run logged no error, 2 on a bad command line or play script.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include <fmt/core.h>

#include "apps/nightbar/start_up/play_script.h"
#include "apps/nightbar/start_up/run_summary.h"
#include "apps/nightbar/start_up/start_up_run.h"
#include "engine/core/clock.h"
#include "engine/core/console.h"
#include "engine/platform/network.h"
#include "engine/scene/scenes.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "framework/app/app_settings.h"
#include "framework/app/service_origin.h"

namespace {

constexpr const char* kUsage =
    "usage: nightbar [--content DIR] [--persistent-dir DIR] [--frames N] [--seconds S] [--seed N]\n"
    "                [--script FILE] [--summary] [--quiet] [--reachability 0|1|2] [--service-origin URL]\n"
    "  --content DIR       the packed content (default content)\n"
    "  --persistent-dir D  the saved game and device id (default $XDG_DATA_HOME/nightbar or\n"
    "                      ~/.local/share/nightbar); a new folder starts a new game\n"
    "  --frames N          stop after N frames (default 90)\n"
    "  --seconds S         stop at S seconds of unscaled game time (with --frames, the first limit stops)\n"
    "  --seed N            seed of the World's random numbers (default 5489)\n"
    "  --script FILE       play a play script (taps at game times; docs/game-flow.md)\n"
    "  --summary           print one summary line per second of game time, and one at the end\n"
    "  --quiet             echo only warnings and errors; the log file keeps everything\n"
    "  --reachability N    the device's network: 0 none (default), 1 carrier, 2 local network\n"
    "  --service-origin U  an http or https origin; default the build's game-service origin\n"
    "  --help              this text";

struct Options {
    std::string content = "content";
    std::string persistent;
    std::int64_t frames = 90;
    bool framesGiven = false;
    double seconds = -1;
    std::uint32_t seed = engine::Random::kDefaultSeed;
    int reachability = 0;
    std::string serviceOrigin = AppSettings::kGameServiceOrigin;
    std::string script;
    bool summary = false;
    bool quiet = false;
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
        if (flag == "--help" || flag == "-h") {
            fmt::print("{}\n", kUsage);
            return 0;
        }
        if (flag == "--summary" || flag == "--quiet") {
            (flag == "--summary" ? options.summary : options.quiet) = true;
            continue;
        }
        if (i + 1 >= argc) return Usage(fmt::format("missing value after {}", flag));
        std::string_view value = argv[++i];
        if (flag == "--content") {
            options.content = value;
        } else if (flag == "--persistent-dir") {
            options.persistent = value;
        } else if (flag == "--frames") {
            if (!ParseNumber(value, options.frames) || options.frames < 0) return Usage("bad --frames");
            options.framesGiven = true;
        } else if (flag == "--seconds") {
            if (!ParseNumber(value, options.seconds) || !(options.seconds >= 0) || options.seconds > 1e9)
                return Usage("bad --seconds");
        } else if (flag == "--seed") {
            if (!ParseNumber(value, options.seed)) return Usage("bad --seed (0 to 4294967295)");
        } else if (flag == "--script") {
            options.script = value;
        } else if (flag == "--reachability") {
            if (!ParseNumber(value, options.reachability) || options.reachability < 0 ||
                options.reachability > 2)
                return Usage("bad --reachability (0, 1 or 2)");
        } else if (flag == "--service-origin") {
            if (!ServiceOrigin::IsValid(value)) return Usage("bad --service-origin (an http or https origin)");
            options.serviceOrigin = value;
        } else {
            return Usage(fmt::format("unknown flag {}", flag));
        }
    }
    if (options.persistent.empty()) options.persistent = DefaultPersistentDir();
    std::optional<Nightbar::PlayScript> script;
    if (!options.script.empty()) {
        std::string error;
        script = Nightbar::PlayScript::Load(options.script, error);
        if (!script) {
            fmt::print(stderr, "nightbar: {}\n", error);
            return 2;
        }
    }

    // Frames advance the clock by their dt, from today's date and time, so the log file is today's.
    auto clock = std::make_unique<engine::ManualClock>();
    const engine::SystemClock real;
    clock->SetUtcNow(real.UtcNow());
    clock->SetLocalOffset(real.LocalOffset());
    engine::World world(std::move(clock));
    world.random().Seed(options.seed);
    world.console().SetEcho(true);
    world.console().SetEchoStyle(engine::TerminalEchoStyle(stdout), engine::TerminalEchoStyle(stderr));
    if (options.quiet) world.console().SetEchoLevel(engine::LogLevel::Warning);
    fmt::print("nightbar {}: {} frames, reachability {}\n", Nightbar::Version(), options.frames,
               options.reachability);
    engine::Scenes::onLoaded().Add([](engine::Scene& scene, engine::LoadSceneMode) {
        engine::Console().Info(fmt::format("nightbar: loaded scene \"{}\"", scene.name()));
    });
    const Nightbar::RunSetup setup{options.content, options.persistent,
                                   static_cast<engine::NetworkReachability>(options.reachability), nullptr,
                                   options.serviceOrigin};
    if (!Nightbar::PrepareRun(setup)) return 2;
    // --seconds alone lifts the default frame limit.
    const std::int64_t frameLimit =
        options.seconds >= 0 && !options.framesGiven ? INT64_MAX : options.frames;
    const double seconds = options.seconds >= 0 ? options.seconds : std::numeric_limits<double>::infinity();
    Nightbar::RunSummary summary;
    const std::int64_t frames = Nightbar::RunFrames(
        world, frameLimit, seconds, [&] { if (script) script->BeforeFrame(world); },
        [&] {
            if (!options.summary) return;
            summary.Observe(world);
            if (summary.SecondBegan(world)) fmt::print("nightbar: {}\n", summary.Line(world));
        });
    if (options.summary) fmt::print("nightbar: end {}\n", summary.Line(world));
    Nightbar::EndRun();
    const bool clean = world.console().Lines(engine::LogLevel::Error).empty();
    fmt::print("nightbar: stopped after {} frames{}\n", frames, clean ? "" : " with errors");
    return clean ? 0 : 1;
}
