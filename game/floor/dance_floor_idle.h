#pragma once
// DanceFloorIdle: the dance floor's one state; its seats are offered only while the floor is in it.
#include "framework/core/fsm_state.h"
#include "game/floor/floor_enums.h"

class DanceFloor;

class DanceFloorIdle : public FSMState<DanceFloor*, EDanceFloorState> {
  public:
    EDanceFloorState StateID() const override { return EDanceFloorState::Idle; }
    void Enter() override;
};
