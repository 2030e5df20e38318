#pragma once
// Nightbar::RegisterTypes: the demo components and data of apps/nightbar in the type registry, for the
// runner and the content test. Calling it again is a no-op.
#include "engine/type_registry.h"

namespace Nightbar {

void RegisterTypes(engine::TypeRegistry& types);

}  // namespace Nightbar
