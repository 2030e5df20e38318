#pragma once
// DynamicEventHelper: a relay that turns the pointer events on its object into settable callbacks taking
// (the relay's object, the event data). A field without callbacks ignores its event.
//
//   DynamicEventHelper::Get(card).onDrag = [](engine::SceneObject& go, engine::PointerEventData& d) { ... };
#include "framework/core/pointer_relay.h"

class DynamicEventHelper : public PointerRelay {
  public:
    // The relay on go, added when missing.
    static DynamicEventHelper& Get(engine::SceneObject& go);
};
