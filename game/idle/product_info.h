#pragma once
// ProductInfo: one drink of the bar's economy configuration, as authored. Index is its place in the
// configuration's list, assigned by IdleConfiguration::Init, not authored.
#include <cstdint>
#include <string>

class ProductInfo {
  public:
    enum class EUnlockType : std::int32_t { Default = 0, IdleLevel = 1, FirstSpecialPoint = 2 };

    std::string _resPath;
    EUnlockType _unlockType = EUnlockType::Default;
    std::int32_t _unlockValue = 0;
    std::int32_t _productPrice = 100;
    std::int32_t Index = 0;

    const std::string& ResPath() const { return _resPath; }
    EUnlockType UnlockType() const { return _unlockType; }
    std::int32_t UnlockValue() const { return _unlockValue; }
    std::int32_t ProductPrice() const { return _productPrice; }
};
