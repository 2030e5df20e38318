#pragma once
// Lum::ShaderMgr: the scene's registry of shaders by name, with the engine's search behind it.
//
//   if (auto* shaders = Lum::ShaderMgr::Instance()) {
//       shaders->LoadAndCompilerAllShaders("");
//       engine::Ref<engine::Shader> grey = shaders->FindShader("UI/Default Grey");
//   }
//
// Nothing is found before the first LoadAndCompilerAllShaders, and silently so: callers that run before
// the scene set the registry up fall back on their own. Of two listed shaders with one name the first
// stays registered.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/shader.h"
#include "framework/core/singleton_mono_behavior.h"

namespace Lum {

class ShaderMgr : public SingletonMonoBehavior<ShaderMgr> {
  public:
    // Authored: asset references to the scene's shaders.
    std::vector<engine::Ref<engine::Shader>> m_shaderList;
    // Named after the variant collection of every shader; nothing reads it.
    static constexpr const char* SHADER_VARIANT_NAME = "AllShaders";

    // Once: registers every listed shader that is still loaded. `name` is not used.
    void LoadAndCompilerAllShaders(std::string_view name);
    // Forgets the registrations and registers the list again.
    void ReloadAndCompilerAllShaders(std::string_view name);
    // None before initialisation; then the registered shader, else engine::Shader::Find, else none after
    // an error line.
    engine::Ref<engine::Shader> FindShader(std::string_view name) const;

    bool hasInit() const { return m_hasInit; }

  private:
    void Register();

    bool m_hasInit = false;
    std::map<std::string, engine::Ref<engine::Shader>, std::less<>> m_shadersDic;
};

}  // namespace Lum
