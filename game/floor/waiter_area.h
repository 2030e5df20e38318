#pragma once
// WaiterArea: where the player hires waiters. Its button shows the next configured waiter's price; a paid
// hire creates the waiter at waiterPoint and records the hire; once every configured waiter is hired the
// area's whole object is hidden for good. When the bar begins it recreates the waiters hired earlier.
//
//   area.SetVisible(true);                 // the hiring UI (the economy, on leaving production)
//   area.OnClickEmploy();                  // the button: price check, effect, sound, payment, the hire
//
// - Without waiterPoint (a console error at set-up) waiters appear at the area's own transform.
// - A hire that creates no waiter gives the money back and keeps the price; a restore whose way point
//   draw gives none creates that waiter at waiterPoint.
#include <cstdint>
#include <functional>

#include "engine/core/multicast.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/ui/ui.h"
#include "game/floor/building.h"
#include "game/floor/floor_enums.h"
#include "game/floor/waiter_area_attributes.h"

class WaiterArea : public Building<WaiterArea, WaiterAreaAttributes, EWaiterAreaState> {
  public:
    using Handler = std::function<void()>;

    bool Visible = false;

    EBuildingType BuildingType() const override { return EBuildingType::WaiterArea; }
    void Awake() override;
    void OnDestroy() override;
    // Restores the waiters hired earlier; called once by the registry when the bar begins.
    void Begin() override;

    void SetVisible(bool visible);
    void OnClickEmploy();
    // "MAX" when `max`, else "$" and the formatted price.
    void SetEmployMoney(std::int32_t money, bool max);
    // Switches the button component on or off (not its interactable flag); the handler only when enabling.
    void SetEmployHandler(bool enable, Handler handler);
    // The hiring hint over the area, 0.15 s of unscaled time later, unless it is already showing.
    void ShowTutorial();

    std::int32_t EmployMoney() const { return _money; }
    bool HasEmployHandler() const { return static_cast<bool>(_handler); }
    // Where hires appear: waiterPoint's position and rotation, else the area's own.
    engine::Vector3 SpawnPosition();
    engine::Quaternion SpawnRotation();

  private:
    std::int32_t _money = -1;
    Handler _handler;
    engine::Ref<engine::Button> _clickButton;
    engine::CallbackToken _clickToken{};
};
