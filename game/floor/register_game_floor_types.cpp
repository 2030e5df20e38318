/*
 * Tells the type registry which floor classes exist, under which names, and which of their members
 * can be reached by string key. Each chain starts with Component or Record, may name a Base, and
 * then pairs keys with member pointers; Method entries do the same for functions. Attribute types
 * come first, followed by the actors, buildings and managers, then the camera, trigger, item and
 * touch types. After the table is filled, the economy's floor interface gets its implementation.
 */
#include "game/floor/register_game_floor_types.h"

#include <memory>

#include "game/floor/actor_attributes.h"
#include "game/floor/area_counter.h"
#include "game/floor/camera_facing.h"
#include "game/floor/camera_mover.h"
#include "game/floor/circle_info.h"
#include "game/floor/curtain.h"
#include "game/floor/item_data.h"
#include "game/floor/items_consume.h"
#include "game/floor/items_picker.h"
#include "game/floor/mouse_img.h"
#include "game/floor/touch_custom_drag.h"
#include "game/floor/touch_custom_pinch.h"
#include "game/floor/trigger_area.h"
#include "game/floor/bar_floor_link.h"
#include "game/floor/building_mgr.h"
#include "game/floor/customer.h"
#include "game/floor/customer_attributes.h"
#include "game/floor/customer_mgr.h"
#include "game/floor/customer_ui.h"
#include "game/floor/dance_floor.h"
#include "game/floor/dance_floor_attributes.h"
#include "game/floor/dance_seat.h"
#include "game/floor/drinks_chair.h"
#include "game/floor/drinks_table.h"
#include "game/floor/employee_mgr.h"
#include "game/floor/liquor_counter.h"
#include "game/floor/waiter.h"
#include "game/floor/waiter_area.h"
#include "game/floor/liquor_counter_attributes.h"
#include "game/floor/mesh_ani_wrapper.h"
#include "game/floor/player.h"
#include "game/floor/waiter_area_attributes.h"
#include "game/floor/waiter_attributes.h"
#include "game/idle/money_heap.h"
#include "game/idle/time_counter.h"

