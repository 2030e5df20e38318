/*
 * The constructor loads the template once, and each ShowAlter call copies it onto the UI layer,
 * binds the copy's Alter and lists it for CloseAll. A failed step returns an empty reference
 * before anything is listed, so callers must test the result.
 */
#include "framework/app/alter_manager.h"

#include <fmt/format.h>

#include "engine/core/console.h"
#include "engine/core/world.h"
#include "engine/scene/instantiate.h"
#include "framework/app/ui_root2d.h"
#include "framework/assets/asset.h"
#include "framework/assets/asset_bundle_manager.h"

AlterManager::AlterManager() {
    handle_ = Lum::AssetBundleManager::LoadResource<engine::SceneObject>(kBundle, kTemplate);
    if (handle_) prefab = engine::RefCast<engine::SceneObject>(handle_->asset());
}

AlterManager::~AlterManager() {
    // The asset handle is given back only while a world still exists; a manager that outlives the
    // world skips the release.
    if (handle_ && engine::World::CurrentOrNull() != nullptr) handle_->Release();
}

engine::Ref<Alter> AlterManager::ShowAlter(const std::string& title, const std::string& ctx,
                                           std::function<void()> sure, std::function<void()> cancel,
                                           const std::string& txtSure, const std::string& txtCancel) {
    if (!prefab) {
        engine::Console().Error(fmt::format("AlterManager: no template '{}' in bundle '{}'", kTemplate, kBundle));
        return {};
    }
    Lum::UIRoot2d* root = Lum::UIRoot2d::Instance();
    engine::Transform* layer = root != nullptr ? root->GetLayerByIndex(2) : nullptr;
    if (layer == nullptr) {
        engine::Console().Error(root == nullptr ? "AlterManager: no UI root" : "AlterManager: the UI root has no layer 2");
        return {};
    }
    const engine::Ref<engine::SceneObject> copy = engine::Instantiate(prefab, *layer);
    if (!copy) return {};
    // The copy sits at the layer's origin at scale one, whatever the template's own transform
    // holds.
    copy->transform().SetLocalPosition(engine::Vector3::zero);
    copy->transform().SetLocalScale(engine::Vector3::one);
    const engine::Ref<Alter> alter(copy->GetComponent<Alter>());
    if (!alter) {
        engine::Console().Error(fmt::format("AlterManager: template '{}' has no Alter", kTemplate));
        // Without an Alter nothing could bind or close this copy, so it is removed rather than
        // left on the layer.
        engine::Destroy(*copy);
        return {};
    }
    alter->Bind(title, ctx, std::move(sure), std::move(cancel), txtSure, txtCancel);
    alters.push_back(alter);
    return alter;
}

void AlterManager::CloseAll() {
    // Close destroys a dialog only at the frame's end, so the list is emptied right away and a
    // second CloseAll in the same frame finds nothing to close.
    for (const engine::Ref<Alter>& alter : alters)
        if (alter) alter->Close();
    alters.clear();
}
