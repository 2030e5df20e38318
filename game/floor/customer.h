#pragma once
// Customer: a guest or passer-by of the bar, a mesh-animated walking actor taken from a pool.
#include "engine/core/transform.h"
#include "game/floor/customer_attributes.h"
#include "game/floor/floor_enums.h"
#include "game/floor/mesh_actor.h"

class ProductItem;

class Customer : public MeshActor<Customer, CustomerAttributes, ECustomerState> {
  public:
    void Awake() override;

    // The "cup" child below the mesh player's object, where a drink is held; none without one.
    engine::Transform* FindDrinkPoint();
    // Holds the drink and plays the drinking animation.
    void DoDrink(ProductItem* item);
};
