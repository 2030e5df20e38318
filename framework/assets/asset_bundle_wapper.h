#pragma once
// Lum::AssetBundleWapper: one bundle opened by the second-generation loader, with its use counter and the
// names it resolved.
#include <cstdint>
#include <map>
#include <string>

#include "engine/bundles/bundle_file.h"
#include "engine/core/ref.h"
#include "framework/assets/asset_type_ref.h"
#include "framework/assets/load_path_map.h"

namespace Lum {

class AssetBundleWapper {
  public:
    explicit AssetBundleWapper(engine::Ref<engine::BundleFile> ab) : AssetBundle(ab) {}

    void Use() { ++UseCounter; }
    void Unuse() { --UseCounter; }
    // Counter to 0, and the bundle unloaded with its objects.
    void UnLoad();
    engine::Ref<engine::Object> LoadAsset(const std::string& name, const AssetTypeRef& type);
    // The sprite named by texName's file-name part, from the atlas that is the bundle's last asset; null
    // when that asset is no atlas or holds no such sprite.
    engine::Ref<engine::Object> LoadTextureFormAtlas(const std::string& texName);

    engine::Ref<engine::BundleFile> AssetBundle;
    std::map<std::string, std::string, IgnoreCaseLess> assetNameMap;
    std::int32_t UseCounter = 0;
};

}  // namespace Lum
