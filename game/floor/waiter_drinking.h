#pragma once
// WaiterDrinking: fetching the chair's reserved drink at the counter's pick-up point, carrying it to the
// chair's waiter point and holding it out until the chair takes it.
//
// - A waiter that finds its drink gone (none popped, destroyed on the way) or has no counter to fetch from
//   gives its order back: the chair forgets its place and waiter and reserves again, the waiter goes free.
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "framework/core/fsm_state.h"
#include "game/floor/floor_enums.h"

class DrinksChair;
class LiquorCounter;
class Waiter;

class WaiterDrinking : public FSMState<Waiter*, EWaiterState> {
  public:
    EWaiterState StateID() const override { return EWaiterState::Drinking; }
    void Enter() override;
    void Execute() override;
    void Exit() override {}

    engine::Ref<LiquorCounter> _liquorCounter;
    engine::Ref<DrinksChair> _drinksChair;
    engine::Ref<engine::Transform> _waiterPoint;
    bool _isCounterReached = false;

  private:
    void ReleaseOrder();

    bool _isPicked = false;
    bool _isAbandoned = false;
};
