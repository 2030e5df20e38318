#pragma once
// Lum::AsyncLoadTaskGroup: one asynchronous load of the second-generation loader: the asset's bundles opened
// across frames, at most ASYNC_TASK_NUM requests in flight, then the asset taken out and handed over. Groups
// needing the same bundle share its request through AB_LODING_LOCK_MAP.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/bundles/bundle_file.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "framework/assets/asset_bundle_item.h"
#include "framework/assets/loader_task_data.h"

namespace Lum {

struct AssetsTesting;
class AssetBundleMgrV2;

class AsyncLoadTaskGroup : public std::enable_shared_from_this<AsyncLoadTaskGroup> {
  public:
    using Completion = std::function<void(const std::string& name, engine::Ref<engine::Object> object)>;
    static constexpr std::int32_t ASYNC_TASK_NUM = 5;

    AsyncLoadTaskGroup(AssetBundleMgrV2* loder, std::weak_ptr<int> loderAlive, std::string mainAssetName,
                       std::shared_ptr<AssetBundleItem> assetBundleItem, std::deque<LoaderTaskData> taskList,
                       Completion onAllTaskCompleteCallback);

    void Do();
    void Cancel() { isCancel = true; }

    std::int32_t Id = 0;
    bool IsComplete = false;
    Completion OnAllTaskCompleteCallback;
    std::int32_t totalTaskNum = 0;
    std::string MainAssetName;
    std::shared_ptr<AssetBundleItem> AssetBundleItem_;
    bool isCancel = false;
    // Requests in flight and tasks not started, as last counted.
    std::int32_t remaining = 0;

    static std::map<std::string, std::shared_ptr<engine::BundleRequest>>& AB_LODING_LOCK_MAP() {
        return s_lockMap;
    }

  private:
    friend struct AssetsTesting;
    static engine::Routine IE_LoadAssetbundles(std::shared_ptr<AsyncLoadTaskGroup> self);

    AssetBundleMgrV2* loder_;
    std::weak_ptr<int> loderAlive_;
    std::deque<LoaderTaskData> taskList_;
    static inline std::map<std::string, std::shared_ptr<engine::BundleRequest>> s_lockMap;
};

}  // namespace Lum
