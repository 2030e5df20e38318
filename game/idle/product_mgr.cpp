/*
 * Runs production mode by reacting to events of the production points and the shelf. Init builds
 * the fly camera, then collects the points, then subscribes to them, so the collection has to come
 * before the subscription. The shelf's selection is kept in _template, and a tap on an idle point
 * hands that drink over from OnPointBeginProduct; the point then reports pick, flight and end, and
 * the end records the drink and refills the shelf. Points keep their state across Exit and Enter,
 * which switch cameras, sound and tutorial hands around them.
 */
#include "game/idle/product_mgr.h"

#include <any>
#include <cfloat>
#include <set>

#include "engine/core/console.h"
#include "engine/core/layers.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "engine/render/camera_brain.h"
#include "framework/app/game_tutorial_mgr.h"
#include "framework/app/pool_manager.h"
#include "framework/app/ui_root2d.h"
#include "framework/assets/asset.h"
#include "framework/assets/asset_bundle_manager.h"
#include "framework/assets/assets.h"
#include "framework/core/coordinate_helper.h"
#include "framework/core/cross_ctx_evt_manager.h"
#include "game/app/audio_type.h"
#include "game/app/game_sound_mgr.h"
#include "game/app/game_tutorial_type.h"
#include "game/idle/product_item.h"
#include "game/idle/product_point.h"

namespace {

bool IsSpecial(const ProductItem& item) { return item.Info.ProductType() == ProductInfo::EProductType::Special; }

// Looked up afresh on each call and null while no UI root exists, so callers have to test the
// result; a root that appears later is found by the next call.
engine::Camera* UICamera() {
    Lum::UIRoot2d* root = Lum::UIRoot2d::Instance();
    return root ? root->uiCam.Get() : nullptr;
}

bool IsRegistered(GameTutorialMgr& tutorials, const std::string& type) {
    GameTutorialItem* item = tutorials.GetTutorial(type);
    return item && item->gameObject();
}

void ShowHand(GameTutorialMgr& tutorials, const std::string& type, const engine::Vector3& anchor) {
    IdleMgr::SetUITutorialPosByWorldPos(type, anchor, false);
    tutorials.ShowTutorial(type, ETutorialHideType::None, true, -1, "");
}

void StopMakingSound() {
    if (GameSoundMgr* sound = GameSoundMgr::Instance()) sound->StopAudio(AudioType::ProductMaking);
}

engine::Routine ShowTutorials(engine::Ref<ProductMgr> self) {
    co_await engine::WaitFrames{2};
    // The manager may have been destroyed during the wait, so it is resolved again only after the
    // co_await. The first hand that can be shown ends the routine, which keeps the order first
    // point, second point, pick.
    ProductMgr* mgr = self.Get();
    if (!mgr) co_return;
    if (mgr->ShowProductTutorial(GameTutorialType::ClickProductPoint, "")) co_return;
    if (mgr->ShowProductTutorial(GameTutorialType::ClickProductPoint2, GameTutorialType::ClickPickProduct))
        co_return;
    mgr->ShowPickTutorial();
}

}  // namespace

// ---- start-up and end ----

void ProductMgr::Init() {
    BuildFlyCamera();
    CollectPoints();
    Subscribe();
}

void ProductMgr::OnDestroy() {
    SingletonMonoBehavior<ProductMgr>::OnDestroy();
    Unsubscribe();
    // The camera hangs under the UI root and not under this object, so it doesn't go away along
    // with the manager and needs its own Destroy.
    if (engine::Camera* fly = _flyCam.Get()) engine::Destroy(fly->object());
    _flyCam = nullptr;
    for (auto& [path, prefab] : _dicProductPrefabs) Lum::Assets::Unload(prefab.handle);
    _dicProductPrefabs.clear();
}

