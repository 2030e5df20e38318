#pragma once
// HotfixApp_Reflect: the loader that reaches a loaded module through reflection: instances (HotfixObject),
// their methods, and static methods. Its module comes from the code runtime (Lum::CodeRuntime), which in
// this build loads nothing, so without a test runtime every call gives none.
//
//   auto app = std::make_shared<HotfixApp_Reflect>();
//   app->Load("Hotfix", "GameHotfix");
//   std::shared_ptr<HotfixObject> shop = app->Instantiate("GameHotfix.Shop", {std::any(3)});
//
// A type, constructor or method that the module lacks, or arguments that fit none, raise HotfixError.
#include "framework/net/hotfix_app.h"

class HotfixApp_Reflect : public HotfixApp {
  public:
    using HotfixApp::Instantiate;

    ~HotfixApp_Reflect() override;

    void Dispose() override;
    void InitApp(const std::string& rDLLPath, const std::string& rPDBPath) override;
    void InitApp(const Bytes& rDLLBytes, const std::optional<Bytes>& rPDBBytes) override;
    std::shared_ptr<HotfixObject> Instantiate(std::string_view rTypeName, const Lum::CodeArgs& rArgs) override;
    std::any Invoke(HotfixObject& rHotfixObj, std::string_view rMethodName, const Lum::CodeArgs& rArgs) override;
    // Resolved on the instance's own type: `rParentType` does not change the lookup.
    std::any InvokeParent(HotfixObject& rHotfixObj, std::string_view rParentType, std::string_view rMethodName,
                          const Lum::CodeArgs& rArgs) override;
    std::any InvokeStatic(std::string_view rTypeName, std::string_view rMethodName,
                          const Lum::CodeArgs& rArgs) override;
    std::optional<Types> GetTypes() override;

    const std::shared_ptr<const Lum::CodeModule>& Module() const { return mApp; }

  protected:
    std::any InstantiateObject(std::string_view rTypeName, const Lum::CodeArgs& rArgs) override;

  private:
    std::shared_ptr<const Lum::CodeModule> mApp;
};
