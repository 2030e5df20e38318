#pragma once
// DanceSeat: one dancing place of the dance floor; its own position and forward are the place and the
// dancer's facing. The registry steps it every frame while it holds a dancer.
//
//   seat.SetDanceCustomer(&guest, 1, 60);   // reserved: 1 s of dance, then up to 59 s seeking a chair
//   seat.SetDanceCustomer(nullptr, 1, 999); // freed
//
// - The dance time starts only once the dancer stands on the seat (its IsReachSeat); the seat's own copy
//   of the floor's time counter times it, moved under the seat at its own height.
// - After the dance time a dancer that wants a drink is handed the first free drinks chair; without one
//   by the end of the wait, or at once when it wants none, the seat releases it (IsDanceCompleted).
// - The seat's coin heap is used as the scene sets it; the seat never initialises it.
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

    // Reserves the seat for `customer`, or frees it with none; the floor puts it into or out of the
    // registry's active list.
    void SetDanceCustomer(Customer* customer, float duration, float max);
    // The seat's step while it holds a dancer.
    virtual void UpdateDancing();
};
