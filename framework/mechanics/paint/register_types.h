#pragma once
// The painting mechanics' types: the grid family, the pixel catcher and the mesh subdivision, with their
// authored fields. The runner and the content test call it beside the other libraries' registrations.
namespace engine {
class TypeRegistry;
}

namespace Lum {

void RegisterPaintTypes(engine::TypeRegistry& types);

}  // namespace Lum
