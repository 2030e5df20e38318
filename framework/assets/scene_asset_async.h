#pragma once
// Lum::SceneAssetAsync: opens the bundle of a scene across frames; done once the bundle and every
// dependency are done, on any error among them, or when there is no bundle record.
#include "framework/assets/bundle_asset.h"

namespace Lum {

class SceneAssetAsync : public BundleAsset {
  public:
    using BundleAsset::BundleAsset;
    bool isDone() override;

  protected:
    void OnLoad() override;
    void OnUnload() override;

  private:
    int loadState_ = 0;
};

}  // namespace Lum
