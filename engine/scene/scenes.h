#pragma once
// engine::Scenes: scenes by name, and loading and unloading them at the end of the frame.
//
//   engine::Scenes::RegisterBuiltIn("arena", [](engine::Scene&) {
//   engine::World::Current().CreateObject("Floor"); }); engine::Scenes::Load("start"); // applies at this
//   frame's end auto op = engine::Scenes::LoadAsync("level1", engine::LoadSceneMode::Additive);
//   op->SetActivationAllowed(false);                                 // holds at progress 0.9
//   co_await op;                                                     // in a routine
//   auto token = engine::Scenes::onLoaded().Add([](engine::Scene& s, engine::LoadSceneMode) { ... });
//
// Contracts:
// - Registry. A name maps to a C++ builder (RegisterBuiltIn), to a JSON scene of the mounted store or to a
//   ".scene" entry of an open bundle (RegisterDocument, by their owners). A name registered twice keeps its
//   first owner, with a warning, except the engine's own empty "loader" and "example", which any later
//   registration replaces silently. UnregisterOwner drops an owner's scenes (a bundle unloading).
// - Load(name, mode): an unknown name or a description that fails its check logs one error and does
//   nothing. Otherwise the load applies at the end of the current frame (the caller's frame goes on in the
//   old scene), or at once when no frame is running.
// - Single, in order: (1) every object that is not persistent is torn down (OnDisable, OnDestroy, freed;
//   objects made meanwhile go too, with a warning); (2) onUnloaded fires for each scene that went; (3) the
//   new scene is built, roots in file order and subtrees in pre-order, every field and reference set, then
//   Awake and OnEnable (engine/scene/instantiate.h's order); (4) it becomes active and the level-load clock
//   restarts; (5) onLoaded(scene, Single) fires. Start runs next frame. Additive builds beside the others
//   and leaves the active scene alone.
// - LoadAsync: unknown or bad: null and an error. Otherwise a shared operation; at each frame end its
//   progress climbs to 0.9·k/N (N = AsyncFrames::sceneLoad; the last step is exactly 0.9f). At a later
//   frame end, when activation is allowed, it activates as above: progress 1, done. Not allowed: it stays
//   at 0.9, not done.
// - Loads, sync and async, and unloads apply in request order; a held load holds every later one. What is
//   asked for while loads are being applied (from onLoaded, say) applies at the next frame end.
// - UnloadAsync(name): the first loaded scene of that name is torn down at the frame end, onUnloaded
//   fires, done. An unknown name, or the last loaded scene: null and an error.
// - Queries: Active(), ByName(name), Count(), At(i) see loaded scenes (not the persistent one). A Scene
//   keeps its name after unloading and reads isLoaded false.
// - onLoaded/onUnloaded: handlers run over a snapshot, are removed by token or by (owner, key), and each is
//   guarded (an exception is logged and the next handler runs). The persistent scene raises no events.
// - End of frame: the loader runs in slot EndOfFrame at kSceneLoadOrder, after the asset, bundle and
//   resource requests (lower orders), and ends with a second destroy sweep.
// - Main thread only. Reset() forgets registrations (built-ins too, except the engine's two), pending
//   loads and handlers (tests).
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/multicast.h"
#include "engine/core/scene.h"
#include "engine/scene/scene_document.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

inline constexpr int kSceneLoadOrder = 1000;

class SceneLoadOperation {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool IsDone() const { return done_; }
    bool activationAllowed() const { return activationAllowed_; }
    void SetActivationAllowed(bool allowed) { activationAllowed_ = allowed; }
    const std::string& sceneName() const { return name_; }

  private:
    friend class Scenes;
    friend struct SceneLoaderState;
    std::string name_;
    float progress_ = 0.0f;
    bool done_ = false;
    bool activationAllowed_ = true;
};

class SceneUnloadOperation {
  public:
    bool isDone() const { return done_; }
    bool IsDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }

  private:
    friend class Scenes;
    friend struct SceneLoaderState;
    bool done_ = false;
};

// A scene event whose handlers are each guarded.
template <typename... Args>
class SceneEvent {
  public:
    using Handler = std::function<void(Args...)>;
    CallbackToken Add(Handler fn) { return handlers_.Add(Wrap(std::move(fn))); }
    CallbackToken Add(const void* owner, std::string_view key, Handler fn) {
        return handlers_.Add(owner, key, Wrap(std::move(fn)));
    }
    bool Remove(CallbackToken token) { return handlers_.Remove(token); }
    bool Remove(const void* owner, std::string_view key) { return handlers_.Remove(owner, key); }
    std::size_t RemoveAll(const void* owner) { return handlers_.RemoveAll(owner); }
    void Clear() { handlers_.Clear(); }
    std::size_t size() const { return handlers_.size(); }

  private:
    friend struct SceneLoaderState;
    static Handler Wrap(Handler fn);
    Multicast<Args...> handlers_;
};

class Scenes {
  public:
    // Builds the scene's roots with World::CreateObject; the new scene is the active one while it runs.
    using Builder = std::function<void(Scene& scene)>;
    // Gives the checked description of a JSON scene, or null with the error text (already placed).
    using DocumentSource = std::function<std::shared_ptr<const SceneDocument>(std::string& error)>;

    static void RegisterBuiltIn(std::string name, Builder builder);
    // owner: the bundle name, or "resources"; entry: the entry path, for messages.
    static void RegisterDocument(std::string name, std::string owner, std::string entry,
                                 DocumentSource source);
    static void UnregisterOwner(std::string_view owner);
    static bool IsRegistered(std::string_view name);

    static void Load(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<SceneLoadOperation> LoadAsync(std::string_view name,
                                                         LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<SceneUnloadOperation> UnloadAsync(std::string_view name);

    static Scene& Active();
    static Scene* ByName(std::string_view name);
    static int Count();
    static Scene* At(int index);

    static SceneEvent<Scene&, LoadSceneMode>& onLoaded();
    static SceneEvent<Scene&>& onUnloaded();

    static void Reset();
};

}  // namespace engine
