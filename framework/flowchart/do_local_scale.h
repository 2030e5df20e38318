#pragma once
// Lum::DOLocalScale: scales (local scale) (see TransformTweenOperation).
#include "framework/flowchart/transform_tween_operation.h"

namespace Lum {

class DOLocalScale : public TransformTweenOperation {
  public:
    engine::Vector3 ScaleValue;

    std::string Intro() const override { return "scales (local scale)"; }

  protected:
    const char* ClassName() const override { return "DOLocalScale"; }
    engine::Vector3 Current(engine::Transform& target) const override { return target.localScale(); }
    bool Multiplies() const override { return true; }
    engine::Vector3 Value() const override { return ScaleValue; }
    engine::tween::Tween Make(engine::Transform& target, const engine::Vector3& end) override;
};

}  // namespace Lum
