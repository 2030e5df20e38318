#pragma once
// Lum::MethodTarget: how IfCondition and CallMethod find the registered method they call: the object is
// Component when one is set, else the Target scene object; the method is one its own registered type
// declares (inherited ones are not found).
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"

namespace Lum {

struct MethodTarget {
    enum class Fault { kNone, kNoTarget, kOtherObject, kNoName, kNotFound };
    Fault fault = Fault::kNone;
    engine::Ref<engine::Object> object;        // the component or the scene object
    const engine::MethodInfo* method = nullptr;
    const engine::TypeInfo* type = nullptr;    // the object's registered type

    static MethodTarget Resolve(const engine::Ref<engine::SceneObject>& target,
                                const engine::Ref<engine::Component>& component, const std::string& name);
    static bool IsNoName(const std::string& name) { return name.empty() || name == "<None>"; }
};

}  // namespace Lum
