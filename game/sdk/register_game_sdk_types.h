#pragma once
// The game SDK module's registration: its components, and the framework's analytics hooks. The runner
// calls it before the first frame.
#include "engine/core/type_registry.h"

void RegisterGameSdkTypes(engine::TypeRegistry& types);
