#pragma once
// Lum::Assets: the registry of live asset handles, one per asset path, with the asset manifest. Its
// per-frame pass unloads handles at count 0 (unless their path is ignored), then lets the bundle registry
// close unused bundles. It reacts to the engine unloading a scene. Hosted on the persistent object "Assets".
//
//   Lum::Assets::Initialize();                                   // platform manifest + "Manifest.txt"
//   auto chair = Lum::Assets::Load<Prop>("Default/Role/chair.template");   // count +1
//   Lum::Assets::Unload(chair);                                  // count -1; unloaded on the next pass
//
// Initialize raises Lum::FileNotFoundError when a manifest is missing. Re-initialising unloads and forgets
// every registered handle first, so later loads give fresh handles. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundles/asset_kinds.h"
#include "engine/core/component.h"
#include "engine/core/multicast.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "framework/assets/asset.h"
#include "framework/assets/bundle.h"
#include "framework/assets/file_not_found_error.h"
#include "framework/assets/manifest.h"

namespace Lum {

struct AssetsTesting;

class Assets final : public engine::Component {
  public:
    static constexpr const char* kManifestBundle = "manifest.orv";
    static constexpr const char* kManifestText = "Manifest.txt";

    static void CheckInstance();
    static Assets* instance() { return s_instance.Get(); }
    static bool Initialize();
    static bool InitializeBundle();
    static void InitializeAsync(std::function<void()> onComplete);

    static const std::vector<std::string>& allAssetNames() { return s_manifest.allAssets(); }
    static const std::vector<std::string>& allBundleNames() { return s_manifest.allBundles(); }
    static const Manifest& manifest() { return s_manifest; }
    static std::string GetBundleName(const std::string& assetPath) {
        return s_manifest.GetBundleName(assetPath);
    }
    static std::string GetAssetName(std::string_view assetPath) { return Manifest::GetAssetName(assetPath); }

    static std::shared_ptr<Asset> Load(const std::string& path, engine::AssetType type);
    static std::shared_ptr<Asset> LoadAsync(const std::string& path, engine::AssetType type);
    template <typename T>
    static std::shared_ptr<Asset> Load(const std::string& path) {
        return Load(path, engine::AssetType::Of<T>());
    }
    template <typename T>
    static std::shared_ptr<Asset> LoadAsync(const std::string& path) {
        return LoadAsync(path, engine::AssetType::Of<T>());
    }
    static std::shared_ptr<Asset> LoadAll(const std::string& path, engine::AssetType type);
    static std::shared_ptr<Asset> LoadScene(const std::string& path);
    static std::shared_ptr<Asset> LoadSceneAsync(const std::string& path);
    static void Unload(const std::shared_ptr<Asset>& asset);

    static void Add2IgnoreList(const std::string& path);
    static void RemoveFromIgnoreList(const std::string& path);
    static void RemoveAllIgnore() {
        s_ignoreList.clear();
        NoteChange();
    }
    static bool IsIgnoreRes(const std::string& path);

    static std::shared_ptr<Asset> CreateAssetRuntime(const std::string& path, engine::AssetType type,
                                                     bool asyncMode);
    static std::shared_ptr<Asset> CreateAllAssetRuntime(const std::string& path, engine::AssetType type);
    static std::shared_ptr<Asset> CreateScenesAssetRuntime(const std::string& path, engine::AssetType type,
                                                           bool asyncMode);
    static std::shared_ptr<Asset> CreateResourcesAssetRuntime(const std::string& path, engine::AssetType type,
                                                              bool asyncMode);

    static void UnloadUnusedAssets();
    // Something the pass looks at changed (a count, a listener, the list, the ignore list): the next pass
    // walks the handles again. Between such changes a pass that found every handle settled has nothing to
    // do, so it skips the walk.
    static void NoteChange() { s_dirty = true; }

    static const std::vector<std::shared_ptr<Asset>>& assets() { return s_assets; }
    static const std::vector<std::string>& ignoreList() { return s_ignoreList; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void InitializeBundleAsync(std::function<void()> onComplete);
    void OnSceneUnloaded(engine::Scene& scene);

  private:
    friend struct AssetsTesting;
    enum class Kind { Object, All, Scene };
    static std::shared_ptr<Asset> LoadInternal(const std::string& path, engine::AssetType type, Kind kind,
                                               bool asyncMode);
    static void UnloadHandle(Asset& asset);
    static void ReadManifestText(const std::shared_ptr<Bundle>& bundle);
    static std::string ResolvePlatformManifest();
    engine::Routine GC();

    static inline engine::Ref<Assets> s_instance;
    static inline Manifest s_manifest;
    static inline std::vector<std::string> s_ignoreList;
    static inline std::vector<std::shared_ptr<Asset>> s_assets;
    static inline bool s_dirty = true;

    engine::Ref<engine::SceneObject> scenesRefGO_;
    bool subscribed_ = false;
};

}  // namespace Lum
