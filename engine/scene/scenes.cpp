/*
 * Keeps a registry of scene names and a queue of load and unload requests, both in one static
 * SceneLoaderState behind the Scenes functions. A load looks its name up, reads the document at
 * once if there is no builder, and becomes a Request. Synchronous loads outside a frame are
 * applied on the spot when nothing is pending; the rest wait in the queue for the end of the
 * frame. Requests leave the queue strictly in order, so one that is not ready holds back those
 * behind it. Bind ties the state to the current World and has to run before a request is queued.
 */
#include "engine/scene/scenes.h"

#include <deque>
#include <map>
#include <optional>
#include <utility>

#include <fmt/format.h>

#include "engine/core/async_frames.h"
#include "engine/core/guard.h"
#include "engine/scene/scene_builder.h"
#include "engine/core/world.h"

namespace engine {

// Puts the handler inside a Guard call. Args keep their reference types, so a handler given Scene&
// receives the scene itself and not a copy.
template <typename... Args>
typename SceneEvent<Args...>::Handler SceneEvent<Args...>::Wrap(Handler fn) {
    return [fn = std::move(fn)](Args... args) { Guard([&] { fn(args...); }, "in a scene event handler"); };
}

// Wrap is defined in this source file, so other files can link only against the signatures
// instantiated here; an event with new argument types needs its own line.
template class SceneEvent<Scene&, LoadSceneMode>;
template class SceneEvent<Scene&>;

struct SceneLoaderState {
    // Holds either a builder or a source; Prepare tests the builder first. An entry without a
    // world stays valid across Worlds.
    struct Entry {
        Scenes::Builder builder;
        Scenes::DocumentSource source;
        std::string owner;
        std::string entry;
        bool engineDefault = false;
        // Bundles and the resource store belong to one World: their scenes go with it.
        std::optional<std::uint32_t> world;
    };
    struct Request {
        bool unload = false;
        std::string name;
        LoadSceneMode mode = LoadSceneMode::Single;
        Scenes::Builder builder;
        std::shared_ptr<const SceneDocument> document;
        BuildOptions options;
        std::shared_ptr<SceneLoadOperation> op;  // null for a sync load
        int steps = 1;
        int step = 0;
        // Frame in which step reached steps; Ready wants a later frame than this one.
        int reachedFrame = 0;
        std::shared_ptr<SceneUnloadOperation> unloadOp;
    };

    std::map<std::string, Entry, std::less<>> registry;
    std::deque<Request> queue;
    // True while a request is being applied. Loads asked for by builders or handlers are then
    // queued instead of nested.
    bool applying = false;
    std::optional<std::uint32_t> worldSerial;
    SceneEvent<Scene&, LoadSceneMode> loaded;
    SceneEvent<Scene&> unloaded;

    SceneLoaderState() { AddDefaults(); }

    // Adds only the names that are missing, so it can be called after any removal without
    // replacing a project's own "loader" or "example".
    void AddDefaults() {
        for (const char* name : {"loader", "example"})
            if (!registry.contains(name)) {
                Entry entry;
                entry.builder = [](Scene&) {};
                entry.owner = "engine";
                entry.engineDefault = true;
                registry.emplace(name, std::move(entry));
            }
    }

    static std::uint32_t CurrentSerial() {
        return detail::currentObjects ? detail::currentObjects->serial : 0;
    }
    static bool Live(const Entry& entry) { return !entry.world || *entry.world == CurrentSerial(); }

    // Drops an entry left from another World as it is found. The second lookup ends the recursion:
    // the name is then either gone or an engine default, which has no world.
    const Entry* Find(std::string_view name) {
        auto it = registry.find(name);
        if (it == registry.end()) return nullptr;
        if (!Live(it->second)) {
            registry.erase(it);
            AddDefaults();
            return Find(name);
        }
        return &it->second;
    }

    static class Console& Log() { return World::Current().console(); }

    // The loader joins each new World's end of frame once.
    World& Bind() {
        World& world = World::Current();
        // worldSerial starts unset and so differs from any serial, which makes the first call bind
        // too. Later calls with the same World change nothing, so the system is added once.
        // Requests queued for the previous World are dropped.
        if (detail::currentObjects != nullptr && detail::currentObjects->serial != worldSerial) {
            worldSerial = detail::currentObjects->serial;
            queue.clear();
            applying = false;
            world.AddSystem(FrameSlot::EndOfFrame, kSceneLoadOrder, "scene loads", [this] { EndOfFrame(); });
        }
        return world;
    }

    void Register(std::string name, Entry entry) {
        auto it = registry.find(name);
        // The first live registration of a name wins. Engine defaults and entries of an earlier
        // World are replaced without a warning.
        if (it != registry.end() && !it->second.engineDefault && Live(it->second)) {
            if (World* world = World::CurrentOrNull())
                world->console().Warning(
                    fmt::format("scene \"{}\" is registered already (by {}); {} is ignored", name,
                                it->second.owner, entry.owner));
            return;
        }
        registry.insert_or_assign(std::move(name), std::move(entry));
    }

