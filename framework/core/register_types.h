#pragma once
// Lum::RegisterCoreTypes: the framework core's components in the type registry. Calling it again is a no-op.
#include "engine/core/type_registry.h"

namespace Lum {

void RegisterCoreTypes(engine::TypeRegistry& types);

}  // namespace Lum
