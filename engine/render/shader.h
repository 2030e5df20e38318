#pragma once
// engine::Shader: a shader record, known by the shader name its ".shader" entry gives. Nothing compiles or
// draws: materials name their shader, and code finds one by name.
//
//   engine::Ref<engine::Shader> grey = engine::Shader::Find("UI/Default Grey");
//   if (grey) engine::Material mat("grey", grey->name());
//
// Format: {"name": "UI/Default Grey"}. The name may hold "/" and blanks; a missing or empty one fails the
// entry ("/name: ..."). Bundles and the resources still find the entry by its file name
// ("Shaders/UIDefaultGrey").
//
// Contracts:
// - Find(name) compares whole names, case-sensitively, and logs nothing. It gives a shader of that name
//   from the open bundles (in opening order, archive order within one), then from the resources, loading
//   ".shader" entries as it looks; else a built-in one; else none.
// - The built-in shaders are those the engine's own materials name (kStandard, which Material and
//   Material::Default() use). They belong to the current World, made on first use.
// - The resources sit in a module above this one: SetResourceLookup installs how they are searched
//   (engine::RegisterTypes does). Without it, Find skips them.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/status.h"

namespace engine {

class TypeRegistry;

class Shader : public Object {
  public:
    static constexpr std::string_view kStandard = "Standard";

    Shader() = default;
    explicit Shader(std::string name) : Object(std::move(name)) {}

    // A bad document changes nothing.
    Status Parse(std::string_view json);

    static Ref<Shader> Find(std::string_view name);

    using Lookup = std::function<Ref<Shader>(std::string_view name)>;
    static void SetResourceLookup(Lookup lookup);
};

// The "engine.Shader" type and the ".shader" kind.
void RegisterShaderTypes(TypeRegistry& types);

}  // namespace engine
