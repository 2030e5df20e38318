#include "game/idle/register_game_idle_types.h"

#include "engine/bundles/data_asset.h"
#include "game/idle/idle_configuration.h"
#include "game/idle/idle_mgr.h"
#include "game/idle/money_heap.h"
#include "game/idle/product_item.h"
#include "game/idle/product_mgr.h"
#include "game/idle/render_order_modify.h"
#include "game/idle/time_counter.h"

void RegisterGameIdleTypes(engine::TypeRegistry& types) {
    types.Record<ProductInfo>("ProductInfo")
        .Field("_resPath", &ProductInfo::_resPath)
        .Field("_unlockType", &ProductInfo::_unlockType)
        .Field("_unlockValue", &ProductInfo::_unlockValue)
        .Field("_productPrice", &ProductInfo::_productPrice);
    types.Record<WaiterInfo>("WaiterInfo")
        .Field("_resPath", &WaiterInfo::_resPath)
        .Field("_employePrice", &WaiterInfo::_employePrice);
    types.Class<IdleConfiguration>("IdleConfiguration")
        .Base<engine::DataAsset>()
        .Field("_unitMoney", &IdleConfiguration::_unitMoney)
        .Field("_danceReward", &IdleConfiguration::_danceReward)
        .Field("_danceDuration", &IdleConfiguration::_danceDuration)
        .Field("_maxDanceDuration", &IdleConfiguration::_maxDanceDuration)
        .Field("_productInfos", &IdleConfiguration::_productInfos)
        .Field("_waiterInfos", &IdleConfiguration::_waiterInfos);
    types.Component<IdleMgr>("IdleMgr")
        .Field("isShowStateLog", &IdleMgr::isShowStateLog)
        .Field("_wayRoot", &IdleMgr::_wayRoot)
        .Field("_wayRadius", &IdleMgr::_wayRadius);
    types.Component<ProductMgr>("ProductMgr");
    types.Component<MoneyHeap>("MoneyHeap");
    types.Component<TimeCounter>("TimeCounter").Field("_bar", &TimeCounter::_bar);
    types.Component<RenderOrderModify>("RenderOrderModify");
    types.Component<ProductItem>("ProductItem");
}
