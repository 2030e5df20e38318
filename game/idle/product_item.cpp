/*
 * Awake collects the parts of the drink and records the authored layer amounts, and
 * SetProductState then switches between an empty drink with separate decorations and a full one
 * with merged decorations. Finishing a drink for the first time leads through CreateCombines,
 * which clones a cached merge or builds one and caches it. SetIdoVisible swaps the cup and liquid
 * renderers for copies made by CreateIdoObj, and PutIntoPoint moves the drink between parents.
 * Three static maps are shared by all drinks and hold references whose objects may be gone, so
 * each lookup tests the object as well as the key.
 */
#include "game/idle/product_item.h"

#include <algorithm>

#include "engine/animation/tween.h"
#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh.h"
#include "engine/render/runtime_assets.h"
#include "engine/scene/instantiate.h"
#include "framework/app/game_util.h"
#include "framework/assets/asset.h"
#include "framework/assets/asset_bundle_manager.h"
#include "framework/core/game_object_extention.h"
#include "game/idle/idle_mgr.h"
#include "game/idle/render_order_modify.h"

namespace {

// A function-local static is built on first use, and the reference lets GetCombines and
// SetCombines work on the same map.
std::map<std::string, engine::Ref<engine::SceneObject>>& CombinesCache() {
    static std::map<std::string, engine::Ref<engine::SceneObject>> cache;
    return cache;
}

// A negative layer number means the name gave no usable layer; the object then keeps the layer it
// has.
void SetLayerByName(engine::SceneObject& go, const char* name, bool recursive) {
    const int layer = engine::Layers::Number(name);
    if (layer >= 0) GameObjectExtention::SetLayer(go, layer, recursive);
}

// The parent is set first because the three local values count relative to it; the object ends up
// exactly on its parent, whatever pose it had before.
void PlaceUnder(engine::Transform& t, engine::Transform& parent) {
    t.SetParent(&parent, false);
    t.SetLocalPosition(engine::Vector3::zero);
    t.SetLocalRotation(engine::Quaternion::identity);
    t.SetLocalScale(engine::Vector3::one);
}

void AutoRenderOrder(engine::SceneObject& go) {
    GameObjectExtention::AddMissingComponent<RenderOrderModify>(go).Set(RenderOrderModify::EMode::Auto, true);
}

}  // namespace

// Keyed by the instance id of the cup's mesh (see CreateIdoObj), so drinks that share a mesh share
// one source object.
std::map<int, engine::Ref<engine::SceneObject>>& ProductItem::s_cups() {
    static std::map<int, engine::Ref<engine::SceneObject>> cache;
    return cache;
}

// Kept apart from the cups because the two kinds use different materials, while the key holds only
// the mesh.
std::map<int, engine::Ref<engine::SceneObject>>& ProductItem::s_liquids() {
    static std::map<int, engine::Ref<engine::SceneObject>> cache;
    return cache;
}

// An entry whose object is gone is erased here and reported as missing, which makes CreateCombines
// build and store a new one.
engine::SceneObject* ProductItem::GetCombines(const std::string& resPath) {
    auto& cache = CombinesCache();
    auto found = cache.find(resPath);
    if (found == cache.end()) return nullptr;
    if (!found->second) {
        cache.erase(found);
        return nullptr;
    }
    return found->second.Get();
}

// Null is ignored, so it cannot replace a live entry; any other object overwrites the entry under
// that path.
void ProductItem::SetCombines(const std::string& resPath, engine::SceneObject* combines) {
    if (!combines) return;
    CombinesCache()[resPath] = engine::Ref<engine::SceneObject>(combines);
}

