#pragma once
// Nightbar::RegisterTypes: every library's types (engine, framework, game) in the type registry, with the
// game modules' hooks into the framework, for the runner and the tests that play the content. Calling it
// again is a no-op.
#include "engine/core/type_registry.h"

namespace Nightbar {

void RegisterTypes(engine::TypeRegistry& types);

}  // namespace Nightbar
