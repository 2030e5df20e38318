#include "engine/navigation/nav_agent.h"

#include <fmt/format.h>

#include "engine/core/component_list.h"
#include "engine/core/console.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace engine {

namespace {

ComponentList<NavAgent>& Agents() {
    static ComponentList<NavAgent> agents;
    return agents;
}

}  // namespace

void NavAgent::Awake() {
    if (!Agents().Add(*this)) return;
    World::Current().AddSystem(FrameSlot::PerFrame, kPerFrameOrder, "navigation agents", [] {
        const float dt = Time().deltaTime();
        for (NavAgent* agent : Agents().Live())
            if (agent->isActiveAndEnabled()) agent->Advance(dt);
    });
}

void NavAgent::OnEnable() {
    nextPosition_ = transform().position();
}

bool NavAgent::Usable(const char* call) const {
    if (isActiveAndEnabled()) return true;
    Console().Warning(
        fmt::format("NavAgent.{} on \"{}\": the agent is not active and enabled", call, name()));
    return false;
}

void NavAgent::SyncFromObject() {
    if (updatePosition) nextPosition_ = transform().position();
}

Vector3 NavAgent::nextPosition() const {
    return updatePosition ? transform().position() : nextPosition_;
}

void NavAgent::SetNextPosition(const Vector3& position) {
    nextPosition_ = position;
    if (updatePosition) transform().SetPosition(position);
}

bool NavAgent::SetDestination(const Vector3& target) {
    if (!Usable("SetDestination")) return false;
    SyncFromObject();
    destination_ = target;
    hasPath_ = true;
    isStopped = false;
    remainingDistance_ = Vector3::Distance(nextPosition_, destination_);
    return true;
}

void NavAgent::ResetPath() {
    if (!Usable("ResetPath")) return;
    hasPath_ = false;
    remainingDistance_ = 0.0f;
    velocity_ = Vector3::zero;
}

bool NavAgent::Warp(const Vector3& position) {
    if (!Usable("Warp")) return false;
    hasPath_ = false;
    remainingDistance_ = 0.0f;
    velocity_ = Vector3::zero;
    SetNextPosition(position);
    return true;
}

void NavAgent::Advance(float dt) {
    SyncFromObject();
    velocity_ = Vector3::zero;
    if (isStopped && dt > 0.0f && setVelocity_.sqrMagnitude() > 0.0f) {
        velocity_ = setVelocity_;
        SetNextPosition(nextPosition_ + setVelocity_ * dt);
        return;
    }
    if (!hasPath_) return;
    remainingDistance_ = Vector3::Distance(nextPosition_, destination_);
    if (isStopped || remainingDistance_ <= stoppingDistance || !(dt > 0.0f)) return;
    const float step = speed * dt;
    Vector3 next;
    if (step >= remainingDistance_) {
        next = destination_;  // exactly: arrival reads remainingDistance 0, not a rounding remainder
        remainingDistance_ = 0.0f;
    } else {
        next = nextPosition_ + (destination_ - nextPosition_) * (step / remainingDistance_);
        remainingDistance_ = Vector3::Distance(next, destination_);
    }
    velocity_ = (next - nextPosition_) / dt;
    SetNextPosition(next);
}

void RegisterNavAgentTypes(TypeRegistry& types) {
    types.Component<NavAgent>("engine.NavAgent")
        .Field("speed", &NavAgent::speed)
        .Field("radius", &NavAgent::radius)
        .Field("stoppingDistance", &NavAgent::stoppingDistance)
        .Field("updatePosition", &NavAgent::updatePosition)
        .Field("isStopped", &NavAgent::isStopped);
}

}  // namespace engine
