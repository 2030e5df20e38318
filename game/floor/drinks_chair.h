#pragma once
// DrinksChair: one chair of a drinks table, on a chair object under the table's model. The registry steps
// it every frame while it holds a customer.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "game/floor/liquor_point.h"

class Customer;
class DrinksTable;
class ProductItem;
class TimeCounter;
class Waiter;

class DrinksChair : public engine::Component {
  public:
    engine::Ref<engine::Transform> customerPoint;  // its forward is the seated customer's facing
    engine::Ref<engine::Transform> waiterPoint;    // its forward is the waiter's facing there
    engine::Ref<::DrinksTable> DrinksTable;
    engine::Ref<::TimeCounter> TimeCounter;
    engine::Ref<Customer> DrinksCustomer;
    engine::Ref<Waiter> DrinksWaiter;
    float DrinksDuration = 1;
    LiquorPointPtr OrderLiquorPoint;
    engine::Vector3 OrderPickPosition;
    engine::Ref<ProductItem> DrinkItem;
    bool IsDrinkBegan = false;
    bool IsDrinkCompleted = false;

    // Reserves the chair for `customer`, or frees it with none; the table puts it into or out of the
    // registry's active list.
    void SetDrinkCustomer(Customer* customer);
    // The chair's step while it holds a customer: reserve a drink, call the nearest free waiter, take the
    // drink from the waiter at the chair, fly it into the customer's hand and time the drinking.
    virtual void UpdateDrinking();

  private:
    void OnDrinkArrived();
    bool _missingCounterReported = false;
};
