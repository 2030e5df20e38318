#pragma once
// Lum::IfCondition: a branch on a registered bool() method of the target (or its component), called every
// frame; completion as for IfBoolean. Resolve failures write an error line and leave it running.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "framework/flowchart/method_target.h"
#include "framework/flowchart/step_operation.h"

namespace Lum {

class IfCondition : public StepOperation {
  public:
    engine::Ref<engine::SceneObject> Target;
    engine::Ref<engine::Component> Component;
    std::string Condition;  // the registered name ("get_isPlaying" for a property)
    bool IsReverse = false;
    bool IsLoop = false;

    std::string Intro() const override { return "检查条件"; }
    bool Branch() const override { return true; }
    void OnBegin() override;
    void OnUpdate() override;
    void OnEnd() override { resolved_ = {}; }
    void OnReset() override { resolved_ = {}; }

    // "<None>", or "{Class}.{Method}" with a getter's "get_" cut off.
    static std::string GetMethodOption(const engine::Ref<engine::SceneObject>& target,
                                       const engine::Ref<engine::Component>& component, const std::string& name);

  private:
    MethodTarget resolved_;
    bool lost_ = false;  // the target died after it was resolved (reported once)
};

}  // namespace Lum
