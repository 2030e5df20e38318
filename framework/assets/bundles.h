#pragma once
// Lum::Bundles: the bundle registry. Opens each bundle once (with its dependencies), counts its users and
// closes the unused ones, one level of dependency per pass.
//
//   Lum::Bundles::Initialize(platformManifestPath);          // the bare-zip bundle named after the platform
//   auto level = Lum::Bundles::Load("level.orv");            // +1, dependencies opened and counted
//   Lum::Bundles::Unload(level);                             // -1
//   Lum::Bundles::Update();                                  // closes what nobody uses
//
// Bundle names resolve to files through Lum::PathHelper's search order. Every ordinary open gives null
// while the bundle manifest is not loaded. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/bundles/bundle_manifest.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "framework/assets/bundle.h"

namespace Lum {

struct AssetsTesting;

class Bundles {
  public:
    Bundles() = delete;

    // The object name the packer gives the bundle-manifest entry.
    static constexpr const char* kManifestObject = "BundleManifest";

    static bool Initialize(const std::string& path);
    // Opens the bundle manifest and "manifest.orv" across frames; calls back only when both opened.
    static engine::Routine InitializeAsync(std::string path,
                                           std::function<void(std::shared_ptr<Bundle>)> onComplete);

    static std::shared_ptr<Bundle> Load(const std::string& assetBundleName);
    static std::shared_ptr<Bundle> LoadAsync(const std::string& assetBundleName);
    static void Unload(const std::shared_ptr<Bundle>& bundle);
    static void UnloadDependencies(Bundle& bundle);
    static std::string RemapVariantName(const std::string& assetBundleName);
    static void Update();
    // A record may have become closable: the next Update looks at every record again.
    static void NoteMaybeUnused() { s_dirty = true; }
    static void ClearCahe();
    static std::string GetDataPath(const std::string& bundleName);

    using UrlOverride = std::function<std::optional<std::string>(const std::string& bundleName)>;
    static int AddOverrideBaseDownloadingURL(UrlOverride fn);
    static void RemoveOverrideBaseDownloadingURL(int token);

    static std::vector<std::string>& activeVariants() { return s_activeVariants; }
    static const std::string& dataPath() { return s_dataPath; }
    static engine::Ref<engine::BundleManifest> manifest() { return s_manifest; }
    static const std::map<std::string, std::shared_ptr<Bundle>>& bundles() { return s_bundles; }

  private:
    friend struct AssetsTesting;
    static std::shared_ptr<Bundle> LoadInternal(std::string assetBundleName,
                                                bool isLoadingAssetBundleManifest, bool asyncRequest,
                                                int depth, bool main);
    static void LoadDependencies(Bundle& bundle, const std::string& assetBundleName, bool asyncRequest,
                                 int depth, bool main);

    static inline std::vector<std::string> s_activeVariants;
    static inline std::string s_dataPath;
    static inline engine::Ref<engine::BundleManifest> s_manifest;
    static inline std::map<std::string, std::shared_ptr<Bundle>> s_bundles;
    static inline std::vector<std::pair<int, UrlOverride>> s_overrides;
    static inline int s_nextOverride = 0;
    // False while no record can have become closable since the last pass (nothing released, nothing loading).
    static inline bool s_dirty = true;
};

}  // namespace Lum