    // The request for a load, or none with the error logged.
    std::optional<Request> Prepare(std::string_view name, LoadSceneMode mode, const char* what) {
        const Entry* found = Find(name);
        if (found == nullptr) {
            Log().Error(fmt::format("{}: scene \"{}\" is not registered (not built in and in no open bundle)",
                                    what, name));
            return std::nullopt;
        }
        Request request;
        request.name = std::string(name);
        request.mode = mode;
        const Entry& entry = *found;
        if (entry.builder) {
            // The builder is copied into the request, so a queued load still works after its name
            // is unregistered or replaced.
            request.builder = entry.builder;
        } else {
            // The document is read when the load is requested, not when it is applied, so a
            // failure reaches the caller at once and no scene has been unloaded yet.
            std::string error;
            std::shared_ptr<const SceneDocument> document;
            Guard([&] { document = entry.source ? entry.source(error) : nullptr; }, "reading a scene");
            if (!document) {
                Log().Error(fmt::format("{}: scene \"{}\": {} '{}': {}", what, name, entry.owner, entry.entry,
                                        error.empty() ? "cannot be read" : error));
                return std::nullopt;
            }
            request.document = std::move(document);
            request.options = BuildOptions{entry.owner, entry.entry};
        }
        return request;
    }

    void Enqueue(Request request) {
        World& world = Bind();
        // Applying at once is allowed only with an empty queue; otherwise this load would overtake
        // earlier requests.
        if (!world.inFrame() && !applying && queue.empty()) {
            Apply(request);
            return;
        }
        queue.push_back(std::move(request));
    }

    bool Ready(const Request& r, int frame) const {
        // Synchronous loads and unloads carry no op and are ready as soon as they reach the front.
        if (!r.op) return true;
        return r.step >= r.steps && r.reachedFrame < frame && r.op->activationAllowed_;
    }

    void EndOfFrame() {
        if (applying) return;
        World& world = World::Current();
        const int frame = world.time().frameCount();
        // Every queued async load advances, including those behind a blocked front. With steps = 3
        // and a request queued before the end of frame 10, progress is 0.3, 0.6 and 0.9 at the
        // ends of frames 10, 11 and 12; the earliest activation is the end of frame 13.
        for (Request& r : queue) {
            if (!r.op || r.step >= r.steps) continue;
            ++r.step;
            // The last step is exactly 0.9f, so `progress < 0.9f` reads false there.
            r.op->progress_ =
                r.step >= r.steps ? 0.9f : 0.9f * static_cast<float>(r.step) / static_cast<float>(r.steps);
            if (r.step >= r.steps) r.reachedFrame = frame;
        }
        applying = true;
        // What is asked for while these apply waits for the next frame end.
        for (std::size_t n = queue.size(); n > 0 && !queue.empty() && Ready(queue.front(), frame); --n) {
            // Taken out of the queue before it is applied, because builders and handlers run by
            // Apply may add to the queue or clear it.
            Request request = std::move(queue.front());
            queue.pop_front();
            Apply(request);
        }
        applying = false;
        world.SweepNow();
    }

