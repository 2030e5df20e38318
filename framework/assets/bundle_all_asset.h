#pragma once
// Lum::BundleAllAsset: every object of a bundle (assetsArray), loaded synchronously.
#include <memory>

#include "framework/assets/asset.h"
#include "framework/assets/bundle.h"

namespace Lum {

class BundleAllAsset : public Asset {
  public:
    using Asset::Asset;

  protected:
    void OnLoadAll() override;
    void OnUnload() override;

  private:
    std::shared_ptr<Bundle> request_;
};

}  // namespace Lum
