#pragma once
// DrinksTableIdle: an unlocked table: model and overhead UI shown, chairs open to customers.
#include "framework/core/fsm_state.h"
#include "game/floor/floor_enums.h"

class DrinksTable;

class DrinksTableIdle : public FSMState<DrinksTable*, EDrinksTableState> {
  public:
    EDrinksTableState StateID() const override { return EDrinksTableState::Idle; }
    void Enter() override;
    void Execute() override {}
    void Exit() override {}
};
