#pragma once
// LiquorCounterAttributes: the counter's drink places, its pick-up zone and the made drinks waiting for a
// free place (oldest first, hidden while they wait).
#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/floor/actor_attributes.h"

class ProductItem;

class LiquorCounterAttributes : public BuildingAttributes {
  public:
    engine::Ref<engine::Transform> liquorRoot;      // its active children are the places
    engine::Ref<engine::Transform> liquorPickPoint; // carries a box collider
    std::vector<engine::Ref<ProductItem>> ProductedItems;
    std::int32_t PickIndex = 0;
};
