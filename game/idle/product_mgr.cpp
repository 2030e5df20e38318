#include "game/idle/product_mgr.h"

#include "engine/core/console.h"
#include "framework/app/pool_manager.h"
#include "framework/assets/asset.h"
#include "framework/assets/asset_bundle_manager.h"
#include "framework/assets/assets.h"
#include "game/idle/idle_mgr.h"
#include "game/idle/product_item.h"

engine::Ref<engine::SceneObject> ProductMgr::LoadPrefab(const std::string& path) {
    auto found = _dicProductPrefabs.find(path);
    if (found != _dicProductPrefabs.end() && found->second.object) return found->second.object;
    std::string dir;
    std::string name;
    IdleMgr::SplitResDirAndNameFromPath(path, dir, name);
    if (dir.empty() || name.empty()) return nullptr;
    std::shared_ptr<Lum::Asset> handle = Lum::AssetBundleManager::LoadResource<engine::SceneObject>(dir, name);
    if (!handle) return nullptr;
    engine::Ref<engine::SceneObject> prefab = engine::RefCast<engine::SceneObject>(handle->asset());
    if (!prefab || !prefab->GetComponent<ProductItem>()) {
        Lum::Assets::Unload(handle);
        return nullptr;
    }
    _dicProductPrefabs[path] = Prefab{prefab, handle};
    return prefab;
}

ProductItem* ProductMgr::CreateProductItem(const std::string& path) {
    engine::Ref<engine::SceneObject> prefab = LoadPrefab(path);
    Lum::PoolManager* pool = prefab ? Lum::PoolManager::Instance() : nullptr;
    engine::SceneObject* copy = pool ? pool->SpawnObject(prefab).Get() : nullptr;
    ProductItem* item = copy ? copy->GetComponent<ProductItem>() : nullptr;
    if (!item) {
        engine::Console().Error("生产物品加载失败：" + path);
        return nullptr;
    }
    copy->SetName(prefab->name());
    copy->SetActive(true);
    item->SetProductState(false);
    item->SetIdoVisible(false);
    item->Data = nullptr;
    return item;
}

void ProductMgr::ReleaseProductItem(ProductItem* item) {
    if (!item) return;
    item->PutIntoPoint(nullptr, false, 0, 0, nullptr);
    item->SetProductState(false);
    item->object().SetActive(false);
    if (Lum::PoolManager* pool = Lum::PoolManager::Instance())
        pool->ReleaseObject(engine::Ref<engine::SceneObject>(&item->object()), 0);
}

void ProductMgr::OnDestroy() {
    SingletonMonoBehavior<ProductMgr>::OnDestroy();
    for (auto& [path, prefab] : _dicProductPrefabs) Lum::Assets::Unload(prefab.handle);
    _dicProductPrefabs.clear();
}
