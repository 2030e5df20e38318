/*
 * Plain data, built either empty or from all five fields at once.
 */
#pragma once
// Lum::AssetBundleItem: one record of the second-generation asset configuration.
#include <cstdint>
#include <string>
#include <vector>

namespace Lum {

struct AssetBundleItem {
    AssetBundleItem() = default;
    // The strings and the list are taken by value and moved into place, so temporaries are not
    // copied.
    AssetBundleItem(std::int32_t id, std::string loadPath, std::string assetbundlePath,
                    std::int32_t assetType, std::vector<std::int32_t> depend)
        : Id(id),
          LoadPath(std::move(loadPath)),
          AssetBundlePath(std::move(assetbundlePath)),
          AssetType(assetType),
          DependAssetIds(std::move(depend)) {}

    std::int32_t Id = 0;
    std::string LoadPath;
    std::string AssetBundlePath;
    // -1 tells a record whose type was not set from one with type 0.
    std::int32_t AssetType = -1;
    std::vector<std::int32_t> DependAssetIds;
};

}  // namespace Lum
