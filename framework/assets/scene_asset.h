#pragma once
// Lum::SceneAsset: keeps the bundle of a scene (and its dependencies) open; the scene itself is loaded by
// name through the engine.
#include <memory>

#include "framework/assets/asset.h"
#include "framework/assets/bundle.h"

namespace Lum {

class SceneAsset : public Asset {
  public:
    using Asset::Asset;

  protected:
    void OnLoad() override;
    void OnUnload() override;

  private:
    std::shared_ptr<Bundle> request_;
};

}  // namespace Lum
