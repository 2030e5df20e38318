#pragma once
// Waiter: an employee who strolls between way points while free and carries a reserved drink from the
// liquor counter to the chair that picked it, holding it out until the chair takes it.
#include "game/floor/employee.h"
#include "game/floor/floor_enums.h"
#include "game/floor/waiter_attributes.h"

class ProductItem;

class Waiter : public Employee<Waiter, WaiterAttributes, EWaiterState> {
  public:
    EEmployeeType EmployeeType() const override { return EEmployeeType::Waiter; }
    void Awake() override;
    // Also disables the agent, so standing waiters are not pushed about; OnMove enables it again.
    void OnIdle() override;
    // Flies the drink into the "cup" hand point and holds it.
    void PickLiquor(ProductItem* item);
};
