/*
 * Registers the listed shaders by name once, then answers lookups from that map before asking the
 * engine.
 */
#include "framework/app/shader_mgr.h"

#include "framework/core/log.h"

namespace Lum {

void ShaderMgr::LoadAndCompilerAllShaders(std::string_view) {
    if (m_hasInit) return;
    Register();
}

void ShaderMgr::ReloadAndCompilerAllShaders(std::string_view) {
    m_shadersDic.clear();
    m_hasInit = false;
    Register();
}

void ShaderMgr::Register() {
    // try_emplace leaves an existing entry alone, which is what lets the first of two equal names
    // win.
    for (const engine::Ref<engine::Shader>& shader : m_shaderList)
        if (shader) m_shadersDic.try_emplace(shader->name(), shader);
    m_hasInit = true;
}

engine::Ref<engine::Shader> ShaderMgr::FindShader(std::string_view name) const {
    if (!m_hasInit) return {};
    // A registered reference that has since gone null falls through to the engine's search.
    if (auto it = m_shadersDic.find(name); it != m_shadersDic.end() && it->second) return it->second;
    if (engine::Ref<engine::Shader> shader = engine::Shader::Find(name)) return shader;
    Log::Error("Could not find a shader named " + std::string(name));
    return {};
}

}  // namespace Lum
