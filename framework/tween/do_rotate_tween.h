#pragma once
// Lum::DoRotateTween: loops the world Euler angles of its own transform (read back in [0, 360)).
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "framework/tween/loop_tween.h"

namespace Lum {

class DoRotateTween : public LoopTween<engine::Transform, engine::Vector3> {
  public:
    engine::Vector3 GetTargetValue() override { return transform().eulerAngles(); }
    void SetTargetValue(const engine::Vector3& value) override { transform().SetEulerAngles(value); }
    void StartLoop(float runDelay) override;
};

}  // namespace Lum