void RegisterGameFloorTypes(engine::TypeRegistry& types) {
    // The key is the string, not the C++ name: MoveSpeed reaches _moveSpeed. Renaming the member
    // therefore leaves data keyed by MoveSpeed valid, while changing the string does not.
    types.Component<ActorAttributes>("ActorAttributes")
        .Field("idleAnim", &ActorAttributes::idleAnim)
        .Field("moveAnim", &ActorAttributes::moveAnim)
        .Field("moveInput", &ActorAttributes::moveInput)
        .Field("MoveSpeed", &ActorAttributes::_moveSpeed)
        .Field("RotateSpeed", &ActorAttributes::_rotateSpeed)
        .Field("MoveSpeedCof", &ActorAttributes::_moveSpeedCof)
        .Field("MoveSpeedSmoothing", &ActorAttributes::_moveSpeedSmoothing);
    // These three list no fields of their own; naming ActorAttributes as Base is what links them
    // to the seven fields above.
    types.Component<BuildingAttributes>("BuildingAttributes").Base<ActorAttributes>();
    types.Component<EmployeeAttributes>("EmployeeAttributes").Base<ActorAttributes>();
    types.Component<PlayerAttributes>("PlayerAttributes").Base<ActorAttributes>();
    // Two steps deep: this type names BuildingAttributes, which names ActorAttributes. Every Base
    // in this function refers to a type registered earlier; keep new types in that order.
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
    // modelPoint and _timeCounter are listed here as well as for DrinksTableAttributes: the two
    // classes are siblings with members of their own, and the BuildingAttributes entry has
    // neither.
    types.Component<DanceFloorAttributes>("DanceFloorAttributes")
        .Base<BuildingAttributes>()
        .Field("modelPoint", &DanceFloorAttributes::modelPoint)
        .Field("_timeCounter", &DanceFloorAttributes::_timeCounter);
    // WaiterArea copes with each of these four left unset: without btnEmploy there is no click,
    // without txtMoney no price label, without uiPoint nothing to hide, and without waiterPoint it
    // logs an error and uses its own transform.
    types.Component<WaiterAreaAttributes>("WaiterAreaAttributes")
        .Base<BuildingAttributes>()
        .Field("uiPoint", &WaiterAreaAttributes::uiPoint)
        .Field("btnEmploy", &WaiterAreaAttributes::btnEmploy)
        .Field("txtMoney", &WaiterAreaAttributes::txtMoney)
        .Field("waiterPoint", &WaiterAreaAttributes::waiterPoint);
    // DrinkItem, FreeTargetPoint and FreeTargetPosition are not listed: they are run-time state,
    // written by Waiter::PickLiquor and WaiterArea::Begin.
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
    types.Component<CustomerUI>("CustomerUI")
        .Field("uiCanvas", &CustomerUI::uiCanvas)
        .Field("vipFlag", &CustomerUI::vipFlag)
        .Field("vipArrow", &CustomerUI::vipArrow)
        .Field("emojiPoint", &CustomerUI::emojiPoint)
        .Field("emojiPrefabs", &CustomerUI::emojiPrefabs);
    // The keys keep the member's leading underscore here, so authored data must spell it too; the
    // ActorAttributes keys drop it.
    types.Component<CustomerMgr>("CustomerMgr")
        .Field("_bornRoot", &CustomerMgr::_bornRoot)
        .Field("_leaveRoot", &CustomerMgr::_leaveRoot)
        .Field("_norBornInterval", &CustomerMgr::_norBornInterval)
        .Field("_norEnterInterval", &CustomerMgr::_norEnterInterval)
        .Field("_norPassDistance", &CustomerMgr::_norPassDistance)
        .Field("_norWaitRoot", &CustomerMgr::_norWaitRoot)
        .Field("_vipWaitRoot", &CustomerMgr::_vipWaitRoot)
        .Field("_norCustomerNames", &CustomerMgr::_norCustomerNames)
        .Field("_vipCustomerNames", &CustomerMgr::_vipCustomerNames);
    types.Component<DrinksChair>("DrinksChair")
        .Field("customerPoint", &DrinksChair::customerPoint)
        .Field("waiterPoint", &DrinksChair::waiterPoint);
    types.Component<DanceSeat>("DanceSeat").Field("moneyHeap", &DanceSeat::moneyHeap);
    // No authored fields: the entry just makes the type known by name.
    types.Component<MeshAniWrapper>("MeshAniWrapper");
    types.Component<BuildingMgr>("BuildingMgr");
    // initState is registered once per concrete class. Player, for example, declares no such
    // member itself but inherits it through NAActor<Player, PlayerAttributes, EPlayerState>; each
    // template instantiation is a class of its own, so the pointer is taken through the concrete
    // type.
    types.Component<DrinksTable>("DrinksTable").Field("initState", &DrinksTable::initState);
    types.Component<Customer>("Customer").Field("initState", &Customer::initState);
    types.Component<DanceFloor>("DanceFloor").Field("initState", &DanceFloor::initState);
    types.Component<Player>("Player").Field("initState", &Player::initState);
    types.Component<LiquorCounter>("LiquorCounter").Field("initState", &LiquorCounter::initState);
    types.Component<Waiter>("Waiter").Field("initState", &Waiter::initState);
    types.Component<WaiterArea>("WaiterArea").Field("initState", &WaiterArea::initState);
    types.Component<EmployeeMgr>("EmployeeMgr")
        .Field("waiterMinWaitTime", &EmployeeMgr::waiterMinWaitTime)
        .Field("waiterMaxWaitTime", &EmployeeMgr::waiterMaxWaitTime)
        .Field("waiterMinMoveTime", &EmployeeMgr::waiterMinMoveTime)
        .Field("waiterMaxMoveTime", &EmployeeMgr::waiterMaxMoveTime);

    types.Component<CameraMover>("CameraMover")
        .Field("_maxForwardDist", &CameraMover::_maxForwardDist)
        .Field("_maxBackwardDist", &CameraMover::_maxBackwardDist)
        .Field("_followLerpSpeed", &CameraMover::_followLerpSpeed);
    // _mask starts at 0, which matches no layer, so an area without an authored mask never reacts.
    // The three events are fields because their listener lists are authored; _colliders is not
    // listed, being filled by the physics callbacks.
    types.Component<TriggerArea>("TriggerArea")
        .Field("_mask", &TriggerArea::_mask)
        .Field("_iObj", &TriggerArea::_iObj)
        .Field("_hObj", &TriggerArea::_hObj)
        .Field("OnAreaEnter", &TriggerArea::OnAreaEnter)
        .Field("OnAreaStay", &TriggerArea::OnAreaStay)
        .Field("OnAreaExit", &TriggerArea::OnAreaExit);
    // Method makes a function reachable by name, which an authored event needs for its component
    // and method pair. These are functions to be called, whereas TriggerArea's entries of the same
    // names are event fields.
    types.Component<AreaCounter>("AreaCounter")
        .Method("OnAreaEnter", &AreaCounter::OnAreaEnter)
        .Method("OnAreaExit", &AreaCounter::OnAreaExit);
    types.Component<ItemsPicker>("ItemsPicker")
        .Field("pickPoints", &ItemsPicker::pickPoints)
        .Field("pickInterval", &ItemsPicker::pickInterval)
        .Field("moveDuration", &ItemsPicker::moveDuration)
        .Field("autoDestroy", &ItemsPicker::autoDestroy)
        .Field("showCount", &ItemsPicker::showCount);
    types.Component<ItemsConsume>("ItemsConsume")
        .Field("itemPrefab", &ItemsConsume::itemPrefab)
        .Field("consumeInterval", &ItemsConsume::consumeInterval)
        .Field("startPoint", &ItemsConsume::startPoint)
        .Field("endPoint", &ItemsConsume::endPoint)
        .Field("moveDuration", &ItemsConsume::moveDuration)
        .Field("bendFactor", &ItemsConsume::bendFactor);
    types.Component<CameraFacing>("CameraFacing");
    // ItemData and CircleInfo go in as Record, every other type here as Component.
    types.Record<ItemData>("ItemData")
        .Field("itemType", &ItemData::itemType)
        .Field("index", &ItemData::index)
        .Field("value", &ItemData::value)
        .Field("belong", &ItemData::belong);
    types.Record<CircleInfo>("CircleInfo").Field("pos", &CircleInfo::pos).Field("cirType", &CircleInfo::cirType);
    // OnRoleEnter and OnRoleExit are named so that authored events can call them, as in a
    // TriggerArea entry with component Curtain and method OnRoleEnter.
    types.Component<Curtain>("Curtain")
        .Field("_initState", &Curtain::_initState)
        .Field("_animator", &Curtain::_animator)
        .Field("_closedAnim", &Curtain::_closedAnim)
        .Field("_openedAnim", &Curtain::_openedAnim)
        .Field("_closingAnim", &Curtain::_closingAnim)
        .Field("_closingDuration", &Curtain::_closingDuration)
        .Method("OnRoleEnter", &Curtain::OnRoleEnter)
        .Method("OnRoleExit", &Curtain::OnRoleExit);
    // A distance authored inside m_screenDepth does not last: TouchCustomDrag::Start overwrites it
    // with 20.
    types.Component<TouchCustomDrag>("TouchCustomDrag")
        .Field("minFingersCnt", &TouchCustomDrag::minFingersCnt)
        .Field("target", &TouchCustomDrag::target)
        .Field("dragSpeed", &TouchCustomDrag::dragSpeed)
        .Field("m_screenDepth", &TouchCustomDrag::m_screenDepth);
    // m_currentZoom is not listed; Start derives it from the target's position along axis, so it
    // needs no authored value.
    types.Component<TouchCustomPinch>("TouchCustomPinch")
        .Field("minFingersCnt", &TouchCustomPinch::minFingersCnt)
        .Field("target", &TouchCustomPinch::target)
        .Field("axis", &TouchCustomPinch::axis)
        .Field("zoomSpeed", &TouchCustomPinch::zoomSpeed);
    types.Component<MouseImg>("MouseImg")
        .Field("isOpen", &MouseImg::isOpen)
        .Field("textureMouse", &MouseImg::textureMouse)
        .Field("mulImg", &MouseImg::mulImg)
        .Field("mulMouseUp", &MouseImg::mulMouseUp)
        .Field("mulMouseDown", &MouseImg::mulMouseDown)
        .Field("timeMouseStop", &MouseImg::timeMouseStop)
        .Field("timeMouseScale", &MouseImg::timeMouseScale);

    // The economy reaches the floor through this interface, so anything that asks for IBarFloor
    // before this line does not get BarFloorLink. Ownership goes along with the shared pointer,
    // and nothing here has to keep it.
    IBarFloor::Install(std::make_shared<BarFloorLink>());
}
