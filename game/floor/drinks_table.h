#pragma once
// DrinksTable: a table with chairs that customers buy drinks at; locked and hidden until bought.
#include "engine/math/vector3.h"
#include "game/floor/building.h"
#include "game/floor/drinks_table_attributes.h"
#include "game/floor/floor_enums.h"

class Waiter;

class DrinksTable : public Building<DrinksTable, DrinksTableAttributes, EDrinksTableState> {
  public:
    EBuildingType BuildingType() const override { return EBuildingType::DrinksTable; }
    void Awake() override;

    // Puts the chair into the registry's active list while it holds a customer, out of it otherwise.
    void OnCustomerChanged(DrinksChair* chair);
    // The free waiter nearest to `position` in straight line; a tie goes to the earliest hired.
    static Waiter* FindNearestDrinksWaiter(const engine::Vector3& position);
};
