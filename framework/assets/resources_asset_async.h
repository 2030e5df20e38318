#pragma once
// Lum::ResourcesAssetAsync: one built-in resource through the engine's asynchronous request.
#include <memory>

#include "engine/core/async_operation.h"
#include "framework/assets/resources_asset.h"

namespace Lum {

class ResourcesAssetAsync : public ResourcesAsset {
  public:
    using ResourcesAsset::ResourcesAsset;
    bool isDone() override;

  protected:
    void OnLoad() override;
    void OnUnload() override;

  private:
    std::shared_ptr<engine::AssetRequest> request_;
    int loadState_ = 0;
};

}  // namespace Lum
