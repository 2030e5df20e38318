#pragma once
// The game application module's registration: its types, the game's layer table and the framework's hooks
// into it. The runner calls it before the first frame.
//
// Layers (fixed numbers, templates name them by number): 8 "Customer", 9 "MoneyHeap", 10 "ProductItem",
// 11 "ProductFly", 12 "Plane".
#include "engine/core/type_registry.h"

// The game's layer table alone (RegisterGameAppTypes sets it too).
void RegisterGameLayers();
void RegisterGameAppTypes(engine::TypeRegistry& types);
