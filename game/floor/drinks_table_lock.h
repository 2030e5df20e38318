#pragma once
// DrinksTableLock: a locked table: model and UI hidden until the registry offers it, then the purchase
// button, whose paid click unlocks the table.
#include "framework/core/fsm_state.h"
#include "game/floor/floor_enums.h"

class DrinksTable;

class DrinksTableLock : public FSMState<DrinksTable*, EDrinksTableState> {
  public:
    EDrinksTableState StateID() const override { return EDrinksTableState::Lock; }
    void Enter() override;
    void Execute() override;
    void Exit() override {}

    // What a paid purchase calls: unlocked, told to the economy, the next table offered, then Idle.
    void OnUnlock();

  private:
    bool _isUnlockVisible = false;
};
