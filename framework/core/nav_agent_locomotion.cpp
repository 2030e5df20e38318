/*
 * Start stops the agent from moving the object itself; Update then measures the gap to the agent's
 * next position, derives velocity and animation from it, and closes the gap.
 */
#include "framework/core/nav_agent_locomotion.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace Lum {

void NavAgentLocomotion::Start() {
    anim = engine::Ref<engine::Animator>(GetComponentInChildren<engine::Animator>());
    agent = engine::Ref<engine::NavAgent>(GetComponent<engine::NavAgent>());
    if (agent != nullptr) agent->updatePosition = false;
}

void NavAgentLocomotion::Update() {
    if (agent == nullptr) return;
    engine::Transform& self = transform();
    const engine::Vector3 next = agent->nextPosition();
    const engine::Vector3 worldDelta = next - self.position();
    const engine::Vector2 delta(engine::Vector3::Dot(self.right(), worldDelta),
                                engine::Vector3::Dot(self.forward(), worldDelta));
    const float dt = engine::Time().deltaTime();
    // A 0.03 s frame gives weight 0.2; from 0.15 s on, the new delta is taken whole.
    const float w = std::max(0.0f, std::min(1.0f, dt / kSmoothingTime));
    smoothDeltaPosition = engine::Vector2::Lerp(smoothDeltaPosition, delta, w);
    // With time stopped the last velocity is kept, which avoids dividing by zero.
    if (dt > 1e-5f) velocity = smoothDeltaPosition / dt;
    const bool shouldMove = velocity.magnitude() > kMoveSpeed && agent->remainingDistance() > agent->radius;
    if (shouldMove != isMove) {
        if (anim != nullptr) anim->SetTrigger(shouldMove ? "walk" : "wait");
        isMove = shouldMove;
    }
    // Comes last because worldDelta must be measured from the old position.
    self.SetPosition(next);
}

}  // namespace Lum
