/*
 * Entering the dance floor's idle state does nothing beyond the LogStateEnter call.
 */
#include "game/floor/dance_floor_idle.h"

#include "game/floor/dance_floor.h"
#include "game/floor/state_log.h"

void DanceFloorIdle::Enter() { LogStateEnter(*entity, StateID()); }
