#pragma once
// engine::World: owns the scenes, the clocks, the console, the routine scheduler and the frame slots, and
// runs one frame per Step(dt). One World is current at a time: constructing one makes it current (a second
// while one exists throws std::logic_error); destroying it runs Shutdown() and clears it. The free
// functions Destroy, DestroyImmediate, Time() and Console() act on the current World.
//
// Step(dt), one frame:
//   1. Clocks: unscaledDeltaTime = dt, deltaTime = dt x timeScale, frameCount + 1, time and unscaledTime
//      advance, a driver-following clock advances.
//   2. Fixed steps while the scaled accumulator (double, remainder kept) holds fixedDeltaTime, none at
//      timeScale 0; each: FixedUpdate, slot FixedPhysics, fixed-step routines, slot FixedSystems.
//   3. Slot Input.
//   4. Pending Starts, then Update.
//   5. Routines and due keyed delayed calls.
//   6. Slot PerFrame.
//   7. LateUpdate, then slot Late.
//   8. Slot Render.
//   9. End-of-frame routines; due delayed Destroys become pending; the destroy sweep; slot EndOfFrame;
//      pause/focus calls queued during the frame.
// Negative or non-finite dt: console error, nothing runs, false. Step inside a frame: std::logic_error.
//
// Destruction: Destroy marks the target pending (it reads alive, is found by searches and keeps its
// callbacks until the sweep). The sweep takes targets in call order: OnDisable over the subtree in pre-order
// (where due), OnDestroy over it in pre-order, then the subtree reads null and is unlinked; targets
// destroyed by those callbacks join the same sweep; memory is freed at its end. Destroy(target, seconds)
// (scaled) makes it pending at the end of the first frame the delay has passed. DestroyImmediate does the
// same inside the call (the target reads null on return, memory waits for the sweep); during the target's
// own OnDisable/OnDestroy it does nothing. A pending or dead target, a null Ref: no-op; a transform:
// console error.
//
// Main thread only: calls that change state from another thread throw std::logic_error.
//
//   engine::World world;
//   auto& player = world.CreateObject("Player").AddComponent<Player>();
//   world.AddSystem(engine::FrameSlot::PerFrame, 0, "tweens", [&] { tweens.Tick(); });
//   for (int i = 0; i < 60; ++i) world.Step(1.0 / 60);
//   engine::Destroy(player.object());
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/component_cast.h"
#include "engine/core/console.h"
#include "engine/core/guard.h"
#include "engine/core/object.h"
#include "engine/math/random.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

// Where a system joins the frame (see Step). Within a slot: by order, then registration.
enum class FrameSlot { FixedPhysics, FixedSystems, Input, PerFrame, Late, Render, EndOfFrame };
inline constexpr int kFrameSlotCount = 7;

struct SystemToken {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const SystemToken&) const = default;
};

class World {
  public:
    World();
    explicit World(std::unique_ptr<Clock> clock);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The current World; throws std::logic_error when there is none.
    static World& Current();
    static World* CurrentOrNull();

    bool Step(double dt);
    bool inFrame() const { return inFrame_; }

    void Pause(bool paused);
    void Focus(bool focused);
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // OnQuit to every enabled component on an active object, then every object of every scene destroyed
    // as by DestroyImmediate (roots in scene order, the persistent scene last), then memory freed. A second
    // call does nothing.
    void Shutdown();
    bool isShutDown() const { return shutDown_; }

    SystemToken AddSystem(FrameSlot slot, int order, std::string name, std::function<void()> fn);
    void RemoveSystem(SystemToken token);

    // An active object with layer 0: a root of the active scene, or the last child of parent (in its scene).
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    SceneObject& CreateObject(std::string name, SceneObject& parent) {
        return CreateObject(std::move(name), &parent.transform());
    }

    Scene& CreateScene(std::string name);
    void SetActiveScene(Scene& scene);
    Scene& activeScene() const { return *activeScene_; }
    // Loaded scenes in creation order (the persistent scene is apart).
    std::vector<Scene*> Scenes() const;
    Scene& persistentScene() const { return *persistent_; }
    // Moves obj's root (the mark applies to the root) to the persistent scene.
    void MarkPersistent(SceneObject& object);