// The order matters: the layer amounts must be recorded before SetProductState(false) sets them to
// zero. Info is not read here, since only a finished state reaches CreateCombines, so it may be
// filled in after Awake.
void ProductItem::Awake() {
    SetLayerByName(object(), LAYER_NAME, false);
    engine::Transform* model = transform().Find("model");
    Model = engine::Ref<engine::Transform>(model);
    ProductAnims = engine::Ref<ProductAnimations>(model ? model->object().GetComponentInChildren<ProductAnimations>(true) : nullptr);
    LiquidVolume = engine::Ref<engine::Liquid>(model ? model->object().GetComponentInChildren<engine::Liquid>(true) : nullptr);
    engine::BoxCollider& box = GameObjectExtention::AddMissingComponent<engine::BoxCollider>(object());
    box.isTrigger = false;
    box.SetEnabled(true);
    Box = engine::Ref<engine::BoxCollider>(&box);

    engine::Animator* shake = model ? model->object().GetComponent<engine::Animator>() : nullptr;
    _shakeAniamtor = engine::Ref<engine::Animator>(shake);
    _shakeWrapper = nullptr;
    // The animator stays disabled except while PlayShake runs its clip.
    if (shake) {
        shake->SetEnabled(false);
        _shakeWrapper = engine::Ref<AniWrapper>(&GameObjectExtention::AddMissingComponent<AniWrapper>(shake->object()));
        if (!_shakeWrapper->m_animator) _shakeWrapper->m_animator = _shakeAniamtor;
    }
    if (model)
        for (engine::MeshRenderer* renderer : model->object().GetComponentsInChildren<engine::MeshRenderer>(true))
            AutoRenderOrder(renderer->object());

    // These settings are made once; PutIntoPoint changes only the delay, the duration and the
    // target for each flight.
    if (!_flyCtrl) {
        FlyToTarget& flight = GameObjectExtention::AddMissingComponent<FlyToTarget>(object());
        flight.flyType = FlyToTarget::EFlyType::Bezier;
        flight.bezierHeight = 0.5f;
        flight.isAutoRotate = true;
        flight.isAutoDestroy = false;
        _flyCtrl = engine::Ref<FlyToTarget>(&flight);
    }
    // The only record of the full amounts: the layers themselves hold zero or a partly poured
    // value until the drink is finished.
    _layerAmounts.clear();
    if (LiquidVolume)
        for (const engine::LiquidLayer& layer : LiquidVolume->layers) _layerAmounts.push_back(layer.amount);
    SetProductState(false);
    _cbRenderers.clear();
    if (ProductAnims)
        for (engine::MeshRenderer* renderer : ProductAnims->GetCombineRenderers())
            _cbRenderers.emplace_back(renderer);
    ObjOutline = nullptr;
    // The outline sits on the decorations' object and starts disabled. Without an IdleMgr it keeps
    // the component's own colour and width.
    if (ProductAnims) {
        engine::Outline& outline = GameObjectExtention::AddMissingComponent<engine::Outline>(ProductAnims->object());
        outline.mode = engine::OutlineMode::All;
        if (IdleMgr* idle = IdleMgr::Instance()) {
            outline.color = idle->outlineColor;
            outline.width = idle->outlineWidth;
        }
        outline.SetEnabled(false);
        ObjOutline = engine::Ref<engine::Outline>(&outline);
    }
}

// Returns the amount recorded by Awake, not the one now in the liquid; an index out of range gives
// 0.
float ProductItem::GetLayerAmount(int index) const {
    if (index < 0 || index >= static_cast<int>(_layerAmounts.size())) return 0;
    return _layerAmounts[static_cast<std::size_t>(index)];
}

// LayerCount is 0 without a liquid, so the range check also covers the missing LiquidVolume. The
// recorded amount is not touched.
void ProductItem::SetLayerAmount(int index, float amount) {
    if (index < 0 || index >= LayerCount()) return;
    LiquidVolume->layers[static_cast<std::size_t>(index)].amount = amount;
    LiquidVolume->Redraw();
}

engine::Color ProductItem::GetTopLayerColor() const {
    if (!LiquidVolume || LiquidVolume->layers.empty()) return engine::Color::white;
    return LiquidVolume->layers.back().color;
}

// With recorded amounts 0.3 and 0.5, finishing sets the layers to 0.3 and 0.5, and going back sets
// both to 0. The merged decorations are created only on the first finish and are then just shown
// or hidden.
void ProductItem::SetProductState(bool finish) {
    IsFinished = finish;
    if (LiquidVolume) {
        for (int i = 0; i < LayerCount(); ++i)
            LiquidVolume->layers[static_cast<std::size_t>(i)].amount = finish ? GetLayerAmount(i) : 0.0f;
        LiquidVolume->Redraw();
    }
    // The merge bakes in the matrices the renderers have at that moment, so the decorations are
    // shown and put in their finished state before CreateCombines runs.
    if (finish && !_objCombines && ProductAnims) {
        ProductAnims->SetAnimVisible(true);
        ProductAnims->SetAnimFinish();
        CreateCombines();
    }
    if (ProductAnims) ProductAnims->SetAnimVisible(finish);
    // Either the merged object or its source renderers are active, never both, or the decorations
    // would be drawn twice. Without a merged object the sources are left alone.
    if (engine::SceneObject* combines = _objCombines.Get()) {
        combines->SetActive(finish);
        for (const auto& renderer : _cbRenderers)
            if (renderer) renderer->object().SetActive(!finish);
    }
}

