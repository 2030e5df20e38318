#pragma once
// Lum::AssetTypeRef: a requested type of the second-generation loader: its full name in the engine type
// registry (the configuration's kind names) and the is-a test bundle loads use.
//
//   Lum::AssetTypeRef::Of<engine::SceneObject>()     // {"engine.SceneObject", is-a SceneObject}
#include <string>
#include <typeinfo>

#include "engine/bundles/asset_kinds.h"
#include "engine/core/type_registry.h"

namespace Lum {

struct AssetTypeRef {
    std::string fullName;
    engine::AssetType assetType = engine::AssetType::Any();

    template <typename T>
    static AssetTypeRef Of() {
        return {engine::TypeRegistry::Global().FullTypeName(typeid(T)), engine::AssetType::Of<T>()};
    }
    // Any engine object: the kind name of engine::Object.
    static AssetTypeRef Any();
};

}  // namespace Lum
