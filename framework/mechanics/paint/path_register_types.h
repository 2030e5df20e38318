#pragma once
// The path mechanics' types (spline paths, the mesh swept along them, the polygon path creator) with their
// authored fields and the methods that events and UI bindings call. RegisterPaintTypes calls it.
namespace engine {
class TypeRegistry;
}

namespace Lum {

void RegisterPathTypes(engine::TypeRegistry& types);

}  // namespace Lum
