/*
 * Turns payments into a running total with visible coins, and a tap into one payout. The total is
 * raised first and coins follow only if they can be shown, so the sum does not depend on the
 * visuals. Each placed coin leaves a record in _bornInfos, which collecting walks to stop flights
 * and return coins to the pool. Init may run before or after Start; whichever comes second adds
 * the remembered money.
 */
#include "game/idle/money_heap.h"

#include <algorithm>
#include <cfloat>
#include <string>

#include "engine/animation/animation.h"
#include "engine/core/console.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "framework/app/pool_manager.h"
#include "framework/core/game_input_manager.h"
#include "framework/core/game_object_extention.h"
#include "game/app/game_shake_mgr.h"
#include "game/app/game_sound_mgr.h"
#include "game/idle/fly_to_target.h"
#include "game/idle/idle_mgr.h"
#include "game/idle/item_heap.h"

namespace {

void SetAnimatorEnabled(engine::SceneObject& coin, bool enabled) {
    if (auto* animator = coin.GetComponent<engine::Animator>()) animator->SetEnabled(enabled);
}

void ReleaseCoin(const engine::Ref<engine::SceneObject>& coin) {
    if (coin) Lum::PoolManager::Instance()->ReleaseObject(coin, 0);
}

}  // namespace

::ItemHeap* MoneyHeap::ItemHeap() {
    // Looked up on first use and then kept; a failed lookup is tried again on the next call.
    if (!_itemHeap) _itemHeap = engine::Ref<::ItemHeap>(object().GetComponent<::ItemHeap>());
    return _itemHeap.Get();
}

void MoneyHeap::Init(std::int32_t id, std::int64_t money, std::int32_t unit) {
    tableId_ = id;
    totalPrice_ = 0;
    _money = money;
    // At least 1, because AddMoney divides by it.
    _unit = unit < 2 ? 1 : unit;
    if (engine::SceneObject* prefab = _moneyPrefab.Get()) _moneyScale = prefab->transform().localScale();
    // A table begins after the loading view, possibly long after the heap's first frame: the restored
    // money is then added at once instead of never.
    if (started_) AddRemembered();
}

void MoneyHeap::Start() {
    started_ = true;
    AddRemembered();
}

void MoneyHeap::AddRemembered() {
    const std::int64_t money = _money;
    // Cleared before the add, so the same remembered sum cannot be added twice.
    _money = 0;
    if (money > 0) AddMoney(money);
}

bool MoneyHeap::CanSpawn() {
    // All three are tested before anything is reported, so one pass names every gap. The flag
    // keeps later payments from repeating the errors, while a heap whose gaps get filled spawns
    // again.
    const bool heap = ItemHeap() != nullptr;
    const bool prefab = static_cast<bool>(_moneyPrefab);
    const bool born = static_cast<bool>(_bornPoint);
    if (heap && prefab && born) return true;
    if (!reportedGaps_) {
        reportedGaps_ = true;
        const std::string name = object().name();
        if (!heap) engine::Console().Error("MoneyHeap " + name + ": no ItemHeap on its object; no coins are shown");
        if (!prefab) engine::Console().Error("MoneyHeap " + name + ": _moneyPrefab is not set; no coins are shown");
        if (!born) engine::Console().Error("MoneyHeap " + name + ": _bornPoint is not set; no coins are shown");
    }
    return false;
}

void MoneyHeap::AddMoney(std::int64_t price) {
    if (price <= 0) {
        engine::Console().Warning("增加的金币值需要大于0");
        return;
    }
    // Wraps as the stored 64-bit field would, instead of a signed overflow.
    totalPrice_ = static_cast<std::int64_t>(static_cast<std::uint64_t>(totalPrice_) + static_cast<std::uint64_t>(price));
    // The economy gets the new total, not the price, and gets it before CanSpawn can end the call.
    if (IdleMgr* idle = IdleMgr::Instance()) idle->OnTableMoneyChanged(tableId_, totalPrice_);
    if (!CanSpawn()) return;
    if (_bornMode == EBornMode::Multi) {
        const std::int64_t units = price / _unit;
        // With a unit of 50 and a limit of 30, a price of 120 gives 2 coins, 30 gives 1 (0 units
        // raised to 1) and 5000 gives 30 (100 units cut). The coin count is display only; the full
        // price is already in the total.
        const std::int64_t coins = units > _maxCount ? _maxCount : std::max<std::int64_t>(1, units);
        // Coin k leaves k intervals after the first: at 0.1 the third coin starts with a delay of
        // 0.2.
        for (std::int64_t k = 0; k < coins; ++k) BornMoney(static_cast<float>(k) * _bornInterval);
    } else {
        BornMoney(0);
    }
}

