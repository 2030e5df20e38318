#pragma once
// Lum::NavAgentLocomotion: the agent plans, this component moves. Each frame the object goes to the agent's
// next position; the move, seen in the object's own right/forward axes and smoothed over 0.15 s, gives a
// velocity, and the animator's trigger "walk" or "wait" is set when moving starts or stops (only on a
// change). The agent's own position updates are switched off.
//
//   actor.AddComponent<engine::NavAgent>();
//   actor.AddComponent<Lum::NavAgentLocomotion>();
//   actor.GetComponent<engine::NavAgent>()->SetDestination(bar);
#include "engine/animation/animation.h"
#include "engine/core/component.h"
#include "engine/navigation/nav_agent.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"

namespace Lum {

class NavAgentLocomotion : public engine::Component {
  public:
    static constexpr float kSmoothingTime = 0.15f;
    static constexpr float kMoveSpeed = 0.5f;

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::NavAgent> agent;
    engine::Vector2 smoothDeltaPosition;
    engine::Vector2 velocity;
    bool isMove = false;

    void Start() override;
    void Update() override;
    // Root motion from the animation is taken over here and ignored.
    void OnAnimatorMove() {}
};

}  // namespace Lum
