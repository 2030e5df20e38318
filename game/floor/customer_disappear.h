#pragma once
// CustomerDisappear: back to the pool; a customer taken from it again (IsReborn) enters its new first state.
// Entering releases the object from inside the customer's own frame step: nothing runs after it.
#include "framework/core/fsm_state.h"
#include "game/floor/floor_enums.h"

class Customer;

class CustomerDisappear : public FSMState<Customer*, ECustomerState> {
  public:
    ECustomerState StateID() const override { return ECustomerState::Disappear; }
    void Enter() override;
    void Execute() override;
};
