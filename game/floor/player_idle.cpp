/*
 * Waits in Execute for moving input, then switches to Move; missing attributes leave the player
 * idle.
 */
#include "game/floor/player_idle.h"

#include "game/floor/player.h"
#include "game/floor/state_log.h"

void PlayerIdle::Enter() {
    LogStateEnter(*entity, StateID());
    entity->OnIdle();
}

void PlayerIdle::Execute() {
    PlayerAttributes* attributes = entity->Attributes();
    if (attributes && attributes->IfInputMoving()) entity->AI()->ChangeState(EPlayerState::Move);
}
