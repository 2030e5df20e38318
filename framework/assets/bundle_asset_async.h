#pragma once
// Lum::BundleAssetAsync: one object of a bundle, loaded across frames. loadState: 0 waiting for the bundle
// and its dependencies, 1 waiting for the object request, 2 finished. An error of the bundle or of a
// dependency makes it done with no object; so does having no bundle record at all.
#include <memory>

#include "engine/core/async_operation.h"
#include "framework/assets/bundle_asset.h"

namespace Lum {

class BundleAssetAsync : public BundleAsset {
  public:
    using BundleAsset::BundleAsset;
    bool isDone() override;
    int loadState() const { return loadState_; }

  protected:
    void OnLoad() override;
    void OnUnload() override;

  private:
    std::shared_ptr<engine::AssetRequest> assetBundleRequest_;
    int loadState_ = 0;
};

}  // namespace Lum
