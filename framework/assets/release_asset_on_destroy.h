#pragma once
// Lum::ReleaseAssetOnDestroy: releases a handle (one reference) shortly after its owner object is
// destroyed: once the frame time gathered since the owner was first seen gone reaches a frame's duration.
//
//   Lum::ReleaseAssetOnDestroy::Instance()->Register(copy, handle);
//
// Owners compare by identity; ReleaseAssetsByRefGO(null) releases the entries whose owners are gone.
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "framework/assets/asset.h"
#include "framework/assets/asset_data.h"
#include "framework/core/singleton_mono_behavior_auto_create_no_destroy.h"

namespace Lum {

class ReleaseAssetOnDestroy : public SingletonMonoBehaviorAutoCreateNoDestroy<ReleaseAssetOnDestroy> {
  public:
    void Register(engine::Ref<engine::SceneObject> go, std::shared_ptr<Asset> asset);
    void ReleaseAssetsByRefGO(engine::Ref<engine::SceneObject> go);
    static void Dispose(const std::shared_ptr<Asset>& asset);

    void Update() override;

    const std::vector<AssetData>& relationList() const { return relationList_; }

  private:
    std::vector<AssetData> relationList_;
};

}  // namespace Lum
