#pragma once
// The bar floor's registration: its components with their authored fields, and BarFloorLink installed as
// the economy's IBarFloor. Call after RegisterGameIdleTypes.
#include "engine/core/type_registry.h"

void RegisterGameFloorTypes(engine::TypeRegistry& types);