// Merges in two passes: first all pieces with the same material into one mesh, then those meshes
// into one with a submesh per material. It does nothing when this drink already has its merged
// object or has no renderers to merge.
void ProductItem::CreateCombines() {
    if (_objCombines || _cbRenderers.empty()) return;
    const std::string& key = Info._resPath;
    if (engine::SceneObject* cached = GetCombines(key)) {
        engine::Ref<engine::SceneObject> copy = engine::Instantiate(engine::Ref<engine::SceneObject>(cached));
        if (!copy) return;
        copy->SetName("combines");
        PlaceUnder(copy->transform(), transform());
        // The cached object belongs to the drink that built it and may be inactive because that
        // drink is unfinished, so the clone is activated explicitly.
        copy->SetActive(true);
        _objCombines = copy;
        return;
    }
    // Groups by material identity, in order of first occurrence.
    struct Group {
        // One material and every submesh drawn with it; the comparison is by pointer, so
        // equal-looking but distinct materials stay apart.
        engine::Material* material;
        std::vector<engine::CombineInstance> entries;
    };
    std::vector<Group> groups;
    // Takes vertices from world space into the drink's own space, so the result fits under the
    // drink with an identity pose. With an unrotated, unscaled drink at x = 5 and a decoration at
    // x = 5.2, the decoration is baked at x = 0.2.
    const engine::Matrix4x4 toDrink = transform().worldToLocalMatrix();
    for (const auto& ref : _cbRenderers) {
        engine::MeshRenderer* renderer = ref.Get();
        if (!renderer || renderer->sharedMaterials.empty()) continue;
        engine::MeshFilter* filter = renderer->object().GetComponent<engine::MeshFilter>();
        engine::Mesh* mesh = filter ? filter->sharedMesh.Get() : nullptr;
        if (!mesh) continue;
        const engine::Matrix4x4 m = toDrink * renderer->transform().localToWorldMatrix();
        // Stops at the shorter of the two lists: three materials on a mesh with two submeshes give
        // only entries 0 and 1.
        for (int i = 0; i < static_cast<int>(renderer->sharedMaterials.size()) && i < mesh->subMeshCount(); ++i) {
            engine::Material* material = renderer->sharedMaterials[static_cast<std::size_t>(i)].Get();
            if (!material) continue;
            auto group = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.material == material; });
            if (group == groups.end()) group = groups.insert(groups.end(), Group{material, {}});
            group->entries.push_back({mesh, i, m});
        }
    }
    // Nothing could be merged, so nothing is cached and the separate renderers go on showing the
    // decorations.
    if (groups.empty()) return;
    std::vector<engine::Mesh*> groupMeshes;
    std::vector<engine::CombineInstance> finalEntries;
    std::vector<engine::Ref<engine::Material>> materials;
    // The matrices are applied in this pass, hence the identity matrix in finalEntries. Meshes and
    // materials are appended together, so submesh i of the result is drawn with materials[i]; five
    // entries over two materials end as two submeshes.
    for (const Group& group : groups) {
        engine::Mesh& groupMesh = engine::RuntimeAssets::CreateMesh("combine_group");
        groupMesh.CombineMeshes(group.entries, true, true);
        groupMeshes.push_back(&groupMesh);
        finalEntries.push_back({&groupMesh, 0, engine::Matrix4x4::identity});
        materials.emplace_back(&engine::RuntimeAssets::CopyMaterial(*group.material));
    }
    engine::Mesh& merged = engine::RuntimeAssets::CreateMesh("combines");
    merged.CombineMeshes(finalEntries, false, false);
    merged.RecalculateBounds();
    // The group meshes are only intermediate, and may go only after the second merge has read
    // them.
    for (engine::Mesh* groupMesh : groupMeshes) engine::DestroyImmediate(*groupMesh);

    engine::SceneObject& go = engine::World::Current().CreateObject("combines", &transform());
    PlaceUnder(go.transform(), transform());
    go.AddComponent<engine::MeshFilter>().sharedMesh = engine::Ref<engine::Mesh>(&merged);
    auto& renderer = go.AddComponent<engine::MeshRenderer>();
    renderer.castShadows = false;
    renderer.receiveShadows = false;
    renderer.sharedMaterials = materials;
    AutoRenderOrder(go);
    // The first drink's own object serves as the source for later clones; it is not a separate
    // hidden template.
    SetCombines(key, &go);
    _objCombines = engine::Ref<engine::SceneObject>(&go);
}

