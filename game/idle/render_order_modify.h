#pragma once
// RenderOrderModify: asks for a render order on a character's renderers. The mode and instancing are
// recorded until the order is applied; afterwards Set changes nothing.
//
//   GameObjectExtention::AddMissingComponent<RenderOrderModify>(model).Set(RenderOrderModify::EMode::Auto, true);
#include <cstdint>

#include "engine/core/component.h"

class RenderOrderModify : public engine::Component {
  public:
    enum class EMode : std::int32_t { Auto = 0, Custom = 1 };

    EMode _mode = EMode::Auto;
    std::int32_t _renderOrder = 2000;
    bool _instance = false;

    void Set(EMode mode, bool instance);
    bool IsModified() const { return isModified_; }

  private:
    bool isModified_ = false;
};
