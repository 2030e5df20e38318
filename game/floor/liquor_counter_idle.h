#pragma once
// LiquorCounterIdle: the counter's only state; each frame it puts at most one queued drink on a place.
#include "framework/core/fsm_state.h"
#include "game/floor/floor_enums.h"

class LiquorCounter;

class LiquorCounterIdle : public FSMState<LiquorCounter*, ELiquorCounterState> {
  public:
    ELiquorCounterState StateID() const override { return ELiquorCounterState::Idle; }
    void Enter() override;
    void Execute() override;
    void Exit() override {}
};