engine::MeshRenderer* ProductItem::CupRenderer() const {
    return ProductAnims ? ProductAnims->object().GetComponent<engine::MeshRenderer>() : nullptr;
}

engine::MeshRenderer* ProductItem::LiquidRenderer() const {
    return LiquidVolume ? LiquidVolume->object().GetComponent<engine::MeshRenderer>() : nullptr;
}

// Builds or clones a stand-alone copy of the renderer's mesh with the named material and places it
// on the renderer's transform. It returns null when there is no renderer, mesh or material.
engine::SceneObject* ProductItem::CreateIdoObj(engine::MeshRenderer* srcRenderer, const std::string& matName,
                                               std::map<int, engine::Ref<engine::SceneObject>>& caches) {
    if (!srcRenderer) return nullptr;
    engine::MeshFilter* filter = srcRenderer->object().GetComponent<engine::MeshFilter>();
    engine::Mesh* mesh = filter ? filter->sharedMesh.Get() : nullptr;
    if (!mesh) return nullptr;
    const int key = mesh->instanceId();
    auto found = caches.find(key);
    // An entry whose object was destroyed is dropped, and the code below builds a new one under
    // the same key.
    if (found != caches.end() && !found->second) {
        caches.erase(found);
        found = caches.end();
    }
    engine::SceneObject* result = nullptr;
    if (found != caches.end()) {
        engine::Ref<engine::SceneObject> copy = engine::Instantiate(found->second);
        result = copy.Get();
        if (result) result->SetName(matName);
    } else {
        std::shared_ptr<Lum::Asset> handle = Lum::AssetBundleManager::LoadResource<engine::Material>("Materials", matName);
        engine::Material* material = handle ? dynamic_cast<engine::Material*>(handle->asset().Get()) : nullptr;
        // Leaves before an object is created, so a failed load leaves neither an empty object nor
        // a cache entry, and a later call tries again.
        if (!material) return nullptr;
        engine::SceneObject& go = engine::World::Current().CreateObject(matName);
        Lum::AssetBundleManager::AutoReleaseOnDestroy(go, handle);
        go.AddComponent<engine::MeshFilter>().sharedMesh = engine::Ref<engine::Mesh>(mesh);
        auto& renderer = go.AddComponent<engine::MeshRenderer>();
        renderer.castShadows = false;
        renderer.receiveShadows = false;
        renderer.SetSharedMaterial(engine::Ref<engine::Material>(&engine::RuntimeAssets::CopyMaterial(*material)));
        AutoRenderOrder(go);
        caches[key] = engine::Ref<engine::SceneObject>(&go);
        result = &go;
    }
    // As a child of the source renderer's object, the copy follows the cup or liquid wherever the
    // drink goes.
    if (result) PlaceUnder(result->transform(), srcRenderer->transform());
    return result;
}

