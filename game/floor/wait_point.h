#pragma once
// WaitPoint: one place of a customer queue. The manager's queue lists own the places; prev and next link
// the chain without owning, and a customer keeps its place the same way, so a dropped queue leaves
// nobody holding a dangling place.
#include <memory>

#include "engine/core/ref.h"
#include "engine/core/transform.h"

class Customer;

struct WaitPoint {
    std::weak_ptr<WaitPoint> prev;  // the place ahead, towards the head; none at the head
    std::weak_ptr<WaitPoint> next;  // the place behind
    engine::Ref<engine::Transform> point;  // its forward is the facing at the head
    engine::Ref<Customer> customer;        // the guest holding the place, also while walking to it
    float cdTime = 0;                      // seconds before the guest behind may move in

    WaitPoint() = default;
    WaitPoint(const WaitPoint&) = delete;
    WaitPoint& operator=(const WaitPoint&) = delete;
};

using WaitPointPtr = std::shared_ptr<WaitPoint>;
using WaitPointRef = std::weak_ptr<WaitPoint>;
