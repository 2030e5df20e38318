#pragma once
// Lum::BundleAsset: one object of a bundle, loaded synchronously; the handle owns one count of its bundle.
#include <memory>

#include "framework/assets/asset.h"
#include "framework/assets/bundle.h"

namespace Lum {

class BundleAsset : public Asset {
  public:
    using Asset::Asset;
    const std::shared_ptr<Bundle>& request() const { return request_; }

  protected:
    void OnLoad() override;
    void OnUnload() override;

    std::shared_ptr<Bundle> request_;
};

}  // namespace Lum
