#pragma once
// The game views' types ("Game.LoadingView", ...) and the hooks through which the economy below reaches
// them. The runner calls it before the first frame.
#include "engine/core/type_registry.h"

void RegisterGameAppViewsTypes(engine::TypeRegistry& types);
