#pragma once
// Lum::RegisterAppTypes: the application shell's components and records in the type registry (the network
// layer's too).
//
//   Lum::RegisterAppTypes(engine::TypeRegistry::Global());
#include "engine/core/type_registry.h"

namespace Lum {

void RegisterAppTypes(engine::TypeRegistry& types);

}  // namespace Lum
