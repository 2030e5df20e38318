/*
 * Holds the data one customer's states share with the manager. Partner references are filled in
 * before the state that needs them is entered, and because customers are pooled, values last into
 * the next use unless a state or the manager resets them.
 */
#pragma once
// CustomerAttributes: a customer's animations, kind, patience and its partners on the floor.
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/navigation/nav_obstacle.h"
#include "engine/render/render_records.h"
#include "game/floor/actor_attributes.h"
#include "game/floor/floor_enums.h"
#include "game/floor/wait_point.h"

class CustomerUI;
class DanceSeat;
class DrinksChair;
class ProductItem;

class CustomerAttributes : public ActorAttributes {
  public:
    std::string sitAnim = "sit";
    std::string drinkAnim = "drink";
    std::string danceAnim = "dance";  // names separated by '#'
    engine::Ref<engine::Sprite> sprHead;
    float vipWaitDuration = 10;
    engine::Ref<engine::NavObstacle> nmObstacle;  // active while seated or dancing
    ECustomerType CustomerType = ECustomerType::Normal;
    engine::Ref<CustomerUI> View;
    bool IsVipWaiting = false;
    bool IsVipOrdering = false;
    // Seconds of patience left, refilled from vipWaitDuration at each settle in the queue.
    float VipWaitTime = 0;
    engine::Vector3 PassDestination;
    WaitPointRef EnterWaitPoint;  // the manager owns the place
    // The leading :: is needed because this member hides the class of the same name.
    engine::Ref<::DrinksChair> DrinksChair;
    engine::Ref<ProductItem> DrinkItem;
    bool IsReachChair = false;
    engine::Ref<::DanceSeat> DanceSeat;
    bool IsReachSeat = false;
    bool IfDrinkAfterDance = false;
    bool IsReborn = false;

    bool IsVip() const { return CustomerType == ECustomerType::VIP; }
};
