#pragma once
// Lum::TweenCaseFunction<Target, Value>: a tween that moves one property of a scene object or UI element.
// The start value is read from the property when the case is made; the target is held weakly, so the case
// fails Validate (and is killed without completion) once the target is destroyed.
#include "engine/math/color.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "framework/tween/tween_case.h"

namespace Lum {

inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline engine::Vector3 LerpUnclamped(const engine::Vector3& a, const engine::Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

template <class Target, class Value>
class TweenCaseFunction : public TweenCase {
  public:
    TweenCaseFunction(Target& target_, const Value& start, const Value& result)
        : target(target_), startValue(start), resultValue(result) {}

    engine::Ref<Target> target;
    Value startValue;
    Value resultValue;

    bool Validate() final { return target != nullptr; }
    void Invoke(float) final { Apply(*target, LerpUnclamped(startValue, resultValue, Interpolate(state))); }
    void DefaultComplete() final { Apply(*target, resultValue); }
    void Step(TweenStepClock clock) final { StepCase(*this, clock); }

  protected:
    virtual void Apply(Target& target, const Value& value) = 0;
};

}  // namespace Lum
