#include "framework/net/code_modules.h"

#include <algorithm>

namespace Lum {

namespace {

std::vector<std::shared_ptr<const CodeModule>>& Registry() {
    static std::vector<std::shared_ptr<const CodeModule>> modules;
    return modules;
}

}  // namespace

bool ArgumentsFit(const std::vector<std::type_index>& parameters, const CodeArgs& args) {
    if (parameters.size() != args.size()) return false;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i] == std::type_index(typeid(std::any))) continue;
        if (std::type_index(args[i].type()) != parameters[i]) return false;
    }
    return true;
}

std::vector<std::type_index> CodeType::bases() const {
    std::vector<std::type_index> result;
    for (const BaseCast& base : bases_)
        if (base.type != cppType_) result.push_back(base.type);
    return result;
}

std::any CodeType::Cast(std::type_index target, const std::shared_ptr<void>& object) const {
    if (!object) return {};
    for (const BaseCast& base : bases_)
        if (base.type == target) return base.cast(object);
    return {};
}

std::shared_ptr<const CodeType> CodeModule::FindType(std::string_view name) const {
    for (const auto& type : types_)
        if (type->name() == name) return type;
    return nullptr;
}

void CodeModules::Register(std::shared_ptr<const CodeModule> module) {
    if (!module) return;
    auto& modules = Registry();
    for (auto& existing : modules) {
        if (existing->fullName() == module->fullName()) {
            existing = std::move(module);
            return;
        }
    }
    modules.push_back(std::move(module));
}

void CodeModules::Unregister(std::string_view fullName) {
    std::erase_if(Registry(), [&](const auto& module) { return module->fullName() == fullName; });
}

const std::vector<std::shared_ptr<const CodeModule>>& CodeModules::All() {
    return Registry();
}

std::shared_ptr<const CodeModule> CodeModules::FindContaining(std::string_view part) {
    for (const auto& module : Registry())
        if (module->fullName().find(part) != std::string::npos) return module;
    return nullptr;
}

void RegisterCoreCodeModule() {
    CodeModules::Register(std::make_shared<CodeModule>(std::string(CoreDLLName::ORV_CORE_DLL) + " 1.0.0"));
}

}  // namespace Lum
