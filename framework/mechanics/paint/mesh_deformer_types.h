#pragma once
// The mesh deformers' types (paper scroll and tear, bender, morpher, dent modifiers, skinned-mesh collider,
// ragdoll, scatter brush) with their authored fields; RegisterPaintTypes calls it.
namespace engine {
class TypeRegistry;
}

namespace Lum {

void RegisterMeshDeformerTypes(engine::TypeRegistry& types);

}  // namespace Lum
