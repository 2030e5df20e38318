/*
 * Keeps pairs of owner object and asset handle, and gives the handle back once the owner is gone.
 * Register adds a pair; Update waits out the delay, while ReleaseAssetsByRefGO releases without
 * waiting. Both remove the entry before calling Dispose, so a handle leaves the list before its
 * Release runs. ScenesRef, also defined here, supplies a scene-bound owner.
 */
#include "framework/assets/release_asset_on_destroy.h"

#include "engine/ui/input.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "framework/assets/assets.h"
#include "framework/assets/scenes_ref.h"
#include "framework/core/log.h"

namespace Lum {

void ReleaseAssetOnDestroy::Register(engine::Ref<engine::SceneObject> go, std::shared_ptr<Asset> asset) {
    relationList_.emplace_back(go, std::move(asset), 0.0f);
}

void ReleaseAssetOnDestroy::ReleaseAssetsByRefGO(engine::Ref<engine::SceneObject> go) {
    const bool gone = go == nullptr;
    std::vector<std::shared_ptr<Asset>> released;
    std::erase_if(relationList_, [&](AssetData& d) {
        const bool match = gone ? d.go == nullptr : d.go == go;
        if (match) released.push_back(d.asset);
        return match;
    });
    // Releasing waits until erase_if has finished, so whatever Release does cannot disturb the
    // list during the erase.
    for (const auto& a : released) Dispose(a);
}

void ReleaseAssetOnDestroy::Dispose(const std::shared_ptr<Asset>& asset) {
    if (asset) asset->Release();
}

void ReleaseAssetOnDestroy::Update() {
    const float dt = engine::Time().deltaTime();
    for (std::size_t i = relationList_.size(); i-- > 0;) {
        if (i >= relationList_.size()) continue;
        AssetData& d = relationList_[i];
        if (d.go != nullptr) continue;
        // With steady 0.016 s frames, the first sight of a missing owner stores 0.016 and the next
        // frame releases.
        if (d.delayTime >= dt) {
            auto handle = d.asset;
            relationList_.erase(relationList_.begin() + static_cast<std::ptrdiff_t>(i));
            Dispose(handle);
            continue;
        }
        d.delayTime += dt;
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::Space))
        for (const auto& a : Assets::assets())
            Log::KA("=====inMemory: " + a->assetPath() + " | " + std::to_string(a->references()));
}

ScenesRef* ScenesRef::Instance() {
    if (!m_s_instance || m_s_instance->IsPendingDestroy()) {
        engine::SceneObject& obj = engine::World::Current().CreateObject("ScenesRef");
        m_s_instance = obj.AddComponent<ScenesRef>();
    }
    return m_s_instance.Get();
}

void ScenesRef::OnDestroy() {
    // Instance may already have replaced a dying marker, so only the current one clears the
    // reference.
    if (m_s_instance.Get() == this) m_s_instance = nullptr;
}

}  // namespace Lum
