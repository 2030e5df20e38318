#pragma once
// WaiterAttributes: a waiter's animations, serving time and current errand.
#include <string>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "game/floor/actor_attributes.h"

class DrinksChair;
class ProductItem;

class WaiterAttributes : public EmployeeAttributes {
  public:
    std::string takeMoveAnim = "takeMove";
    std::string takeIdleAnim = "takeIdle";
    float drinksDuration = 5;  // seconds a customer drinks what this waiter served
    engine::Ref<engine::Transform> FreeTargetPoint;
    engine::Vector3 FreeTargetPosition;
    engine::Ref<::DrinksChair> DrinksChair;
    engine::Ref<ProductItem> DrinkItem;
    bool IsReachChair = false;

    // Uniform draws, both ends included, from the employee manager's ranges (its defaults without one).
    float RandomFreeWaitTime() const;
    float RandomFreeMoveTime() const;
};
