#include "game/floor/bar_floor_link.h"

#include "engine/core/console.h"
#include "game/floor/building_mgr.h"
#include "game/floor/customer.h"
#include "game/floor/drinks_table.h"
#include "game/idle/product_item.h"

void BarFloorLink::BeginBuildings() {
    if (BuildingMgr* mgr = BuildingMgr::Instance())
        mgr->Begin();
    else
        engine::Console().Error("BarFloorLink.BeginBuildings: the bar scene has no BuildingMgr");
}

int BarFloorLink::DrinksTableId(DrinksTable* table) {
    DrinksTableAttributes* attributes = table ? table->Attributes() : nullptr;
    return attributes ? attributes->ID() : 0;
}

ProductItem* BarFloorLink::CustomerDrink(Customer* customer) {
    CustomerAttributes* attributes = customer ? customer->Attributes() : nullptr;
    return attributes ? attributes->DrinkItem.Get() : nullptr;
}

bool BarFloorLink::QueueMadeDrink(ProductItem*) { return false; }

void BarFloorLink::SetWaiterAreaVisible(bool) {}

void BarFloorLink::BeginCustomers() {}

void BarFloorLink::ShowWaitingVipTutorial() {}

void BarFloorLink::InitCameraMover(CameraMover*, std::function<void()>) {}
