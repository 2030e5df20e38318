#pragma once
// HotfixApp: the base hot-update loader. Every call does nothing and gives none until a variant
// (HotfixApp_Reflect, HotfixApp_Tellmar) has a module to reach.
//
//   app->Load("Hotfix", "GameHotfix");       // text asset -> check -> decode -> InitApp(bytes, none)
//   std::any coins = app->InvokeStatic("GameHotfix.Shop", "Count", {});
//
// Downloaded code is checked before anything of it loads: an image read from a file under the data path
// (the bundle that holds the module's asset, or a file given to InitApp) must have the MD5 that the data
// path's "meta.json" lists for its name relative to the data path, else "hot update: <name> does not match
// meta.json; not loaded" goes to Log::Error and nothing loads. Images from the package pass. InitApp(bytes)
// has no source to check: callers pass only bytes from such checked reads.
//
// Instantiate<T> sits on a type-erased virtual (a member template cannot be virtual): a variant returns
// either a std::shared_ptr<T> or a Lum::CodeInstance in a std::any; a code instance converts to its own
// type or a registered base, and any other T is an error (std::bad_any_cast). Main thread only.
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/net/code_modules.h"

namespace Lum {
class Asset;

// Whether a code image read from `fullPath` with these bytes may load (see above); writes the error when not.
bool CheckCodeSource(const std::string& fullPath, const std::vector<std::uint8_t>* bytes = nullptr);
}  // namespace Lum

class HotfixObject;

class HotfixApp : public std::enable_shared_from_this<HotfixApp> {
  public:
    using Bytes = std::vector<std::uint8_t>;
    using Types = std::vector<std::shared_ptr<const Lum::CodeType>>;

    virtual ~HotfixApp();

    virtual void Load(const std::string& rABPath, const std::string& rHotfixModuleName);
    virtual void Dispose();
    virtual void InitApp(const std::string& rDLLPath, const std::string& rPDBPath) {
        static_cast<void>(rDLLPath), static_cast<void>(rPDBPath);
    }
    virtual void InitApp(const Bytes& rDLLBytes, const std::optional<Bytes>& rPDBBytes) {
        static_cast<void>(rDLLBytes), static_cast<void>(rPDBBytes);
    }
    virtual std::shared_ptr<HotfixObject> Instantiate(std::string_view rTypeName, const Lum::CodeArgs& rArgs);

    template <class T>
    std::shared_ptr<T> Instantiate(std::string_view typeName, const Lum::CodeArgs& args) {
        std::any made = InstantiateObject(typeName, args);
        if (!made.has_value()) return nullptr;
        if (const auto* instance = std::any_cast<Lum::CodeInstance>(&made)) {
            if (!instance->object) return nullptr;
            made = instance->type->Cast(typeid(T), instance->object);
        }
        return std::any_cast<std::shared_ptr<T>>(made);
    }

    virtual std::any Invoke(HotfixObject& rHotfixObj, std::string_view rMethodName, const Lum::CodeArgs& rArgs);
    virtual std::any InvokeParent(HotfixObject& rHotfixObj, std::string_view rParentType,
                                  std::string_view rMethodName, const Lum::CodeArgs& rArgs);
    virtual std::any InvokeStatic(std::string_view rTypeName, std::string_view rMethodName,
                                  const Lum::CodeArgs& rArgs);
    virtual std::optional<Types> GetTypes() { return std::nullopt; }

    const std::shared_ptr<Lum::Asset>& LoadedAsset() const { return asset; }

  protected:
    virtual std::any InstantiateObject(std::string_view, const Lum::CodeArgs&) { return {}; }

    // None when the file is missing or unreadable.
    static std::optional<Bytes> ReadCodeFile(const std::string& path);
    // A stable text for this loader in log lines.
    std::string HashCodeText() const;

    std::shared_ptr<Lum::Asset> asset;
};
