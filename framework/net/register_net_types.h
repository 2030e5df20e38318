#pragma once
// Lum::RegisterNetTypes: the network layer's components in the type registry.
//
//   Lum::RegisterNetTypes(engine::TypeRegistry::Global());
#include "engine/core/type_registry.h"

namespace Lum {

void RegisterNetTypes(engine::TypeRegistry& types);

}  // namespace Lum
