/*
 * Gives the player its animator, speed factor and two-state machine when it awakes.
 */
#include "game/floor/player.h"

#include "game/floor/player_idle.h"
#include "game/floor/player_move.h"

void Player::Awake() {
    NAActor::Awake();
    SetAnimator(GetComponentInChildren<engine::Animator>());
    if (PlayerAttributes* attributes = Attributes()) attributes->SetMoveSpeedCof(2);
    // The machine has to be set before the states are registered, since RegisterState is reached
    // through AI().
    SetAI(std::make_unique<AIType>(this));
    AI()->RegisterState(std::make_unique<PlayerIdle>());
    AI()->RegisterState(std::make_unique<PlayerMove>());
}
