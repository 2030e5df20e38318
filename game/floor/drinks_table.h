#pragma once
// DrinksTable: a table with chairs that customers buy drinks at; locked and hidden until bought.
#include "game/floor/building.h"
#include "game/floor/drinks_table_attributes.h"
#include "game/floor/floor_enums.h"

class DrinksTable : public Building<DrinksTable, DrinksTableAttributes, EDrinksTableState> {
  public:
    EBuildingType BuildingType() const override { return EBuildingType::DrinksTable; }
};
