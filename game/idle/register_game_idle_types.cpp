/*
 * Describes the idle game's types to the engine's type registry, one chained call per type. Record
 * is used for plain data, Class for the configuration asset and Component for the parts attached
 * to scene objects. Each Field call pairs a registered name with a pointer to the C++ member.
 * State that the components build while running is left out wherever their classes keep it, as the
 * entries for ProductPoint and ProductSelector show.
 */
#include "game/idle/register_game_idle_types.h"

#include "engine/bundles/data_asset.h"
#include "game/idle/explode_objects.h"
#include "game/idle/explode_wrapper.h"
#include "game/idle/fly_to_target.h"
#include "game/idle/idle_configuration.h"
#include "game/idle/idle_mgr.h"
#include "game/idle/item_heap.h"
#include "game/idle/ma_event_cenerator.h"
#include "game/idle/money_heap.h"
#include "game/idle/object_outline.h"
#include "game/idle/product_animations.h"
#include "game/idle/product_item.h"
#include "game/idle/product_machine.h"
#include "game/idle/product_mgr.h"
#include "game/idle/product_point.h"
#include "game/idle/product_selector.h"
#include "game/idle/render_order_modify.h"
#include "game/idle/time_counter.h"

// The name string and the member pointer are independent. Renaming a C++ member stops the build
// here until the pointer follows, whereas a changed string still compiles and silently registers
// the field under another name. The members must also be accessible from this function, so making
// one private breaks its line.
void RegisterGameIdleTypes(engine::TypeRegistry& types) {
    // ProductSelector::AddItem hands _resPath to ProductMgr::CreateProductItem and stores the
    // whole record in the drink's Info before the filter runs, so a filter can decide by any of
    // these values.
    types.Record<ProductInfo>("ProductInfo")
        .Field("_resPath", &ProductInfo::_resPath)
        .Field("_iconPath", &ProductInfo::_iconPath)
        .Field("_unlockType", &ProductInfo::_unlockType)
        .Field("_unlockValue", &ProductInfo::_unlockValue)
        .Field("_productType", &ProductInfo::_productType)
        .Field("_productPrice", &ProductInfo::_productPrice)
        .Field("_productDuration", &ProductInfo::_productDuration);
    types.Record<WaiterInfo>("WaiterInfo")
        .Field("_resPath", &WaiterInfo::_resPath)
        .Field("_employePrice", &WaiterInfo::_employePrice);
    // The strings follow the exact spelling of the members, so index has no leading underscore
    // while its neighbours do.
    types.Record<UpgradeInfo>("UpgradeInfo")
        .Field("index", &UpgradeInfo::index)
        .Field("_upgradeExp", &UpgradeInfo::_upgradeExp)
        .Field("_addMaxPrice", &UpgradeInfo::_addMaxPrice)
        .Field("_upgradeAddPrice", &UpgradeInfo::_upgradeAddPrice)
        .Field("_isAddMax", &UpgradeInfo::_isAddMax);
    // The one entry that names a base type, which ties the configuration to engine::DataAsset.
    types.Class<IdleConfiguration>("IdleConfiguration")
        .Base<engine::DataAsset>()
        .Field("_unitMoney", &IdleConfiguration::_unitMoney)
        .Field("_firstReward", &IdleConfiguration::_firstReward)
        .Field("_danceReward", &IdleConfiguration::_danceReward)
        .Field("_danceDuration", &IdleConfiguration::_danceDuration)
        .Field("_maxDanceDuration", &IdleConfiguration::_maxDanceDuration)
        .Field("_expParams", &IdleConfiguration::_expParams)
        .Field("_upgradeInfos", &IdleConfiguration::_upgradeInfos)
        .Field("_productInfos", &IdleConfiguration::_productInfos)
        .Field("_waiterInfos", &IdleConfiguration::_waiterInfos);
    types.Component<IdleMgr>("IdleMgr")
        .Field("isShowStateLog", &IdleMgr::isShowStateLog)
        .Field("_idleVCam", &IdleMgr::_idleVCam)
        .Field("_camMover", &IdleMgr::_camMover)
        .Field("_wayRoot", &IdleMgr::_wayRoot)
        .Field("_wayRadius", &IdleMgr::_wayRadius)
        .Field("outlineColor", &IdleMgr::outlineColor)
        .Field("outlineWidth", &IdleMgr::outlineWidth);
    // The shelf has no field pointing back to the manager: ProductSelector reaches it through
    // ProductMgr::Instance() when it creates or releases a drink.
    types.Component<ProductMgr>("ProductMgr")
        .Field("_productVCam", &ProductMgr::_productVCam)
        .Field("pointRoot", &ProductMgr::pointRoot)
        .Field("_productSelector", &ProductMgr::_productSelector)
        .Field("_flyPosition", &ProductMgr::_flyPosition)
        .Field("_flyDistance", &ProductMgr::_flyDistance)
        .Field("_flyUnits", &ProductMgr::_flyUnits);
    types.Component<ItemHeap>("ItemHeap")
        .Field("_pointRoot", &ItemHeap::_pointRoot)
        .Field("_overlayCount", &ItemHeap::_overlayCount)
        .Field("_xCount", &ItemHeap::_xCount)
        .Field("_zCount", &ItemHeap::_zCount)
        .Field("_yOffset", &ItemHeap::_yOffset)
        .Field("_space", &ItemHeap::_space)
        .Field("_count", &ItemHeap::_count)
        .Field("_isGizmos", &ItemHeap::_isGizmos)
        .Field("_gizmosColor", &ItemHeap::_gizmosColor)
        .Field("_gizmosCenter", &ItemHeap::_gizmosCenter)
        .Field("_gizmosSize", &ItemHeap::_gizmosSize);
    types.Component<MoneyHeap>("MoneyHeap")
        .Field("_moneyPrefab", &MoneyHeap::_moneyPrefab)
        .Field("_bornPoint", &MoneyHeap::_bornPoint)
        .Field("_bornMode", &MoneyHeap::_bornMode)
        .Field("_bornHeight", &MoneyHeap::_bornHeight)
        .Field("_maxCount", &MoneyHeap::_maxCount)
        .Field("_bornInterval", &MoneyHeap::_bornInterval)
        .Field("_bornDuration", &MoneyHeap::_bornDuration)
        .Field("_pickMask", &MoneyHeap::_pickMask);
    // Only the bar is authored. The start time, duration and callback belong to a single countdown
    // and are set by TimeCounter::Run. The bar may be left empty, since SetProgress checks it.
    types.Component<TimeCounter>("TimeCounter").Field("_bar", &TimeCounter::_bar);
    // These three values are what Start passes to Modify, so they must be in place before it runs.
    // _renderOrder matters only in Custom mode; Auto derives the queue from the material. The
    // modified flag and the shared registry are run-time state and have no field.
    types.Component<RenderOrderModify>("RenderOrderModify")
        .Field("_mode", &RenderOrderModify::_mode)
        .Field("_renderOrder", &RenderOrderModify::_renderOrder)
        .Field("_instance", &RenderOrderModify::_instance);
    types.Component<FlyToTarget>("FlyToTarget")
        .Field("flyTarget", &FlyToTarget::flyTarget)
        .Field("flyType", &FlyToTarget::flyType)
        .Field("flyEase", &FlyToTarget::flyEase)
        .Field("flyCurve", &FlyToTarget::flyCurve)
        .Field("flyDelay", &FlyToTarget::flyDelay)
        .Field("flyDuration", &FlyToTarget::flyDuration)
        .Field("isAutoRotate", &FlyToTarget::isAutoRotate)
        .Field("isAutoDestroy", &FlyToTarget::isAutoDestroy)
        .Field("isPutInTarget", &FlyToTarget::isPutInTarget)
        .Field("bezierHeight", &FlyToTarget::bezierHeight);
    // Registered without fields: ProductSelector::AddItem fills in Info, SizeInSelector and the
    // view when the drink joins the shelf.
    types.Component<ProductItem>("ProductItem");
    // The type that ProductSelector::uiTemplate refers to. AddItem looks this component up on the
    // copied object itself, so it has to sit on the template's own object.
    types.Component<ProductItemUI>("ProductItemUI").Field("txtPrice", &ProductItemUI::txtPrice);
    // Covers the price, the scene references and the timing values. UnlockIndex, IsBegan, State
    // and Item change during play and stay out, as do the four events, which code subscribes to.
    types.Component<ProductPoint>("ProductPoint")
        .Field("unlockMoney", &ProductPoint::unlockMoney)
        .Field("modelPoint", &ProductPoint::modelPoint)
        .Field("itemPoint", &ProductPoint::itemPoint)
        .Field("imgLockbg", &ProductPoint::imgLockbg)
        .Field("txtLock", &ProductPoint::txtLock)
        .Field("btnPoint", &ProductPoint::btnPoint)
        .Field("imgBarbg", &ProductPoint::imgBarbg)
        .Field("imgBar", &ProductPoint::imgBar)
        .Field("productMachine", &ProductPoint::productMachine)
        .Field("fxFlashStar", &ProductPoint::fxFlashStar)
        .Field("pickHeight", &ProductPoint::pickHeight)
        .Field("pickDuration", &ProductPoint::pickDuration)
        .Field("flyDuration", &ProductPoint::flyDuration)
        .Field("isSpecialPoint", &ProductPoint::isSpecialPoint)
        .Field("specialPoint", &ProductPoint::specialPoint);
    // containerSize, dragSize and dragOffset are read in Awake to build the container and the
    // collider, so a later change to the drag values does not resize the touch area.
    // containerSize.x is read again by UpdateBack, which would move the scroll bounds but not the
    // container's starting place. itemSpace, moveDuration, isDragMove and backLerpSpeed are read
    // at each use and can change while the shelf runs.
    types.Component<ProductSelector>("ProductSelector")
        .Field("uiTemplate", &ProductSelector::uiTemplate)
        .Field("containerSize", &ProductSelector::containerSize)
        .Field("itemSpace", &ProductSelector::itemSpace)
        .Field("moveDuration", &ProductSelector::moveDuration)
        .Field("isDragMove", &ProductSelector::isDragMove)
        .Field("dragSize", &ProductSelector::dragSize)
        .Field("dragOffset", &ProductSelector::dragOffset)
        .Field("backLerpSpeed", &ProductSelector::backLerpSpeed);
    // A ProductPoint refers to its machine through its own productMachine field, registered above;
    // nothing here points back to the station.
    types.Component<ProductMachine>("ProductMachine")
        .Field("_cupAnimator", &ProductMachine::_cupAnimator)
        .Field("_fxCupPour", &ProductMachine::_fxCupPour)
        .Field("_bottleAnimator", &ProductMachine::_bottleAnimator)
        .Field("_bottleLiquid", &ProductMachine::_bottleLiquid)
        .Field("_fxBottlePour", &ProductMachine::_fxBottlePour)
        .Field("_pourSpeed", &ProductMachine::_pourSpeed)
        .Field("_cupPourLength", &ProductMachine::_cupPourLength)
        .Field("_bottlePourLength", &ProductMachine::_bottlePourLength);
    // The nested type is registered with a dot where C++ writes two colons. The compiler does not
    // check this string, nor the spelling of ainmator, so respelling either one changes a
    // registered name.
    types.Record<ProductAnimations::AnimInfo>("ProductAnimations.AnimInfo")
        .Field("ainmator", &ProductAnimations::AnimInfo::ainmator);
    types.Component<ProductAnimations>("ProductAnimations")
        .Field("_beforeAnimInfos", &ProductAnimations::_beforeAnimInfos)
        .Field("_afterAnimInfos", &ProductAnimations::_afterAnimInfos)
        .Field("_sumAnimLength", &ProductAnimations::_sumAnimLength);
    types.Component<ExplodeWrapper>("ExplodeWrapper")
        .Field("BeginPos", &ExplodeWrapper::BeginPos)
        .Field("TargetPos", &ExplodeWrapper::TargetPos)
        .Field("RotateAxis", &ExplodeWrapper::RotateAxis)
        .Field("RotateSpeed", &ExplodeWrapper::RotateSpeed)
        .Field("RotateAcce", &ExplodeWrapper::RotateAcce)
        .Field("Delay", &ExplodeWrapper::Delay)
        .Field("Duration", &ExplodeWrapper::Duration)
        .Field("Ease", &ExplodeWrapper::Ease);
    // Field names belong to the type whose chain they are in: flyDuration also appears under
    // FlyToTarget and ProductPoint, and each pointer leads to a different member.
    types.Component<ExplodeObjects>("ExplodeObjects")
        .Field("explodeRadius", &ExplodeObjects::explodeRadius)
        .Field("explodeMinAngle", &ExplodeObjects::explodeMinAngle)
        .Field("explodeMaxAngle", &ExplodeObjects::explodeMaxAngle)
        .Field("offsetAngleRange", &ExplodeObjects::offsetAngleRange)
        .Field("rotAngleRange", &ExplodeObjects::rotAngleRange)
        .Field("distOffsetRange", &ExplodeObjects::distOffsetRange)
        .Field("flyEase", &ExplodeObjects::flyEase)
        .Field("flyInterval", &ExplodeObjects::flyInterval)
        .Field("flyDuration", &ExplodeObjects::flyDuration)
        .Field("flyRotSpeed", &ExplodeObjects::flyRotSpeed)
        .Field("flyRotAcce", &ExplodeObjects::flyRotAcce);
    // RenderOrder is a member of ObjectOutline itself and is separate from the _renderOrder of
    // RenderOrderModify.
    types.Component<ObjectOutline>("ObjectOutline")
        .Field("Angles", &ObjectOutline::Angles)
        .Field("Color", &ObjectOutline::Color)
        .Field("Size", &ObjectOutline::Size)
        .Field("RenderOrder", &ObjectOutline::RenderOrder)
        .Field("Visible", &ObjectOutline::Visible);
    types.Component<MAEventCenerator>("MAEventCenerator")
        .Field("_animation", &MAEventCenerator::_animation)
        .Field("_frame", &MAEventCenerator::_frame)
        .Field("_datas", &MAEventCenerator::_datas)
        .Field("_events", &MAEventCenerator::_events);
}
