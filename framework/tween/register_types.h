#pragma once
// Lum::RegisterTweenTypes: the tween library's components, records and data assets in the type registry.
// Calling it again is a no-op.
#include "engine/core/type_registry.h"

namespace Lum {

void RegisterTweenTypes(engine::TypeRegistry& types);

}  // namespace Lum
