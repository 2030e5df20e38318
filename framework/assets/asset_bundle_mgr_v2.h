#pragma once
// Lum::AssetBundleMgrV2: the second-generation loader, driven by the asset configuration instead of the
// manifest and path map. Opened bundles are kept in wrappers with use counters; asynchronous loads are
// task groups run one at a time by a queue runner started through IEnumeratorTool. Nothing in the game
// uses it; a game that wants it creates one and calls Init.
//
//   Lum::AssetBundleMgrV2 loader;
//   loader.Init("");
//   auto tree = loader.Load<engine::SceneObject>("ui/tree");
//   int id = loader.AsyncLoad<engine::SceneObject>("ui/tree", [](engine::Ref<engine::SceneObject> t) { ...
//   });
//
// A forced UnloadAsset erases the wrappers it unloads and UnloadAllAsset empties the map, so the next load
// reopens the bundle. A second Init empties the map and starts no second queue runner.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "framework/assets/assetbundle_config_loder.h"
#include "framework/assets/async_load_task_group.h"
#include "framework/assets/i_res_mgr.h"

namespace Lum {

class AssetBundleMgrV2 : public IResMgr {
  public:
    AssetBundleMgrV2();
    ~AssetBundleMgrV2() override;

    void Init(const std::string& path) override;
    const WrapperMap& AssetbundleMap() const override { return assetbundleMap_; }
    void UnloadAsset(const std::string& assetName, bool isForceUnload) override;
    void UnloadAllAsset() override;
    engine::Ref<engine::Object> Load(const AssetTypeRef& type, const std::string& path) override;
    template <typename T>
    engine::Ref<T> Load(const std::string& path) {
        return engine::RefCast<T>(Load(AssetTypeRef::Of<T>(), path));
    }
    std::optional<std::vector<engine::Ref<engine::Object>>> LoadAll(const AssetTypeRef& type,
                                                                    const std::string& path) override;
    std::int32_t AsyncLoad(const AssetTypeRef& type, const std::string& assetName,
                           ObjectCallback callback) override;
    template <typename T>
    std::int32_t AsyncLoad(const std::string& assetName, std::function<void(engine::Ref<T>)> callback) {
        return AsyncLoad(AssetTypeRef::Of<T>(), assetName, [callback](engine::Ref<engine::Object> o) {
            if (callback) callback(engine::RefCast<T>(o));
        });
    }
    std::vector<std::int32_t> AsyncLoad(
        const std::vector<std::string>& assetNameList,
        std::function<void(int loaded, int total)> onLoadProcess,
        std::function<void(const std::map<std::string, engine::Ref<engine::Object>>&)> onLoadEnd) override;
    void LoadCancel(std::int32_t taskid) override;
    void LoadAllCancel() override;
    std::vector<std::string> GetAssets(const std::string& floder, const std::string& searchPattern) override;
    void WarmUpShaders() override;

    engine::Ref<engine::BundleFile> LoadAssetBundle(const std::string& path);
    void AddAssetBundle(const std::string& assetPath, engine::Ref<engine::BundleFile> ab);
    void AddAsyncTaskGroup(std::shared_ptr<AsyncLoadTaskGroup> taskGroup);
    std::string FindMultiAddressAsset(const std::string& assetFileName) const;
    engine::Ref<engine::Object> LoadFormAssetBundle(const AssetTypeRef& type, const std::string& assetName,
                                                    const std::shared_ptr<AssetBundleItem>& item);
    bool HasWrapper(const std::string& path) const { return assetbundleMap_.contains(path); }

    AssetbundleConfigLoder* AssetConfigLoder() const { return config_.get(); }
    const std::deque<std::shared_ptr<AsyncLoadTaskGroup>>& asyncTaskGroupList() const { return queue_; }
    const std::shared_ptr<AsyncLoadTaskGroup>& curDoTask() const { return curDoTask_; }

  private:
    static engine::Routine IE_AsyncTaskListUpdte(AssetBundleMgrV2* self, std::weak_ptr<int> alive);

    std::int32_t taskIDCounter_ = 0;
    std::deque<std::shared_ptr<AsyncLoadTaskGroup>> queue_;
    std::unique_ptr<AssetbundleConfigLoder> config_;
    WrapperMap assetbundleMap_;
    std::shared_ptr<AsyncLoadTaskGroup> curDoTask_;
    std::shared_ptr<int> alive_;
    bool runnerStarted_ = false;
};

}  // namespace Lum
