#pragma once
// CustomerIdle: stands idle; for a customer whose first state is set to Idle.
#include "framework/core/fsm_state.h"
#include "game/floor/floor_enums.h"

class Customer;

class CustomerIdle : public FSMState<Customer*, ECustomerState> {
  public:
    ECustomerState StateID() const override { return ECustomerState::Idle; }
    void Enter() override;
    void Execute() override {}
};
