#pragma once
// The base of every state of an FSMMachine. A concrete state overrides StateID; overrides of Enter, Execute
// and Exit that want the time-in-state call the base.
//
//   struct Walk : FSMState<Customer*, ECustomerState> {
//       ECustomerState StateID() const override { return ECustomerState::Walk; }
//       void Execute() override { FSMState::Execute(); if (_curTime > 2) entity->Sit(); }
//   };
#include <stdexcept>

#include "engine/core/time.h"

template <class EntityType, class TransitionId>
class FSMState {
  public:
    virtual ~FSMState() = default;

    // The identifier the state registers under.
    virtual TransitionId StateID() const {
        throw std::invalid_argument("State ID not spicified in child class");
    }
    virtual void Enter() { _curTime = 0; }
    // Adds the frame's scaled delta time.
    virtual void Execute() { _curTime += engine::Time().deltaTime(); }
    virtual void Exit() { _curTime = 0; }

    void RegisterState(EntityType owner) { entity = owner; }

    EntityType entity{};
    // Seconds in the state since it was last entered.
    float _curTime = 0;
};
