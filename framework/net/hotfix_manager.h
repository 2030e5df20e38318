#pragma once
// HotfixManager: the one door to hot-update code. It holds one loader (HotfixApp) and forwards every call;
// without a loader each call does nothing and gives none.
//
//   HotfixManager::Instance()->Initialize();                         // a HotfixApp_Tellmar
//   HotfixManager::Instance()->Load("Hotfix", "GameHotfix");
//   std::any done = HotfixManager::Instance()->InvokeStatic("GameHotfix.Main", "Start", {});
//   HotfixManager::Instance()->Reload();                             // disposed; Initialize again to use
//
// SetApp installs another loader (tests). Main thread only.
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/singleton.h"
#include "framework/net/hotfix_app.h"
#include "framework/net/hotfix_object.h"

class HotfixManager : public Singleton<HotfixManager> {
  public:
    // A preference key kept for a debug mode; nothing reads it.
    static constexpr const char* IsHotfixDebugModeKey = "HofixManager_IsHofixDebugMode";

    void Initialize();
    void Reload();

    void Load(const std::string& rABPath, const std::string& rHotfixModuleName);
    void InitApp(const HotfixApp::Bytes& rDLLBytes, const std::optional<HotfixApp::Bytes>& rPDBBytes);
    void InitApp(const std::string& rDLLPath, const std::string& rPDBPath);

    std::shared_ptr<HotfixObject> Instantiate(std::string_view rTypeName, const Lum::CodeArgs& rArgs);
    template <class T>
    std::shared_ptr<T> Instantiate(std::string_view typeName, const Lum::CodeArgs& args) {
        if (!m_app) return nullptr;
        return m_app->Instantiate<T>(typeName, args);
    }
    std::any Invoke(HotfixObject& rHotfixObj, std::string_view rMethodName, const Lum::CodeArgs& rArgs);
    std::any InvokeParent(HotfixObject& rHotfixObj, std::string_view rParentType, std::string_view rMethodName,
                          const Lum::CodeArgs& rArgs);
    std::any InvokeStatic(std::string_view rTypeName, std::string_view rMethodName, const Lum::CodeArgs& rArgs);
    std::optional<HotfixApp::Types> GetTypes();

    const std::shared_ptr<HotfixApp>& GetApp() const { return m_app; }
    void SetApp(std::shared_ptr<HotfixApp> app) { m_app = std::move(app); }
    const std::shared_ptr<HotfixApp>& App() const { return m_app; }

  private:
    friend class Singleton<HotfixManager>;
    HotfixManager() = default;

    std::shared_ptr<HotfixApp> m_app;
};
