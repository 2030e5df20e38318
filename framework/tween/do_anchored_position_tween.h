#pragma once
// Lum::DoAnchoredPositionTween: loops the anchored position (x, y) and local z of its own rectangle.
#include "engine/ui/rect_transform.h"
#include "engine/math/vector3.h"
#include "framework/tween/loop_tween.h"
#include "framework/tween/tween_extensions.h"

namespace Lum {

class DoAnchoredPositionTween : public LoopTween<engine::RectTransform, engine::Vector3> {
  public:
    engine::Vector3 GetTargetValue() override {
        return TweenCaseAnchoredPosition::AnchoredPosition3D(*TargetComponent());
    }
    void SetTargetValue(const engine::Vector3& value) override {
        TweenCaseAnchoredPosition::SetAnchoredPosition3D(*TargetComponent(), value);
    }
    void StartLoop(float runDelay) override;
};

}  // namespace Lum
