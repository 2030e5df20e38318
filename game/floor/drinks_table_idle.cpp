/*
 * Shows the model, then the UI without a purchase, then starts the animation.
 */
#include "game/floor/drinks_table_idle.h"

#include "game/floor/drinks_table.h"
#include "game/floor/state_log.h"

void DrinksTableIdle::Enter() {
    LogStateEnter(*entity, StateID());
    entity->ShowModel(true);
    entity->ShowUI(true, nullptr);
    entity->DoShow();
}
