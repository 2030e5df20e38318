#pragma once
// Lum::LoaderTaskData: one bundle that a task group opens.
#include <string>

#include "framework/assets/asset_type_ref.h"

namespace Lum {

struct LoaderTaskData {
    LoaderTaskData(std::string assetPath, AssetTypeRef t, bool isMainAsset)
        : AssetPath(std::move(assetPath)), LoadType(std::move(t)), IsMainAsset(isMainAsset) {}
    std::string AssetPath;
    AssetTypeRef LoadType;
    bool IsMainAsset = false;
};

}  // namespace Lum
