#pragma once
// PlayerMove: running by the input; every entry starts again from speed 0 in the current facing.
#include "engine/math/vector3.h"
#include "framework/core/fsm_state.h"
#include "game/floor/floor_enums.h"

class Player;

class PlayerMove : public FSMState<Player*, EPlayerState> {
  public:
    float moveSpeed = 0;
    engine::Vector3 moveDirection;

    EPlayerState StateID() const override { return EPlayerState::Move; }
    void Enter() override;
    void Execute() override;
    void Exit() override {}
};
