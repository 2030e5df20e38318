/*
 * Takes a drinks table from purchase to service. Awake sets up its two states and its chairs,
 * Begin picks the starting state, and the states then switch the model and overhead UI through
 * ShowModel and ShowUI. _handler ties a click to a purchase: ShowUI stores it only while a locked
 * table is offered, and OnClickUnlock needs it before it charges. Customer changes on a chair go
 * on to the building registry, and FindNearestDrinksWaiter picks a waiter to serve.
 */
#include "game/floor/drinks_table.h"

#include <memory>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/floor/building_mgr.h"
#include "game/floor/drinks_chair.h"
#include "game/floor/drinks_table_idle.h"
#include "game/floor/drinks_table_lock.h"
#include "game/floor/employee_mgr.h"
#include "game/floor/floor_purchase.h"
#include "game/floor/waiter.h"
#include "game/idle/idle_mgr.h"
#include "game/idle/money_heap.h"

void DrinksTable::Awake() {
    Building::Awake();
    SetAnimator(GetComponentInChildren<engine::Animator>());
    SetAI(std::make_unique<AIType>(this));
    AI()->RegisterState(std::make_unique<DrinksTableLock>());
    AI()->RegisterState(std::make_unique<DrinksTableIdle>());
    DrinksTableAttributes* attributes = Attributes();
    if (attributes && attributes->btnUnlock) {
        _clickButton = attributes->btnUnlock;
        _clickToken = _clickButton->onClick.Add([this] { OnClickUnlock(); });
    }
    // The chairs are collected before Begin can enter Lock, which hides the model: the search
    // under modelPoint takes active chairs only.
    if (attributes) attributes->InitDrinksChairs(this);
}

void DrinksTable::OnDestroy() {
    // The listener captures this, so it has to leave the button before the table is gone.
    if (engine::Button* button = _clickButton.Get()) button->onClick.Remove(_clickToken);
    _clickButton = nullptr;
    _handler = nullptr;
}

void DrinksTable::Begin() {
    DrinksTableAttributes* attributes = Attributes();
    if (!attributes) return;
    IdleMgr* idle = IdleMgr::Instance();
    bool saved = false;
    std::int64_t savedMoney = 0;
    if (idle && idle->Data)
        if (auto record = idle->Data->GetOwnDrinksTable(attributes->ID())) {
            saved = true;
            savedMoney = record->money;
        }
    // A saved record unlocks the table whatever its price. Without one, a price of 150 starts in
    // Lock and a price of 0 in Idle.
    attributes->IsUnlocked = saved || attributes->unlockMoney <= 0;
    const IdleConfiguration* configuration = idle ? idle->Configuration.Get() : nullptr;
    if (MoneyHeap* heap = attributes->moneyHeap.Get())
        heap->Init(attributes->ID(), savedMoney, configuration ? configuration->UnitMoney() : 1);
    initState = attributes->IsUnlocked ? EDrinksTableState::Idle : EDrinksTableState::Lock;
    AI()->ChangeState(initState);
}

void DrinksTable::OnClickUnlock() {
    // Only an offered purchase takes money: a click with no handler would pay for nothing.
    if (!_handler) return;
    DrinksTableAttributes* attributes = Attributes();
    if (!attributes) return;
    // TryPay takes the money as soon as it succeeds, so the handler and the attributes are checked
    // before it.
    if (!FloorPurchase::TryPay(attributes->unlockMoney, transform().position())) return;
    // The handler changes state, which replaces _handler while it runs.
    const Handler handler = _handler;
    handler();
}

void DrinksTable::ShowModel(bool show) {
    DrinksTableAttributes* attributes = Attributes();
    if (attributes && attributes->modelPoint) attributes->modelPoint->object().SetActive(show);
}

void DrinksTable::ShowUI(bool show, Handler handler) {
    DrinksTableAttributes* attributes = Attributes();
    if (!attributes) return;
    if (attributes->viewPoint) attributes->viewPoint->object().SetActive(show);
    // Reads IsUnlocked at the time of the call, so a purchase must set it before Idle shows the
    // UI, or the button would stay up.
    const bool offered = show && !attributes->IsUnlocked;
    if (attributes->btnUnlock) attributes->btnUnlock->object().SetActive(offered);
    if (offered) attributes->EdtRefreshUnlockMoney();
    // A call that offers nothing also drops the handler of an earlier offer.
    _handler = offered ? std::move(handler) : nullptr;
}

void DrinksTable::DoShow() {
    DrinksTableAttributes* attributes = Attributes();
    if (!attributes || !attributes->showAnimator || attributes->showAniName.empty()) return;
    const float start = engine::World::Current().random().Range(0.0f, 1.0f);
    attributes->showAnimator->Play(attributes->showAniName, 0, start);
}

// Reads the chair's current customer, so DrinksCustomer must be set or cleared before this call.
void DrinksTable::OnCustomerChanged(DrinksChair* chair) {
    BuildingMgr* mgr = BuildingMgr::Instance();
    if (!mgr || !chair) return;
    if (chair->DrinksCustomer)
        mgr->AddDrinkingChair(chair);
    else
        mgr->RemoveDrinkingChair(chair);
}

Waiter* DrinksTable::FindNearestDrinksWaiter(const engine::Vector3& position) {
    EmployeeMgr* mgr = EmployeeMgr::Instance();
    if (!mgr) return nullptr;
    Waiter* nearest = nullptr;
    float nearestDistance = 0;
    for (Waiter* waiter : mgr->GetEmployeesByType<Waiter>(EEmployeeType::Waiter)) {
        WaiterAttributes* attributes = waiter->Attributes();
        // A waiter who already has a chair to serve or a drink in hand is passed over, even in the
        // Free state.
        if (!attributes || attributes->DrinksChair || attributes->DrinkItem) continue;
        if (!waiter->AI() || waiter->AI()->GetCurrentState() != EWaiterState::Free) continue;
        const float distance = (waiter->transform().position() - position).magnitude();
        // The first candidate is taken at any distance, so the initial 0 is not compared. With
        // distances 3, 2 and 2, the second waiter wins, because the strict comparison keeps the
        // earlier of equals.
        if (!nearest || distance < nearestDistance) {
            nearest = waiter;
            nearestDistance = distance;
        }
    }
    return nearest;
}
