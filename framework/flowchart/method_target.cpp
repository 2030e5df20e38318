#include "framework/flowchart/method_target.h"

namespace Lum {

MethodTarget MethodTarget::Resolve(const engine::Ref<engine::SceneObject>& target,
                                   const engine::Ref<engine::Component>& component, const std::string& name) {
    MethodTarget out;
    engine::SceneObject* obj = target.Get();
    if (obj == nullptr) {
        out.fault = Fault::kNoTarget;
        return out;
    }
    engine::Component* c = component.Get();
    if (c != nullptr && &c->object() != obj) {
        out.fault = Fault::kOtherObject;
        return out;
    }
    if (IsNoName(name)) {
        out.fault = Fault::kNoName;
        return out;
    }
    engine::Object& instance = c != nullptr ? static_cast<engine::Object&>(*c) : static_cast<engine::Object&>(*obj);
    out.object = engine::Ref<engine::Object>(instance);
    out.type = engine::TypeRegistry::Global().TypeOf(instance);
    out.method = out.type != nullptr ? out.type->FindDeclaredMethod(name) : nullptr;
    if (out.method == nullptr) out.fault = Fault::kNotFound;
    return out;
}

}  // namespace Lum
