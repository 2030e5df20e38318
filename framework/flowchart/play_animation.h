#pragma once
// Lum::PlayAnimation: plays (or cross-fades to) a state on the target's animator, forwards at AnimSpeed or
// backwards by hand at speed 0, and completes when the state reaches its end (IsAutoFinish) or after
// CustomDuration seconds of game time. The animator's speed is restored when it ends.
#include <cstdint>
#include <string>

#include "engine/animation/animation.h"
#include "engine/core/ref.h"
#include "framework/flowchart/bind_parameter.h"
#include "framework/flowchart/step_operation.h"

namespace Lum {

class PlayAnimation : public StepOperation {
  public:
    GameObjectParameter Target;
    std::string AnimName;
    std::int32_t AnimLayer = 0;
    float AnimSpeed = 1;
    float NormalizedTime = 0;
    bool IsCrossFade = false;
    float NormalizedTransition = 0;
    bool IsAutoFinish = true;
    float CustomDuration = 0;
    bool IsReverse = false;

    std::string Intro() const override { return "plays an animation with the animation controller"; }
    void OnBegin() override;
    void OnUpdate() override;
    void OnEnd() override;
    bool WaitsAsAuthored() const override;
    BindableList BindableFields() override { return {&Target}; }

    float clipLength() const { return length_; }

  private:
    engine::Ref<engine::Animator> animator_;
    float savedSpeed_ = 1;
    float begin_ = 0;
    float length_ = 1;
    bool resolved_ = false;
    bool lost_ = false;
};

}  // namespace Lum
