/*
 * Plays the idle on entry and then does nothing more.
 */
#include "game/floor/customer_idle.h"

#include "game/floor/customer.h"
#include "game/floor/state_log.h"

void CustomerIdle::Enter() {
    LogStateEnter(*entity, StateID());
    entity->OnIdle();
}
