#pragma once
// CustomerEnterWaiting: the queue. The guest walks to its place, moves up into the place ahead once that
// place has been empty for its cool-down (counted down only by the guest behind it), settles facing the
// place ahead (the place's own forward at the head) and, at the head, takes a drinks chair or a dance seat.
// A VIP never leaves for a seat: its patience runs from each settle while the bar view is shown, and it
// leaves when it runs out. Each frame the first rule that matches acts.
//
// - Leaving the state frees the current place and sets its cool-down to 0.25 s.
// - A guest entering without a place, or whose place is gone, writes a console error and leaves.
#include "framework/core/fsm_state.h"
#include "game/floor/floor_enums.h"
#include "game/floor/wait_point.h"

class Customer;

class CustomerEnterWaiting : public FSMState<Customer*, ECustomerState> {
  public:
    ECustomerState StateID() const override { return ECustomerState::EnterWaiting; }
    void Enter() override;
    void Execute() override;
    void Exit() override;

    WaitPointRef _waitPoint;
    bool _isMoving = false;
};
