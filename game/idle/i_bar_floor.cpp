/*
 * Holds the one installed bar floor and answers for it when there is none. Install, Installed and
 * Current all work on the same function-local shared pointer; Current falls back to a static
 * object that logs the call's name and returns 0, null or false.
 */
#include "game/idle/i_bar_floor.h"

#include <string>

#include "engine/core/console.h"

namespace {

std::shared_ptr<IBarFloor>& Installed() {
    static std::shared_ptr<IBarFloor> floor;
    return floor;
}

class MissingFloor final : public IBarFloor {
  public:
    void BeginBuildings() override { Report("BeginBuildings"); }
    int DrinksTableId(DrinksTable*) override { return Report("DrinksTableId"), 0; }
    ProductItem* CustomerDrink(Customer*) override { return Report("CustomerDrink"), nullptr; }
    bool QueueMadeDrink(ProductItem*) override { return Report("QueueMadeDrink"), false; }
    void SetWaiterAreaVisible(bool) override { Report("SetWaiterAreaVisible"); }
    void BeginCustomers() override { Report("BeginCustomers"); }
    void ShowWaitingVipTutorial() override { Report("ShowWaitingVipTutorial"); }
    void InitCameraMover(engine::Component*, std::function<void()>) override { Report("InitCameraMover"); }

  private:
    static void Report(const char* call) {
        engine::Console().Error(std::string("IBarFloor.") + call + ": no bar floor installed");
    }
};

}  // namespace

void IBarFloor::Install(std::shared_ptr<IBarFloor> floor) { ::Installed() = std::move(floor); }

bool IBarFloor::Installed() { return ::Installed() != nullptr; }

// The returned reference shares no ownership: installing another floor may destroy the one it
// refers to, so call Current afresh instead of keeping it.
IBarFloor& IBarFloor::Current() {
    static MissingFloor missing;
    if (auto& floor = ::Installed()) return *floor;
    return missing;
}
