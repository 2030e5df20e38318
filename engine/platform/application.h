#pragma once
// The application as the game sees it: platform kind, version, folders, pause and focus, URLs and quit.
//
//   engine::Application::SetPlatform(engine::PlatformKind::Android);
//   engine::Application::SetDataPath("/tmp/t/base.apk");
//   engine::Application::streamingAssetsPath();       // "jar:file:///tmp/t/base.apk!/assets"
//
//   // The driver's loop: step until quit or the frame limit, then the quit sequence.
//   std::int64_t frames = engine::Application::RunUntilQuit(world, 1.0 / 30, maxFrames);
//
// Contracts:
// - The platform kind is Editor, Desktop (the default), Android or iOS; isMobile is Android or iOS,
//   isEditor is Editor.
// - dataPath, persistentDataPath and streamingAssetsPath are settable and start empty. On the Android kind
//   dataPath is the application package and streamingAssetsPath reads "jar:file://" + dataPath + "!/assets"
//   whatever was set.
// - InjectPause / InjectFocus record the state and hand it to the current World's Pause / Focus, which
//   reaches every active component between frames. isPaused starts false, isFocused true.
// - OpenUrl only records; openedUrls lists the URLs in call order.
// - Quit() is a request: it sets quitRequested and asks the current World to quit. After the frame the
//   driver calls RunQuitSequence, which, once:
//     1-2. shuts the current World down: quit to every active component, then every object destroyed,
//          the persistent ones too;
//     3.   runs the registered queue closers (main-thread queues stop taking posts);
//     4.   shuts down the thread pool (ThreadPool::Global(), or the one set with SetQuitThreadPool);
//     5.   closes the preference store;
//     6.   marks the application stopped.
// - Reset() restores every default (for tests). Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class ThreadPool;
class World;

enum class PlatformKind { Editor, Desktop, Android, iOS };

class Application {
  public:
    static PlatformKind platform();
    static void SetPlatform(PlatformKind kind);
    static bool isMobile();
    static bool isEditor();

    static const std::string& version();
    static void SetVersion(std::string version);

    static std::string dataPath();
    static void SetDataPath(std::string path);
    static std::string persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    static std::string streamingAssetsPath();
    static void SetStreamingAssetsPath(std::string path);

    static void InjectPause(bool paused);
    static void InjectFocus(bool focused);
    static bool isPaused();
    static bool isFocused();

    static void OpenUrl(std::string url);
    static const std::vector<std::string>& openedUrls();

    static void Quit();
    static bool quitRequested();
    static bool stopped();
    // Closes a main-thread queue at quit (step 3). The queue must outlive the run: keep it in Immortal.
    static void AddQueueCloser(std::function<void()> close);
    static void SetQuitThreadPool(ThreadPool& pool);
    static void RunQuitSequence();
    // Steps `world` by dt until quit is requested (checked after each frame) or maxFrames frames have run,
    // then runs the quit sequence. Returns the number of frames stepped.
    static std::int64_t RunUntilQuit(World& world, double dt, std::int64_t maxFrames);

    static void Reset();
};

}  // namespace engine
