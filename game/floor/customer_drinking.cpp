/*
 * Takes a guest from the walk to its chair through sitting and standing up to payment.
 * IsReachChair and _isSitting mark the phase, and each Execute call handles just one. Pay runs
 * once, because it ends by changing to Leave.
 */
#include "game/floor/customer_drinking.h"

#include <cstdint>

#include "engine/core/console.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/floor/customer.h"
#include "game/floor/customer_ui.h"
#include "game/floor/drinks_chair.h"
#include "game/floor/drinks_table.h"
#include "game/floor/state_log.h"
#include "game/idle/idle_mgr.h"
#include "game/idle/money_heap.h"
#include "game/idle/product_item.h"

void CustomerDrinking::Enter() {
    LogStateEnter(*entity, StateID());
    entity->OnMove();
    _isSitting = false;
    CustomerAttributes* attributes = entity->Attributes();
    _drinksChair = attributes ? attributes->DrinksChair : nullptr;
    _customerPoint = _drinksChair ? _drinksChair->customerPoint : nullptr;
    // Only noted here; the first Execute call reports it and leaves.
    _isAbandoned = !_drinksChair || !_customerPoint;
    if (!attributes) return;
    attributes->IsReachChair = false;
    if (!_isAbandoned) entity->MoveToDestination(_customerPoint->position());
}

void CustomerDrinking::Execute() {
    CustomerAttributes* attributes = entity->Attributes();
    DrinksChair* chair = _drinksChair.Get();
    if (_isAbandoned || !attributes || !chair || !_customerPoint) return entity->LeaveWithout("drinks chair");
    if (!attributes->IsReachChair) {
        if (!entity->IsReachDestionation()) return;
        if (!entity->SettleTowards(engine::Time().deltaTime(), _customerPoint->forward())) return;
        // A guest coming from the dance floor needs the area to walk out, so it is shut only on
        // arrival at the chair.
        entity->SetDanceArea(false);
        entity->DoSit();
        attributes->IsReachChair = true;
        _isSitting = true;
        return;
    }
    if (_isSitting) {
        if (!chair->IsDrinkCompleted) return;
        entity->DoStand();
        // The drink is hidden, not released: Pay still reads its price, and CustomerLeave releases
        // it.
        if (ProductItem* drink = attributes->DrinkItem.Get()) drink->object().SetActive(false);
        _isSitting = false;
        _beginStandTime = engine::Time().time();
        return;
    }
    if (!entity->FinishStandUp(_beginStandTime)) return;
    Pay(*chair);
}

// Expects attributes that Execute has already checked. The chair is freed before the drink and
// heap are looked up, so a failed payment does not keep it occupied.
void CustomerDrinking::Pay(DrinksChair& chair) {
    CustomerAttributes* attributes = entity->Attributes();
    entity->PlayPaySound();
    chair.SetDrinkCustomer(nullptr);
    const ProductItem* drink = attributes->DrinkItem.Get();
    DrinksTableAttributes* table = chair.DrinksTable ? chair.DrinksTable->Attributes() : nullptr;
    MoneyHeap* heap = table ? table->moneyHeap.Get() : nullptr;
    attributes->DrinksChair = nullptr;
    if (!drink) {
        engine::Console().Error(entity->name() + ": its drink is gone at payment; nothing is paid");
    } else if (!heap) {
        engine::Console().Error(entity->name() + ": the table of " + chair.name() + " has no coin heap; nothing is paid");
    } else {
        const IdleMgr* idle = IdleMgr::Instance();
        const std::int64_t added = idle ? idle->UpgradeAddPrice : 0;
        // A drink priced 30 with an added price of 5 puts 35 into the heap; without an IdleMgr the
        // addition is 0.
        heap->AddMoney(static_cast<std::int64_t>(drink->Info.ProductPrice()) + added);
        if (CustomerUI* view = attributes->View.Get()) view->ShowEmoji();
    }
    entity->AI()->ChangeState(ECustomerState::Leave);
}
