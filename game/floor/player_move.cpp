/*
 * Turns the current input into a speed and direction on each Execute, then drives velocity and
 * facing from them.
 */
#include "game/floor/player_move.h"

#include "engine/core/time.h"
#include "game/floor/player.h"
#include "game/floor/state_log.h"

void PlayerMove::Enter() {
    LogStateEnter(*entity, StateID());
    entity->OnMove();
    // The state object is registered once and reused, so values left from the last run are cleared
    // here.
    moveSpeed = 0;
    moveDirection = entity->transform().forward();
}

void PlayerMove::Execute() {
    PlayerAttributes* attributes = entity->Attributes();
    // The return matters: attributes may be null here and are dereferenced below.
    if (!attributes || !attributes->IfInputMoving()) {
        entity->AI()->ChangeState(EPlayerState::Idle);
        return;
    }
    // Animation rate follows the input: magnitude 0.5 with a factor of 2 gives animator speed 1.
    if (engine::Animator* animator = entity->Animator())
        animator->speed = attributes->moveInput.magnitude() * attributes->MoveSpeedCof();
    entity->InputToMove(engine::Time().deltaTime(), engine::Vector3::forward, engine::Vector3::right, moveSpeed,
                        moveDirection, false);
    entity->MoveVelocity(moveDirection * moveSpeed);
    entity->TurnDirection(moveDirection);
}