bool ProductMgr::BuildFlyCamera() {
    // Makes repeated calls harmless: Enter calls this each time, and a camera that already exists
    // is kept. False means only that there was no UI camera to copy yet.
    if (_flyCam) return true;
    engine::Camera* uiCam = UICamera();
    if (!uiCam) return false;
    engine::SceneObject& host = engine::World::Current().CreateObject("FlyCamera", &uiCam->transform());
    host.transform().SetLocalPosition(engine::Vector3::zero);
    host.transform().SetLocalRotation(engine::Quaternion::identity);
    host.transform().SetLocalScale(engine::Vector3::one);
    auto& camera = host.AddComponent<engine::Camera>();
    camera.CopyFrom(*uiCam);
    // Depth and culling mask are set after CopyFrom, which would otherwise overwrite them with the
    // UI camera's values.
    camera.depth = uiCam->depth + 1;
    camera.cullingMask = engine::Layers::Mask({ProductItem::LAYER_FLY});
    // From Init the flag is still false, so the camera starts hidden; Enter sets IsEnter before it
    // builds, so a camera built there is visible at once.
    host.SetActive(IsEnter);
    _flyCam = engine::Ref<engine::Camera>(&camera);
    return true;
}

// The position in _productPoints is the index that Begin gives a point and that the purchase
// record is asked about. Inactive children and children without a ProductPoint take no index: with
// children A, B (inactive) and C, C gets index 1. Reordering or disabling children therefore
// changes which point a recorded purchase unlocks.
void ProductMgr::CollectPoints() {
    _productPoints.clear();
    if (!pointRoot) {
        engine::Console().Error("未配置生产位置节点！");
        return;
    }
    for (int i = 0; i < pointRoot->childCount(); ++i) {
        engine::Transform* child = &pointRoot->GetChild(i);
        if (!child->object().activeSelf()) continue;
        ProductPoint* point = child->object().GetComponent<ProductPoint>();
        if (!point) continue;
        child->object().SetActive(true);
        _productPoints.emplace_back(point);
    }
}

void ProductMgr::Subscribe() {
    // The callbacks capture a Ref and not the raw pointer, so an event raised after the manager is
    // gone finds null and does nothing.
    engine::Ref<ProductMgr> self(this);
    for (const auto& ref : _productPoints) {
        ProductPoint* point = ref.Get();
        if (!point) continue;
        PointTokens tokens{ref, {}, {}, {}, {}};
        tokens.beginProduct = point->OnBeginProduct.Add([self](ProductPoint& p) {
            if (ProductMgr* mgr = self.Get()) mgr->OnPointBeginProduct(p);
        });
        tokens.beginPick = point->OnBeginPick.Add([self](ProductPoint& p, ProductItem* item) {
            if (ProductMgr* mgr = self.Get()) mgr->OnPointBeginPick(p, item);
        });
        tokens.beginFly = point->OnBeginFly.Add([self](ProductPoint& p, ProductItem* item) {
            if (ProductMgr* mgr = self.Get()) mgr->OnPointBeginFly(p, item);
        });
        tokens.endProduct = point->OnEndProduct.Add([self](ProductPoint& p, ProductItem* item) {
            if (ProductMgr* mgr = self.Get()) mgr->OnPointEndProduct(p, item);
        });
        _pointTokens.push_back(tokens);
    }
    if (ProductSelector* shelf = _productSelector.Get()) {
        // Remembers the shelf that issued the token. _productSelector is a public field and may
        // point elsewhere by the time Unsubscribe runs, and the token has to go back to the shelf
        // it came from.
        _selectorSubscribed = _productSelector;
        _selectToken = shelf->OnSelectChanged.Add([self](ProductItem* item) {
            if (ProductMgr* mgr = self.Get()) mgr->OnSelectItemChanged(item);
        });
    }
}

void ProductMgr::Unsubscribe() {
    for (const PointTokens& tokens : _pointTokens) {
        ProductPoint* point = tokens.point.Get();
        if (!point) continue;
        point->OnBeginProduct.Remove(tokens.beginProduct);
        point->OnBeginPick.Remove(tokens.beginPick);
        point->OnBeginFly.Remove(tokens.beginFly);
        point->OnEndProduct.Remove(tokens.endProduct);
    }
    _pointTokens.clear();
    if (ProductSelector* shelf = _selectorSubscribed.Get()) shelf->OnSelectChanged.Remove(_selectToken);
    _selectorSubscribed = nullptr;
    _selectToken = {};
}

