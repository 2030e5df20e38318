#pragma once
// A World with the economy's and the floor's types registered and the floor's singletons reset.
#include "game/floor/building_mgr.h"
#include "game/floor/register_game_floor_types.h"
#include "tests/game/idle/idle_fixture.h"

class FloorFixture : public IdleFixture {
  protected:
    FloorFixture() {
        Lum::CoreTesting::ResetSingletonComponent<BuildingMgr>();
        RegisterGameFloorTypes(engine::TypeRegistry::Global());
    }
    ~FloorFixture() override { Lum::CoreTesting::ResetSingletonComponent<BuildingMgr>(); }
};
