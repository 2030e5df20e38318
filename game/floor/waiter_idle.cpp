/*
 * Logs its entry, then passes the waiter on to Free.
 */
#include "game/floor/waiter_idle.h"

#include "game/floor/state_log.h"
#include "game/floor/waiter.h"

void WaiterIdle::Enter() { LogStateEnter(*entity, StateID()); }

void WaiterIdle::Execute() { entity->AI()->ChangeState(EWaiterState::Free); }
