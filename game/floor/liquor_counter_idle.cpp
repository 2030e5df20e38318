/*
 * Logs entry into the state and passes each execution to the counter's PlaceNextItem.
 */
#include "game/floor/liquor_counter_idle.h"

#include "game/floor/liquor_counter.h"
#include "game/floor/state_log.h"

void LiquorCounterIdle::Enter() { LogStateEnter(*entity, StateID()); }

void LiquorCounterIdle::Execute() { entity->PlaceNextItem(); }
