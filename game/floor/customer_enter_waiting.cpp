/*
 * Moves guests through the queue and hands the head over to a chair or dance seat. The place's
 * customer field says who holds it, and both _waitPoint and the attributes' EnterWaitPoint name
 * the current place, so they change together. Execute tries its rules in order, and Exit gives the
 * place up however the state ends.
 */
#include "game/floor/customer_enter_waiting.h"

#include <algorithm>

#include "engine/core/console.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "framework/app/game_tutorial_mgr.h"
#include "game/app/game_tutorial_type.h"
#include "game/floor/customer.h"
#include "game/floor/customer_mgr.h"
#include "game/floor/customer_ui.h"
#include "game/floor/dance_seat.h"
#include "game/floor/drinks_chair.h"
#include "game/floor/state_log.h"
#include "game/idle/idle_mgr.h"

namespace {

// Seconds. With frames of 0.1 s the count goes 0.15, 0.05, -0.05, so the guest behind moves up on
// the third frame.
constexpr float kPlaceCoolDown = 0.25f;

// A place whose transform is gone yields the customer's own position, so the guest stays where it
// is instead of walking to a wrong spot.
engine::Vector3 PositionOf(const WaitPoint& place, const Customer& fallback) {
    return place.point ? place.point->position() : fallback.transform().position();
}

// Both results are filled with defaults first, so the caller gets 1 and 60 when there is no
// manager or configuration.
void DanceTimes(float& duration, float& max) {
    duration = 1;
    max = 60;
    const IdleMgr* idle = IdleMgr::Instance();
    if (const IdleConfiguration* config = idle ? idle->Configuration.Get() : nullptr) {
        duration = config->DanceDuration();
        max = config->MaxDanceDuration();
    }
}

}  // namespace

void CustomerEnterWaiting::Enter() {
    LogStateEnter(*entity, StateID());
    CustomerAttributes* attributes = entity->Attributes();
    const float start = engine::World::Current().random().Range(0.0f, 1.0f);
    _isMoving = false;
    _waitPoint.reset();
    if (!attributes) return;
    entity->CrossAni(attributes->moveAnim, 1, 0.1f, start, nullptr);
    // Not OnMove: it would cross-fade again over the walk just started.
    if (engine::NavAgent* agent = entity->NMAgent()) agent->SetEnabled(true);
    _waitPoint = attributes->EnterWaitPoint;
    attributes->VipWaitTime = 0;
    if (CustomerUI* view = attributes->View.Get()) view->ShowVipFlag(attributes->IsVip());
    const WaitPointPtr place = _waitPoint.lock();
    if (!place) return;  // reported at the first frame, outside the state change
    entity->MoveToDestination(PositionOf(*place, *entity));
    _isMoving = true;
}

void CustomerEnterWaiting::Execute() {
    CustomerAttributes* attributes = entity->Attributes();
    const WaitPointPtr place = _waitPoint.lock();
    if (!attributes || !place) {
        engine::Console().Error(entity->name() + ": waits in the queue without a place; it leaves");
        entity->AI()->ChangeState(ECustomerState::Leave);
        return;
    }
    const float dt = engine::Time().deltaTime();
    // No place ahead means this guest is at the head of the queue.
    const WaitPointPtr ahead = place->prev.lock();

    // 1. The head takes a chair, or a dance seat, unless it is a VIP.
    if (!_isMoving && !ahead && !attributes->IsVip()) {
        const CustomerMgr* customers = CustomerMgr::Instance();
        const bool dancersWait = customers && customers->IsWaitDrinksChairWhenDancing;
        // Dancers who want a drink come before the queue for chairs; the head may still take a
        // dance seat meanwhile.
        if (!dancersWait)
            if (DrinksChair* chair = entity->GetDrinksChairInIdle()) {
                chair->SetDrinkCustomer(entity);
                // Must be set before the state change: CustomerDrinking takes its chair from the
                // attributes on entry and gives up without one.
                attributes->DrinksChair = engine::Ref<DrinksChair>(chair);
                entity->AI()->ChangeState(ECustomerState::Drinking);
                return;
            }
        if (DanceSeat* seat = entity->GetDanceSeatInIdle()) {
            float duration = 1, max = 60;
            DanceTimes(duration, max);
            seat->SetDanceCustomer(entity, duration, max);
            attributes->DanceSeat = engine::Ref<DanceSeat>(seat);
            entity->AI()->ChangeState(ECustomerState::Dancing);
            return;
        }
    }
    // 2. Moving up once the place ahead has cooled down.
    if (ahead && !ahead->customer) {
        ahead->cdTime -= dt;
        if (ahead->cdTime <= 0) {
            attributes->EnterWaitPoint = ahead;
            // The new place is claimed and the old one emptied in the same step, so the guest
            // never holds two. The old place gets its own cool-down, which makes the queue close
            // up one guest after another.
            ahead->customer = engine::Ref<Customer>(entity);
            place->customer = nullptr;
            place->cdTime = kPlaceCoolDown;
            _waitPoint = ahead;
            entity->OnMove();
            entity->MoveToDestination(PositionOf(*ahead, *entity));
            _isMoving = true;
        }
        return;
    }
    // 3. Arriving: settle facing the place ahead, or the head's own forward.
    if (_isMoving && entity->IsReachDestionation()) {
        engine::Vector3 facing;
        if (ahead) {
            const engine::Vector3 towards = PositionOf(*ahead, *entity) - PositionOf(*place, *entity);
            // From a place at (0, 0, 0) to one ahead at (0, 0, 2) this gives (0, 0, 1). Places
            // that nearly coincide have no usable direction and give zero.
            facing = towards.magnitude() < 1e-5f ? engine::Vector3::zero : towards.normalized();
        } else {
            facing = place->point ? place->point->forward() : entity->transform().forward();
        }
        if (entity->SettleTowards(dt, facing)) {
            entity->OnIdle();
            _isMoving = false;
            if (attributes->IsVip()) {
                attributes->IsVipWaiting = true;
                // A negative duration counts as 0, so the VIP leaves at the first frame that
                // counts its patience.
                attributes->VipWaitTime = std::max(attributes->vipWaitDuration, 0.0f);
                if (CustomerUI* view = attributes->View.Get()) view->ShowVipArrow(true);
                entity->ShowVipTutorial();
            }
        }
        return;
    }
    // 4. A VIP's patience, only while the bar view is shown.
    if (attributes->IsVip() && attributes->IsVipWaiting && !attributes->IsVipOrdering && CustomerInIdle()) {
        attributes->VipWaitTime -= dt;
        if (attributes->VipWaitTime <= 0) {
            GameTutorialMgr::Instance()->HideTutorial(GameTutorialType::ClickVipCustomer, false, -1, false);
            entity->AI()->ChangeState(ECustomerState::Leave);
        }
    }
}

void CustomerEnterWaiting::Exit() {
    if (const WaitPointPtr place = _waitPoint.lock()) {
        // A place that another guest holds by now keeps its customer.
        if (!place->customer || place->customer.Get() == entity) place->customer = nullptr;
        place->cdTime = kPlaceCoolDown;
    }
    if (CustomerAttributes* attributes = entity->Attributes()) {
        attributes->EnterWaitPoint.reset();
        attributes->IsVipWaiting = false;
        if (CustomerUI* view = attributes->View.Get()) view->ShowVipArrow(false);
    }
    _waitPoint.reset();
}
