#pragma once
// LiquorPoint: one drink place on the liquor counter. Shared by the counter, the chair that reserved its
// drink and the waiter fetching it; compared by identity, never copied.
#include <memory>

#include "engine/core/ref.h"
#include "engine/core/transform.h"

class ProductItem;

struct LiquorPoint {
    engine::Ref<engine::Transform> point;  // a drink put there becomes its child
    engine::Ref<ProductItem> item;         // the drink standing there, or none
    bool order = false;                    // the drink is reserved by a chair

    LiquorPoint() = default;
    LiquorPoint(const LiquorPoint&) = delete;
    LiquorPoint& operator=(const LiquorPoint&) = delete;
};

using LiquorPointPtr = std::shared_ptr<LiquorPoint>;
