#pragma once
// Lum::DOLocalMove: moves in local space (see TransformTweenOperation).
#include "framework/flowchart/transform_tween_operation.h"

namespace Lum {

class DOLocalMove : public TransformTweenOperation {
  public:
    engine::Vector3 MoveValue;

    std::string Intro() const override { return "moves in local space"; }

  protected:
    const char* ClassName() const override { return "DOLocalMove"; }
    engine::Vector3 Current(engine::Transform& target) const override { return target.localPosition(); }
    engine::Vector3 Value() const override { return MoveValue; }
    engine::tween::Tween Make(engine::Transform& target, const engine::Vector3& end) override;
};

}  // namespace Lum
