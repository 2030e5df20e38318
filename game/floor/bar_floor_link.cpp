/*
 * Forwards calls to the bar floor's managers and components, looking the managers up on each call
 * instead of storing them. What happens when something is absent depends on the call: the two
 * Begin steps and the camera set-up log an error, while the others quietly return 0, null or
 * false, or do nothing.
 */
#include "game/floor/bar_floor_link.h"

#include "engine/core/console.h"
#include "game/floor/building_mgr.h"
#include "game/floor/camera_mover.h"
#include "game/floor/customer.h"
#include "game/floor/customer_mgr.h"
#include "game/floor/drinks_table.h"
#include "game/floor/liquor_counter.h"
#include "game/floor/waiter_area.h"
#include "game/idle/product_item.h"

void BarFloorLink::BeginBuildings() {
    if (BuildingMgr* mgr = BuildingMgr::Instance())
        mgr->Begin();
    else
        engine::Console().Error("BarFloorLink.BeginBuildings: the bar scene has no BuildingMgr");
}

int BarFloorLink::DrinksTableId(DrinksTable* table) {
    DrinksTableAttributes* attributes = table ? table->Attributes() : nullptr;
    // 0 stands for both no table and a table without attributes.
    return attributes ? attributes->ID() : 0;
}

ProductItem* BarFloorLink::CustomerDrink(Customer* customer) {
    CustomerAttributes* attributes = customer ? customer->Attributes() : nullptr;
    return attributes ? attributes->DrinkItem.Get() : nullptr;
}

// Returns true once the item has been handed to the counter; on false it was queued nowhere, so
// the caller still has to deal with it.
bool BarFloorLink::QueueMadeDrink(ProductItem* item) {
    BuildingMgr* mgr = BuildingMgr::Instance();
    LiquorCounter* counter = mgr ? mgr->GetBuildingByType<LiquorCounter>(EBuildingType::LiquorCounter) : nullptr;
    if (!counter) return false;
    counter->QueueItem(item);
    return true;
}

void BarFloorLink::SetWaiterAreaVisible(bool visible) {
    BuildingMgr* mgr = BuildingMgr::Instance();
    if (WaiterArea* area = mgr ? mgr->GetBuildingByType<WaiterArea>(EBuildingType::WaiterArea) : nullptr)
        area->SetVisible(visible);
}

void BarFloorLink::BeginCustomers() {
    if (CustomerMgr* mgr = CustomerMgr::Instance())
        mgr->Begin();
    else
        engine::Console().Error("BarFloorLink.BeginCustomers: the bar scene has no CustomerMgr");
}

void BarFloorLink::ShowWaitingVipTutorial() {
    CustomerMgr* mgr = CustomerMgr::Instance();
    Customer* vip = mgr ? mgr->GetVipCustomer() : nullptr;
    // The customer must be waiting at the time of the call; otherwise nothing is shown and nothing
    // is remembered for later.
    if (vip && vip->Attributes()->IsVipWaiting) vip->ShowVipTutorial();
}

void BarFloorLink::InitCameraMover(engine::Component* component, std::function<void()> onMoved) {
    // dynamic_cast gives null for a null component as well as for one of another type, so both
    // take the error path and onMoved is dropped without being called.
    auto* mover = dynamic_cast<CameraMover*>(component);
    if (mover == nullptr) {
        engine::Console().Error("BarFloorLink.InitCameraMover: no camera mover");
        return;
    }
    mover->InitMover(std::move(onMoved));
}
