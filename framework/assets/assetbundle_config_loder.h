#pragma once
// Lum::AssetbundleConfigLoder: reads the second-generation asset configuration and its kinds list (JSON)
// and answers which record, and which dependency bundles, serve a load path.
//
//   Lum::AssetbundleConfigLoder config;
//   config.Load(Lum::NResources::ASSET_CONFIG_PATH, Lum::NResources::ASSET_TYPES_PATH);
//   auto [item, depends] = config.GetDependAssetsByName(Lum::AssetTypeRef::Of<engine::SceneObject>(),
//   "ui/btn_a");
//
// Every index read from the files (kind, record id, dependency id) is checked: a record with a bad kind is
// left out of the typed maps (name-only search still finds it) and a bad id is a miss, each with a console
// error naming the record and the index. Paths are used as given, relative to the working folder.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/assets/asset_bundle_item.h"
#include "framework/assets/asset_type_ref.h"
#include "framework/assets/asset_types.h"
#include "framework/assets/load_path_map.h"

namespace Lum {

class AssetbundleConfigLoder {
  public:
    using DependResult = std::pair<std::shared_ptr<AssetBundleItem>, std::optional<std::vector<std::string>>>;

    void Load(const std::string& configPath, const std::string& assetTypePath);

    std::shared_ptr<AssetBundleItem> GetAssetBundleData(const AssetTypeRef& type,
                                                        const std::string& assetLoadPath) const;
    template <typename T>
    std::shared_ptr<AssetBundleItem> GetAssetBundleData(const std::string& assetLoadPath) const {
        return GetAssetBundleData(AssetTypeRef::Of<T>(), assetLoadPath);
    }
    DependResult GetDependAssetsByName(const AssetTypeRef& type, const std::string& assetName) const;
    DependResult GetDependAssetsByName(const std::string& assetName) const;
    template <typename T>
    DependResult GetDependAssetsByName(const std::string& assetName) const {
        return GetDependAssetsByName(AssetTypeRef::Of<T>(), assetName);
    }

    // The record at a position, or null with a console error naming who asked.
    std::shared_ptr<AssetBundleItem> ItemAt(std::int64_t id, const std::string& askedBy) const;

    std::int32_t TYPE_PREFAB = -1;
    std::int32_t TYPE_SPRITE_ATLAS = -1;
    std::vector<std::shared_ptr<AssetBundleItem>> AssetbundleItemList;
    std::map<std::string, LoadPathMap> assetTypeIdxMap;
    std::optional<AssetTypes> assetTypes;

    // Full type name of the sprite-atlas kind.
    static constexpr const char* kSpriteAtlasType = "engine.SpriteAtlas";

  private:
    DependResult WithDepends(const std::shared_ptr<AssetBundleItem>& item) const;
};

}  // namespace Lum
