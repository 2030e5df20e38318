#pragma once
// ExplodeWrapper: the flight of one object scattered by ExplodeObjects: from BeginPos to TargetPos on a
// value tween, spinning about RotateAxis with a speed that decays by RotateAcce and stops at 0.
//
//   wrapper.Explode(onStart, onUpdate, onComplate);   // kills a leftover flight first
//
// Contracts:
// - The tween runs 0 -> 1 over Duration after Delay with Ease, targeting this object. OnStart calls
//   onStart; each update calls Refresh(t), then onUpdate(wrapper, t); completion clears IsExplodeing, then
//   calls onComplate. Callbacks may be empty. Destroying the wrapper kills the tween.
// - Refresh(t) places the object at BeginPos + clamp(t, 0, 1)·(TargetPos - BeginPos) in world space, then
//   turns it about RotateAxis through its own position by the speed before this frame × the frame time,
//   and the speed becomes max(speed + RotateAcce × frame time, 0).
#include <functional>

#include "engine/animation/tween.h"
#include "engine/core/component.h"
#include "engine/math/vector3.h"

class ExplodeWrapper : public engine::Component {
  public:
    using Action = std::function<void(ExplodeWrapper&)>;
    using Progress = std::function<void(ExplodeWrapper&, float)>;

    engine::Vector3 BeginPos;
    engine::Vector3 TargetPos;
    engine::Vector3 RotateAxis{0, 1, 0};
    float RotateSpeed = 0;
    float RotateAcce = 0;
    float Delay = 0;
    float Duration = 1;
    engine::tween::Ease Ease = engine::tween::Ease::Linear;
    bool IsExplodeing = false;
    engine::tween::Tween _tweener;

    void Explode(Action onStart, Progress onUpdate, Action onComplate);
    void Refresh(float t);
    void KillFlyTweener();

    void OnDestroy() override;
};
