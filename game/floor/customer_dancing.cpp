/*
 * Runs a dancer through three phases told apart by two flags: walking and settling while
 * IsReachSeat is false, dancing while _isDancing is true, and standing up once the seat is reached
 * and _isDancing is false again. The last phase pays, frees the seat and picks the next state.
 */
#include "game/floor/customer_dancing.h"

#include "engine/core/console.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/floor/customer.h"
#include "game/floor/customer_ui.h"
#include "game/floor/dance_seat.h"
#include "game/floor/drinks_chair.h"
#include "game/floor/state_log.h"
#include "game/idle/idle_mgr.h"
#include "game/idle/money_heap.h"

void CustomerDancing::Enter() {
    LogStateEnter(*entity, StateID());
    entity->OnMove();
    _isDancing = false;
    CustomerAttributes* attributes = entity->Attributes();
    _danceSeat = attributes ? attributes->DanceSeat : nullptr;
    _customerPoint = _danceSeat ? engine::Ref<engine::Transform>(&_danceSeat->transform()) : nullptr;
    _isAbandoned = !_danceSeat;
    // The area must be allowed before the destination is set, or the path could not be planned
    // onto the dance floor.
    entity->SetDanceArea(true);
    if (!_isAbandoned) entity->MoveToDestination(_customerPoint->position());
    if (!attributes) return;
    attributes->IsReachSeat = false;
    // An even chance: a draw of 37 is odd and asks for a drink, 64 does not.
    attributes->IfDrinkAfterDance = engine::World::Current().random().Range(0, 100) % 2 == 1;
}

void CustomerDancing::Execute() {
    CustomerAttributes* attributes = entity->Attributes();
    DanceSeat* seat = _danceSeat.Get();
    if (_isAbandoned || !attributes || !seat) return entity->LeaveWithout("dance seat");
    if (!attributes->IsReachSeat) {
        if (!entity->IsReachDestionation()) return;
        if (!entity->SettleTowards(engine::Time().deltaTime(), seat->transform().forward())) return;
        entity->DoDance();
        attributes->IsReachSeat = true;
        _isDancing = true;
        return;
    }
    if (_isDancing) {
        if (!seat->IsDanceCompleted) return;
        entity->DoStand();
        _isDancing = false;
        _beginStandTime = engine::Time().time();
        return;
    }
    if (!entity->FinishStandUp(_beginStandTime)) return;
    entity->PlayPaySound();
    const IdleMgr* idle = IdleMgr::Instance();
    const IdleConfiguration* config = idle ? idle->Configuration.Get() : nullptr;
    // Without a configuration the reward is 100.
    const std::int64_t reward = config ? config->DanceReward() : 100;
    if (MoneyHeap* heap = seat->moneyHeap.Get())
        heap->AddMoney(reward);
    else
        engine::Console().Error(entity->name() + ": " + seat->name() + " has no coin heap; the dance is not paid");
    seat->SetDanceCustomer(nullptr, 1, 999);
    attributes->DanceSeat = nullptr;
    // The chair must already be in the attributes here, since CustomerDrinking reads it from there
    // on entry.
    if (DrinksChair* chair = attributes->DrinksChair.Get()) {
        chair->SetDrinkCustomer(entity);
        entity->AI()->ChangeState(ECustomerState::Drinking);
        return;
    }
    if (CustomerUI* view = attributes->View.Get()) view->ShowEmoji();
    entity->AI()->ChangeState(ECustomerState::Leave);
}
