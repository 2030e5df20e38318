#include "framework/flowchart/if_condition.h"

#include "engine/core/guard.h"
#include "engine/core/world.h"

namespace Lum {

namespace {

bool IsFilter(const engine::MethodInfo& method) {
    return method.parameterCount() == 0 && method.Is<bool>();
}

}  // namespace

void IfCondition::OnBegin() {
    lost_ = false;
    resolved_ = MethodTarget::Resolve(Target, Component, Condition);
    switch (resolved_.fault) {
        case MethodTarget::Fault::kNoTarget:
            engine::Console().Error("IfCondition: Target is null!!!");
            return;
        case MethodTarget::Fault::kOtherObject:
            engine::Console().Error("IfCondition: Component is from other GameObject!!!");
            return;
        case MethodTarget::Fault::kNoName:
            engine::Console().Error("IfCondition: Condition is null!!!");
            return;
        case MethodTarget::Fault::kNotFound:
            engine::Console().Error("IfCondition: Can't find condition " + Condition + "!!!");
            return;
        case MethodTarget::Fault::kNone:
            break;
    }
    if (!IsFilter(*resolved_.method)) {
        engine::Console().Error("IfCondition: Can't not call filter condition " + Condition + "!!!");
        resolved_.method = nullptr;
    }
}

void IfCondition::OnUpdate() {
    if (resolved_.method == nullptr) return;
    engine::Object* object = resolved_.object.Get();
    if (object == nullptr) {
        if (!lost_) engine::Console().Error("IfCondition: Target is null!!!");
        lost_ = true;
        return;
    }
    bool result = false;
    const engine::MethodInfo& method = *resolved_.method;
    if (!engine::Guard([&] { result = method.CallBool(*object); },
                       [&] { return "IfCondition " + method.owner().fullName() + "." + method.name(); }))
        return;
    const bool condition = result != IsReverse;
    if (IsLoop) {
        if (condition) End(false);
        return;
    }
    End(!condition);
}

std::string IfCondition::GetMethodOption(const engine::Ref<engine::SceneObject>& target,
                                         const engine::Ref<engine::Component>& component, const std::string& name) {
    const MethodTarget resolved = MethodTarget::Resolve(target, component, name);
    if (resolved.fault != MethodTarget::Fault::kNone || !IsFilter(*resolved.method)) return "<None>";
    std::string shown = resolved.method->name();
    if (resolved.method->isAccessor() && shown.rfind("get_", 0) == 0) shown = shown.substr(4);
    return resolved.type->shortName() + "." + shown;
}

}  // namespace Lum
