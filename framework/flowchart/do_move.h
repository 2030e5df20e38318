#pragma once
// Lum::DOMove: moves in world space (see TransformTweenOperation).
#include "framework/flowchart/transform_tween_operation.h"

namespace Lum {

class DOMove : public TransformTweenOperation {
  public:
    GameObjectParameter Reference;  // the relative base when set
    engine::Vector3 MoveValue;

    std::string Intro() const override { return "moves in world space"; }
    BindableList BindableFields() override { return {&Target, &Reference}; }

  protected:
    const char* ClassName() const override { return "DOMove"; }
    engine::Vector3 Current(engine::Transform& target) const override { return target.position(); }
    engine::Vector3 Base(engine::Transform& target) override;
    engine::Vector3 Value() const override { return MoveValue; }
    engine::tween::Tween Make(engine::Transform& target, const engine::Vector3& end) override;
};

}  // namespace Lum
