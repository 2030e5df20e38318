#pragma once
// WaiterAreaIdle: the area's only state: the next waiter's price and the hire, and the hiring hint while
// no waiter is hired yet and a drink stands on the counter.
#include "framework/core/fsm_state.h"
#include "game/floor/floor_enums.h"
#include "game/idle/waiter_info.h"

class WaiterArea;

class WaiterAreaIdle : public FSMState<WaiterArea*, EWaiterAreaState> {
  public:
    EWaiterAreaState StateID() const override { return EWaiterAreaState::Idle; }
    void Enter() override;
    void Execute() override;
    void Exit() override;

    // The next hire's price and handler, or "MAX" and the area hidden once all are hired. Before the
    // economy has its bar record and configuration it does nothing: the area is not ready yet.
    void RefreshWaiterInfo();
    // The hire after payment.
    void OnEmployWaiter();

    const WaiterInfo& EmployInfo() const { return _employInfo; }

  private:
    WaiterInfo _employInfo;
};
