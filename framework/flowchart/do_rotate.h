#pragma once
// Lum::DORotate: rotates in world space (see TransformTweenOperation).
#include "framework/flowchart/transform_tween_operation.h"

namespace Lum {

class DORotate : public TransformTweenOperation {
  public:
    GameObjectParameter Reference;  // the relative base when set
    engine::Vector3 EulerAngles;
    engine::tween::RotateMode RMode = engine::tween::RotateMode::Shortest;

    std::string Intro() const override { return "rotates in world space"; }
    BindableList BindableFields() override { return {&Target, &Reference}; }

  protected:
    const char* ClassName() const override { return "DORotate"; }
    engine::Vector3 Current(engine::Transform& target) const override { return target.eulerAngles(); }
    engine::Vector3 Base(engine::Transform& target) override;
    engine::Vector3 Value() const override { return EulerAngles; }
    engine::tween::Tween Make(engine::Transform& target, const engine::Vector3& end) override;
};

}  // namespace Lum
