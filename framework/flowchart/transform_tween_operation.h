#pragma once
// Lum::TransformTweenOperation: the base of the movement operations. The end value is the target's current
// value with each unfrozen axis replaced: by the operation's value, or with IsRelative by the base plus the
// value (times the value for scale). One tween of the engine's library on the target's transform, with the
// authored ease; the operation completes when it does. All three axes frozen: it completes in the walk in
// which it began and starts no tween. Without a target it writes "<Class>: Target is null!!!" and stays
// running. A tween begun by an earlier run still moves its object to its end, but its completion is ignored.
#include <string>

#include "engine/animation/tween.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "framework/flowchart/bind_parameter.h"
#include "framework/flowchart/step_operation.h"

namespace Lum {

class TransformTweenOperation : public StepOperation {
  public:
    GameObjectParameter Target;
    bool IsRelative = false;
    bool IsFreezeX = false;
    bool IsFreezeY = false;
    bool IsFreezeZ = false;
    engine::tween::Ease EaseType = engine::tween::Ease::Linear;
    float Duration = 1;

    void OnBegin() override;
    void OnEnd() override { tween_ = {}; }
    void OnReset() override { tween_ = {}; }
    bool WaitsAsAuthored() const override { return !(IsFreezeX && IsFreezeY && IsFreezeZ); }
    BindableList BindableFields() override { return {&Target}; }

    // The end value the operation computes for `target`.
    engine::Vector3 EndValue(engine::Transform& target);
    const engine::tween::Tween& tween() const { return tween_; }

  protected:
    virtual const char* ClassName() const = 0;
    virtual engine::Vector3 Current(engine::Transform& target) const = 0;
    // The relative base: the target's own value unless an operation takes a Reference.
    virtual engine::Vector3 Base(engine::Transform& target) { return Current(target); }
    virtual engine::Vector3 Value() const = 0;
    virtual bool Multiplies() const { return false; }
    virtual engine::tween::Tween Make(engine::Transform& target, const engine::Vector3& end) = 0;

  private:
    engine::tween::Tween tween_;
};

}  // namespace Lum
