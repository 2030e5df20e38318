#pragma once
// WaiterAreaAttributes: the hiring UI and where new waiters appear.
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/ui.h"
#include "game/floor/actor_attributes.h"

class WaiterAreaAttributes : public BuildingAttributes {
  public:
    engine::Ref<engine::Transform> uiPoint;
    engine::Ref<engine::Button> btnEmploy;
    engine::Ref<engine::Text> txtMoney;
    engine::Ref<engine::Transform> waiterPoint;
};
