#pragma once
// Lum::DOPath: plays the engine.PathTween on the Path object (forwards, or backwards with IsReverse) with
// this operation's duration and ease, keeps Target (when set and not the Path object) on the Path object's
// world position, and completes once the path is complete. Without an active and enabled path component it
// writes "DOPath: Path has no active path component!!!" and stays running.
#include "engine/animation/path_tween.h"
#include "engine/animation/tween.h"
#include "engine/core/ref.h"
#include "framework/flowchart/bind_parameter.h"
#include "framework/flowchart/step_operation.h"

namespace Lum {

class DOPath : public StepOperation {
  public:
    GameObjectParameter Target;
    GameObjectParameter Path;
    bool IsReverse = false;
    engine::tween::Ease EaseType = engine::tween::Ease::Linear;
    float Duration = 1;

    std::string Intro() const override { return "follows a path"; }
    void OnBegin() override;
    void OnUpdate() override;
    void OnEnd() override { path_ = {}; }
    void OnReset() override { path_ = {}; }
    bool WaitsAsAuthored() const override { return true; }
    BindableList BindableFields() override { return {&Target, &Path}; }

  private:
    engine::Ref<engine::PathTween> path_;
};

}  // namespace Lum
