#pragma once
// HotfixObject: an instance made in hot-update code, with its type name and the loader that reaches it.
//
//   std::shared_ptr<HotfixObject> shop = HotfixManager::Instance()->Instantiate("GameHotfix.Shop", {});
//   if (shop) shop->Invoke("Open", {std::any(3)});
//
// Every call gives none without a loader (or, for Invoke and InvokeParent, without an instance).
#include <any>
#include <memory>
#include <string>
#include <string_view>

#include "framework/net/code_modules.h"

class HotfixApp;

class HotfixObject {
  public:
    HotfixObject(std::shared_ptr<HotfixApp> rApp, std::string rTypeName)
        : TypeName(std::move(rTypeName)), App(std::move(rApp)) {}

    std::any Invoke(std::string_view rMethodName, const Lum::CodeArgs& rArgs);
    std::any InvokeParent(std::string_view rParentType, std::string_view rMethodName, const Lum::CodeArgs& rArgs);
    // Calls the static method of TypeName with two arguments: an empty value and `rArgs` as one
    // std::vector<std::any>.
    std::any InvokeStatic(std::string_view rMethodName, const Lum::CodeArgs& rArgs);

    std::string TypeName;
    std::shared_ptr<HotfixApp> App;
    std::any Object;  // a Lum::CodeInstance
};
