#include "game/floor/register_game_floor_types.h"

#include <memory>

#include "game/floor/actor_attributes.h"
#include "game/floor/bar_floor_link.h"
#include "game/floor/building_mgr.h"
#include "game/floor/customer.h"
#include "game/floor/customer_attributes.h"
#include "game/floor/dance_floor_attributes.h"
#include "game/floor/dance_seat.h"
#include "game/floor/drinks_chair.h"
#include "game/floor/drinks_table.h"
#include "game/floor/liquor_counter_attributes.h"
#include "game/floor/mesh_ani_wrapper.h"
#include "game/floor/player.h"
#include "game/floor/waiter_area_attributes.h"
#include "game/floor/waiter_attributes.h"
#include "game/idle/money_heap.h"
#include "game/idle/time_counter.h"

void RegisterGameFloorTypes(engine::TypeRegistry& types) {
    types.Component<ActorAttributes>("ActorAttributes")
        .Field("idleAnim", &ActorAttributes::idleAnim)
        .Field("moveAnim", &ActorAttributes::moveAnim)
        .Field("moveInput", &ActorAttributes::moveInput)
        .Field("MoveSpeed", &ActorAttributes::_moveSpeed)
        .Field("RotateSpeed", &ActorAttributes::_rotateSpeed)
        .Field("MoveSpeedCof", &ActorAttributes::_moveSpeedCof)
        .Field("MoveSpeedSmoothing", &ActorAttributes::_moveSpeedSmoothing);
    types.Component<BuildingAttributes>("BuildingAttributes").Base<ActorAttributes>();
    types.Component<EmployeeAttributes>("EmployeeAttributes").Base<ActorAttributes>();
    types.Component<PlayerAttributes>("PlayerAttributes").Base<ActorAttributes>();
    types.Component<DrinksTableAttributes>("DrinksTableAttributes")
        .Base<BuildingAttributes>()
        .Field("_id", &DrinksTableAttributes::_id)
        .Field("modelPoint", &DrinksTableAttributes::modelPoint)
        .Field("moneyHeap", &DrinksTableAttributes::moneyHeap)
        .Field("showAnimator", &DrinksTableAttributes::showAnimator)
        .Field("showAniName", &DrinksTableAttributes::showAniName)
        .Field("_timeCounter", &DrinksTableAttributes::_timeCounter)
        .Field("viewPoint", &DrinksTableAttributes::viewPoint)
        .Field("btnUnlock", &DrinksTableAttributes::btnUnlock)
        .Field("txtUnlockMoney", &DrinksTableAttributes::txtUnlockMoney)
        .Field("unlockMoney", &DrinksTableAttributes::unlockMoney);
    types.Component<LiquorCounterAttributes>("LiquorCounterAttributes")
        .Base<BuildingAttributes>()
        .Field("liquorRoot", &LiquorCounterAttributes::liquorRoot)
        .Field("liquorPickPoint", &LiquorCounterAttributes::liquorPickPoint);
    types.Component<DanceFloorAttributes>("DanceFloorAttributes")
        .Base<BuildingAttributes>()
        .Field("modelPoint", &DanceFloorAttributes::modelPoint)
        .Field("_timeCounter", &DanceFloorAttributes::_timeCounter);
    types.Component<WaiterAreaAttributes>("WaiterAreaAttributes")
        .Base<BuildingAttributes>()
        .Field("uiPoint", &WaiterAreaAttributes::uiPoint)
        .Field("btnEmploy", &WaiterAreaAttributes::btnEmploy)
        .Field("txtMoney", &WaiterAreaAttributes::txtMoney)
        .Field("waiterPoint", &WaiterAreaAttributes::waiterPoint);
    types.Component<WaiterAttributes>("WaiterAttributes")
        .Base<EmployeeAttributes>()
        .Field("takeMoveAnim", &WaiterAttributes::takeMoveAnim)
        .Field("takeIdleAnim", &WaiterAttributes::takeIdleAnim)
        .Field("drinksDuration", &WaiterAttributes::drinksDuration);
    types.Component<CustomerAttributes>("CustomerAttributes")
        .Base<ActorAttributes>()
        .Field("sitAnim", &CustomerAttributes::sitAnim)
        .Field("drinkAnim", &CustomerAttributes::drinkAnim)
        .Field("danceAnim", &CustomerAttributes::danceAnim)
        .Field("sprHead", &CustomerAttributes::sprHead)
        .Field("vipWaitDuration", &CustomerAttributes::vipWaitDuration)
        .Field("nmObstacle", &CustomerAttributes::nmObstacle)
        .Field("CustomerType", &CustomerAttributes::CustomerType);
    types.Component<DrinksChair>("DrinksChair")
        .Field("customerPoint", &DrinksChair::customerPoint)
        .Field("waiterPoint", &DrinksChair::waiterPoint);
    types.Component<DanceSeat>("DanceSeat").Field("moneyHeap", &DanceSeat::moneyHeap);
    types.Component<MeshAniWrapper>("MeshAniWrapper");
    types.Component<BuildingMgr>("BuildingMgr");
    types.Component<DrinksTable>("DrinksTable").Field("initState", &DrinksTable::initState);
    types.Component<Customer>("Customer").Field("initState", &Customer::initState);
    types.Component<Player>("Player").Field("initState", &Player::initState);

    IBarFloor::Install(std::make_shared<BarFloorLink>());
}
