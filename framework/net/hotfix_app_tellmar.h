#pragma once
// HotfixApp_Tellmar: the loader for a runtime of hot-update code. Load reads "<module>_info" from the
// bundle; with hot update off it takes the module compiled into the program whose full name contains
// `mainDll`, with it on it waits for InitApp. Code is reached through public static methods only:
// Instantiate, Invoke and InvokeParent give none.
//
//   HotfixManager::Instance()->Initialize();
//   HotfixManager::Instance()->Load("Hotfix", "GameHotfix");          // reads "GameHotfix_info"
//   HotfixManager::Instance()->InvokeStatic("GameHotfix.Main", "Start", {});
//
// A missing or non-text info asset, or info that is not the expected JSON, raises HotfixError.
#include <string>
#include <vector>

#include "framework/net/hotfix_app.h"

struct TellmarHotfixInfo {
    bool enable = false;
    std::string mainDll;
    std::vector<std::string> hotfixDlls;  // kept, not used
    std::vector<std::string> aotDlls;     // kept, not used
};

class HotfixApp_Tellmar : public HotfixApp {
  public:
    ~HotfixApp_Tellmar() override;

    void Load(const std::string& rABPath, const std::string& rHotfixModuleName) override;
    void InitApp(const std::string& rDLLPath, const std::string& rPDBPath) override;
    void InitApp(const Bytes& rDLLBytes, const std::optional<Bytes>& rPDBBytes) override;
    std::any InvokeStatic(std::string_view rTypeName, std::string_view rMethodName,
                          const Lum::CodeArgs& rArgs) override;
    std::optional<Types> GetTypes() override;

    // The first registered module whose full name contains `name`; nothing changes when none does.
    void InitAppFromCurrentDomain(const std::string& name);

    const TellmarHotfixInfo& Info() const { return info_; }
    const std::shared_ptr<const Lum::CodeModule>& Module() const { return mApp; }

  private:
    TellmarHotfixInfo info_;
    std::shared_ptr<const Lum::CodeModule> mApp;
};
