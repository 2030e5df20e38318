#pragma once
// The common type of every configuration table object, so ConfigPool can keep them in one map.
namespace Lum {

class IConfig {
  public:
    virtual ~IConfig() = default;
    virtual void JustForCahche() {}
};

}  // namespace Lum
