/*
 * Numbers the configuration's lists so that each record's index equals its place.
 */
#include "game/idle/idle_configuration.h"

void IdleConfiguration::Init() {
    for (std::size_t i = 0; i < _productInfos.size(); ++i) _productInfos[i].Index = static_cast<std::int32_t>(i);
    for (std::size_t i = 0; i < _waiterInfos.size(); ++i) _waiterInfos[i].Index = static_cast<std::int32_t>(i);
}

void IdleConfiguration::AddUpgradeInfo() {
    _upgradeInfos.emplace_back(static_cast<std::int32_t>(_upgradeInfos.size()));
    // Renumbers the whole list, so levels reordered or removed by hand get matching indices too.
    for (std::size_t i = 0; i < _upgradeInfos.size(); ++i) _upgradeInfos[i].index = static_cast<std::int32_t>(i);
}
