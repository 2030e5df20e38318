/*
 * Takes a guest from ordering to the end of the drink, driven by repeated calls of UpdateDrinking.
 * Once the guest has arrived, the chair obtains an order point, claims a waiter and waits for the
 * drink to be brought. The item then moves to the guest, and the end of that move calls
 * OnDrinkArrived, which starts the drinking and the time counter. SetDrinkCustomer clears all of
 * this state, so it has to come before each service.
 */
#include "game/floor/drinks_chair.h"

#include "engine/core/console.h"
#include "engine/core/scene_object.h"
#include "game/floor/building_mgr.h"
#include "game/floor/customer.h"
#include "game/floor/drinks_table.h"
#include "game/floor/liquor_counter.h"
#include "game/floor/waiter.h"
#include "game/idle/product_item.h"
#include "game/idle/time_counter.h"

void DrinksChair::SetDrinkCustomer(Customer* customer) {
    DrinksCustomer = engine::Ref<Customer>(customer);
    DrinksWaiter = nullptr;
    OrderLiquorPoint = nullptr;
    DrinkItem = nullptr;
    IsDrinkBegan = false;
    IsDrinkCompleted = false;
    if (TimeCounter) TimeCounter->object().SetActive(false);
    if (DrinksTable) DrinksTable->OnCustomerChanged(this);
}

void DrinksChair::UpdateDrinking() {
    Customer* customer = DrinksCustomer.Get();
    if (!customer || (IsDrinkBegan && IsDrinkCompleted)) return;
    CustomerAttributes* customerAttributes = customer->Attributes();
    if (!customerAttributes || !customerAttributes->IsReachChair) return;
    if (!DrinkItem) {
        Waiter* waiter = DrinksWaiter.Get();
        if (!waiter) {
            BuildingMgr* buildings = BuildingMgr::Instance();
            LiquorCounter* counter =
                buildings ? buildings->GetBuildingByType<LiquorCounter>(EBuildingType::LiquorCounter) : nullptr;
            if (!counter) {
                // No counter means no drink: keep waiting, but say so once.
                if (!_missingCounterReported)
                    engine::Console().Error(name() + ": the bar has no liquor counter, no drink can be ordered");
                _missingCounterReported = true;
                return;
            }
            // The point and its pick position are kept between calls: while no waiter is found,
            // later steps repeat just the waiter search. If no point is available, the next step
            // asks again.
            if (!OrderLiquorPoint) {
                OrderLiquorPoint = counter->PopOrderLiquorPoint();
                if (!OrderLiquorPoint) return;
                OrderPickPosition = counter->RandomPickPosition(OrderLiquorPoint);
            }
            if (Waiter* found = DrinksTable::FindNearestDrinksWaiter(OrderPickPosition)) {
                WaiterAttributes* attributes = found->Attributes();
                attributes->DrinksChair = engine::Ref<DrinksChair>(this);
                DrinksWaiter = engine::Ref<Waiter>(found);
                // Copied now because the link to the waiter is dropped at the handover, before the
                // counter needs the duration.
                DrinksDuration = attributes->drinksDuration;
            }
            return;
        }
        WaiterAttributes* attributes = waiter->Attributes();
        // Only a waiter standing here with a drink in hand hands it over; one still on its way, or whose
        // flag is left from its last service, is waited for.
        if (!attributes || !attributes->IsReachChair || !attributes->DrinkItem) return;
        DrinkItem = attributes->DrinkItem;
        // Detached with its world pose kept, so the drink no longer follows the waiter and starts
        // its move from where it was held.
        DrinkItem->transform().SetParent(nullptr, true);
        attributes->DrinksChair = nullptr;
        DrinksWaiter = nullptr;
    }
    // Later steps get here while the item is moving or the guest is drinking; this keeps
    // PutIntoPoint to one call per drink.
    if (IsDrinkBegan) return;
    IsDrinkBegan = true;
    engine::Ref<DrinksChair> self(this);
    DrinkItem->PutIntoPoint(customer->FindDrinkPoint(), true, 0, 0.25f, [self] {
        if (self) self->OnDrinkArrived();
    });
}

void DrinksChair::OnDrinkArrived() {
    Customer* customer = DrinksCustomer.Get();
    if (!customer || !DrinkItem) return;
    customer->DoDrink(DrinkItem.Get());
    ::TimeCounter* counter = TimeCounter.Get();
    if (!counter) {
        // Without a counter nothing would ever end the drink, so it completes at once.
        IsDrinkCompleted = true;
        return;
    }
    engine::Vector3 at = counter->transform().position();
    // Only x and z follow customerPoint: a counter at (0, 2, 0) and a point at (4, 0, 7) give (4,
    // 2, 7).
    if (customerPoint) {
        at.x = customerPoint->position().x;
        at.z = customerPoint->position().z;
    }
    counter->transform().SetPosition(at);
    engine::Ref<DrinksChair> self(this);
    counter->Run(DrinksDuration, [self] {
        if (!self) return;
        self->DrinksWaiter = nullptr;
        self->OrderLiquorPoint = nullptr;
        // Emptied together with setting IsDrinkCompleted: with no item and the flag still false,
        // UpdateDrinking would begin a second order.
        self->DrinkItem = nullptr;
        self->IsDrinkCompleted = true;
    });
}
