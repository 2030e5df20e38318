#include "framework/net/hotfix_app_reflect.h"

#include <fmt/format.h>

#include "engine/core/console.h"
#include "framework/core/log.h"
#include "framework/net/code_runtime.h"
#include "framework/net/hotfix_object.h"
#include "framework/net/reflection_help.h"

namespace {

std::shared_ptr<const Lum::CodeType> TypeOf(const Lum::CodeModule& module, std::string_view name) {
    std::shared_ptr<const Lum::CodeType> type = module.FindType(name);
    if (!type) throw HotfixError(fmt::format("no type {} in {}", name, module.fullName()));
    return type;
}

std::any Make(const Lum::CodeType& type, const Lum::CodeArgs& args) {
    for (const Lum::CodeConstructor& constructor : type.constructors())
        if (Lum::ArgumentsFit(constructor.parameters, args))
            return ReflectionHelp::Construct(type, constructor.parameters, args);
    throw HotfixError(fmt::format("no constructor of {} takes these {} arguments", type.name(), args.size()));
}

}  // namespace

HotfixApp_Reflect::~HotfixApp_Reflect() {
    mApp.reset();
}

void HotfixApp_Reflect::Dispose() {
    HotfixApp::Dispose();
    mApp.reset();
}

void HotfixApp_Reflect::InitApp(const std::string& rDLLPath, const std::string&) {
    engine::Console().Warning("Reflect1: " + HashCodeText());
    std::optional<Bytes> image = ReadCodeFile(rDLLPath);
    if (!image || image->empty() || !Lum::CheckCodeSource(rDLLPath, &*image)) return;
    if (auto module = Lum::CodeRuntime::Get().LoadModule(*image, std::nullopt)) mApp = std::move(module);
}

void HotfixApp_Reflect::InitApp(const Bytes& rDLLBytes, const std::optional<Bytes>& rPDBBytes) {
    engine::Console().Warning("Reflect: " + HashCodeText());
    Log::Info(std::string("Reflect 热更新模式") + (rPDBBytes ? " 附加调试信息" : " 没有调试信息"));
    if (rDLLBytes.empty()) return;
    std::optional<std::span<const std::uint8_t>> symbols;
    if (rPDBBytes) symbols = std::span<const std::uint8_t>(*rPDBBytes);
    if (auto module = Lum::CodeRuntime::Get().LoadModule(rDLLBytes, symbols)) mApp = std::move(module);
}

std::any HotfixApp_Reflect::InstantiateObject(std::string_view rTypeName, const Lum::CodeArgs& rArgs) {
    if (!mApp) return {};
    return Make(*TypeOf(*mApp, rTypeName), rArgs);
}

std::shared_ptr<HotfixObject> HotfixApp_Reflect::Instantiate(std::string_view rTypeName,
                                                             const Lum::CodeArgs& rArgs) {
    if (!mApp) return nullptr;
    auto made = std::make_shared<HotfixObject>(weak_from_this().lock(), std::string(rTypeName));
    made->Object = Make(*TypeOf(*mApp, rTypeName), rArgs);
    return made;
}

std::any HotfixApp_Reflect::Invoke(HotfixObject& rHotfixObj, std::string_view rMethodName,
                                   const Lum::CodeArgs& rArgs) {
    if (!mApp) return {};
    return ReflectionHelp::MethodMember(rHotfixObj.Object, rMethodName, ReflectionHelp::flags_method_inst, rArgs);
}

std::any HotfixApp_Reflect::InvokeParent(HotfixObject& rHotfixObj, std::string_view, std::string_view rMethodName,
                                         const Lum::CodeArgs& rArgs) {
    return Invoke(rHotfixObj, rMethodName, rArgs);
}

std::any HotfixApp_Reflect::InvokeStatic(std::string_view rTypeName, std::string_view rMethodName,
                                         const Lum::CodeArgs& rArgs) {
    if (!mApp) return {};
    return ReflectionHelp::StaticMember(*TypeOf(*mApp, rTypeName), rMethodName,
                                        ReflectionHelp::flags_method | Lum::LookupFlags::Static, rArgs);
}

std::optional<HotfixApp::Types> HotfixApp_Reflect::GetTypes() {
    if (!mApp) return std::nullopt;
    return mApp->types();
}
