/*
 * Resets a finished customer and returns it to the pool, then waits there until CreateCustomer
 * marks it as reborn.
 */
#include "game/floor/customer_disappear.h"

#include "game/floor/customer.h"
#include "game/floor/customer_mgr.h"
#include "game/floor/state_log.h"

void CustomerDisappear::Enter() {
    LogStateEnter(*entity, StateID());
    if (CustomerAttributes* attributes = entity->Attributes()) {
        attributes->EnterWaitPoint.reset();
        // A chair left here would send the next user's dance on to Drinking.
        attributes->DrinksChair = nullptr;
        attributes->IsReborn = false;
    }
    if (CustomerMgr* customers = CustomerMgr::Instance()) customers->DestroyCustomer(entity);
}

void CustomerDisappear::Execute() {
    CustomerAttributes* attributes = entity->Attributes();
    if (attributes && attributes->IsReborn)
        entity->AI()->ChangeState(entity->initState);
}
