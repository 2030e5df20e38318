/*
 * Sends a passer-by walking to PassDestination when the state is entered, then polls for arrival
 * on each Execute and switches to Disappear.
 */
#include "game/floor/customer_walk_pass.h"

#include "engine/core/world.h"
#include "game/floor/customer.h"
#include "game/floor/state_log.h"

void CustomerWalkPass::Enter() {
    LogStateEnter(*entity, StateID());
    CustomerAttributes* attributes = entity->Attributes();
    const float start = engine::World::Current().random().Range(0.0f, 1.0f);
    if (!attributes) return;
    // The start value is drawn between 0 and 1, so passers-by need not step in unison.
    entity->CrossAni(attributes->moveAnim, 1, 0.1f, start, nullptr);
    // Not OnMove: it would cross-fade again over the walk just started.
    if (engine::NavAgent* agent = entity->NMAgent()) agent->SetEnabled(true);
    entity->MoveToDestination(attributes->PassDestination);
}

void CustomerWalkPass::Execute() {
    if (entity->IsReachDestionation()) entity->AI()->ChangeState(ECustomerState::Disappear);
}
