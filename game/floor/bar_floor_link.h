#pragma once
// BarFloorLink: the floor's side of IBarFloor, installed by RegisterGameFloorTypes. The operations whose
// floor parts are not built yet do nothing.
#include "game/idle/i_bar_floor.h"

class BarFloorLink : public IBarFloor {
  public:
    void BeginBuildings() override;
    int DrinksTableId(DrinksTable* table) override;
    ProductItem* CustomerDrink(Customer* customer) override;
    bool QueueMadeDrink(ProductItem* item) override;
    void SetWaiterAreaVisible(bool visible) override;
    void BeginCustomers() override;
    void ShowWaitingVipTutorial() override;
    void InitCameraMover(engine::Component* mover, std::function<void()> onMoved) override;
};
