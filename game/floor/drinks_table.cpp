#include "game/floor/drinks_table.h"

#include "game/floor/building_mgr.h"
#include "game/floor/drinks_chair.h"
#include "game/floor/employee_mgr.h"
#include "game/floor/waiter.h"

void DrinksTable::Awake() {
    Building::Awake();
    SetAnimator(GetComponentInChildren<engine::Animator>());
    if (DrinksTableAttributes* attributes = Attributes()) attributes->InitDrinksChairs(this);
}

void DrinksTable::OnCustomerChanged(DrinksChair* chair) {
    BuildingMgr* mgr = BuildingMgr::Instance();
    if (!mgr || !chair) return;
    if (chair->DrinksCustomer)
        mgr->AddDrinkingChair(chair);
    else
        mgr->RemoveDrinkingChair(chair);
}

Waiter* DrinksTable::FindNearestDrinksWaiter(const engine::Vector3& position) {
    EmployeeMgr* mgr = EmployeeMgr::Instance();
    if (!mgr) return nullptr;
    Waiter* nearest = nullptr;
    float nearestDistance = 0;
    for (Waiter* waiter : mgr->GetEmployeesByType<Waiter>(EEmployeeType::Waiter)) {
        WaiterAttributes* attributes = waiter->Attributes();
        if (!attributes || attributes->DrinksChair || attributes->DrinkItem) continue;
        if (!waiter->AI() || waiter->AI()->GetCurrentState() != EWaiterState::Free) continue;
        const float distance = (waiter->transform().position() - position).magnitude();
        if (!nearest || distance < nearestDistance) {
            nearest = waiter;
            nearestDistance = distance;
        }
    }
    return nearest;
}