    // Hooks of the scene loader (engine/scene/scenes.h).
    // Tears a scene down root by root as DestroyImmediate does (objects created in it meanwhile go too, with
    // a warning), then drops it from Scenes(); it reads isLoaded false and lives on as long as the World.
    // When it was active, the first loaded scene left becomes active. The persistent scene: no-op.
    void UnloadScene(Scene& scene);
    // The parent of template prototypes: an inactive object in a scene of its own that Scenes(), the
    // searches and the frame never see, so nothing under it is updated, searched or woken.
    Transform& prototypeRoot();
    // The destroy sweep, now (the scene loader's second sweep at the end of the frame).
    void SweepNow() { Sweep(); }

    // The first object active in the hierarchy named exactly `name`: loaded scenes in creation order,
    // then the persistent scene, each in pre-order.
    SceneObject* FindObject(std::string_view name) const;
    // Enabled T components on active objects (every T with includeInactive), same order, pending-destroy
    // ones included.
    template <typename T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachObject(includeInactive, [&](SceneObject& o) {
            for (Component* c : o.components())
                if (T* t = detail::CastComponent<T>(c); t && (includeInactive || c->enabled())) out.push_back(t);
        });
        return out;
    }
    template <typename T>
    T* FindComponent(bool includeInactive = false) const {
        auto all = FindComponents<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    class Console& console() {
        return console_;
    }
    TimeState& time() { return time_; }
    Clock& clock() { return *clock_; }
    // The default clock, or nullptr when another clock was injected.
    ManualClock* manualClock() { return dynamic_cast<ManualClock*>(clock_.get()); }
    RoutineScheduler& routines() { return *routines_; }
    // The shared Random, seeded with Random::kDefaultSeed until told otherwise.
    Random& random() { return random_; }

    // Throws std::logic_error off the main thread.
    void CheckMainThread(const char* what) const;

    // Objects currently alive (not counting those waiting for the sweep to free them).
    std::size_t ObjectCount() const { return liveObjects_; }

    // Objects owned outside the scenes (loaded assets, open bundles): their owner registers them so that
    // Refs find them, and releases them before freeing them, after which every Ref to them reads null.
    // Destroy on such an object only makes its Refs read null; its owner still frees it.
    void RegisterOwned(Object& object);
    void ReleaseOwned(Object& object);

  private:
    friend class Object;
    friend class SceneObject;
    friend class Component;
    friend class Transform;
    friend class BuildScope;
    friend void Destroy(Ref<Object> target);
    friend void Destroy(Ref<Object> target, float seconds);
    friend void DestroyImmediate(Ref<Object> target);
    friend void Destroy(Object& target);
    friend void Destroy(Object& target, float seconds);
    friend void DestroyImmediate(Object& target);
    bool Owns(const Object& object) const;
    void RequestDestroy(Object* target, float seconds, bool delayed);
    void RequestDestroyImmediate(Object* target);

    enum PhaseList { kFixedList, kUpdateList, kLateList, kPauseList, kFocusList, kQuitList, kPhaseListCount };
    struct System {
        SystemToken token;
        int order;
        std::string name;
        std::shared_ptr<std::function<void()>> fn;
    };
    struct DelayedDestroy {
        Ref<Object> target;
        double due;
    };

    void Register(Object& object);
    void ReleaseSlot(Object& object);
    Component& Attach(SceneObject& object, std::unique_ptr<Component> component,
                      const detail::ComponentTraits& traits);
    void InsertSorted(std::vector<Component*>& list, Component* c);

    // Lifecycle.
    void ActivateComponent(Component& c);
    void CallOnEnable(Component& c);
    void CallOnDisable(Component& c);
    void UpdateRunnable(Component& c);
    void SetActive(SceneObject& object, bool active);
    void Activate(SceneObject& root);
    void Deactivate(SceneObject& root);
    void SetEnabled(Component& c, bool enabled);
    void SetParent(Transform& t, Transform* parent, bool worldPositionStays);
    void MoveToScene(SceneObject& root, Scene& scene);
    void CloseBuildScope();

    // Destruction.
    void MarkPending(Object& target);
    void DestroyNow(Object& target);
    void DestroyObjectNow(SceneObject& object);
    void KillObject(SceneObject& object);
    void DestroyComponentNow(Component& c);
    void Sweep();
    void FreeGraveyard();
    void NoteDeadEntry(Transform& entry);

    // Frame.
    void RunSlot(FrameSlot slot);
    void RunPhase(PhaseList list, void (Component::*callback)(), const char* name);
    void RunStarts();
    void RunFixedSteps();
    void DispatchAppEvent(PhaseList list, bool value);
    void SyncRoutineClock();
    // A lifecycle callback run guarded, counted so that Shutdown knows when memory may go at once.
    template <typename Fn, typename Where>
    void GuardCallback(Fn&& fn, Where&& where) {
        ++callbackDepth_;
        Guard(std::forward<Fn>(fn), std::forward<Where>(where));
        --callbackDepth_;
    }

    template <typename Visit>
    void ForEachObject(bool includeInactive, Visit&& visit) const {
        auto walkScene = [&](const Scene& scene) {
            for (Transform* root : scene.roots_.Live())
                root->object().VisitPreOrder(includeInactive, [&](const SceneObject& o) {
                    visit(const_cast<SceneObject&>(o));
                    return true;
                });
        };
        for (const auto& scene : scenes_) walkScene(*scene);
        walkScene(*persistent_);
    }

    detail::ObjectTable objects_;
    std::thread::id mainThread_;
    std::unique_ptr<Clock> clock_;
    TimeState time_;
    class Console console_;
    std::unique_ptr<RoutineScheduler> routines_;
    Random random_;

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* activeScene_ = nullptr;
    int nextSceneHandle_ = 1;
    std::vector<std::unique_ptr<Scene>> unloadedScenes_;
    std::unique_ptr<Scene> prototypes_;
    Transform* prototypeRoot_ = nullptr;

    std::array<std::vector<Component*>, kPhaseListCount> phaseLists_;
    std::vector<Component*> pendingStarts_;
    std::vector<Component*> snapshot_;
    std::uint64_t phaseSerial_ = 1;
    std::uint64_t componentSequence_ = 0;
    std::int64_t fixedStepCount_ = 0;

    std::vector<Object*> destroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Object*> graveyard_;
    std::vector<Object*> freeing_;
    struct DirtyList {
        detail::TransformList* list;
        const Object* owner;  // the transform whose children these are; none for a scene's roots
    };
    std::vector<DirtyList> dirtyLists_;
    std::vector<SceneObject*> scratch_;
    bool componentsDied_ = false;
    std::size_t liveObjects_ = 0;

    std::array<std::vector<System>, kFrameSlotCount> systems_;
    std::uint64_t lastSystemId_ = 0;

    struct AppEvent {
        PhaseList list;
        bool value;
    };
    std::vector<AppEvent> queuedAppEvents_;

    int buildDepth_ = 0;
    int callbackDepth_ = 0;
    std::vector<Component*> held_;

    bool inFrame_ = false;
    bool quitRequested_ = false;
    bool shutDown_ = false;
};

// Holds Awake/OnEnable of what is created or activated while open (scene building, Instantiate). Closing
// the outermost scope runs them by execution order, then build order (pre-order, trees in creation
// order), so Awake sees every authored field and reference already set.
class BuildScope {
  public:
    explicit BuildScope(World& world = World::Current());
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

  private:
    World& world_;
};

// By Ref (a null or dead one is a no-op) or by reference to a live object of the current World.
void Destroy(Ref<Object> target);
void Destroy(Ref<Object> target, float seconds);
void DestroyImmediate(Ref<Object> target);
void Destroy(Object& target);
void Destroy(Object& target, float seconds);
void DestroyImmediate(Object& target);

// The editor is absent: the game is always playing.
inline bool IsPlaying() {
    return true;
}

}  // namespace engine
