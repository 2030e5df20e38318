#pragma once
// Lum::DoScaleTween: loops the local scale of its own transform.
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "framework/tween/loop_tween.h"

namespace Lum {

class DoScaleTween : public LoopTween<engine::Transform, engine::Vector3> {
  public:
    engine::Vector3 GetTargetValue() override { return transform().localScale(); }
    void SetTargetValue(const engine::Vector3& value) override { transform().SetLocalScale(value); }
    void StartLoop(float runDelay) override;
};

}  // namespace Lum
