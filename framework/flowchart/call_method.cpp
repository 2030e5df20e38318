#include "framework/flowchart/call_method.h"

#include "engine/core/guard.h"
#include "engine/core/world.h"
#include "framework/flowchart/method_target.h"

namespace Lum {

namespace {

bool IsPlainCall(const engine::MethodInfo& method) {
    return method.parameterCount() == 0 && method.Is<void>() && !method.isAccessor();
}

}  // namespace

void CallMethod::OnBegin() {
    const MethodTarget resolved = MethodTarget::Resolve(Target, Component, Method);
    switch (resolved.fault) {
        case MethodTarget::Fault::kNoTarget:
            engine::Console().Error("CallMethod: Target is null!!!");
            return;
        case MethodTarget::Fault::kOtherObject:
            engine::Console().Error("CallMethod: Component is from other GameObject!!!");
            return;
        case MethodTarget::Fault::kNoName:
            engine::Console().Error("CallMethod: Method is null!!!");
            return;
        case MethodTarget::Fault::kNotFound:
            engine::Console().Error("CallMethod: Can't find method " + Method + "!!!");
            return;
        case MethodTarget::Fault::kNone:
            break;
    }
    const engine::MethodInfo& method = *resolved.method;
    if (!IsPlainCall(method)) {
        engine::Console().Error("CallMethod: Can't not call special method " + Method + "!!!");
        return;
    }
    if (engine::Object* object = resolved.object.Get())
        engine::Guard([&] { method.CallVoid(*object); },
                      [&] { return "CallMethod " + method.owner().fullName() + "." + method.name(); });
    End(false);
}

std::string CallMethod::GetMethodOption(const engine::Ref<engine::SceneObject>& target,
                                        const engine::Ref<engine::Component>& component, const std::string& name) {
    const MethodTarget resolved = MethodTarget::Resolve(target, component, name);
    if (resolved.fault != MethodTarget::Fault::kNone || !IsPlainCall(*resolved.method)) return "<None>";
    return resolved.type->shortName() + "." + resolved.method->name();
}

}  // namespace Lum
