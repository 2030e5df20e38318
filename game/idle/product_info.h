#pragma once
// ProductInfo: one drink of the bar's economy configuration, as authored. Paths read "bundle folder/asset
// name". Index is its place in the configuration's list, assigned by IdleConfiguration::Init, not authored.
//
//   for (const ProductInfo& drink : idle->GetUnlockedProcutInfos())
//       if (drink.ProductType() == ProductInfo::EProductType::Special) ...;
#include <cstdint>
#include <string>

class ProductInfo {
  public:
    enum class EUnlockType : std::int32_t { Default = 0, IdleLevel = 1, FirstSpecialPoint = 2 };
    enum class EProductType : std::int32_t { Normal = 0, Special = 1 };

    std::string _resPath;
    std::string _iconPath;
    EUnlockType _unlockType = EUnlockType::Default;
    std::int32_t _unlockValue = 0;
    EProductType _productType = EProductType::Normal;
    std::int32_t _productPrice = 100;
    float _productDuration = 1;
    std::int32_t Index = 0;

    const std::string& ResPath() const { return _resPath; }
    const std::string& IconPath() const { return _iconPath; }
    EUnlockType UnlockType() const { return _unlockType; }
    std::int32_t UnlockValue() const { return _unlockValue; }
    EProductType ProductType() const { return _productType; }
    std::int32_t ProductPrice() const { return _productPrice; }
    float ProductDuration() const { return _productDuration; }
};