    void Apply(Request& request) {
        World& world = World::Current();
        // Restored on the way out: EndOfFrame has already set the flag and needs it to stay set
        // between requests, while a direct call from Enqueue goes back to false.
        const bool wasApplying = applying;
        applying = true;
        if (request.unload) {
            Scene* scene = nullptr;
            // Looked up by name again because the scene may have gone since the request was
            // queued. If several share the name, the first is taken.
            for (Scene* s : world.Scenes())
                if (s->name() == request.name) {
                    scene = s;
                    break;
                }
            // Earlier requests of this frame end may have left it the last one: it stays.
            if (scene != nullptr && world.Scenes().size() <= 1) {
                Log().Error(fmt::format("UnloadAsync: scene \"{}\" is the last loaded scene", request.name));
                scene = nullptr;
            }
            if (scene != nullptr) {
                world.UnloadScene(*scene);
                // Handlers get the scene after UnloadScene, so the Scene object must still be
                // readable then.
                unloaded.handlers_.Invoke(*scene);
            }
            // Set even when nothing was unloaded: it says the request was dealt with.
            request.unloadOp->done_ = true;
            applying = wasApplying;
            return;
        }
        Scene* previous = &world.activeScene();
        if (request.mode == LoadSceneMode::Single) {
            // A copy of the list, since unloading changes the World's own. All scenes are unloaded
            // before the first handler runs.
            const std::vector<Scene*> going = world.Scenes();
            for (Scene* s : going) world.UnloadScene(*s);
            for (Scene* s : going) unloaded.handlers_.Invoke(*s);
        }
        Scene& scene = world.CreateScene(request.name);
        // Active before the build, so code run by it sees the new scene through Active();
        // BuildDocument is not passed the scene.
        world.SetActiveScene(scene);
        {
            BuildScope scope(world);
            if (request.builder) {
                Guard([&] { request.builder(scene); },
                      [&] { return fmt::format("building scene \"{}\"", request.name); });
            } else {
                BuildDocument(*request.document, nullptr, request.options);
            }
        }
        if (request.mode == LoadSceneMode::Single) {
            world.time().ResetLevelClock();
        } else if (previous->isLoaded()) {
            // An additive load gives the active role back to the scene that had it, unless the
            // build unloaded that one.
            world.SetActiveScene(*previous);
        }
        if (request.op) {
            // Finished before the loaded handlers run, so a handler that checks the operation sees
            // it done.
            request.op->progress_ = 1.0f;
            request.op->done_ = true;
        }
        loaded.handlers_.Invoke(scene, request.mode);
        applying = wasApplying;
    }
};

namespace {

SceneLoaderState& State() {
    // Built on first use, so registrations made during static initialization of other files find
    // it ready.
    static SceneLoaderState state;
    return state;
}

}  // namespace

void Scenes::RegisterBuiltIn(std::string name, Builder builder) {
    SceneLoaderState::Entry entry;
    // An empty builder becomes one that does nothing, because Prepare treats an entry without a
    // builder as a document.
    entry.builder = builder ? std::move(builder) : Builder([](Scene&) {});
    entry.owner = "a built-in builder";
    State().Register(std::move(name), std::move(entry));
}

void Scenes::RegisterDocument(std::string name, std::string owner, std::string entryPath,
                              DocumentSource source) {
    SceneLoaderState::Entry entry;
    entry.source = std::move(source);
    entry.owner = std::move(owner);
    entry.entry = std::move(entryPath);
    // Ties the entry to the current World; Find discards it once the serial differs.
    entry.world = SceneLoaderState::CurrentSerial();
    State().Register(std::move(name), std::move(entry));
}

void Scenes::UnregisterOwner(std::string_view owner) {
    // Entries with a builder are kept even if the owner matches. Requests already queued hold
    // their own document and are not affected.
    std::erase_if(State().registry,
                  [&](const auto& item) { return !item.second.builder && item.second.owner == owner; });
    State().AddDefaults();
}

bool Scenes::IsRegistered(std::string_view name) {
    return State().Find(name) != nullptr;
}

void Scenes::Load(std::string_view name, LoadSceneMode mode) {
    SceneLoaderState& state = State();
    state.Bind();
    auto request = state.Prepare(name, mode, "Load");
    if (request) state.Enqueue(std::move(*request));
}

std::shared_ptr<SceneLoadOperation> Scenes::LoadAsync(std::string_view name, LoadSceneMode mode) {
    SceneLoaderState& state = State();
    state.Bind();
    auto request = state.Prepare(name, mode, "LoadAsync");
    if (!request) return nullptr;
    request->op = std::make_shared<SceneLoadOperation>();
    request->op->name_ = request->name;
    // At least one step, so that a setting of 0 still passes through 0.9 and records reachedFrame.
    request->steps = std::max(1, AsyncFrames::Current().sceneLoad);
    auto op = request->op;
    // Queued directly, not through Enqueue, so an async load waits for a frame end even when
    // called outside a frame.
    state.queue.push_back(std::move(*request));
    return op;
}

std::shared_ptr<SceneUnloadOperation> Scenes::UnloadAsync(std::string_view name) {
    SceneLoaderState& state = State();
    World& world = state.Bind();
    if (ByName(name) == nullptr) {
        world.console().Error(fmt::format("UnloadAsync: scene \"{}\" is not loaded", name));
        return nullptr;
    }
    // An early check only. With two scenes loaded, unloading both in one frame passes here twice,
    // and Apply then refuses the second.
    if (Count() <= 1) {
        world.console().Error(fmt::format("UnloadAsync: scene \"{}\" is the last loaded scene", name));
        return nullptr;
    }
    SceneLoaderState::Request request;
    request.unload = true;
    request.name = std::string(name);
    request.unloadOp = std::make_shared<SceneUnloadOperation>();
    auto op = request.unloadOp;
    state.queue.push_back(std::move(request));
    return op;
}

Scene& Scenes::Active() {
    return World::Current().activeScene();
}

Scene* Scenes::ByName(std::string_view name) {
    for (Scene* scene : World::Current().Scenes())
        if (scene->name() == name) return scene;
    return nullptr;
}

int Scenes::Count() {
    return static_cast<int>(World::Current().Scenes().size());
}

Scene* Scenes::At(int index) {
    const auto scenes = World::Current().Scenes();
    if (index < 0 || static_cast<std::size_t>(index) >= scenes.size()) return nullptr;
    return scenes[static_cast<std::size_t>(index)];
}

SceneEvent<Scene&, LoadSceneMode>& Scenes::onLoaded() {
    return State().loaded;
}

SceneEvent<Scene&>& Scenes::onUnloaded() {
    return State().unloaded;
}

// worldSerial is kept, so the next Bind does not add the end-of-frame system to the same World a
// second time.
void Scenes::Reset() {
    SceneLoaderState& state = State();
    state.registry.clear();
    state.AddDefaults();
    state.queue.clear();
    state.applying = false;
    state.loaded.Clear();
    state.unloaded.Clear();
}

}  // namespace engine