// ---- drink objects ----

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
    // A resource without a ProductItem can't serve as a drink. Its handle is given back here
    // because it never enters the map, where OnDestroy would find it.
    if (!prefab || !prefab->GetComponent<ProductItem>()) {
        Lum::Assets::Unload(handle);
        return nullptr;
    }
    if (found != _dicProductPrefabs.end()) Lum::Assets::Unload(found->second.handle);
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
    // A pooled copy may carry the state of its last use, so production state, visibility and
    // record are reset here. Data stays null until AddProduct attaches a record, and a drink
    // without a record counts for neither a slot nor a used kind in the refill.
    item->SetProductState(false);
    item->SetIdoVisible(false);
    item->Data = nullptr;
    return item;
}

// Accepts null. The drink is reset and switched off before it goes back to the pool; with no pool
// it just stays inactive.
void ProductMgr::ReleaseProductItem(ProductItem* item) {
    if (!item) return;
    item->PutIntoPoint(nullptr, false, 0, 0.25f, nullptr);
    item->SetProductState(false);
    item->object().SetActive(false);
    if (Lum::PoolManager* pool = Lum::PoolManager::Instance())
        pool->ReleaseObject(engine::Ref<engine::SceneObject>(&item->object()), 0);
}

// ---- the mode ----

void ProductMgr::Begin() {
    if (ProductSelector* shelf = _productSelector.Get()) shelf->Clear();
    for (std::size_t i = 0; i < _productPoints.size(); ++i)
        if (ProductPoint* point = _productPoints[i].Get()) point->Begin(static_cast<int>(i));
}

void ProductMgr::Enter() {
    if (IsEnter) return;
    // Set before the work below, because BuildFlyCamera and ShowPickTutorial read the flag.
    IsEnter = true;
    if (!BuildFlyCamera()) engine::Console().Error(name() + ": no UI camera, picked drinks fly without the fly camera");
    if (engine::Camera* fly = _flyCam.Get()) fly->object().SetActive(true);
    // Exit stops the looped sound but leaves the points' states alone, so a drink may still be in
    // the making on return and the loop has to be started again.
    if (IsProductMaking())
        if (GameSoundMgr* sound = GameSoundMgr::Instance()) sound->PlayAudio(AudioType::ProductMaking, 1, true, FLT_MAX);
    StartRoutine("ShowTutorials", ShowTutorials(engine::Ref<ProductMgr>(this)));
    AddProducts();
    // AddProducts selects a drink only when none has the focus; this line puts the selection back
    // on the first drink at every entry.
    if (ProductSelector* shelf = _productSelector.Get()) shelf->Select(shelf->GetItem(0));
    IdleMgr::SwitchVirtualCamera(_productVCam.Get(), 0, engine::CameraBlendStyle::Cut, 11);
    if (IdleMgr* idle = IdleMgr::Instance()) idle->OnEnterProduct();
}

void ProductMgr::Exit() {
    if (!IsEnter) return;
    IsEnter = false;
    if (engine::Camera* fly = _flyCam.Get()) fly->object().SetActive(false);
    StopMakingSound();
    for (const auto& ref : _productPoints) {
        ProductPoint* point = ref.Get();
        // A drink in flight is hidden by its model only. The point stays in Fly, and its OnFlown
        // later turns the model on again, clears the point and reports the end, so leaving the
        // mode doesn't lose the drink.
        if (!point || point->State != ProductPoint::EStata::Fly) continue;
        if (ProductItem* item = point->Item.Get(); item && item->Model) item->Model->object().SetActive(false);
    }
    // Stops a routine that is still waiting out its two frames, which would otherwise look for a
    // hand to show after the mode has ended.
    StopRoutine("ShowTutorials");
    if (GameTutorialMgr* tutorials = GameTutorialMgr::Instance()) {
        tutorials->HideTutorial(GameTutorialType::ClickProductPoint, false, -1, false);
        tutorials->HideTutorial(GameTutorialType::ClickPickProduct, false, -1, false);
    }
    IdleMgr* idle = IdleMgr::Instance();
    IdleMgr::SwitchVirtualCamera(idle ? idle->IdleVCam() : nullptr, 0, engine::CameraBlendStyle::Cut, 11);
    if (idle) idle->OnExitProduct();
}

