#pragma once
// UpgradeInfo: one bar level of the economy configuration; index 0 is level 1. Experience is cumulative:
// _upgradeExp is the total at which the level is completed.
//
//   UpgradeInfo level(2);
//   level.IndexLabel();          // "Lv. 3"
#include <cstdint>
#include <string>

class UpgradeInfo {
  public:
    UpgradeInfo() = default;
    explicit UpgradeInfo(std::int32_t index) : index(index) {}

    std::int32_t index = 0;
    std::int32_t _upgradeExp = 1000;
    std::int32_t _addMaxPrice = 100;  // 0 or less: no extra shelf slot is offered from this level on
    std::int32_t _upgradeAddPrice = 20;
    bool _isAddMax = false;  // completing the level grants one free extra shelf slot

    std::string IndexLabel() const { return "Lv. " + std::to_string(index + 1); }
};
