/*
 * Declares the calls a loader must provide, with no state or code of its own. Load and LoadAll
 * hand back their objects directly, while both AsyncLoad forms return ids and deliver through
 * callbacks, and LoadCancel takes such an id.
 */
#pragma once
// Lum::IResMgr: the second-generation loader's interface.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "framework/assets/asset_bundle_wapper.h"
#include "framework/assets/asset_type_ref.h"
#include "framework/assets/load_path_map.h"

namespace Lum {

class IResMgr {
  public:
    using ObjectCallback = std::function<void(engine::Ref<engine::Object>)>;
    using WrapperMap = std::map<std::string, std::shared_ptr<AssetBundleWapper>, IgnoreCaseLess>;

    virtual ~IResMgr() = default;
    virtual void Init(const std::string& path) = 0;
    // Returned by reference, so an implementation has to keep the map alive as long as callers may
    // read it. Its keys ignore ASCII case.
    virtual const WrapperMap& AssetbundleMap() const = 0;
    virtual void UnloadAsset(const std::string& assetName, bool isForceUnload) = 0;
    virtual void UnloadAllAsset() = 0;
    virtual engine::Ref<engine::Object> Load(const AssetTypeRef& type, const std::string& path) = 0;
    virtual std::optional<std::vector<engine::Ref<engine::Object>>> LoadAll(const AssetTypeRef& type,
                                                                            const std::string& path) = 0;
    virtual std::int32_t AsyncLoad(const AssetTypeRef& type, const std::string& assetName,
                                   ObjectCallback callback) = 0;
    // The map given to onLoadEnd orders its keys by plain string comparison, so a lookup there
    // must match case, unlike one in AssetbundleMap.
    virtual std::vector<std::int32_t> AsyncLoad(
        const std::vector<std::string>& assetNameList,
        std::function<void(int loaded, int total)> onLoadProcess,
        std::function<void(const std::map<std::string, engine::Ref<engine::Object>>&)> onLoadEnd) = 0;
    virtual void LoadCancel(std::int32_t taskid) = 0;
    virtual void LoadAllCancel() = 0;
    virtual std::vector<std::string> GetAssets(const std::string& floder,
                                               const std::string& searchPattern) = 0;
    virtual void WarmUpShaders() = 0;
};

}  // namespace Lum
