/*
 * Runs one production point through its cycle: Lock, Idle, Product, Pick, Fly and back to Idle.
 * Taps drive the purchase, the start and the pick, while the machine's callback and the tweens
 * drive the rest. A tap on an idle point only raises OnBeginProduct, and the listener answers by
 * calling Product with a drink. State is changed before the later events are raised, so listeners
 * that look at the point see the new phase.
 */
#include "game/idle/product_point.h"

#include <algorithm>
#include <cfloat>

#include "engine/animation/tween.h"
#include "engine/core/console.h"
#include "engine/core/layers.h"
#include "framework/app/game_util.h"
#include "framework/core/cross_ctx_evt_manager.h"
#include "framework/core/game_object_extention.h"
#include "game/app/audio_type.h"
#include "game/app/game_data.h"
#include "game/app/game_shake_mgr.h"
#include "game/app/game_sound_mgr.h"
#include "game/idle/idle_mgr.h"
#include "game/idle/product_item.h"
#include "game/idle/product_mgr.h"

namespace {

void Show(engine::SceneObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

void PlaySound(AudioType type, bool loop = false) {
    // A looped sound without end: the product manager stops it.
    if (GameSoundMgr* sound = GameSoundMgr::Instance()) sound->PlayAudio(type, 1, loop, loop ? FLT_MAX : 0.0f);
}

void Haptic(int type) {
    if (GameShakeMgr* shake = GameShakeMgr::Instance()) shake->Shake(type, false);
}

}  // namespace

// Hides the model until Begin calls RefreshLockUI, which shows it again if the point is unlocked.
void ProductPoint::Awake() {
    if (modelPoint) Show(&modelPoint->object(), false);
    if (productMachine) Show(&productMachine->object(), false);
    Show(fxFlashStar.Get(), false);
}

void ProductPoint::Begin(int index) {
    // Lets Begin take effect once, so the button gets a single listener and a later call can't
    // reset a running cycle.
    if (IsBegan) return;
    IsBegan = true;
    IdleMgr* idle = IdleMgr::Instance();
    const bool bought = idle && idle->Data && idle->Data->IsPointUnlocked(index);
    // The condition reads as (free or bought): a price of 0 gives Idle whatever the record says, a
    // price of 500 gives Lock until index is recorded as unlocked.
    State = unlockMoney <= 0 || bought ? EStata::Idle : EStata::Lock;
    UnlockIndex = index;
    RefreshBow();
    RefreshLockUI();
    // A full bar counts as finished, so this hides it.
    RefreshProductBar(1);
    if (btnPoint) {
        engine::Ref<ProductPoint> self(this);
        btnPoint->onClick.Add([self] {
            if (ProductPoint* point = self.Get()) point->OnClickPoint();
        });
    }
}

void ProductPoint::OnClickPoint() {
    if (!IsBegan) return;
    switch (State) {
        case EStata::Lock: {
            GameData& data = GameData::Instance();
            // Having exactly the price is enough. A refusal plays its sound and leaves both money
            // and state untouched.
            if (data.GetCurMoney() < unlockMoney) {
                PlaySound(AudioType::NoEnoughMoney);
                return;
            }
            IdleMgr::PlayCameraEffect("fx_star", transform().position(), -1, 2);
            PlaySound(AudioType::UseMoneyUnlock);
            data.AddCurMoney(mpz_class(-unlockMoney));
            if (IdleMgr* idle = IdleMgr::Instance()) idle->OnProductPointUnlocked(*this);
            State = EStata::Idle;
            RefreshLockUI();
            return;
        }
        case EStata::Idle:
            // The point stays Idle if no listener hands it a drink, so the next tap simply asks
            // again.
            OnBeginProduct.Invoke(*this);
            return;
        case EStata::Product:
            engine::Console().Warning("当前正在生产...");
            return;
        case EStata::Pick:
            OnPickItem();
            return;
        case EStata::Fly:
            return;
    }
}

// Returns true once the point has taken the drink; on false neither the state nor the drink has
// changed. The drink is reparented to itemPoint and its local pose reset, so it sits exactly on
// that node.
bool ProductPoint::Product(ProductItem* item) {
    if (State != EStata::Idle) {
        engine::Console().Error("需要等空闲状态才能进入生产！！");
        return false;
    }
    if (!item) return false;
    PlaySound(AudioType::PutProductPoint);
    Haptic(2);
    State = EStata::Product;
    Item = engine::Ref<ProductItem>(item);
    if (itemPoint) {
        item->transform().SetParent(itemPoint.Get(), false);
        item->transform().SetLocalPosition(engine::Vector3::zero);
        item->transform().SetLocalRotation(engine::Quaternion::identity);
        item->transform().SetLocalScale(engine::Vector3::one);
    }
    item->object().SetActive(true);
    PlaySound(AudioType::ProductMaking, true);
    RefreshProductBar(0);
    engine::Ref<ProductPoint> self(this);
    auto finished = [self] {
        if (ProductPoint* point = self.Get()) point->OnProductFinished();
    };
    // Without a machine the drink is finished on the spot: the point is already in Pick, and the
    // OnBeginPick listeners have run, before this call returns.
    if (!productMachine) {
        finished();
        return true;
    }
    productMachine->Product(
        item, nullptr, [self](float t) {
            if (ProductPoint* point = self.Get()) point->RefreshProductBar(t);
        },
        finished);
    return true;
}

void ProductPoint::OnProductFinished() {
    ProductMgr* mgr = ProductMgr::Instance();
    // Effect and sound are kept to production mode, but the step to Pick happens in any case, so a
    // drink finished while the mode is off waits there to be picked.
    if (mgr && mgr->IsEnter) {
        IdleMgr::PlayCameraEffect("fx_smoke", transform().position(), -1, 2);
        PlaySound(AudioType::ProductMakeFinish);
    }
    ShowFlashStar(true);
    State = EStata::Pick;
    ProductItem* item = Item.Get();
    if (item) item->SetProductState(true);
    OnBeginPick.Invoke(*this, item);
}

void ProductPoint::OnPickItem() {
    if (State != EStata::Pick) return;
    PlaySound(AudioType::PickProduct);
    Haptic(4);
    ShowFlashStar(false);
    State = EStata::Fly;
    ProductItem* item = Item.Get();
    OnBeginFly.Invoke(*this, item);
    // Disabled before the branch below, because OnFlown enables the button again; the other way
    // round it would stay dead for a point whose drink is gone.
    if (btnPoint) btnPoint->SetEnabled(false);
    // The drink object may have been destroyed meanwhile. Going straight to OnFlown closes the
    // cycle, so the point doesn't hang in Fly.
    if (!item) {
        OnFlown(0);
        return;
    }
    engine::tween::Kill(engine::Ref<engine::Object>(&item->object()));
    engine::Ref<ProductPoint> self(this);
    engine::tween::Move(item->transform(), item->transform().position() + engine::Vector3::up * pickHeight, pickDuration)
        .SetTarget(engine::Ref<engine::Object>(&item->object()))
        .OnComplete([self] {
            if (ProductPoint* point = self.Get()) point->OnPicked();
        });
}

void ProductPoint::OnPicked() {
    ProductItem* item = Item.Get();
    if (!item) {
        OnFlown(0);
        return;
    }
    engine::tween::Kill(engine::Ref<engine::Object>(&item->object()));
    // Read before the layer is changed and carried through the tween, so that OnFlown can put the
    // drink back on it. A negative fly layer number skips the switch.
    const int rootLayer = item->object().layer();
    const int flyLayer = engine::Layers::Number(ProductItem::LAYER_FLY);
    if (flyLayer >= 0) GameObjectExtention::SetLayer(item->object(), flyLayer, true);
    ProductMgr* mgr = ProductMgr::Instance();
    if (mgr) mgr->ConvertPointToUI(item->transform());
    // Without a manager the target is the drink's own position, so it shrinks where it stands.
    const engine::Vector3 target = mgr ? mgr->FlyPosition() : item->transform().position();
    const engine::Ref<engine::Object> handle(&item->object());
    // Taken after ConvertPointToUI, which rewrites the local scale: a drink at 0.2 there shrinks
    // to 0.002. Both tweens last flyDuration, and only the move reports completion, so OnFlown
    // runs once.
    engine::tween::Scale(item->transform(), item->transform().localScale() * 0.01f, flyDuration)
        .SetEase(engine::tween::Ease::Linear)
        .SetTarget(handle);
    engine::Ref<ProductPoint> self(this);
    engine::tween::Move(item->transform(), target, flyDuration)
        .SetEase(engine::tween::Ease::Linear)
        .SetTarget(handle)
        .OnComplete([self, rootLayer] {
            if (ProductPoint* point = self.Get()) point->OnFlown(rootLayer);
        });
}

void ProductPoint::OnFlown(int rootLayer) {
    Lum::CrossCtxEvtManager::PubEvt("playShopShake", std::any{});
    ProductItem* item = Item.Get();
    if (item) {
        if (rootLayer >= 0) GameObjectExtention::SetLayer(item->object(), rootLayer, true);
        // ProductMgr::Exit may have hidden the model in mid-flight; without this the drink would
        // come back invisible at its next use.
        if (item->Model) item->Model->object().SetActive(true);
        item->object().SetActive(false);
        item->transform().SetParent(nullptr, false);
        item->transform().SetLocalPosition(engine::Vector3::zero);
        item->transform().SetLocalRotation(engine::Quaternion::identity);
        item->transform().SetLocalScale(engine::Vector3::one);
    }
    if (btnPoint) btnPoint->SetEnabled(true);
    // Item and State are cleared before OnEndProduct, because the listener refills the shelf and
    // looks for an idle point; the drink is still passed along through the local pointer.
    Item = nullptr;
    State = EStata::Idle;
    OnEndProduct.Invoke(*this, item);
}

void ProductPoint::RefreshLockUI() {
    if (modelPoint) Show(&modelPoint->object(), IsUnlocked());
    if (imgLockbg) Show(&imgLockbg->object(), !IsUnlocked());
    if (txtLock) txtLock->SetText("$" + GameUtil::FormatCurrencyNum(unlockMoney));
}

void ProductPoint::RefreshProductBar(float progress) {
    // The bar disappears just short of 1, so a last step that rounds to slightly less than full
    // still hides it; at 0.5 it is shown half filled.
    if (imgBarbg) Show(&imgBarbg->object(), progress <= 0.999f);
    if (imgBar) imgBar->SetFillAmount(std::clamp(progress, 0.0f, 1.0f));
}

void ProductPoint::ShowFlashStar(bool show) { Show(fxFlashStar.Get(), show); }

void ProductPoint::RefreshBow() {
    if (specialPoint) Show(&specialPoint->object(), isSpecialPoint);
}
