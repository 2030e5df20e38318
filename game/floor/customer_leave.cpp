/*
 * Sends the customer to an exit and gives up what it still holds, whichever state it came from.
 * Arrival leads to Disappear, which returns it to the pool.
 */
#include "game/floor/customer_leave.h"

#include <optional>

#include "game/floor/customer.h"
#include "game/floor/customer_mgr.h"
#include "game/floor/state_log.h"
#include "game/idle/idle_mgr.h"
#include "game/idle/product_item.h"
#include "game/idle/product_mgr.h"

void CustomerLeave::Enter() {
    LogStateEnter(*entity, StateID());
    CustomerMgr* customers = CustomerMgr::Instance();
    const std::optional<engine::Vector3> exit = customers ? customers->RandomLeavePosition() : std::nullopt;
    // Without an exit the customer vanishes where it stands and still goes back to the pool.
    const engine::Vector3 target = exit.value_or(entity->transform().position());
    entity->OnMove();
    if (engine::NavAgent* agent = entity->NMAgent()) {
        agent->radius = 0.1f;
        agent->stoppingDistance = agent->radius;
        // Puts the agent at the body's position before a path is asked for, so the walk starts
        // from where the customer is seen.
        agent->Warp(entity->transform().position());
    }
    entity->MoveToDestination(target);
    // Called while the queue place and the drink are still set in the attributes; both are cleared
    // below.
    if (IdleMgr* idle = IdleMgr::Instance()) idle->OnCustomerLeave(entity);
    CustomerAttributes* attributes = entity->Attributes();
    if (!attributes) return;
    if (WaitPointPtr place = attributes->EnterWaitPoint.lock())
        if (place->customer.Get() == entity) place->customer = nullptr;
    attributes->EnterWaitPoint.reset();
    // The drink goes back here for paying and non-paying guests alike, after Pay has read its
    // price.
    if (ProductItem* drink = attributes->DrinkItem.Get())
        if (ProductMgr* products = ProductMgr::Instance()) products->ReleaseProductItem(drink);
    attributes->DrinkItem = nullptr;
}

void CustomerLeave::Execute() {
    if (entity->IsReachDestionation()) entity->AI()->ChangeState(ECustomerState::Disappear);
}
