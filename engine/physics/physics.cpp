/*
 * Answers ray queries by walking the joined colliders one by one, and turns shape overlaps into
 * trigger events by comparing each pass with the pairs the previous pass stored. The first
 * collider to join a World schedules that pass in the fixed step, so nothing runs before a
 * collider exists. Queries and trigger pass share one process-wide state, while gravity is kept
 * per World. The rigidbody code only guards mass and changes velocity; it moves nothing.
 */
#include "engine/physics/physics.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/core/component_cast.h"
#include "engine/physics/collider.h"
#include "engine/core/console.h"
#include "engine/core/component_list.h"
#include "engine/core/guard.h"
#include "engine/render/mesh.h"
#include "engine/physics/rigidbody.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/core/world_state.h"

namespace engine {

namespace {

// One overlap as recorded by a trigger pass. The epochs are copied from the colliders at that
// moment; if either differs later, the overlap does not count as continued.
struct TriggerPair {
    Ref<Collider> first;
    Ref<Collider> second;
    int firstEpoch = 0;
    int secondEpoch = 0;
};

// Pairs are keyed by their colliders' instance ids (creation order), so a map walks them in that order.
using PairKey = std::pair<int, int>;

// The pairs are those of the last finished pass and are replaced as a whole, never edited one by
// one. The query flag is not reset when the first collider of a World joins, unlike the pairs.
struct PhysicsState {
    ComponentList<Collider> colliders;
    std::map<PairKey, TriggerPair> pairs;
    bool queriesHitTriggers = true;
};

PhysicsState& State() {
    static PhysicsState state;
    return state;
}

enum class TriggerEvent { Enter, Stay, Exit };

// Delivers one event to the listeners on self's object only, so the caller sends each pair twice
// with the roles swapped. Listeners are gathered as Refs before any is called, because a callback
// may add or destroy components and upset a direct walk over the object.
void Send(TriggerEvent event, const Ref<Collider>& self, const Ref<Collider>& other) {
    Collider* own = self.Get();
    if (own == nullptr || other.Get() == nullptr) return;
    std::vector<Ref<Component>> listeners;
    for (Component* c : own->object().components())
        if (detail::CastComponent<TriggerListener>(c) != nullptr) listeners.emplace_back(c);
    static constexpr const char* kNames[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
    const char* name = kNames[static_cast<int>(event)];
    for (const Ref<Component>& ref : listeners) {
        // Both ends are resolved again for each listener: an earlier callback in this loop may
        // have destroyed the next listener or the other collider.
        Component* c = ref.Get();
        Collider* with = other.Get();
        if (c == nullptr || with == nullptr) continue;
        auto* listener = detail::CastComponent<TriggerListener>(c);
        Guard(
            [&] {
                switch (event) {
                    case TriggerEvent::Enter:
                        listener->OnTriggerEnter(*with);
                        break;
                    case TriggerEvent::Stay:
                        listener->OnTriggerStay(*with);
                        break;
                    case TriggerEvent::Exit:
                        listener->OnTriggerExit(*with);
                        break;
                }
            },
            [&] { return std::string(name) + " of " + c->fullTypeName() + " on \"" + c->name() + "\""; });
    }
}

// Tells an overlap that ended by moving apart from one that ended because a collider went away.
// The epoch test also fails a collider that is enabled now but whose epoch has moved on since the
// pair was recorded, so no exit is sent for it.
bool StillPaired(const TriggerPair& pair) {
    const Collider* a = pair.first.Get();
    const Collider* b = pair.second.Get();
    return a != nullptr && b != nullptr && a->isActiveAndEnabled() && b->isActiveAndEnabled() &&
           a->enableEpoch() == pair.firstEpoch && b->enableEpoch() == pair.secondEpoch;
}

// The filter both ray queries share, which keeps Raycast and RaycastAll in agreement on what can
// be hit.
bool Queryable(const Collider& c, int mask, bool hitTriggers) {
    return c.isActiveAndEnabled() && Layers::InMask(mask, c.object().layer()) &&
           (hitTriggers || !c.isTrigger);
}

}  // namespace

void Physics::Join(Collider& collider) {
    PhysicsState& state = State();
    // A false result ends the join here, so the pass is added once per World and not once per
    // collider. Pairs left over from an earlier World are dropped before the first pass, or they
    // would be compared with the new World's overlaps.
    if (!state.colliders.Add(collider)) return;
    // The first collider of this World: its trigger pass joins the fixed step.
    state.pairs.clear();
    World::Current().AddSystem(FrameSlot::FixedPhysics, kFixedOrder, "physics triggers",
                               [] { UpdateTriggers(); });
}

namespace {
struct GravityState {
    Vector3 value{0.0f, -9.81f, 0.0f};
};
// The function-local static is built on first use, so it does not depend on the order in which
// other statics are initialised.
PerWorld<GravityState>& Gravity() {
    static PerWorld<GravityState> gravity;
    return gravity;
}
}  // namespace

Vector3 Physics::gravity() { return Gravity().Get().value; }

void Physics::SetGravity(const Vector3& gravity) { Gravity().Get().value = gravity; }

bool Physics::queriesHitTriggers() {
    return State().queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool on) {
    State().queriesHitTriggers = on;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int mask) {
    std::vector<RaycastHit> hits;
    // Written as a negated comparison so that a NaN distance is refused along with zero and
    // negative ones.
    if (ray.direction().sqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) return hits;
    PhysicsState& state = State();
    for (Collider* c : state.colliders.Live()) {
        if (!Queryable(*c, mask, state.queriesHitTriggers)) continue;
        if (auto hit = c->Raycast(ray, maxDistance)) hits.push_back(*hit);
    }
    // The stable sort leaves hits at equal distance in the order the collider list gave them.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

// Finds what would be the first element of RaycastAll without building or sorting a list.
std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int mask) {
    std::optional<RaycastHit> best;
    if (ray.direction().sqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) return best;
    PhysicsState& state = State();
    for (Collider* c : state.colliders.Live()) {
        if (!Queryable(*c, mask, state.queriesHitTriggers)) continue;
        auto hit = c->Raycast(ray, maxDistance);
        // The strict comparison lets the earlier collider win a tie: with distances 5, 3, 3 the
        // second hit replaces the first and the third changes nothing.
        if (hit && (!best || hit->distance < best->distance)) best = hit;
    }
    return best;
}

// Runs in four steps: collect the active colliders, find the overlapping pairs, compare them with
// the stored pairs to choose events, then store the new pairs and deliver.
void Physics::UpdateTriggers() {
    PhysicsState& state = State();
    // A shape is built only when a pair with a trigger needs it: a floor of solid colliders builds none.
    struct Entry {
        Collider* collider;
        detail::ColliderShape shape;
        bool built = false;
        // Builds the world shape on first request and keeps it for this pass only, since colliders
        // may move between passes. One trigger tested against three solids on other objects costs
        // four shapes, not six.
        const detail::ColliderShape& Shape() {
            if (!built) {
                shape = collider->WorldShape();
                built = true;
            }
            return shape;
        }
    };
    std::vector<Entry> live;
    bool anyTrigger = false;
    for (Collider* c : state.colliders.Live())
        if (c->isActiveAndEnabled()) {
            live.push_back({c, {}});
            anyTrigger = anyTrigger || c->isTrigger;
        }

    std::map<PairKey, TriggerPair> now;
    // Without a trigger the pair search is skipped, but the comparison below still runs, so pairs
    // stored earlier can still get their exit.
    for (std::size_t i = 0; anyTrigger && i < live.size(); ++i) {
        for (std::size_t j = i + 1; j < live.size(); ++j) {
            Collider& a = *live[i].collider;
            Collider& b = *live[j].collider;
            if (!a.isTrigger && !b.isTrigger) continue;
            if (&a.object() == &b.object()) continue;
            if (!detail::ShapesOverlap(live[i].Shape(), live[j].Shape())) continue;
            // The key follows the order of the live list, which must stay the same between passes:
            // (3, 7) in one and (7, 3) in the next would read as two different pairs.
            now.emplace(PairKey{a.instanceId(), b.instanceId()},
                        TriggerPair{Ref<Collider>(a), Ref<Collider>(b), a.enableEpoch(), b.enableEpoch()});
        }
    }

    // Decide every event first, then deliver: listeners may change colliders while they run.
    struct Pending {
        TriggerEvent event;
        TriggerPair pair;
    };
    std::vector<Pending> events;
    auto before = state.pairs.begin();
    auto after = now.begin();
    // Walks both sorted maps side by side, always advancing the smaller key. Stored pairs (1,2),
    // (1,4) against new pairs (1,4), (2,3) give an exit for (1,2), a stay or enter for (1,4) and
    // an enter for (2,3).
    while (before != state.pairs.end() || after != now.end()) {
        if (after == now.end() || (before != state.pairs.end() && before->first < after->first)) {
            if (StillPaired(before->second)) events.push_back({TriggerEvent::Exit, before->second});
            ++before;
        } else if (before == state.pairs.end() || after->first < before->first) {
            events.push_back({TriggerEvent::Enter, after->second});
            ++after;
        } else {
            // A pair found in both passes whose epochs differ was interrupted in between, so it
            // enters again, with no exit before it.
            const bool same = before->second.firstEpoch == after->second.firstEpoch &&
                              before->second.secondEpoch == after->second.secondEpoch;
            events.push_back({same ? TriggerEvent::Stay : TriggerEvent::Enter, after->second});
            ++before;
            ++after;
        }
    }
    // Stored before delivery, so a listener that runs the pass again compares against these
    // overlaps and does not raise the same enters twice.
    state.pairs = std::move(now);

    for (const Pending& p : events) {
        // If the first call destroys either collider, the second does nothing, because Send
        // resolves both again.
        Send(p.event, p.pair.first, p.pair.second);
        Send(p.event, p.pair.second, p.pair.first);
    }
}

void RegisterPhysicsTypes(TypeRegistry& types) {
    types.Component<Collider>("engine.Collider")
        .Field("isTrigger", &Collider::isTrigger)
        .Field("center", &Collider::center);
    types.Component<BoxCollider>("engine.BoxCollider").Base<Collider>().Field("size", &BoxCollider::size);
    types.Component<SphereCollider>("engine.SphereCollider")
        .Base<Collider>()
        .Field("radius", &SphereCollider::radius);
    types.Component<CapsuleCollider>("engine.CapsuleCollider")
        .Base<Collider>()
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
    types.Component<MeshCollider>("engine.MeshCollider")
        .Base<Collider>()
        .Field("sharedMesh", &MeshCollider::sharedMesh);
    types.Component<Rigidbody>("engine.Rigidbody")
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("velocity", &Rigidbody::velocity)
        .Field("mass", &Rigidbody::mass);
}

namespace {

// The finite test also refuses NaN. A mass that passes can be used as a divisor without a zero
// check.
bool ValidMass(float m) {
    return std::isfinite(m) && m > 0;
}

}  // namespace

// Mass is a public, registered field and can be set without SetMass, so a bad value is replaced
// here before the body is used.
void Rigidbody::Awake() {
    if (ValidMass(mass)) return;
    Console().Error(fmt::format("Rigidbody on '{}': mass {} is not positive and finite; it reads 1", name(), mass));
    mass = 1;
}

bool Rigidbody::SetMass(float value) {
    if (!ValidMass(value)) {
        Console().Error(fmt::format("Rigidbody.SetMass on '{}': {} is not positive and finite; unchanged", name(), value));
        return false;
    }
    mass = value;
    return true;
}

// Adds to velocity at once, along the line from the explosion to the body's position. Arguments
// are checked before isKinematic, so a bad argument is reported even for a body that would ignore
// the force.
void Rigidbody::AddExplosionForce(float force, Vector3 centre, float radius, float upwardsModifier, ForceMode) {
    if (!std::isfinite(force) || !std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(centre.z) ||
        !std::isfinite(radius) || !std::isfinite(upwardsModifier)) {
        Console().Error(fmt::format("Rigidbody.AddExplosionForce on '{}': an argument is not finite; refused", name()));
        return;
    }
    // Checked again because the public field may have been written since Awake, and the last line
    // divides by it.
    if (!ValidMass(mass)) {
        Console().Error(fmt::format("Rigidbody.AddExplosionForce on '{}': mass {} is not positive and finite; refused",
                                    name(), mass));
        return;
    }
    if (isKinematic) return;
    const Vector3 p = transform().position();
    const float r = Vector3::Distance(p, centre);
    if (radius > 0 && r > radius) return;
    // The force fades linearly to nothing at the radius: radius 4 and distance 1 give 0.75, so
    // force 8 on mass 2 adds a speed of 3. A radius of zero or less means full force at any
    // distance.
    const float w = radius > 0 ? 1 - r / radius : 1;
    // Only the direction uses the lowered centre; the fading above uses the real one. With the
    // centre at the origin, a body at (3, 0, 0) and a modifier of 4, away is (3, 4, 0) and the
    // push goes along (0.6, 0.8, 0).
    const Vector3 away = p - (centre - Vector3(0, upwardsModifier, 0));
    Vector3 direction = away.normalized();
    // A body exactly at the lowered centre has no direction of its own and is pushed straight up.
    if (direction == Vector3::zero) direction = Vector3::up;
    velocity += direction * (force * w / mass);
}

}  // namespace engine
