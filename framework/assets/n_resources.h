#pragma once
// Lum::NResources: the fixed paths of the second-generation loader.
#include <string>

namespace Lum {

struct NResources {
    static constexpr const char* ASSET_CONFIG_PATH = "ArtConfig.Info";
    static constexpr const char* ASSET_TYPES_PATH = "AssetTypeConfig.Info";
    static constexpr const char* ALL_SHADER_VARAINT_RUNTIME_PATH = "Shader/AllShaders";
    static inline const std::string ALL_SHADER_VARAINT_ASSET_PATH =
        std::string("Assets/Resource/Runtime/") + ALL_SHADER_VARAINT_RUNTIME_PATH + ".shadervariants";
};

}  // namespace Lum
