#pragma once
// CustomerDrinking: walks to its chair's customerPoint, settles facing the point's forward and sits; once
// the chair reports the drink finished it stands up (0.25 s, then snapped onto the mesh), pays the drink's
// price plus the bar's added price of that moment into the table's coin heap, frees the chair and leaves.
// The chair is kept here as well, since the attributes' DrinksChair is cleared in the paying step.

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "framework/core/fsm_state.h"
#include "game/floor/floor_enums.h"

class Customer;
class DrinksChair;

class CustomerDrinking : public FSMState<Customer*, ECustomerState> {
  public:
    ECustomerState StateID() const override { return ECustomerState::Drinking; }
    void Enter() override;
    void Execute() override;

    engine::Ref<engine::Transform> _customerPoint;
    engine::Ref<DrinksChair> _drinksChair;
    bool _isSitting = false;
    float _beginStandTime = 0;

  private:
    void Pay(DrinksChair& chair);
    bool _isAbandoned = false;
};
