#pragma once
// WaiterIdle: a new waiter's first state; it goes free at its first step.
#include "framework/core/fsm_state.h"
#include "game/floor/floor_enums.h"

class Waiter;

class WaiterIdle : public FSMState<Waiter*, EWaiterState> {
  public:
    EWaiterState StateID() const override { return EWaiterState::Idle; }
    void Enter() override;
    void Execute() override;
    void Exit() override {}
};
