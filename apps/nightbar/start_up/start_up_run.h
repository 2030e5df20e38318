#pragma once
// Nightbar::PrepareRun: the runner's set-up before the first frame, shared by the runner, the end-to-end
// test and the start-up benchmark. It sets the packed content's folders, the version and the device's
// reachability, installs the preference store of the data folder, composes the runtime (types, loaders,
// the resources pack, the tween engine) and asks for the first scene of the built-in list; the start-up
// road then runs on the frames: "loader" -> "init" (the start-up steps) -> "start" of the bundle "Level".
//
//   engine::World world;
//   if (!Nightbar::PrepareRun({.content = "build/release/content", .dataFolder = dir})) return 2;
//   Nightbar::RunFrames(world, 90);        // each frame lasts 1 / the target frame rate
//   Nightbar::EndRun();                    // quit reaches every component, then the quit sequence
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/network.h"
#include "engine/core/world.h"
#include "framework/app/app_settings.h"
#include "framework/net/i_http_transport.h"

namespace Nightbar {

// The application version: the project's version.
const char* Version();

struct RunSetup {
    std::string content;     // the packed content folder (Data/, StreamingAssets/)
    std::string dataFolder;  // the persistent data folder: device id and preferences
    engine::NetworkReachability reachability = engine::NetworkReachability::NotReachable;
    // Every HTTP request of the run; null means the real one (Lum::HttpTaskTransport). With the default
    // reachability the client sends nothing, so every request fails at once as offline.
    std::shared_ptr<Lum::IHttpTransport> transport = nullptr;
    // The game-service origin every service address is built from (checked by the caller).
    std::string serviceOrigin = AppSettings::kGameServiceOrigin;
};

// False, with the cause on the console, when the content is not packed or the composition fails.
bool PrepareRun(const RunSetup& setup);

// The length of a frame: one over the recorded target frame rate, 1/30 s before one is set.
double FrameDt();

// Steps `frames` frames, fewer when quit is requested; the number stepped.
std::int64_t RunFrames(engine::World& world, std::int64_t frames);
// The same, also stopping once the unscaled game time reaches `seconds` (whichever limit comes first).
std::int64_t RunFrames(engine::World& world, std::int64_t frames, double seconds);

// The same, with `before` run before each frame's step and `after` after it (either may be empty).
std::int64_t RunFrames(engine::World& world, std::int64_t frames, double seconds, const std::function<void()>& before,
                       const std::function<void()>& after);

// Raises quit, then runs the quit sequence (quit to every component, objects destroyed, stores closed).
void EndRun();

// Every class-wide state of the engine, framework and game back to a new process's, so that one process
// can play several runs (tests and benchmarks; the runner plays one). Call it with no World alive.
void ResetProcessState();

}  // namespace Nightbar
