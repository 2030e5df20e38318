/*
 * Steps one dancer through a seat with three flags that SetDanceCustomer clears. The first
 * UpdateDancing after arrival starts the time counter, whose callback sets IsDanceTimeout; later
 * steps then seek a drinks chair or let the dancer go.
 */
#include "game/floor/dance_seat.h"

#include <limits>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/floor/customer.h"
#include "game/floor/dance_floor.h"
#include "game/floor/drinks_chair.h"
#include "game/idle/time_counter.h"

void DanceSeat::SetDanceCustomer(Customer* customer, float duration, float max) {
    DanceCustomer = engine::Ref<Customer>(customer);
    DanceDuration = duration;
    // A max below duration is clamped: 5 s of dance with a max of 3 leaves no wait, yet one search
    // for a chair still happens.
    const float timeout = max - duration;
    _timeoutDuration = timeout > 0 ? timeout : 0;
    IsDanceBegan = false;
    IsDanceTimeout = false;
    IsDanceCompleted = false;
    if (TimeCounter) TimeCounter->object().SetActive(false);
    if (DanceFloor) DanceFloor->OnCustomerChanged(this);
}

void DanceSeat::UpdateDancing() {
    Customer* dancer = DanceCustomer.Get();
    if (!dancer || (IsDanceBegan && IsDanceCompleted)) return;
    CustomerAttributes* attributes = dancer->Attributes();
    if (!attributes || !attributes->IsReachSeat) return;
    if (!IsDanceBegan) {
        IsDanceBegan = true;
        ::TimeCounter* counter = TimeCounter.Get();
        if (!counter) {
            IsDanceTimeout = true;  // nothing to time the dance: it is over at once rather than never
            return;
        }
        engine::Vector3 at = counter->transform().position();
        at.x = transform().position().x;
        at.z = transform().position().z;
        counter->transform().SetPosition(at);
        engine::Ref<DanceSeat> self(this);
        counter->Run(DanceDuration, [self] {
            if (self) self->IsDanceTimeout = true;
        });
        return;
    }
    if (IsDanceCompleted || !IsDanceTimeout) return;
    // Counts down only after the dance time is over. The search follows the subtraction, so a
    // chair found in the last frame is still taken.
    _timeoutDuration -= engine::Time().deltaTime();
    if (attributes->IfDrinkAfterDance) {
        if (DrinksChair* chair = dancer->GetDrinksChairInIdle()) {
            IsDanceCompleted = true;
            chair->SetDrinkCustomer(dancer);
            attributes->DrinksChair = engine::Ref<DrinksChair>(chair);
            // Cleared because the chair's own step waits for this flag; a leftover true would
            // start the order before the guest arrives.
            attributes->IsReachChair = false;
            return;
        }
        // The limit is the smallest positive float, so the wait ends at zero or below.
        if (!(_timeoutDuration < std::numeric_limits<float>::denorm_min())) return;
    }
    IsDanceCompleted = true;
    attributes->DrinksChair = nullptr;
}
