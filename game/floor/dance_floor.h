#pragma once
// DanceFloor: the building whose seats take guests that find no drinks chair; they dance for a while and
// pay the dance reward. While it is not Idle it offers no seat.
#include "game/floor/building.h"
#include "game/floor/dance_floor_attributes.h"
#include "game/floor/floor_enums.h"

class DanceSeat;

class DanceFloor : public Building<DanceFloor, DanceFloorAttributes, EDanceFloorState> {
  public:
    EBuildingType BuildingType() const override { return EBuildingType::DanceFloor; }
    void Awake() override;

    // Puts the seat into the registry's active list while it holds a dancer, out of it otherwise.
    void OnCustomerChanged(DanceSeat* seat);
};