bool MoneyHeap::BornMoney(float delay) {
    engine::Ref<engine::SceneObject> coin = Lum::PoolManager::Instance()->SpawnObject(_moneyPrefab);
    engine::SceneObject* object = coin.Get();
    if (object == nullptr) return false;
    SetAnimatorEnabled(*object, false);
    object->transform().SetPositionAndRotation(_bornPoint->position(), engine::World::Current().random().RotationUniform());
    // Hidden while it waits for its departure; the first callback given to Fly shows it.
    object->SetActive(false);
    ::ItemHeap* heap = ItemHeap();
    ::ItemHeap::Node* node = heap->PushItem(object, false, false, false);
    if (node == nullptr) {
        // A pile without room: the coin would stay hidden and out of the pool for good.
        ReleaseCoin(coin);
        return false;
    }
    // The coin just pushed is the last one, so the index has to be read before another push.
    const int nodeIndex = heap->ItemCount - 1;
    object->transform().SetLocalScale(_moneyScale);

    // A pooled coin may still carry this component from an earlier flight, so the settings below
    // are written for every flight.
    FlyToTarget& fly = GameObjectExtention::AddMissingComponent<FlyToTarget>(*object);
    fly.flyType = FlyToTarget::EFlyType::Bezier;
    fly.flyTarget = node->point;
    fly.flyDelay = delay;
    fly.flyDuration = _bornDuration;
    fly.bezierHeight = _bornHeight;
    fly.isAutoRotate = true;
    // The coin belongs to the pool and has to outlive its flight.
    fly.isAutoDestroy = false;
    // Recorded before Fly, so Landed can find the record even if the flight ends inside that call.
    _bornInfos.push_back(BornInfo{nodeIndex, engine::Ref<FlyToTarget>(&fly), coin});
    // The callbacks hold references and test them when called, so a heap or coin that is gone by
    // then is skipped.
    engine::Ref<MoneyHeap> self(this);
    fly.Fly(
        [coin] {
            if (engine::SceneObject* shown = coin.Get()) shown->SetActive(true);
        },
        nullptr,
        [self, coin, nodeIndex] {
            if (MoneyHeap* heap = self.Get()) heap->Landed(coin, nodeIndex);
        });
    return true;
}

void MoneyHeap::Landed(const engine::Ref<engine::SceneObject>& coin, int nodeIndex) {
    ::ItemHeap* heap = ItemHeap();
    ::ItemHeap::Node* node = heap != nullptr ? heap->GetNode(nodeIndex) : nullptr;
    // A landing counts only while the node still holds this coin. If the pile was collected or the
    // node refilled in the meantime, the late call changes nothing.
    if (node == nullptr || node->item != coin) return;
    if (node->overlay) {
        // Overflow coins are only seen flying. Their record goes with them: the pool may hand the coin to
        // another heap, whose flight this heap must never stop.
        node->item = {};
        std::erase_if(_bornInfos, [&](const BornInfo& info) { return info.coin == coin; });
        ReleaseCoin(coin);
    } else if (_bornMode == EBornMode::Single) {
        // BornMoney switched the animator off for the flight; only Single mode switches it on
        // again at landing.
        if (engine::SceneObject* landed = coin.Get()) SetAnimatorEnabled(*landed, true);
    }
}

void MoneyHeap::Update() {
    if (!Lum::GameInputManager::IsTouchBegin() || Lum::GameInputManager::IsTouchedUI() || totalPrice_ <= 0) return;
    // Collected money reaches the balance only through the idle view of a begun bar; elsewhere it would be
    // turned into experience and lost.
    IdleMgr* idle = IdleMgr::Instance();
    if (idle == nullptr || !idle->IsBegan || !idle->IsInIdle()) return;
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return;
    const auto hit = engine::Physics::Raycast(camera->ScreenRay(Lum::GameInputManager::TouchPostion()), 500, _pickMask);
    // Each heap casts its own ray for the same tap, and only the one whose own object was hit
    // collects.
    if (hit && hit->object.Get() == &object()) PickMoney();
}

void MoneyHeap::PickMoney() {
    if (totalPrice_ <= 0) return;
    GameSoundMgr::Instance()->PlayAudio(AudioType::PickMoney, 1, false, FLT_MAX);
    GameShakeMgr::Instance()->Shake(2, true);
    ::ItemHeap* heap = ItemHeap();
    for (const BornInfo& info : _bornInfos) {
        ::ItemHeap::Node* node = heap != nullptr ? heap->GetNode(info.node) : nullptr;
        // A node that is gone or holds another coin means this record no longer owns its coin, so
        // the coin is left alone.
        if (node == nullptr || node->item != info.coin) continue;
        // The order matters: the flight stops before the pool can hand the coin out again, and the
        // node is emptied before heap->Clear, which then does not meet a coin already released.
        if (FlyToTarget* fly = info.fly.Get()) fly->Stop();
        node->item = {};
        ReleaseCoin(info.coin);
    }
    _bornInfos.clear();
    if (heap != nullptr) heap->Clear();
    const std::int64_t amount = totalPrice_;
    // Zeroed before the reward is told, so a read of the total or a second PickMoney during that
    // call finds nothing left to pay.
    totalPrice_ = 0;
    if (IdleMgr* idle = IdleMgr::Instance()) idle->OnTableMoneyReward(&transform(), tableId_, amount);
}