bool ProductMgr::IsProductMaking() const {
    for (const auto& ref : _productPoints)
        if (ref && ref->State == ProductPoint::EStata::Product) return true;
    return false;
}

bool ProductMgr::IsProductPicking() const {
    for (const auto& ref : _productPoints)
        if (ref && ref->State == ProductPoint::EStata::Pick) return true;
    return false;
}

int ProductMgr::GetUnlockBowPointCount() const {
    int count = 0;
    for (const auto& ref : _productPoints)
        if (ref && ref->isSpecialPoint && ref->State != ProductPoint::EStata::Lock) ++count;
    return count;
}

// ---- the refill ----

void ProductMgr::AddProducts() {
    IdleMgr* idle = IdleMgr::Instance();
    ProductSelector* shelf = _productSelector.Get();
    if (!idle || !shelf) return;
    // With one unlocked special point bow starts at 2. A Special drink on the shelf lowers it to
    // 1, so one more may be added before the filter refuses the next.
    int bow = GetUnlockBowPointCount() + 1;
    int slots = (idle->Data ? idle->Data->AddMaxCount : 0) + idle->UpgradeAddMax;

    std::vector<std::shared_ptr<IdleData::ItemData>> inUse;
    for (const auto& ref : _productPoints) {
        ProductItem* item = ref ? ref->Item.Get() : nullptr;
        if (!item) continue;
        if (item->Data) inUse.push_back(item->Data);
        if (IsSpecial(*item)) --bow;
    }
    for (int i = 0; i < shelf->GetCount(); ++i) {
        ProductItem* item = shelf->GetItem(i);
        if (!item) continue;
        item->RefreshPrice(idle->UpgradeAddPrice);
        if (item->Data) inUse.push_back(item->Data);
        if (IsSpecial(*item)) --bow;
    }
    if (idle->Data)
        for (const auto& record : idle->Data->OwnItemDatas())
            if (record) inUse.push_back(record);

    const IdleMgr::ProductInfoRefs available = idle->GetUnlockedProcutInfos();
    std::set<std::int32_t> used;
    for (const auto& record : inUse) {
        // Slots may fall below zero when more extra drinks exist than the limit allows;
        // AddRandom's loop then doesn't run at all. The used set holds back only the one-per-kind
        // pass, so a random draw may repeat a kind that is already there.
        if (record->add)
            --slots;
        else
            used.insert(record->index);
    }
    // Captures bow by reference, so each decrement in the loop below counts at once for the next
    // candidate. A copy would let every Special kind through on the starting value.
    const Filter filter = [&bow](ProductItem& item) { return !IsSpecial(item) || bow > 0; };
    for (const ProductInfo& info : available) {
        if (used.count(info.Index)) continue;
        ProductItem* item = AddProduct(&info, false, filter);
        if (item && IsSpecial(*item)) --bow;
    }
    AddRandom(available, slots, bow);
    if (!shelf->focusItem()) shelf->Select(shelf->GetItem(0));
}

ProductItem* ProductMgr::AddProduct(const ProductInfo* info, bool add, const Filter& filter) {
    ProductSelector* shelf = _productSelector.Get();
    if (!info || !shelf) return nullptr;
    ProductItem* item = shelf->AddItem(*info, filter);
    if (!item) return nullptr;
    IdleMgr* idle = IdleMgr::Instance();
    item->RefreshPrice(idle ? idle->UpgradeAddPrice : 0);
    // The add flag is what the next refill reads: true charges the drink to a slot, false marks
    // its kind as used. The record is shared, so OnPointEndProduct can later file this same object
    // among the made drinks.
    item->Data = std::make_shared<IdleData::ItemData>(IdleData::ItemData{info->Index, add});
    return item;
}

