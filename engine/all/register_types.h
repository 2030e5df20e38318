#pragma once
// engine::RegisterTypes: the engine's own types in the type registry (objects, transforms, components).
// Every library offers one such function; the runner and the tests call them explicitly:
//
//   engine::RegisterTypes(engine::TypeRegistry::Global());
//
// Calling it again is a no-op.
#include "engine/core/type_registry.h"

namespace engine {

void RegisterTypes(TypeRegistry& types);

}  // namespace engine
