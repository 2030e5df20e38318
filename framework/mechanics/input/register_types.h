#pragma once
// The drag, input and camera mechanics' types with their authored fields. The runner's composition and the
// content test call it beside the other libraries' registrations.
namespace engine {
class TypeRegistry;
}

namespace Lum {

void RegisterMechanicsInputTypes(engine::TypeRegistry& types);

}  // namespace Lum
