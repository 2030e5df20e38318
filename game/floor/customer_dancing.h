#pragma once
// CustomerDancing: walks into the "Dance" area to its seat, settles facing the seat's forward and dances;
// once the seat releases it, it stands up (0.25 s, then snapped onto the mesh), pays the dance reward into
// the seat's coin heap and frees the seat. A dancer handed a chair meanwhile then walks to that chair
// (Drinking); the others leave.

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "framework/core/fsm_state.h"
#include "game/floor/floor_enums.h"

class Customer;
class DanceSeat;

class CustomerDancing : public FSMState<Customer*, ECustomerState> {
  public:
    ECustomerState StateID() const override { return ECustomerState::Dancing; }
    void Enter() override;
    void Execute() override;

    engine::Ref<engine::Transform> _customerPoint;
    engine::Ref<DanceSeat> _danceSeat;
    bool _isDancing = false;
    float _beginStandTime = 0;

  private:
    bool _isAbandoned = false;
};
