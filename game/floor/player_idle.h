#pragma once
// PlayerIdle: standing; a deflected input starts the run.
#include "framework/core/fsm_state.h"
#include "game/floor/floor_enums.h"

class Player;

class PlayerIdle : public FSMState<Player*, EPlayerState> {
  public:
    EPlayerState StateID() const override { return EPlayerState::Idle; }
    void Enter() override;
    void Execute() override;
    void Exit() override {}
};
