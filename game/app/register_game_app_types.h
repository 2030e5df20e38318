#pragma once
// The game application module's registration: its types, and the framework's hooks into it. The runner
// calls it before the first frame.
#include "engine/core/type_registry.h"

void RegisterGameAppTypes(engine::TypeRegistry& types);
