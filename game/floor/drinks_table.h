#pragma once
// DrinksTable: a table with chairs that customers buy drinks at; locked and hidden until bought.
//
//   table.Begin();                          // when the bar begins: unlocked by its saved record or a free price
//   table.ShowUI(true, [&] { Unlock(); });  // the purchase button, while the table is locked and offered
//   table.OnClickUnlock();                  // pays and calls the handler; nothing while no handler is set
//
// - A click that comes while no purchase is offered (no handler) takes no money and plays nothing.
#include <functional>

#include "engine/core/multicast.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/ui/ui.h"
#include "game/floor/building.h"
#include "game/floor/drinks_table_attributes.h"
#include "game/floor/floor_enums.h"

class Waiter;

class DrinksTable : public Building<DrinksTable, DrinksTableAttributes, EDrinksTableState> {
  public:
    using Handler = std::function<void()>;

    EBuildingType BuildingType() const override { return EBuildingType::DrinksTable; }
    void Awake() override;
    void OnDestroy() override;
    void Begin() override;

    // The purchase button's click: checks the money, plays the effect and the sound, pays, calls the handler.
    void OnClickUnlock();
    void ShowModel(bool show);
    // The overhead UI; the purchase button and its handler only when `show` and the table is still locked.
    void ShowUI(bool show, Handler handler);
    // The appearance animation, from a random normalised time.
    void DoShow();
    bool HasUnlockHandler() const { return static_cast<bool>(_handler); }

    // Puts the chair into the registry's active list while it holds a customer, out of it otherwise.
    void OnCustomerChanged(DrinksChair* chair);
    // The free waiter nearest to `position` in straight line; a tie goes to the earliest hired.
    static Waiter* FindNearestDrinksWaiter(const engine::Vector3& position);

  private:
    Handler _handler;
    engine::Ref<engine::Button> _clickButton;
    engine::CallbackToken _clickToken{};
};
