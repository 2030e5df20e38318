#pragma once
// CustomerLeave: walks to a drawn exit (its own position when the bar has none) and vanishes there.
#include "framework/core/fsm_state.h"
#include "game/floor/floor_enums.h"

class Customer;

class CustomerLeave : public FSMState<Customer*, ECustomerState> {
  public:
    ECustomerState StateID() const override { return ECustomerState::Leave; }
    void Enter() override;
    void Execute() override;
};
