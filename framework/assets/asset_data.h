#pragma once
// Lum::AssetData: one release-on-destroy registration: the owner, the handle, and the time gathered since
// the owner was first seen gone.
#include <memory>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "framework/assets/asset.h"

namespace Lum {

struct AssetData {
    AssetData(engine::Ref<engine::SceneObject> owner, std::shared_ptr<Asset> handle, float delay)
        : go(owner), asset(std::move(handle)), delayTime(delay) {}

    engine::Ref<engine::SceneObject> go;
    std::shared_ptr<Asset> asset;
    float delayTime = 0.0f;
};

}  // namespace Lum
