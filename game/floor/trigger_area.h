#pragma once
// TriggerArea: watches its object's trigger volume for colliders on the layers of _mask, keeps them in
// entry order, shows _hObj while any is inside (_iObj while none is) and raises its authored events with
// the collider's object.
//
//   "OnAreaEnter": [{"target": {"ref": "Door/Curtain", "component": "Curtain"}, "method": "OnRoleEnter"}]
//
// - A layer counts when the mask's bit for it, read as a signed 32-bit number, is positive: layer 31
//   never counts.
// - Enter appends (once) then raises OnAreaEnter; stay raises OnAreaStay each physics step for a listed
//   collider; exit removes then raises OnAreaExit. The highlight is refreshed before each event.
// - After every frame, listed colliders that read null (destroyed) are dropped without an exit event;
//   disabling empties the list, also without events. A collider only deactivated stays listed.
#include <vector>

#include "engine/core/authored_event.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

// The trigger area's event list: its listeners take the collider's object.
using TriggerAreaEvent = engine::ObjectEvent;

class TriggerArea : public engine::Component, public engine::TriggerListener {
  public:
    int _mask = 0;
    engine::Ref<engine::SceneObject> _iObj;
    engine::Ref<engine::SceneObject> _hObj;
    TriggerAreaEvent OnAreaEnter;
    TriggerAreaEvent OnAreaStay;
    TriggerAreaEvent OnAreaExit;
    std::vector<engine::Ref<engine::Collider>> _colliders;

    bool IsTriggerLayer(int layer) const;
    void RefreshHightLight();

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

  private:
    bool Listed(const engine::Collider& collider) const;
};
