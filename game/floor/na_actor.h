#pragma once
// NAActor<A, D, E>: an actor that walks on the navigation mesh through the NavAgent on its object. Its
// set-up copies the agent's speed and angular speed into the attributes. Without an agent it writes one
// console error at set-up and skips every call that needs one.
//
//   actor.MoveToDestination(chair.position());
//   if (actor.IsReachDestionation()) ...           // remaining distance at most the stopping distance
#include <string>

#include "engine/core/console.h"
#include "engine/navigation/nav_agent.h"
#include "game/floor/ai_actor.h"

template <class A, class D, class E>
class NAActor : public AIActor<A, D, E> {
    using Base = AIActor<A, D, E>;

  public:
    engine::NavAgent* NMAgent() {
        if (!_nmAgent) _nmAgent = engine::Ref<engine::NavAgent>(this->template GetComponent<engine::NavAgent>());
        return _nmAgent.Get();
    }

    void Awake() override {
        Base::Awake();
        engine::NavAgent* agent = NMAgent();
        if (!agent) {
            engine::Console().Error(this->name() + ": a walking actor needs a NavAgent on its object");
            return;
        }
        if (D* attributes = this->Attributes()) {
            attributes->SetMoveSpeed(agent->speed);
            attributes->SetRotateSpeed(agent->angularSpeed);
        }
    }
    void OnIdle() override {
        Base::OnIdle();
        if (engine::NavAgent* agent = NMAgent()) {
            agent->SetVelocity(engine::Vector3::zero);
            agent->SetEnabled(true);
            agent->isStopped = true;
        }
    }
    void OnMove() override {
        Base::OnMove();
        if (engine::NavAgent* agent = NMAgent()) agent->SetEnabled(true);
    }
    void MoveVelocity(const engine::Vector3& velocity) override {
        if (engine::NavAgent* agent = NMAgent()) {
            agent->isStopped = true;
            agent->SetVelocity(velocity);
        }
    }
    // 14.
    virtual void MoveToDestination(const engine::Vector3& position) {
        if (engine::NavAgent* agent = NMAgent()) {
            agent->isStopped = false;
            agent->SetDestination(position);
        }
    }
    bool IsReachDestionation() {
        engine::NavAgent* agent = NMAgent();
        if (!agent || agent->pathPending()) return false;
        return agent->remainingDistance() <= agent->stoppingDistance;
    }
    void UpdateBeforeAI() override {
        engine::NavAgent* agent = NMAgent();
        if (agent && agent->enabled() && agent->isStopped) agent->SetVelocity(engine::Vector3::zero);
    }
    void UpdateAfterAI() override {
        engine::NavAgent* agent = NMAgent();
        if (!agent || !agent->isActiveAndEnabled() || agent->updateRotation) return;
        const engine::Vector3 velocity = agent->velocity();
        if (velocity.magnitude() > 0.01f) this->TurnToDirection(engine::Time().deltaTime(), velocity.normalized());
    }

  protected:
    engine::Ref<engine::NavAgent> _nmAgent;
};
