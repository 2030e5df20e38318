#pragma once
// IBarFloor: the economy's one way into the bar floor. The floor's library installs its implementation at
// registration (RegisterGameFloorTypes); economy tests install a fake. Class-wide and replaceable.
//
//   IBarFloor::Install(std::make_shared<FakeFloor>());
//   IBarFloor::Current().BeginBuildings();      // no floor installed: a console error, nothing happens
//
// The economy names the floor's classes only as forward-declared pointers, so it never links the floor.
#include <functional>
#include <memory>

namespace engine {
class Component;
}

class DrinksTable;
class Customer;
class ProductItem;

class IBarFloor {
  public:
    virtual ~IBarFloor() = default;

    // BuildingMgr.Begin().
    virtual void BeginBuildings() = 0;
    // The table attributes' ID; 0 for none.
    virtual int DrinksTableId(DrinksTable* table) = 0;
    // The customer attributes' DrinkItem, or none.
    virtual ProductItem* CustomerDrink(Customer* customer) = 0;
    // Puts a made drink in the first liquor counter's queue; false without a counter.
    virtual bool QueueMadeDrink(ProductItem* item) = 0;
    virtual void SetWaiterAreaVisible(bool visible) = 0;
    // CustomerMgr.Begin().
    virtual void BeginCustomers() = 0;
    virtual void ShowWaitingVipTutorial() = 0;
    // The mover is the floor's CameraMover, which this library cannot name.
    virtual void InitCameraMover(engine::Component* mover, std::function<void()> onMoved) = 0;

    // Replaces the installed floor (null uninstalls).
    static void Install(std::shared_ptr<IBarFloor> floor);
    static bool Installed();
    // The installed floor, or a stand-in whose every call writes a console error and does nothing.
    static IBarFloor& Current();
};
