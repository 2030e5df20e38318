#pragma once
// WaiterFree: strolling between way points with pauses, until a chair picks the waiter. With no way point
// to go to, the waiter pauses again instead of walking off to the origin.
#include "framework/core/fsm_state.h"
#include "game/floor/floor_enums.h"

class Waiter;

class WaiterFree : public FSMState<Waiter*, EWaiterState> {
  public:
    EWaiterState StateID() const override { return EWaiterState::Free; }
    void Enter() override;
    void Execute() override;
    void Exit() override {}
    void RefreshFreeTarget();

    bool _isMoving = false;
    float _moveDuration = 1;
    float _waitDuration = 1;

  private:
    void Pause();
};
