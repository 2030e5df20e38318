#pragma once
// Lum::CallMethod: calls a registered void() method (not an accessor) of the target, or of its component,
// once, and completes. Resolve failures write an error line and leave it running.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "framework/flowchart/step_operation.h"

namespace Lum {

class CallMethod : public StepOperation {
  public:
    engine::Ref<engine::SceneObject> Target;
    engine::Ref<engine::Component> Component;
    std::string Method;

    std::string Intro() const override { return "调用方法"; }
    void OnBegin() override;

    // "<None>", or "{Class}.{Method}".
    static std::string GetMethodOption(const engine::Ref<engine::SceneObject>& target,
                                       const engine::Ref<engine::Component>& component, const std::string& name);
};

}  // namespace Lum
