#pragma once
// Lum::RegisterWidgetTypes: the framework's UI widgets in the type registry, under their class names, with
// their authored fields (enums as ints) and the void() methods that content wires to event lists.
//
//   Lum::RegisterWidgetTypes(engine::TypeRegistry::Global());
#include "engine/core/type_registry.h"

namespace Lum {

void RegisterWidgetTypes(engine::TypeRegistry& types);

}  // namespace Lum