// The list is taken by value because refused kinds are erased from it; the caller's list stays
// whole. Bow is a copy too and is counted down here for this call alone.
void ProductMgr::AddRandom(IdleMgr::ProductInfoRefs infos, int count, int bow) {
    if (infos.empty()) return;
    const Filter filter = [&bow](ProductItem& item) { return !IsSpecial(item) || bow > 0; };
    engine::Random& random = engine::World::Current().random();
    for (int round = 0; round < count; ++round) {
        for (;;) {
            // Each refusal shortens the list, so the inner loop ends either with a drink or with
            // an empty list. Example: three kinds, the last a Special with bow at 0; drawing index
            // 2 erases it and the same round draws again from the other two. A kind erased for the
            // bow rule can stay out in later rounds, since bow never rises during the call.
            if (infos.empty()) return;
            const int drawn = random.Range(0, static_cast<int>(infos.size()));
            ProductItem* item = AddProduct(&infos[static_cast<std::size_t>(drawn)].get(), true, filter);
            if (!item) {
                infos.erase(infos.begin() + drawn);
                continue;
            }
            if (IsSpecial(*item)) --bow;
            break;
        }
    }
}

// ---- the fly target ----

void ProductMgr::SetFlyPoint(engine::Transform* point) {
    if (!point) return;
    // Stored before the camera test, so FlyPosition is up to date even without a UI camera; depth
    // and units per pixel then keep their former values.
    _flyPosition = point->position();
    engine::Camera* uiCam = UICamera();
    if (!uiCam) {
        engine::Console().Error(name() + ".SetFlyPoint: no UI camera");
        return;
    }
    _flyDistance = uiCam->WorldToScreen(_flyPosition).z;
    _flyUnits = Lum::CoordinateHelper::UnitsWidthPerPixel(*uiCam, _flyDistance);
}

void ProductMgr::ConvertPointToUI(engine::Transform& target) {
    engine::Camera* main = engine::Camera::main();
    engine::Camera* uiCam = _flyCam ? UICamera() : nullptr;
    if (!main || !uiCam) return;
    const engine::Vector3 screen = main->WorldToScreen(target.position());
    const float mainUnits = Lum::CoordinateHelper::UnitsWidthPerPixel(*main, screen.z);
    const float factor = mainUnits > 0 ? _flyUnits / mainUnits : 1.0f;
    const engine::Vector3 scale = target.localScale();
    engine::Transform* parent = target.parent();
    // Parenting to the main camera with the world pose kept turns localRotation into the rotation
    // as that camera sees it. Applying the same value under the UI camera shows the drink from the
    // same side.
    target.SetParent(&main->transform(), true);
    const engine::Quaternion rotation = target.localRotation();
    target.SetParent(&uiCam->transform(), true);
    target.SetLocalRotation(rotation);
    target.SetPosition(uiCam->ScreenToWorld(screen.x, screen.y, _flyDistance));
    target.SetParent(parent, true);
    // Set last, from the scale read at the start, because each change of parent that keeps the
    // world pose can rewrite the local scale.
    target.SetLocalScale(scale * factor);
}

// ---- the points and the shelf ----

void ProductMgr::OnPointBeginProduct(ProductPoint& point) {
    if (GameTutorialMgr* tutorials = GameTutorialMgr::Instance()) {
        // One tap finishes one step at most: the second point's step is reached only by a tap that
        // comes after the first step is finished.
        if (!tutorials->IsFinished(GameTutorialType::ClickProductPoint)) {
            FinishTutorial(GameTutorialType::ClickProductPoint);
        } else if (!tutorials->IsFinished(GameTutorialType::ClickProductPoint2)) {
            FinishTutorial(GameTutorialType::ClickProductPoint2);
            Lum::CrossCtxEvtManager::PubEvt("showShopTutorial", std::any{});
        }
    }
    ProductItem* drink = _template.Get();
    if (!drink) return;
    // A Special drink is refused by an ordinary point. It shakes and stays selected on the shelf,
    // and the point remains idle.
    if (IsSpecial(*drink) && !point.isSpecialPoint) {
        drink->PlayShake();
        return;
    }
    if (drink->ObjOutline) drink->ObjOutline->SetEnabled(false);
    if (drink->View) drink->View->object().SetActive(false);
    if (!point.Product(drink)) return;
    // Cleared before RemoveItem, so that a new selection reported by the shelf during the removal
    // is kept and not wiped afterwards.
    _template = nullptr;
    if (ProductSelector* shelf = _productSelector.Get()) shelf->RemoveItem(drink, false);
}

