/*
 * Alternates timed strolls and timed pauses until a chair is assigned. _isMoving tells which of
 * the two countdowns is running: a stroll ends on arrival or when its time is up, and a finished
 * pause asks RefreshFreeTarget for the next stroll.
 */
#include "game/floor/waiter_free.h"

#include "engine/core/time.h"
#include "game/floor/state_log.h"
#include "game/floor/waiter.h"
#include "game/idle/idle_mgr.h"

void WaiterFree::Enter() {
    LogStateEnter(*entity, StateID());
    RefreshFreeTarget();
}

void WaiterFree::Pause() {
    _isMoving = false;
    if (WaiterAttributes* attributes = entity->Attributes()) _waitDuration = attributes->RandomFreeWaitTime();
}

void WaiterFree::RefreshFreeTarget() {
    WaiterAttributes* attributes = entity->Attributes();
    IdleMgr* idle = IdleMgr::Instance();
    // Stays null when the attributes or the economy are missing, which leads to the pause below.
    engine::Transform* point = nullptr;
    engine::Vector3 position;
    if (attributes && idle)
        idle->RandomWayPosition(entity->transform().position(), attributes->FreeTargetPoint.Get(), point, position);
    if (!attributes || !point) {
        entity->OnIdle();
        Pause();
        return;
    }
    attributes->FreeTargetPoint = engine::Ref<engine::Transform>(point);
    attributes->FreeTargetPosition = position;
    entity->OnMove();
    entity->MoveToDestination(position);
    _isMoving = true;
    _moveDuration = attributes->RandomFreeMoveTime();
}

void WaiterFree::Execute() {
    WaiterAttributes* attributes = entity->Attributes();
    // Tested before the countdowns, so an order cuts short a stroll or a pause.
    if (attributes && attributes->DrinksChair) {
        entity->AI()->ChangeState(EWaiterState::Drinking);
        return;
    }
    const float dt = engine::Time().deltaTime();
    if (_isMoving) {
        _moveDuration -= dt;
        if (_moveDuration <= 0 || entity->IsReachDestionation()) {
            entity->OnIdle();
            Pause();
        }
        return;
    }
    _waitDuration -= dt;
    // With 0.02 s left and steps of 0.016 s, the first step leaves 0.004 and the second passes 0
    // and picks a target.
    if (_waitDuration <= 0) RefreshFreeTarget();
}
