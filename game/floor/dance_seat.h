#pragma once
// DanceSeat: one dancing place of the dance floor; its own position and forward are the place and the
// dancer's facing. The registry steps it every frame while it holds a dancer.
#include "engine/core/component.h"
#include "engine/core/ref.h"

class Customer;
class DanceFloor;
class MoneyHeap;
class TimeCounter;

class DanceSeat : public engine::Component {
  public:
    engine::Ref<MoneyHeap> moneyHeap;
    engine::Ref<::DanceFloor> DanceFloor;
    engine::Ref<::TimeCounter> TimeCounter;
    engine::Ref<Customer> DanceCustomer;
    float DanceDuration = 1;
    bool IsDanceBegan = false;
    bool IsDanceTimeout = false;
    bool IsDanceCompleted = false;
    float _timeoutDuration = 0;

    // The seat's step while it holds a dancer.
    virtual void UpdateDancing();
};
