/*
 * Keeps the application's settings and run state in one process-wide record and drives the frame
 * loop and the shutdown. Setters and injected events write the record, and pause, focus and quit
 * are also passed to the current World if there is one. RunUntilQuit steps a World until a quit
 * flag or the frame limit stops it, then RunQuitSequence takes things down in a fixed order, once
 * until Reset.
 */
#include "engine/platform/application.h"

#include <utility>

#include "engine/platform/preferences.h"
#include "engine/platform/thread_pool.h"
#include "engine/core/world.h"

namespace engine {

namespace {

struct ApplicationState {
    PlatformKind platform = PlatformKind::Desktop;
    std::string version;
    std::string dataPath;
    std::string persistentDataPath;
    std::string streamingAssetsPath;
    bool paused = false;
    bool focused = true;
    std::vector<std::string> openedUrls;
    bool quitRequested = false;
    bool stopped = false;
    std::vector<std::function<void()>> queueClosers;
    // Not owned. Null selects the global pool; a pool set here must live until the quit sequence
    // has shut it down.
    ThreadPool* quitThreadPool = nullptr;
};

ApplicationState& State() {
    static ApplicationState state;
    return state;
}

}  // namespace

PlatformKind Application::platform() {
    return State().platform;
}
void Application::SetPlatform(PlatformKind kind) {
    State().platform = kind;
}
bool Application::isMobile() {
    return State().platform == PlatformKind::Android || State().platform == PlatformKind::iOS;
}
bool Application::isEditor() {
    return State().platform == PlatformKind::Editor;
}

const std::string& Application::version() {
    return State().version;
}
void Application::SetVersion(std::string version) {
    State().version = std::move(version);
}

std::string Application::dataPath() {
    return State().dataPath;
}
void Application::SetDataPath(std::string path) {
    State().dataPath = std::move(path);
}
std::string Application::persistentDataPath() {
    return State().persistentDataPath;
}
void Application::SetPersistentDataPath(std::string path) {
    State().persistentDataPath = std::move(path);
}

std::string Application::streamingAssetsPath() {
    // On a device the assets are entries of the package file, named the way the platform names them.
    if (State().platform == PlatformKind::Android) return "jar:file://" + State().dataPath + "!/assets";
    return State().streamingAssetsPath;
}

void Application::SetStreamingAssetsPath(std::string path) {
    State().streamingAssetsPath = std::move(path);
}

void Application::InjectPause(bool paused) {
    // Recorded before the World is told, so a component that asks isPaused during the callback
    // reads the new value. Without a World the state is still kept.
    State().paused = paused;
    if (World* world = World::CurrentOrNull()) world->Pause(paused);
}

void Application::InjectFocus(bool focused) {
    State().focused = focused;
    if (World* world = World::CurrentOrNull()) world->Focus(focused);
}

bool Application::isPaused() {
    return State().paused;
}
bool Application::isFocused() {
    return State().focused;
}

void Application::OpenUrl(std::string url) {
    State().openedUrls.push_back(std::move(url));
}
const std::vector<std::string>& Application::openedUrls() {
    return State().openedUrls;
}

void Application::Quit() {
    // Nothing stops here: the current frame runs on, and RunUntilQuit sees the flag before its
    // next step.
    State().quitRequested = true;
    if (World* world = World::CurrentOrNull()) world->RequestQuit();
}

bool Application::quitRequested() {
    return State().quitRequested;
}
bool Application::stopped() {
    return State().stopped;
}

void Application::AddQueueCloser(std::function<void()> close) {
    State().queueClosers.push_back(std::move(close));
}

void Application::SetQuitThreadPool(ThreadPool& pool) {
    State().quitThreadPool = &pool;
}

void Application::RunQuitSequence() {
    ApplicationState& state = State();
    if (state.stopped) return;
    // The World goes first, so its components can still use the queues, the pool and the
    // preferences while they are told to quit.
    if (World* world = World::CurrentOrNull()) world->Shutdown();
    // Workers may still post while the pool drains; closed queues drop those posts instead of growing.
    std::vector<std::function<void()>> closers = std::move(state.queueClosers);
    state.queueClosers.clear();
    for (const std::function<void()>& close : closers) close();
    (state.quitThreadPool != nullptr ? *state.quitThreadPool : ThreadPool::Global()).Shutdown();
    Preferences::Close();
    // Set last, so stopped() reads false while the steps above run.
    state.stopped = true;
}

std::int64_t Application::RunUntilQuit(World& world, double dt, std::int64_t maxFrames) {
    std::int64_t frames = 0;
    // Both flags count, because a World can be asked to quit without going through Quit(). A quit
    // requested beforehand, or a limit of 0 or less, steps no frame but still runs the quit
    // sequence.
    while (frames < maxFrames && !State().quitRequested && !world.QuitRequested()) {
        world.Step(dt);
        ++frames;
    }
    RunQuitSequence();
    return frames;
}

void Application::Reset() {
    // Registered closers are dropped without being run, and with stopped false again the quit
    // sequence can run once more.
    State() = ApplicationState{};
}

}  // namespace engine
