#include "framework/flowchart/load_game_object.h"

#include "engine/scene/instantiate.h"
#include "framework/assets/asset_bundle_manager.h"
#include "framework/assets/assets.h"

namespace Lum {

void LoadGameObject::OnBegin() {
    const std::string dir = ResDir.GetValue().value_or(std::string());
    const std::string name = ResName.GetValue().value_or(std::string());
    if (!dir.empty() && !name.empty()) {
        engine::Ref<engine::SceneObject> copy;
        std::shared_ptr<Asset> handle = AssetBundleManager::LoadResource<engine::SceneObject>(dir, name);
        const engine::Ref<engine::SceneObject> prefab =
            handle ? engine::RefCast<engine::SceneObject>(handle->asset()) : engine::Ref<engine::SceneObject>();
        if (prefab) copy = engine::Instantiate(prefab);
        if (copy) {
            AssetBundleManager::AutoReleaseOnDestroy(*copy, handle);
        } else if (handle) {
            Assets::Unload(handle);
        }
        Target.SetValue(copy);
    }
    End(false);
}

}  // namespace Lum
