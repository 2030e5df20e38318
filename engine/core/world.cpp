/*
 * Runs a single World: it owns scenes, objects and components, calls their lifecycle callbacks and
 * advances time frame by frame. Step is the driver: it moves the clocks, then runs fixed steps,
 * input, starts, updates, routines, late and render systems, and near the end the sweep that
 * destroys what was marked. Destruction is split in two: DestroyNow marks things dead and fills
 * graveyard_, and FreeGraveyard later deletes them, so pointers held in snapshots stay valid while
 * callbacks run. The growing phaseSerial_ decides whether a component that became ready in the
 * middle of a phase takes part in it or waits for a later one.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/core/guard.h"

namespace engine {

namespace {

// Set near the end of the constructor and cleared in the destructor. The free Destroy functions do
// nothing while it is null.
World* currentWorld = nullptr;
// Gives each World its own serial, so a handle from an earlier World fails the serial check even
// when its slot and generation happen to match.
std::atomic<std::uint32_t> nextWorldSerial{1};

const char* SlotName(FrameSlot slot) {
    switch (slot) {
        case FrameSlot::FixedPhysics:
            return "FixedPhysics";
        case FrameSlot::FixedSystems:
            return "FixedSystems";
        case FrameSlot::Input:
            return "Input";
        case FrameSlot::PerFrame:
            return "PerFrame";
        case FrameSlot::Late:
            return "Late";
        case FrameSlot::Render:
            return "Render";
        case FrameSlot::EndOfFrame:
            return "EndOfFrame";
    }
    return "?";
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Construction and the current World.

World::World() : World(std::make_unique<ManualClock>()) {}

World::World(std::unique_ptr<Clock> clock) {
    // The throw leaves this constructor unfinished, so ~World does not run and currentWorld still
    // points to the first World.
    if (currentWorld != nullptr) throw std::logic_error("a World already exists; destroy it first");
    mainThread_ = std::this_thread::get_id();
    // A null clock is replaced, so clock_ is set from here on; time_ only borrows the pointer.
    clock_ = clock != nullptr ? std::move(clock) : std::make_unique<ManualClock>();
    // Relaxed order is enough: the number has to be unique and orders no other memory.
    objects_.serial = nextWorldSerial.fetch_add(1, std::memory_order_relaxed);
    time_.clock_ = clock_.get();
    time_.startMonotonic_ = clock_->MonotonicSeconds();
    routines_ = std::make_unique<RoutineScheduler>();
    routines_->SetErrorSink([this](const std::string& line) { console_.Error(line); });
    // Starts from a text with bare ids and improves it only if both the object and the component
    // are still found, so a routine whose host is gone still gets a usable line.
    routines_->SetHostDescriber([this](int hostObjectId, int componentId) {
        // Exception lines are rare: a search is fine here.
        std::string text = fmt::format("routine of component {} on object {}", componentId, hostObjectId);
        ForEachObject(true, [&](SceneObject& o) {
            if (o.instanceId() != hostObjectId) return;
            for (Component* c : o.components())
                if (c->instanceId() == componentId)
                    text = fmt::format("routine of {} on \"{}\"", c->fullTypeName(), o.name());
        });
        return text;
    });
    scenes_.push_back(std::unique_ptr<Scene>(new Scene("Untitled", nextSceneHandle_++, false)));
    activeScene_ = scenes_.front().get();
    // Kept outside scenes_, so Scenes() does not list it and UnloadScene has to test for it by
    // flag.
    persistent_.reset(new Scene("Persistent", nextSceneHandle_++, true));
    // Published last: if an earlier step throws, both globals stay null and a new World can still
    // be built.
    currentWorld = this;
    detail::currentObjects = &objects_;
}

World::~World() {
    // Runs quit and destroy callbacks while Current() still works. If Shutdown already ran, this
    // returns at once, and the FreeGraveyard below deletes whatever that call had to leave behind.
    // The World must be destroyed on the thread that created it, because the thread check throws.
    Shutdown();
    routines_->Clear();
    FreeGraveyard();
    routines_.reset();
    currentWorld = nullptr;
    detail::currentObjects = nullptr;
}

World& World::Current() {
    if (currentWorld == nullptr) throw std::logic_error("no World exists");
    return *currentWorld;
}

World* World::CurrentOrNull() {
    return currentWorld;
}

void World::CheckMainThread(const char* what) const {
    // The main thread is whichever thread constructed the World.
    if (std::this_thread::get_id() != mainThread_)
        throw std::logic_error(fmt::format("{} called off the main thread", what));
}

// ---------------------------------------------------------------------------------------------------------
// Slots: a slot takes a new generation only when its memory is freed.

void World::Register(Object& object) {
    // Takes the most recently freed slot before growing the table. A reused entry keeps the
    // generation raised by ReleaseSlot: slot 5 freed at generation 2 goes to the next object as
    // generation 3, so old handles to slot 5 no longer match.
    std::uint32_t slot;
    if (!objects_.freeSlots.empty()) {
        slot = objects_.freeSlots.back();
        objects_.freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(objects_.slots.size());
        objects_.slots.emplace_back();
    }
    detail::ObjectSlot& entry = objects_.slots[slot];
    entry.object = &object;
    object.handle_ = {objects_.serial, slot, entry.generation};
}

void World::RegisterOwned(Object& object) {
    CheckMainThread("RegisterOwned");
    Register(object);
}

// Skips the graveyard: the slot is free at once and nothing is deleted, so the memory stays the
// caller's concern.
void World::ReleaseOwned(Object& object) {
    object.life_ = detail::ObjectLife::Dead;
    ReleaseSlot(object);
}

void World::ReleaseSlot(Object& object) {
    const Object::Handle& h = object.handle_;
    // A handle that does not match the table is ignored. This also makes a second call harmless:
    // the first one raised the generation, so the same slot cannot land in freeSlots twice.
    if (h.serial != objects_.serial || h.slot >= objects_.slots.size()) return;
    detail::ObjectSlot& entry = objects_.slots[h.slot];
    if (entry.generation != h.generation) return;
    entry.object = nullptr;
    ++entry.generation;  // unsigned: wraps
    objects_.freeSlots.push_back(h.slot);
}

// CreateObject and Attach only stamp ownerSerial_; a table slot is taken here, on demand. Register
// always takes a new slot, so this must be called only for an object that has none yet.
void Object::RegisterLazily() const {
    // Only while alive, in the World it was created in.
    World* world = World::CurrentOrNull();
    if (world == nullptr || life_ == detail::ObjectLife::Dead || ownerSerial_ != world->objects_.serial)
        return;
    world->Register(const_cast<Object&>(*this));
}

namespace {
// Clears the pointer but keeps the generation and does not free the slot. Until ReleaseSlot runs,
// handles to the dead object still match their slot but find null there, and no new object can
// take it.
void NullSlot(detail::ObjectTable& table, const Object::Handle& h) {
    if (h.serial == table.serial && h.slot < table.slots.size() &&
        table.slots[h.slot].generation == h.generation)
        table.slots[h.slot].object = nullptr;
}
}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Objects, scenes, components.

SceneObject& World::CreateObject(std::string name, Transform* parent) {
    CheckMainThread("CreateObject");
    // Relies on the order of ObjectLife: a Pending parent is still accepted, one in Destroying or
    // Dead is not.
    if (parent != nullptr && parent->object().life() >= detail::ObjectLife::Destroying) {
        console_.Error(fmt::format("CreateObject(\"{}\"): the parent \"{}\" is destroyed; created as a root",
                                   name, parent->name()));
        parent = nullptr;
    }
    // A child joins its parent's scene, whatever the active scene is; only roots go to the active
    // one.
    Scene& scene = parent != nullptr ? *parent->object_->scene_ : *activeScene_;
    auto* object = new SceneObject(std::move(name), scene);
    object->ownerSerial_ = objects_.serial;
    object->transform_.ownerSerial_ = objects_.serial;
    ++liveObjects_;
    if (parent != nullptr) {
        object->transform_.parent_ = parent;
        parent->children_.Live().push_back(&object->transform_);
        // Under an inactive parent the new object starts inactive, so components added to it get
        // no callbacks until the parent is activated.
        object->activeInHierarchy_ = parent->object_->activeInHierarchy_;
    } else {
        scene.roots_.Live().push_back(&object->transform_);
    }
    return *object;
}

Scene& World::CreateScene(std::string name) {
    CheckMainThread("CreateScene");
    scenes_.push_back(std::unique_ptr<Scene>(new Scene(std::move(name), nextSceneHandle_++, false)));
    return *scenes_.back();
}

void World::SetActiveScene(Scene& scene) {
    CheckMainThread("SetActiveScene");
    // New roots go to the active scene, so allowing this would make them outlive scene unloading.
    if (scene.persistent_) {
        console_.Error("SetActiveScene: the persistent scene cannot be the active scene");
        return;
    }
    activeScene_ = &scene;
}

std::vector<Scene*> World::Scenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_) out.push_back(s.get());
    return out;
}

// Rewrites scene_ through the whole tree but leaves the root lists alone; callers move the root's
// own entry.
void World::MoveToScene(SceneObject& root, Scene& scene) {
    root.VisitPreOrder(true, [&](const SceneObject& o) {
        const_cast<SceneObject&>(o).scene_ = &scene;
        return true;
    });
}

void World::MarkPersistent(SceneObject& object) {
    CheckMainThread("MarkPersistent");
    // Persistence belongs to whole trees: marking a child moves its root and everything below it.
    Transform& root = object.transform_.root();
    SceneObject& rootObject = *root.object_;
    if (rootObject.IsDestroyed() || rootObject.scene_ == persistent_.get()) return;
    auto& roots = rootObject.scene_->roots_.Live();
    // Depends on the invariant that a live root is listed in the scene its scene_ names.
    // CreateObject, SetParent and this method keep the two in step.
    roots.erase(std::find(roots.begin(), roots.end(), &root));
    persistent_->roots_.Live().push_back(&root);
    MoveToScene(rootObject, *persistent_);
}

void World::UnloadScene(Scene& scene) {
    CheckMainThread("UnloadScene");
    // The persistent scene, the prototype scene and a scene already unloaded are ignored without a
    // message.
    if (scene.persistent_ || !scene.loaded_ || &scene == prototypes_.get()) return;
    // A teardown that keeps creating objects is cut off after a few passes; what is left waits for Shutdown.
    constexpr int kPasses = 16;
    // One pass is usually enough. Further passes run only when OnDisable or OnDestroy callbacks
    // put new roots into this same scene.
    for (int pass = 0; pass < kPasses && !scene.roots_.Live().empty(); ++pass) {
        if (pass == 1)
            console_.Warning(fmt::format(
                "unloading scene \"{}\": objects created during its teardown go with it", scene.name_));
        // A copy, because destroying a root runs callbacks that may change the list.
        const std::vector<Transform*> roots = scene.roots_.Live();
        for (Transform* root : roots) DestroyObjectNow(*root->object_);
    }
    scene.loaded_ = false;
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it == scenes_.end()) return;
    // The Scene itself stays in memory until the World ends: references to it may still be held,
    // and Shutdown destroys roots that survived the last pass.
    unloadedScenes_.push_back(std::move(*it));
    scenes_.erase(it);
    if (activeScene_ == &scene && !scenes_.empty()) activeScene_ = scenes_.front().get();
}

// Builds the holder on first use. Since it is inactive, objects created under it start inactive
// and their components are not awakened. Its scene is not in scenes_, so FindObject and Scenes do
// not see it.
Transform& World::prototypeRoot() {
    if (prototypeRoot_ == nullptr) {
        prototypes_.reset(new Scene("Prototypes", nextSceneHandle_++, false));
        auto* holder = new SceneObject("Prototypes", *prototypes_);
        // Built by hand, because CreateObject would put it in the active scene. Registering it at
        // once lets Owns recognize it by its handle's serial.
        Register(*holder);
        Register(holder->transform_);
        ++liveObjects_;
        holder->activeSelf_ = false;
        holder->activeInHierarchy_ = false;
        prototypes_->roots_.Live().push_back(&holder->transform_);
        prototypeRoot_ = &holder->transform_;
    }
    return *prototypeRoot_;
}

// Returns the first match in pre-order, going through the scenes in list order and the persistent
// scene last, or null if none matches. With duplicate names the earliest in that order wins.
SceneObject* World::FindObject(std::string_view name) const {
    SceneObject* found = nullptr;
    auto walkScene = [&](const Scene& scene) {
        for (Transform* root : scene.roots_.Live()) {
            // The visitor returns false to stop, and that result also ends the loop over the
            // remaining roots.
            const bool more = root->object().VisitPreOrder(false, [&](const SceneObject& o) {
                if (o.name() == name) found = const_cast<SceneObject*>(&o);
                return found == nullptr;
            });
            if (!more) return;
        }
    };
    for (const auto& scene : scenes_) {
        walkScene(*scene);
        if (found != nullptr) return found;
    }
    walkScene(*persistent_);
    return found;
}

// Keeps the list ordered by executionOrder_, then by attachment. With entries (0, #1), (0, #2),
// (10, #3), a new (0, #4) sorts before the last one and goes in between #2 and #3.
void World::InsertSorted(std::vector<Component*>& list, Component* c) {
    auto before = [](const Component* a, const Component* b) {
        return a->executionOrder_ != b->executionOrder_ ? a->executionOrder_ < b->executionOrder_
                                                        : a->sequence_ < b->sequence_;
    };
    // Components mostly arrive in creation order: appending is the common case.
    if (list.empty() || !before(c, list.back())) {
        list.push_back(c);
        return;
    }
    list.insert(std::upper_bound(list.begin(), list.end(), c, before), c);
}

Component& World::Attach(SceneObject& object, std::unique_ptr<Component> component,
                         const detail::ComponentTraits& traits) {
    CheckMainThread("AddComponent");
    if (component == nullptr) throw std::invalid_argument("AddComponent: no component");
    if (component->object_ != nullptr)
        throw std::logic_error("AddComponent: the component is already attached");
    // From here the World manages the raw pointer: it sits in object.components_ until the object
    // is freed or DestroyComponentNow moves it to the graveyard.
    Component* c = component.release();
    c->object_ = &object;
    c->sequence_ = ++componentSequence_;
    c->executionOrder_ = traits.executionOrder;
    c->callbacks_ = traits.callbacks;
    c->ownerSerial_ = objects_.serial;
    object.components_.push_back(c);
    // A component joins only the lists whose bit is set, so RunPhase does not spend time on
    // components without that callback.
    if (traits.callbacks & detail::kFixedUpdateBit) InsertSorted(phaseLists_[kFixedList], c);
    if (traits.callbacks & detail::kUpdateBit) InsertSorted(phaseLists_[kUpdateList], c);
    if (traits.callbacks & detail::kLateUpdateBit) InsertSorted(phaseLists_[kLateList], c);
    if (traits.callbacks & detail::kPauseBit) InsertSorted(phaseLists_[kPauseList], c);
    if (traits.callbacks & detail::kFocusBit) InsertSorted(phaseLists_[kFocusList], c);
    if (traits.callbacks & detail::kQuitBit) InsertSorted(phaseLists_[kQuitList], c);
    // Done even without a Start callback: RunStarts is what sets started_, and until then
    // UpdateRunnable keeps the component out of the phases.
    InsertSorted(pendingStarts_, c);
    if (object.life() >= detail::ObjectLife::Destroying) {
        // Added from a callback of its dying object: it dies with the object, unawakened.
        return *c;
    }
    // Inside a build scope this only puts the component on hold; otherwise Awake and OnEnable run
    // before AddComponent returns.
    if (object.activeInHierarchy_) ActivateComponent(*c);
    return *c;
}

// ---------------------------------------------------------------------------------------------------------
// Lifecycle.

namespace {
std::string Where(const char* callback, const Component& c) {
    return fmt::format("{} of {} on \"{}\"", callback, c.fullTypeName(), c.name());
}
}  // namespace

void World::UpdateRunnable(Component& c) {
    // RunPhase calls a component only if this stamp is below the phase's own serial. Started in
    // RunStarts at serial 7, it passes the Update phase at 8 in the same frame. Enabled again
    // during phase 8, it gets 8, fails 8 < 8 and waits for phase 9.
    c.runnableSince_ = c.enableCalled_ && c.started_ ? phaseSerial_ : Component::kNever;
}

void World::CallOnEnable(Component& c) {
    // State is set before the callback. If OnEnable disables its own component, SetEnabled then
    // sees enableCalled_ and calls OnDisable, and a nested activation does not call OnEnable
    // twice.
    c.enableCalled_ = true;
    c.enabledSince_ = phaseSerial_;
    UpdateRunnable(c);
    GuardCallback([&] { c.OnEnable(); }, [&] { return Where("OnEnable", c); });
}

void World::CallOnDisable(Component& c) {
    // Cleared first, so disabling or destroying the component from inside OnDisable does not call
    // it again, and a running phase skips it at once.
    c.enableCalled_ = false;
    c.runnableSince_ = Component::kNever;
    GuardCallback([&] { c.OnDisable(); }, [&] { return Where("OnDisable", c); });
}

// The single way to Awake and OnEnable. It checks all conditions itself, so callers may use it on
// components that turn out not to be ready. Awake runs once, on first activation, even if the
// component is disabled; OnEnable needs enabled_ as well.
void World::ActivateComponent(Component& c) {
    if (c.life() >= detail::ObjectLife::Destroying) return;
    SceneObject& object = *c.object_;
    if (!object.activeInHierarchy_) return;
    if (buildDepth_ > 0) {
        // The flag keeps a component from entering held_ twice when it is toggled several times in
        // one build scope.
        if (!c.held_) {
            c.held_ = true;
            held_.push_back(&c);
        }
        return;
    }
    if (!c.awoken_) {
        c.awoken_ = true;  // set first: an exception still counts Awake as run
        GuardCallback([&] { c.Awake(); }, [&] { return Where("Awake", c); });
    }
    // Tested again after Awake, which may have disabled the component, deactivated the object,
    // destroyed it or already led to OnEnable.
    if (c.enabled_ && object.activeInHierarchy_ && !c.enableCalled_ &&
        c.life() < detail::ObjectLife::Destroying)
        CallOnEnable(c);
}

void World::SetEnabled(Component& c, bool enabled) {
    CheckMainThread("SetEnabled");
    if (c.enabled_ == enabled) return;
    c.enabled_ = enabled;
    // Before Attach only the flag is stored; Attach applies it when it activates the component.
    if (c.object_ == nullptr || c.IsDestroyed()) return;
    if (enabled) {
        ActivateComponent(c);
    } else if (c.enableCalled_) {
        // Reached only if OnEnable ran, so the two callbacks stay paired.
        CallOnDisable(c);
    }
}

void World::SetActive(SceneObject& object, bool active) {
    CheckMainThread("SetActive");
    if (object.IsDestroyed() || object.activeSelf_ == active) return;
    object.activeSelf_ = active;
    const Transform* parent = object.transform_.parent_;
    // The effective state needs the parent too. Switching on a child under an inactive parent
    // changes activeSelf_ only: now stays false, and the callbacks wait for the parent's
    // activation.
    const bool now = active && (parent == nullptr || parent->object_->activeInHierarchy_);
    if (now == object.activeInHierarchy_) return;
    if (now) {
        Activate(object);
    } else {
        Deactivate(object);
    }
}

void World::Activate(SceneObject& root) {
    // Flags first over the newly active subtree, then the callbacks, each re-checking the state.
    std::vector<SceneObject*> objects;
    // Takes itself as an argument because a lambda cannot call itself by name.
    auto collect = [&](auto& self, SceneObject& o) -> void {
        o.activeInHierarchy_ = true;
        objects.push_back(&o);
        // OnEnable may still be in force here if a callback reactivates the object before
        // Deactivate reached this component. Deactivate had already set its stamp to kNever, so it
        // is restored.
        for (Component* c : o.components_)
            if (c->enableCalled_) UpdateRunnable(*c);
        for (Transform* child : o.transform_.children_.Live()) {
            SceneObject& co = *child->object_;
            // A child switched off by itself stays off, and so does everything below it.
            if (co.activeSelf_ && !co.activeInHierarchy_ && !co.IsDestroyed()) self(self, co);
        }
    };
    collect(collect, root);
    std::vector<Component*> components;
    for (SceneObject* o : objects) {
        if (o->IsDestroyed() || !o->activeInHierarchy_) continue;
        // A copy, since Awake and OnEnable may add or remove components. Its pointers stay valid
        // because memory is freed only by FreeGraveyard.
        components = o->components_;
        for (Component* c : components) {
            // An earlier callback may have deactivated the object again; the rest are then left
            // for the next activation.
            if (!o->activeInHierarchy_) break;
            if (c->object_ == o && !c->IsDestroyed()) ActivateComponent(*c);
        }
    }
}

// Mirrors Activate: flags over the whole subtree first, then its routines are stopped, then
// OnDisable runs. Callbacks thus see the final state of the tree, with the old routines gone.
void World::Deactivate(SceneObject& root) {
    std::vector<SceneObject*> objects;
    auto collect = [&](auto& self, SceneObject& o) -> void {
        o.activeInHierarchy_ = false;
        objects.push_back(&o);
        // Takes effect at once in a phase that is already running, before OnDisable is reached.
        for (Component* c : o.components_) c->runnableSince_ = Component::kNever;
        for (Transform* child : o.transform_.children_.Live()) {
            SceneObject& co = *child->object_;
            if (co.activeInHierarchy_) self(self, co);
        }
    };
    collect(collect, root);
    for (SceneObject* o : objects)
        if (o->hostedRoutines_) routines_->StopHost(o->instanceId());
    std::vector<Component*> components;
    for (SceneObject* o : objects) {
        if (o->IsDestroyed() || o->activeInHierarchy_) continue;
        components = o->components_;
        for (Component* c : components) {
            if (o->activeInHierarchy_) break;
            if (c->object_ == o && !c->IsDestroyed() && c->enableCalled_) CallOnDisable(*c);
        }
    }
}

void World::SetParent(Transform& t, Transform* parent, bool worldPositionStays) {
    CheckMainThread("SetParent");
    SceneObject& object = *t.object_;
    if (object.IsDestroyed() || parent == t.parent_) return;
    // Without this test a transform could become its own ancestor, and walks up or down the tree
    // would not end.
    if (parent != nullptr && parent->IsChildOf(t)) {
        console_.Error(
            fmt::format("SetParent: \"{}\" cannot become a child of itself or of its descendant \"{}\"",
                        t.name(), parent->name()));
        return;
    }
    if (parent != nullptr && parent->IsDestroyed()) return;
    // Read before relinking, because world values depend on the old chain of parents.
    const Vector3 worldPosition = t.position();
    const Quaternion worldRotation = t.rotation();
    const Vector3 worldScale = t.lossyScale();

    // Must come before parent_ changes, since the sibling list belongs to the current parent, or
    // to the scene for a root.
    auto& from = t.Siblings().Live();
    from.erase(std::find(from.begin(), from.end(), &t));
    // An object detached to the root stays in its own scene; one given a parent follows the
    // parent's scene.
    Scene& scene = parent != nullptr ? *parent->object_->scene_ : *object.scene_;
    t.parent_ = parent;
    if (parent != nullptr) {
        parent->children_.Live().push_back(&t);
    } else {
        scene.roots_.Live().push_back(&t);
    }
    if (&scene != object.scene_) MoveToScene(object, scene);

    // When false, the local values stay as they are, so the object moves along with its new
    // parent.
    if (worldPositionStays) {
        t.SetPosition(worldPosition);
        t.SetRotation(worldRotation);
        const Vector3 parentScale = parent != nullptr ? parent->lossyScale() : Vector3(1, 1, 1);
        // World scale 6 under a parent of scale 2 gives local scale 3. On an axis where the
        // parent's scale is 0 the world value is taken as it is, which avoids a division by zero.
        auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
        t.localScale_ = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                         divide(worldScale.z, parentScale.z)};
    }

    // Done last, so callbacks triggered by the new parent's state see the finished hierarchy and
    // transform.
    const bool now = object.activeSelf_ && (parent == nullptr || parent->object_->activeInHierarchy_);
    if (now != object.activeInHierarchy_) {
        if (now) {
            Activate(object);
        } else {
            Deactivate(object);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Build scopes.

BuildScope::BuildScope(World& world) : world_(world) {
    world_.CheckMainThread("BuildScope");
    // Scopes nest by counting; components activated meanwhile are collected in held_.
    ++world_.buildDepth_;
}

BuildScope::~BuildScope() {
    // The count must reach zero before CloseBuildScope runs, or ActivateComponent would put every
    // component back on hold.
    if (--world_.buildDepth_ == 0) world_.CloseBuildScope();
}

void World::CloseBuildScope() {
    while (!held_.empty()) {
        std::vector<Component*> held;
        // Swapped out, so a build scope opened by one of the callbacks can fill held_ without
        // disturbing this batch.
        held.swap(held_);
        // Clears the mark on dead and live entries alike, so a component may be held again later.
        std::erase_if(held, [](Component* c) {
            c->held_ = false;
            return c->IsDestroyed();
        });
        // Build order: pre-order over the trees, trees in creation order.
        std::vector<Transform*> roots;
        for (Component* c : held) roots.push_back(&c->object_->transform_.root());
        // Sorting also brings equal roots together, as the unique call below requires.
        std::sort(roots.begin(), roots.end(),
                  [](const Transform* a, const Transform* b) { return a->instanceId() < b->instanceId(); });
        roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
        // Numbers the objects in build order: a tree A with child B, followed by a tree C, gives
        // 0, 1 and 2.
        std::unordered_map<const SceneObject*, std::size_t> buildIndex;
        for (Transform* root : roots)
            root->object_->VisitPreOrder(true, [&](const SceneObject& o) {
                buildIndex.emplace(&o, buildIndex.size());
                return true;
            });
        // Execution order comes first, across all trees: a component of order -5 on the last
        // object wakes before one of order 0 on the first. Build index and then attachment order
        // break ties.
        std::stable_sort(held.begin(), held.end(), [&](const Component* a, const Component* b) {
            if (a->executionOrder_ != b->executionOrder_) return a->executionOrder_ < b->executionOrder_;
            const std::size_t ia = buildIndex[a->object_], ib = buildIndex[b->object_];
            if (ia != ib) return ia < ib;
            return a->sequence_ < b->sequence_;
        });
        for (Component* c : held)
            if (!c->IsDestroyed()) ActivateComponent(*c);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Destruction.

void World::MarkPending(Object& target) {
    // The object goes on working normally until the sweep. RequestDestroy and Sweep pass in only
    // Alive objects, so none is queued twice.
    target.life_ = detail::ObjectLife::Pending;
    destroyQueue_.push_back(&target);
}

void World::DestroyNow(Object& target) {
    if (target.kind_ == detail::ObjectKind::SceneObject) {
        DestroyObjectNow(static_cast<SceneObject&>(target));
    } else if (target.kind_ == detail::ObjectKind::Component) {
        DestroyComponentNow(static_cast<Component&>(target));
    } else if (target.life_ < detail::ObjectLife::Destroying) {
        // Other kinds of object have no callbacks to run here and do not enter the graveyard: they
        // are only marked dead and hidden from handles, and their memory is left alone.
        target.life_ = detail::ObjectLife::Dead;
        NullSlot(objects_, target.handle_);
    }
}

void World::NoteDeadEntry(Transform& entry) {
    // The dead entry stays in the sibling list for now, and FreeGraveyard tidies the lists noted
    // here. Removing entries one by one would cost a search for each object in a mass sweep.
    if (entry.Siblings().MarkDead()) dirtyLists_.push_back({&entry.Siblings(), entry.parent_});
}

// Runs no callbacks; those must be over by now. It stops routines, marks the object, transform and
// components dead, and hides them from handles, while memory and slots stay until FreeGraveyard.
void World::KillObject(SceneObject& o) {
    if (o.hostedRoutines_) routines_->StopHost(o.instanceId());
    o.life_ = detail::ObjectLife::Dead;
    o.transform_.life_ = detail::ObjectLife::Dead;
    NullSlot(objects_, o.handle_);
    NullSlot(objects_, o.transform_.handle_);
    for (Component* c : o.components_) {
        c->life_ = detail::ObjectLife::Dead;
        c->enableCalled_ = false;
        c->runnableSince_ = Component::kNever;
        NullSlot(objects_, c->handle_);
    }
    // Tells FreeGraveyard to purge the phase lists, which it skips when no component died.
    if (!o.components_.empty()) componentsDied_ = true;
    graveyard_.push_back(&o);
    --liveObjects_;
}

void World::DestroyObjectNow(SceneObject& root) {
    // A callback that destroys an object already being torn down ends here, so the teardown is not
    // entered twice.
    if (root.life() >= detail::ObjectLife::Destroying) return;
    if (root.components_.empty() && root.transform_.children_.Live().empty()) {
        // A bare leaf: no callbacks to run (the common case of a mass sweep).
        KillObject(root);
        NoteDeadEntry(root.transform_);
        return;
    }
    std::vector<SceneObject*> subtree;
    root.VisitPreOrder(true, [&](const SceneObject& o) {
        if (!o.IsDestroyed()) subtree.push_back(const_cast<SceneObject*>(&o));
        return true;
    });
    // The whole subtree is marked before the first callback. From then on CreateObject does not
    // accept these objects as parents, and ActivateComponent does not wake their components.
    for (SceneObject* o : subtree) {
        if (o->IsDestroyed()) continue;
        o->life_ = detail::ObjectLife::Destroying;
        o->transform_.life_ = detail::ObjectLife::Destroying;
        for (Component* c : o->components_)
            if (c->life_ < detail::ObjectLife::Destroying) c->life_ = detail::ObjectLife::Destroying;
    }
    std::vector<Component*> components;
    // All OnDisable calls of the subtree come before the first OnDestroy, so OnDestroy finds its
    // neighbours disabled but still in memory.
    for (SceneObject* o : subtree) {
        if (o->components_.empty()) continue;
        components = o->components_;
        for (Component* c : components)
            if (!c->IsDestroyed() && c->enableCalled_) CallOnDisable(*c);
    }
    for (SceneObject* o : subtree) {
        if (o->components_.empty()) continue;
        components = o->components_;
        for (Component* c : components) {
            // A component that was never awakened gets no OnDestroy, and destroyCalled_ limits it
            // to one call if component and object die through nested requests.
            if (c->IsDestroyed() || !c->awoken_ || c->destroyCalled_) continue;
            c->destroyCalled_ = true;
            GuardCallback([&] { c->OnDestroy(); }, [&] { return Where("OnDestroy", *c); });
        }
    }
    // Walk again: callbacks may have added children, which die with the subtree.
    root.VisitPreOrder(true, [&](const SceneObject& node) {
        if (!node.IsDestroyed()) KillObject(const_cast<SceneObject&>(node));
        return true;
    });
    // Only the top entry needs noting: the lists further down belong to dead transforms and go
    // with them.
    NoteDeadEntry(root.transform_);
}

// Expects an attached component, as it ends by removing it from its object's list.
void World::DestroyComponentNow(Component& c) {
    if (c.life() >= detail::ObjectLife::Destroying) return;
    c.life_ = detail::ObjectLife::Destroying;
    if (c.enableCalled_) CallOnDisable(c);
    if (c.awoken_ && !c.destroyCalled_) {
        c.destroyCalled_ = true;
        GuardCallback([&] { c.OnDestroy(); }, [&] { return Where("OnDestroy", c); });
    }
    if (c.IsDestroyed()) return;  // its object died meanwhile and took it along
    routines_->StopAll(c.instanceId());
    routines_->CancelInvoke(c.instanceId());
    c.life_ = detail::ObjectLife::Dead;
    c.enableCalled_ = false;
    c.runnableSince_ = Component::kNever;
    NullSlot(objects_, c.handle_);
    auto& list = c.object_->components_;
    // Taken out of the object's list, so it is freed through its own graveyard entry and not a
    // second time with the object.
    list.erase(std::find(list.begin(), list.end(), &c));
    graveyard_.push_back(&c);
    componentsDied_ = true;
}

void World::Sweep() {
    if (!delayedDestroys_.empty()) {
        // Slack of a microsecond, so rounding of the accumulated clock never costs a whole frame.
        const double now = time_.time_ + 1e-6;
        std::vector<DelayedDestroy> waiting;
        // Targets that are gone or already pending are dropped. With a due time of 2.5, a clock at
        // 2.4999995 counts as 2.5000005 and destroys the target in this frame.
        for (DelayedDestroy& d : delayedDestroys_) {
            if (now < d.due) {
                waiting.push_back(std::move(d));
            } else if (Object* o = d.target.Get(); o != nullptr && o->life_ == detail::ObjectLife::Alive) {
                MarkPending(*o);
            }
        }
        delayedDestroys_.swap(waiting);
    }
    // Indexed, with the size read anew each turn, because callbacks may append to the queue; what
    // they add dies in the same sweep.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
        Object* target = destroyQueue_[i];
        if (target->life_ == detail::ObjectLife::Pending) DestroyNow(*target);
    }
    // The queue holds raw pointers, so it is emptied before memory is freed.
    destroyQueue_.clear();
    FreeGraveyard();
}

void World::FreeGraveyard() {
    // Lists of a dead owner are skipped, as they vanish with it. A null owner means the root list
    // of a scene.
    for (const DirtyList& dirty : dirtyLists_)
        if (dirty.owner == nullptr || !dirty.owner->IsDestroyed()) dirty.list->Live();
    dirtyLists_.clear();
    if (componentsDied_) {
        // The lists are purged before anything is deleted, because the test reads the dead
        // components themselves.
        auto dead = [](const Component* c) { return c->IsDestroyed(); };
        for (auto& list : phaseLists_) std::erase_if(list, dead);
        std::erase_if(pendingStarts_, dead);
        std::erase_if(held_, dead);
        componentsDied_ = false;
    }
    if (graveyard_.empty()) return;
    // Swap with a kept buffer: both keep their capacity from sweep to sweep.
    std::vector<Object*> graveyard;
    // The first swap takes the empty buffer, the second trades it for the dead objects. Whatever
    // enters graveyard_ during the deletes therefore waits for the next call.
    graveyard.swap(freeing_);
    graveyard.swap(graveyard_);
    for (Object* o : graveyard) {
        if (o->kind_ == detail::ObjectKind::SceneObject) {
            auto* object = static_cast<SceneObject*>(o);
            // Slots are released first, as this reads the handle stored in the object. From here
            // on they can be reused under a new generation.
            ReleaseSlot(*object);
            ReleaseSlot(object->transform_);
            for (Component* c : object->components_) ReleaseSlot(*c);
            delete object;
        } else {
            ReleaseSlot(*o);
            delete o;
        }
    }
    graveyard.clear();
    freeing_.swap(graveyard);
}

bool World::Owns(const Object& o) const {
    // Either mark is enough: ownerSerial_ covers objects that have not taken a slot yet, the
    // handle covers those registered directly. Objects of another World are thus ignored.
    return o.ownerSerial_ == objects_.serial || o.handle_.serial == objects_.serial;
}

void World::RequestDestroy(Object* o, float seconds, bool delayed) {
    CheckMainThread("Destroy");
    if (o == nullptr || !Owns(*o)) return;
    if (o->kind_ == detail::ObjectKind::Transform) {
        console_.Error(fmt::format(
            "Destroy: the transform of \"{}\" cannot be destroyed alone; destroy its object", o->name()));
        return;
    }
    // Repeated requests have no effect once the object is pending or further along.
    if (o->life_ != detail::ObjectLife::Alive) return;
    if (delayed) {
        // Even a zero delay waits for the frame's end; NaN and negatives count as zero.
        const double delay = seconds > 0 ? static_cast<double>(seconds) : 0.0;
        // Holds a Ref rather than a pointer, since the target may be freed before its time. The
        // due time uses scaled time, so it does not come closer while timeScale_ is 0.
        delayedDestroys_.push_back({Ref<Object>(*o), time_.time_ + delay});
    } else {
        MarkPending(*o);
    }
}

void World::RequestDestroyImmediate(Object* o) {
    CheckMainThread("DestroyImmediate");
    if (o == nullptr || !Owns(*o)) return;
    if (o->kind_ == detail::ObjectKind::Transform) {
        RequestDestroy(o, 0, false);  // logs the error
        return;
    }
    // Memory waits for the sweep even between frames: the caller may be a callback of the target.
    DestroyNow(*o);
}

// Without a World these free functions do nothing, and a reference that resolves to null is
// ignored by the World.
void Destroy(Ref<Object> target) {
    if (World* world = World::CurrentOrNull()) world->RequestDestroy(target.Get(), 0, false);
}

// Unlike the version without a delay, the target stays Alive, not Pending, until the sweep that
// finds it due, even for 0 seconds.
void Destroy(Ref<Object> target, float seconds) {
    if (World* world = World::CurrentOrNull()) world->RequestDestroy(target.Get(), seconds, true);
}

void DestroyImmediate(Ref<Object> target) {
    if (World* world = World::CurrentOrNull()) world->RequestDestroyImmediate(target.Get());
}

void Destroy(Object& target) {
    if (World* world = World::CurrentOrNull()) world->RequestDestroy(&target, 0, false);
}

void Destroy(Object& target, float seconds) {
    if (World* world = World::CurrentOrNull()) world->RequestDestroy(&target, seconds, true);
}

void DestroyImmediate(Object& target) {
    if (World* world = World::CurrentOrNull()) world->RequestDestroyImmediate(&target);
}

// ---------------------------------------------------------------------------------------------------------
// The frame.

SystemToken World::AddSystem(FrameSlot slot, int order, std::string name, std::function<void()> fn) {
    CheckMainThread("AddSystem");
    auto& list = systems_[static_cast<std::size_t>(slot)];
    System entry{SystemToken{++lastSystemId_}, order, std::move(name),
                 std::make_shared<std::function<void()>>(std::move(fn))};
    // Equal orders run in the order they were added: with orders 0, 0, 10, a new 0 goes to index
    // 2.
    auto at =
        std::upper_bound(list.begin(), list.end(), order, [](int o, const System& s) { return o < s.order; });
    const SystemToken token = entry.token;
    list.insert(at, std::move(entry));
    return token;
}

// An unknown or already removed token is ignored.
void World::RemoveSystem(SystemToken token) {
    CheckMainThread("RemoveSystem");
    for (auto& list : systems_) {
        auto it = std::find_if(list.begin(), list.end(), [&](const System& s) { return s.token == token; });
        if (it != list.end()) {
            *it->fn = nullptr;  // a snapshot taken by a running slot skips it
            list.erase(it);
            return;
        }
    }
}

void World::RunSlot(FrameSlot slot) {
    const auto& list = systems_[static_cast<std::size_t>(slot)];
    if (list.empty()) return;
    // Systems may add or remove systems while they run. A newly added one waits for the next run
    // of the slot, and names are copied because the list entry may be erased.
    std::vector<std::pair<std::shared_ptr<std::function<void()>>, std::string>> snapshot;
    snapshot.reserve(list.size());
    for (const System& s : list) snapshot.emplace_back(s.fn, s.name);
    for (const auto& entry : snapshot) {
        const auto& fn = entry.first;
        if (!*fn) continue;
        Guard([&] { (*fn)(); },
              [&] { return fmt::format("system \"{}\" in slot {}", entry.second, SlotName(slot)); });
    }
}

void World::RunPhase(PhaseList which, void (Component::*callback)(), const char* name) {
    // Raised even when the list is empty, so the serials keep separating what happened before this
    // phase from what happens in it.
    const std::uint64_t serial = ++phaseSerial_;
    const auto& list = phaseLists_[which];
    if (list.empty()) return;
    // A plain copy: memory is freed only by the sweep, so every pointer stays valid through the phase.
    snapshot_.assign(list.begin(), list.end());
    // One comparison covers destroyed, disabled, inactive and not yet started components, because
    // those carry kNever. This requires kNever to be no smaller than any serial. The shared
    // snapshot_ means phases must not nest.
    for (Component* c : snapshot_)
        if (c->runnableSince_ < serial) Guard([&] { (c->*callback)(); }, [&] { return Where(name, *c); });
}

void World::RunStarts() {
    const std::uint64_t serial = ++phaseSerial_;
    if (pendingStarts_.empty()) return;
    const std::vector<Component*> snapshot = pendingStarts_;
    bool started = false;
    for (Component* c : snapshot) {
        // A component enabled by another's Start during this pass carries this pass's serial and
        // is put off to the next frame. Disabled and inactive ones stay in the list until they
        // qualify.
        if (c->IsDestroyed() || c->started_ || !c->enableCalled_ || c->enabledSince_ >= serial ||
            !c->object_->activeInHierarchy_)
            continue;
        c->started_ = true;  // an exception still counts Start as done
        started = true;
        // Stamped with this pass's serial, so the Update phase that follows, with a higher one,
        // already includes the component.
        UpdateRunnable(*c);
        if (c->callbacks_ & detail::kStartBit) Guard([&] { c->Start(); }, [&] { return Where("Start", *c); });
    }
    if (started) std::erase_if(pendingStarts_, [](const Component* c) { return c->started_; });
}

void World::SyncRoutineClock() {
    // Routines read fixed time inside a fixed step and frame time outside, so this must be called
    // again whenever inFixedStep_ or the clocks change.
    RoutineClock clock;
    clock.inFixedStep = time_.inFixedStep_;
    clock.time = time_.inFixedStep_ ? time_.fixedTime_ : time_.time_;
    clock.unscaledTime = time_.inFixedStep_ ? time_.fixedUnscaledTime_ : time_.unscaledTime_;
    clock.frame = time_.frameCount_;
    clock.fixedStep = fixedStepCount_;
    routines_->SetClock(clock);
}

void World::RunFixedSteps() {
    time_.accumulator_ += time_.deltaTime_;
    // With a step of 0.02, a remainder of 0.005 and a frame of 0.05, the total 0.055 gives two
    // steps and leaves 0.015 for later frames. The time scale is tested on each turn, so a
    // callback that sets it to 0 stops the remaining steps. The loop relies on a step size above
    // zero.
    while (time_.timeScale_ > 0 && time_.accumulator_ >= time_.fixedDeltaTime_) {
        time_.accumulator_ -= time_.fixedDeltaTime_;
        time_.fixedTime_ += time_.fixedDeltaTime_;
        time_.fixedUnscaledTime_ += time_.fixedUnscaledDeltaTime();
        ++fixedStepCount_;
        time_.inFixedStep_ = true;
        SyncRoutineClock();
        RunPhase(kFixedList, &Component::FixedUpdate, "FixedUpdate");
        RunSlot(FrameSlot::FixedPhysics);
        routines_->RunFixedStep();
        RunSlot(FrameSlot::FixedSystems);
        time_.inFixedStep_ = false;
    }
    // Puts the routines back on frame time after the last step.
    SyncRoutineClock();
}

bool World::Step(double dt) {
    CheckMainThread("Step");
    // A nested call is a programming error and throws, while a bad dt or a World already shut down
    // is logged and returns false.
    if (inFrame_) throw std::logic_error("World::Step called inside a frame");
    // Zero is allowed and runs a full frame in which no time passes.
    if (!std::isfinite(dt) || dt < 0) {
        console_.Error(fmt::format("Step({}) refused: dt must be a finite number >= 0", dt));
        return false;
    }
    if (shutDown_) {
        console_.Error("Step refused: the World is shut down");
        return false;
    }
    inFrame_ = true;
    // Resets the flag even if an exception leaves the frame; otherwise each later Step would
    // throw.
    struct FrameEnd {
        World& world;
        ~FrameEnd() { world.inFrame_ = false; }
    } frameEnd{*this};

    // 1. Clocks.
    const float unscaled = static_cast<float>(dt);
    const float scaled = unscaled * time_.timeScale_;
    time_.unscaledDeltaTime_ = unscaled;
    time_.deltaTime_ = scaled;
    // Adding as unsigned avoids the undefined overflow of a signed counter.
    time_.frameCount_ = static_cast<int>(static_cast<unsigned>(time_.frameCount_) + 1u);
    time_.time_ += scaled;
    time_.unscaledTime_ += unscaled;
    // The first frame sets the value; later ones move it a fifth of the way. From 0.02, a frame of
    // 0.03 gives 0.02 + 0.2 * 0.01 = 0.022.
    time_.smoothDeltaTime_ =
        time_.frameCount_ == 1 ? scaled : time_.smoothDeltaTime_ + 0.2f * (scaled - time_.smoothDeltaTime_);
    clock_->OnFrame(unscaled);
    SyncRoutineClock();
    // 2. Fixed steps.
    RunFixedSteps();
    // 3. Input.
    RunSlot(FrameSlot::Input);
    // 4. Starts, Update.
    RunStarts();
    RunPhase(kUpdateList, &Component::Update, "Update");
    // 5. Routines and delayed calls.
    routines_->RunFrame();
    // 6. Per-frame systems.
    RunSlot(FrameSlot::PerFrame);
    // 7. LateUpdate, late systems.
    RunPhase(kLateList, &Component::LateUpdate, "LateUpdate");
    RunSlot(FrameSlot::Late);
    // 8. Render stand-in.
    RunSlot(FrameSlot::Render);
    // 9. End of frame.
    routines_->RunEndOfFrame();
    // Objects marked during the frame have still taken part in late and render work; systems in
    // the EndOfFrame slot run after they are gone.
    Sweep();
    RunSlot(FrameSlot::EndOfFrame);
    // Cleared before the events go out, so Pause or Focus called from one of these callbacks is
    // delivered directly and not queued.
    inFrame_ = false;
    // The size is read on each turn because a callback may call Shutdown, which empties the queue.
    for (std::size_t i = 0; i < queuedAppEvents_.size(); ++i)
        DispatchAppEvent(queuedAppEvents_[i].list, queuedAppEvents_[i].value);
    queuedAppEvents_.clear();
    return true;
}

void World::DispatchAppEvent(PhaseList which, bool value) {
    const std::vector<Component*> snapshot = phaseLists_[which];
    for (Component* c : snapshot) {
        // Needs OnEnable to have run but not Start, so a component can receive these events before
        // its first Update.
        if (c->IsDestroyed() || !c->enableCalled_ || !c->object_->activeInHierarchy_) continue;
        if (which == kPauseList) {
            GuardCallback([&] { c->OnPause(value); }, [&] { return Where("OnPause", *c); });
        } else if (which == kFocusList) {
            GuardCallback([&] { c->OnFocus(value); }, [&] { return Where("OnFocus", *c); });
        } else {
            GuardCallback([&] { c->OnQuit(); }, [&] { return Where("OnQuit", *c); });
        }
    }
}

void World::Pause(bool paused) {
    CheckMainThread("Pause");
    // Inside a frame the event waits until the frame's end, so components do not see the state
    // change halfway; queued pause and focus events keep their call order.
    if (inFrame_) {
        queuedAppEvents_.push_back({kPauseList, paused});
    } else {
        DispatchAppEvent(kPauseList, paused);
    }
}

void World::Focus(bool focused) {
    CheckMainThread("Focus");
    if (inFrame_) {
        queuedAppEvents_.push_back({kFocusList, focused});
    } else {
        DispatchAppEvent(kFocusList, focused);
    }
}

void World::Shutdown() {
    CheckMainThread("Shutdown");
    if (shutDown_) return;
    // Set before any callback, so a nested Shutdown returns at once and Step is refused from here
    // on.
    shutDown_ = true;
    DispatchAppEvent(kQuitList, true);
    auto destroyScene = [&](Scene& scene) {
        const std::vector<Transform*> roots = scene.roots_.Live();
        for (Transform* root : roots) DestroyObjectNow(*root->object_);
    };
    for (const auto& scene : scenes_) destroyScene(*scene);
    destroyScene(*persistent_);
    // Picks up roots left over when UnloadScene reached its limit of passes.
    for (const auto& scene : unloadedScenes_) destroyScene(*scene);
    if (prototypes_ != nullptr) destroyScene(*prototypes_);
    prototypeRoot_ = nullptr;
    // The queued pointers must go before the graveyard is freed. If freeing is skipped below, the
    // running frame's sweep or the destructor does it later.
    destroyQueue_.clear();
    delayedDestroys_.clear();
    queuedAppEvents_.clear();
    // Not from inside a callback: its caller still walks objects this would free.
    if (!inFrame_ && callbackDepth_ == 0) FreeGraveyard();
}

}  // namespace engine
