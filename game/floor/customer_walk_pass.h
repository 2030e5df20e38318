#pragma once
// CustomerWalkPass: a passer-by walks to its PassDestination and vanishes there.
#include "framework/core/fsm_state.h"
#include "game/floor/floor_enums.h"

class Customer;

class CustomerWalkPass : public FSMState<Customer*, ECustomerState> {
  public:
    ECustomerState StateID() const override { return ECustomerState::WalkPass; }
    void Enter() override;
    void Execute() override;
};
