/*
 * Runs one serving errand in stages: walk to the pick-up position, take the drink, walk to the
 * waiter point, turn, then wait for the chair. Execute works on the stage that the flags point to
 * and returns. The errand is shared with the chair through DrinksChair, DrinkItem and IsReachChair
 * in the waiter's attributes, and ReleaseOrder clears both sides when it fails.
 */
#include "game/floor/waiter_drinking.h"

#include "engine/core/time.h"
#include "game/floor/building_mgr.h"
#include "game/floor/drinks_chair.h"
#include "game/floor/liquor_counter.h"
#include "game/floor/state_log.h"
#include "game/floor/waiter.h"
#include "game/idle/product_item.h"

void WaiterDrinking::Enter() {
    LogStateEnter(*entity, StateID());
    WaiterAttributes* attributes = entity->Attributes();
    entity->OnMove();
    BuildingMgr* buildings = BuildingMgr::Instance();
    _liquorCounter = engine::Ref<LiquorCounter>(
        buildings ? buildings->GetBuildingByType<LiquorCounter>(EBuildingType::LiquorCounter) : nullptr);
    _drinksChair = attributes ? attributes->DrinksChair : nullptr;
    _waiterPoint = _drinksChair ? _drinksChair->waiterPoint : nullptr;
    _isCounterReached = false;
    _isPicked = false;
    // Only noted here; the first Execute gives the order back, so the state does not change from
    // inside Enter.
    _isAbandoned = !attributes || !_liquorCounter || !_drinksChair;
    if (!attributes) return;
    attributes->DrinkItem = nullptr;
    attributes->IsReachChair = false;
    if (_drinksChair) entity->MoveToDestination(_drinksChair->OrderPickPosition);
}

void WaiterDrinking::ReleaseOrder() {
    if (DrinksChair* chair = _drinksChair.Get()) {
        chair->OrderLiquorPoint = nullptr;
        // The chair may already name another waiter, whose claim must stay.
        if (chair->DrinksWaiter.Get() == entity) chair->DrinksWaiter = nullptr;
    }
    if (WaiterAttributes* attributes = entity->Attributes()) {
        // Cleared before the change of state, because WaiterFree goes straight back to Drinking
        // while a chair is set.
        attributes->DrinksChair = nullptr;
        attributes->DrinkItem = nullptr;
        attributes->IsReachChair = false;
    }
    entity->AI()->ChangeState(EWaiterState::Free);
}

void WaiterDrinking::Execute() {
    WaiterAttributes* attributes = entity->Attributes();
    if (_isAbandoned || !attributes || !_drinksChair) return ReleaseOrder();
    if (!_isCounterReached) {
        if (entity->IsReachDestionation()) {
            entity->OnIdle();
            _isCounterReached = true;
        }
        return;
    }
    if (!_isPicked) {
        ProductItem* drink = _liquorCounter ? _liquorCounter->PopDrinkItem(_drinksChair->OrderLiquorPoint) : nullptr;
        // The place is given up whether or not a drink came, but only after the pop above has read
        // it.
        _drinksChair->OrderLiquorPoint = nullptr;
        if (!drink) return ReleaseOrder();
        _isPicked = true;
        entity->PickLiquor(drink);
        entity->OnMove();
        entity->CrossAni(attributes->takeMoveAnim, 1, 0.1f, 0, nullptr);
        if (_waiterPoint) entity->MoveToDestination(_waiterPoint->position());
        return;
    }
    if (attributes->IsReachChair) {
        // A cleared DrinksChair means the errand is over, so only the waiter's own fields are
        // reset. If the chair is still set but the drink is gone, the whole order is released.
        if (!attributes->DrinksChair) {
            attributes->DrinkItem = nullptr;
            attributes->IsReachChair = false;
            entity->AI()->ChangeState(EWaiterState::Free);
        } else if (!attributes->DrinkItem) {
            ReleaseOrder();
        }
        return;
    }
    if (!attributes->DrinkItem) return ReleaseOrder();
    if (!entity->IsReachDestionation()) return;
    // Without a waiter point there is no direction to turn to, so the waiter keeps its present
    // one.
    const engine::Vector3 facing = _waiterPoint ? _waiterPoint->forward() : entity->transform().forward();
    // Called again at each step until it reports that the turn is done; only then does
    // IsReachChair show the waiter as ready.
    if (entity->SettleTowards(engine::Time().deltaTime(), facing)) {
        entity->OnIdle();
        entity->CrossAni(attributes->takeIdleAnim, 1, 0.1f, 0, nullptr);
        attributes->IsReachChair = true;
    }
}
