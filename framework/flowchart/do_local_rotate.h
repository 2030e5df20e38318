#pragma once
// Lum::DOLocalRotate: rotates in local space (see TransformTweenOperation).
#include "framework/flowchart/transform_tween_operation.h"

namespace Lum {

class DOLocalRotate : public TransformTweenOperation {
  public:
    engine::Vector3 EulerAngles;
    engine::tween::RotateMode RMode = engine::tween::RotateMode::Shortest;

    std::string Intro() const override { return "rotates in local space"; }

  protected:
    const char* ClassName() const override { return "DOLocalRotate"; }
    engine::Vector3 Current(engine::Transform& target) const override { return target.localEulerAngles(); }
    engine::Vector3 Value() const override { return EulerAngles; }
    engine::tween::Tween Make(engine::Transform& target, const engine::Vector3& end) override;
};

}  // namespace Lum
