/*
 * Sets up the dance floor's animator, state machine and seats, and mirrors seat occupancy into
 * BuildingMgr's list.
 */
#include "game/floor/dance_floor.h"

#include "game/floor/building_mgr.h"
#include "game/floor/dance_floor_idle.h"
#include "game/floor/dance_seat.h"

void DanceFloor::Awake() {
    Building::Awake();
    SetAnimator(GetComponentInChildren<engine::Animator>());
    SetAI(std::make_unique<AIType>(this));
    AI()->RegisterState(std::make_unique<DanceFloorIdle>());
    if (DanceFloorAttributes* attributes = Attributes()) attributes->InitDanceSeats(this);
}

void DanceFloor::OnCustomerChanged(DanceSeat* seat) {
    BuildingMgr* mgr = BuildingMgr::Instance();
    if (!mgr || !seat) return;
    // Decides by the seat's current DanceCustomer, so a seat must store its new value before
    // calling this.
    if (seat->DanceCustomer)
        mgr->AddDanceSeat(seat);
    else
        mgr->RemoveDanceSeat(seat);
}