// The copies are made the first time they are needed and later only switched on and off. One that
// could not be made, or is gone, is tried again at the next showing.
void ProductItem::SetIdoVisible(bool visible) {
    IsIdoVisible = visible;
    engine::MeshRenderer* cup = CupRenderer();
    engine::MeshRenderer* liquid = LiquidRenderer();
    if (visible) {
        if (!_idoCupObj) _idoCupObj = engine::Ref<engine::SceneObject>(CreateIdoObj(cup, "ido_cup", s_cups()));
        if (!_idoLiquidObj) {
            _idoLiquidObj = engine::Ref<engine::SceneObject>(CreateIdoObj(liquid, "ido_liquid", s_liquids()));
            engine::MeshRenderer* copyRenderer =
                _idoLiquidObj ? _idoLiquidObj->GetComponent<engine::MeshRenderer>() : nullptr;
            if (copyRenderer) {
                // The tint goes into the renderer's property block, which leaves the material
                // unchanged; reading the block first keeps its other values. Alpha comes from the
                // material: a top colour of (0.8, 0.2, 0.1) with a material alpha of 0.5 gives
                // (0.8, 0.2, 0.1, 0.5).
                engine::MaterialPropertyBlock block;
                copyRenderer->GetPropertyBlock(block);
                const engine::Color top = GetTopLayerColor();
                engine::Material* material = copyRenderer->sharedMaterial();
                const float alpha = material ? material->GetColor("_Color").a : 1.0f;
                block.SetColor("_Color", engine::Color(top.r, top.g, top.b, alpha));
                copyRenderer->SetPropertyBlock(block);
            }
        }
        // Recursive, unlike in Awake, and placed after the creation so that the new copies get the
        // layer too.
        SetLayerByName(object(), LAYER_NAME, true);
    }
    if (_idoCupObj) _idoCupObj->SetActive(visible);
    if (_idoLiquidObj) _idoLiquidObj->SetActive(visible);
    // Only the renderer components are disabled. Deactivating their objects would hide the copies
    // as well, since these are their children.
    if (cup) cup->SetEnabled(!visible);
    if (liquid) liquid->SetEnabled(!visible);
}

// A base price of 100 with addPrice 20 shows the formatted 120; Info itself is unchanged. Without
// a label nothing happens.
void ProductItem::RefreshPrice(int addPrice) {
    if (!View || !View->txtPrice) return;
    View->txtPrice->SetText("$" + GameUtil::FormatCurrencyNum(addPrice + Info._productPrice));
}

void ProductItem::PlayShake() {
    engine::Animator* animator = _shakeAniamtor.Get();
    if (!animator || !_shakeWrapper) return;
    animator->SetEnabled(true);
    // The callback holds a reference instead of `this`, as the drink may be destroyed before the
    // clip ends.
    engine::Ref<engine::Animator> weak = _shakeAniamtor;
    _shakeWrapper->Play("shake_item", 0.0f, [weak] {
        if (engine::Animator* a = weak.Get()) a->SetEnabled(false);
    }, false);
}

// Relative to the current parent; for a drink without one this means the world origin.
void ProductItem::ResetLocalPose() {
    transform().SetLocalPosition(engine::Vector3::zero);
    transform().SetLocalRotation(engine::Quaternion::identity);
    transform().SetLocalScale(engine::Vector3::one);
}

void ProductItem::PutIntoPoint(engine::Transform* point, bool fly, float delay, float duration,
                               Callback callback) {
    // Comes before every branch, so an instant move also ends a flight in progress.
    if (_flyCtrl) _flyCtrl->Stop();
    if (!point) {
        transform().SetParent(nullptr, true);
        ResetLocalPose();
        if (callback) callback();
        return;
    }
    // A drink without a flight component is placed at once even when a flight was asked for, and
    // the callback still runs.
    if (!fly || !_flyCtrl) {
        transform().SetParent(point, false);
        ResetLocalPose();
        if (callback) callback();
        return;
    }
    // Keeping the world pose lets the flight start where the drink is now, although it is already
    // a child of its target.
    transform().SetParent(point, true);
    FlyToTarget& flight = *_flyCtrl;
    flight.flyDelay = delay;
    flight.flyDuration = duration;
    flight.flyTarget = engine::Ref<engine::Transform>(point);
    engine::Ref<ProductItem> self(this);
    flight.Fly(
        nullptr,
        [self](float t) {
            ProductItem* item = self.Get();
            if (!item) return;
            // From the current scale each time: an approach, not a blend from the start.
            const engine::Vector3 scale = item->transform().localScale();
            // From scale 2, an update with t = 0.5 gives 1.5 and a second one with t = 0.5 gives
            // 1.25. The clamp prevents overshooting one.
            item->transform().SetLocalScale(scale + (engine::Vector3::one - scale) * std::clamp(t, 0.0f, 1.0f));
        },
        [self, point = engine::Ref<engine::Transform>(point), callback = std::move(callback)] {
            ProductItem* item = self.Get();
            if (!item) return;
            // Sets the parent again and snaps to the exact local pose, then calls back last, so
            // the callback may move the drink on. If the point is gone, the current parent stays.
            if (engine::Transform* place = point.Get()) item->transform().SetParent(place, false);
            item->ResetLocalPose();
            if (callback) callback();
        });
}