void ProductMgr::OnPointBeginPick(ProductPoint&, ProductItem*) {
    // The point has already moved on to Pick when it raises this event, so it no longer counts as
    // making; the shared loop stops only when the last busy point is done.
    if (!IsProductMaking()) StopMakingSound();
    ShowPickTutorial();
    Lum::CrossCtxEvtManager::PubEvt("showProductRedpoint", std::any{});
}

void ProductMgr::OnPointBeginFly(ProductPoint&, ProductItem*) {
    FinishTutorial(GameTutorialType::ClickPickProduct);
    Lum::CrossCtxEvtManager::PubEvt("showProductRedpoint", std::any{});
}

void ProductMgr::OnPointEndProduct(ProductPoint&, ProductItem* item) {
    IdleMgr* idle = IdleMgr::Instance();
    if (item && item->Data && idle && idle->Data) {
        // Has to come before AddProducts. The point has already let go of the drink, so this
        // record is what tells the refill that its kind or slot is taken.
        idle->Data->AddOwnProductItem(item->Data);
        idle->Data->Save();
    }
    ShowProductTutorial(GameTutorialType::ClickProductPoint2, GameTutorialType::ClickPickProduct);
    AddProducts();
    if (idle) idle->OnItemProducted(item);
}

void ProductMgr::OnSelectItemChanged(ProductItem* item) {
    if (ProductItem* previous = _template.Get(); previous && previous->ObjOutline)
        previous->ObjOutline->SetEnabled(false);
    // A null item means that nothing is selected; _template then becomes null and a tap on an idle
    // point starts nothing.
    _template = engine::Ref<ProductItem>(item);
    if (item && item->ObjOutline) item->ObjOutline->SetEnabled(true);
}

// ---- tutorials ----

void ProductMgr::FinishTutorial(const char* type) {
    GameTutorialMgr* tutorials = GameTutorialMgr::Instance();
    if (!tutorials) return;
    tutorials->HideTutorial(type, false, -1, true);
    tutorials->SetFinished(type);
}

// Anchors the hand at the first begun, idle point in index order. An empty prev means no earlier
// step is required, and false leaves the caller free to try another hand.
bool ProductMgr::ShowProductTutorial(const std::string& type, const std::string& prev) {
    GameTutorialMgr* tutorials = GameTutorialMgr::Instance();
    if (!tutorials || tutorials->IsFinished(type)) return false;
    if (!prev.empty() && !tutorials->IsFinished(prev)) return false;
    if (!IsRegistered(*tutorials, type)) return false;
    for (const auto& ref : _productPoints) {
        ProductPoint* point = ref.Get();
        if (!point || !point->IsBegan || point->State != ProductPoint::EStata::Idle) continue;
        ShowHand(*tutorials, type, point->transform().position());
        return true;
    }
    return false;
}

bool ProductMgr::ShowPickTutorial() {
    GameTutorialMgr* tutorials = GameTutorialMgr::Instance();
    if (!tutorials || tutorials->IsFinished(GameTutorialType::ClickPickProduct)) return false;
    // Outside the mode the button's hand is shown in place of the point's hand, and the result is
    // still false because no pick hand is up.
    if (!IsEnter) {
        if (IsRegistered(*tutorials, GameTutorialType::ClickProductButton))
            tutorials->ShowTutorial(GameTutorialType::ClickProductButton, ETutorialHideType::None, true, -1, "");
        return false;
    }
    if (!IsRegistered(*tutorials, GameTutorialType::ClickPickProduct)) return false;
    for (const auto& ref : _productPoints) {
        ProductPoint* point = ref.Get();
        if (!point || !point->IsBegan || point->State != ProductPoint::EStata::Pick) continue;
        ShowHand(*tutorials, GameTutorialType::ClickPickProduct, point->transform().position());
        return true;
    }
    return false;
}
