#pragma once
// IdleConfiguration: the bar's economy configuration, a data asset ("type":"IdleConfiguration"), loaded
// from the bundle "Configurations" as "idle_001", "idle_002", ... Read-only at run time except for the
// indices Init assigns. Enumerations are stored as their int values.
//
//   engine::Ref<IdleConfiguration> config = bundle->Load<IdleConfiguration>("idle_001");
//   config->Init();                                   // ProductInfos()[i].Index == i
//   int price = config->ProductInfos()[0].ProductPrice();
#include <cstdint>
#include <vector>

#include "engine/bundles/data_asset.h"
#include "game/idle/product_info.h"
#include "game/idle/upgrade_info.h"
#include "game/idle/waiter_info.h"

class IdleConfiguration : public engine::DataAsset {
  public:
    std::int32_t _unitMoney = 10;
    std::int32_t _firstReward = 150;
    std::int32_t _danceReward = 100;
    float _danceDuration = 1;
    float _maxDanceDuration = 60;
    std::int32_t _expParams = 1;
    std::vector<UpgradeInfo> _upgradeInfos;  // level 1 first; the count is the maximum level
    std::vector<ProductInfo> _productInfos;
    std::vector<WaiterInfo> _waiterInfos;

    // Numbers every drink and waiter record by its place in its list.
    void Init();
    // An authoring action: appends a level with the defaults and renumbers the levels.
    void AddUpgradeInfo();

    std::int32_t UnitMoney() const { return _unitMoney; }
    std::int32_t FirstReward() const { return _firstReward; }
    std::int32_t DanceReward() const { return _danceReward; }
    float DanceDuration() const { return _danceDuration; }
    float MaxDanceDuration() const { return _maxDanceDuration; }
    std::int32_t ExpParams() const { return _expParams; }
    const std::vector<UpgradeInfo>& UpgradeInfos() const { return _upgradeInfos; }
    const std::vector<ProductInfo>& ProductInfos() const { return _productInfos; }
    const std::vector<WaiterInfo>& WaiterInfos() const { return _waiterInfos; }
};
