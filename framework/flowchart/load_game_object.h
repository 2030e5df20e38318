#pragma once
// Lum::LoadGameObject: loads the template ResName of raw path ResDir through the asset layer and places a
// copy in the scene; Target takes the copy (none when nothing loaded). The handle is tied to the copy, so the
// template's bundle goes once the copy does. Completes in any case.
#include "framework/flowchart/bind_parameter.h"
#include "framework/flowchart/step_operation.h"

namespace Lum {

class LoadGameObject : public StepOperation {
  public:
    StringParameter ResDir;
    StringParameter ResName;
    GameObjectParameter Target;

    std::string Intro() const override { return "loads a scene object dynamically"; }
    void OnBegin() override;
    BindableList BindableFields() override { return {&ResDir, &ResName, &Target}; }
};

}  // namespace Lum
