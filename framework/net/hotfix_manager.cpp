#include "framework/net/hotfix_manager.h"

#include "framework/net/hotfix_app_tellmar.h"

void HotfixManager::Initialize() {
    m_app = std::make_shared<HotfixApp_Tellmar>();
}

void HotfixManager::Reload() {
    if (!m_app) return;
    m_app->Dispose();
    m_app.reset();
}

void HotfixManager::Load(const std::string& rABPath, const std::string& rHotfixModuleName) {
    if (m_app) m_app->Load(rABPath, rHotfixModuleName);
}

void HotfixManager::InitApp(const HotfixApp::Bytes& rDLLBytes, const std::optional<HotfixApp::Bytes>& rPDBBytes) {
    if (m_app) m_app->InitApp(rDLLBytes, rPDBBytes);
}

void HotfixManager::InitApp(const std::string& rDLLPath, const std::string& rPDBPath) {
    if (m_app) m_app->InitApp(rDLLPath, rPDBPath);
}

std::shared_ptr<HotfixObject> HotfixManager::Instantiate(std::string_view rTypeName, const Lum::CodeArgs& rArgs) {
    if (!m_app) return nullptr;
    return m_app->Instantiate(rTypeName, rArgs);
}

std::any HotfixManager::Invoke(HotfixObject& rHotfixObj, std::string_view rMethodName, const Lum::CodeArgs& rArgs) {
    if (!m_app) return {};
    return m_app->Invoke(rHotfixObj, rMethodName, rArgs);
}

std::any HotfixManager::InvokeParent(HotfixObject& rHotfixObj, std::string_view rParentType,
                                     std::string_view rMethodName, const Lum::CodeArgs& rArgs) {
    if (!m_app) return {};
    return m_app->InvokeParent(rHotfixObj, rParentType, rMethodName, rArgs);
}

std::any HotfixManager::InvokeStatic(std::string_view rTypeName, std::string_view rMethodName,
                                     const Lum::CodeArgs& rArgs) {
    if (!m_app) return {};
    return m_app->InvokeStatic(rTypeName, rMethodName, rArgs);
}

std::optional<HotfixApp::Types> HotfixManager::GetTypes() {
    if (!m_app) return std::nullopt;
    return m_app->GetTypes();
}
