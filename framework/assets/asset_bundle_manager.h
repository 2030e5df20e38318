#pragma once
// Lum::AssetBundleManager: the one door through which everything shown is loaded. Callers name a raw path
// and a short name; "buildInfo.json" maps the pair to the asset path of the current language, and the
// registry Lum::Assets gives a counted handle. Sits on the persistent application object, which also hosts
// its routines (a scene load survives the scene change it makes).
//
//   Lum::AssetBundleManager::Initialize();                                   // map + both manifests
//   auto h = Lum::AssetBundleManager::LoadResource<engine::SceneObject>("Role", "customer_ui");
//   if (h) { auto& copy = engine::Instantiate(*engine::RefCast<engine::SceneObject>(h->asset()));
//            Lum::AssetBundleManager::AutoReleaseOnDestroy(copy, h); }
//   Lum::AssetBundleManager::Instance()->LoadScene("Level", "start", false);
//
// Failures log "could not load res {0} from {1}" on Log::Error and give null; a failed load gives its
// reference back. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/render_records.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/scene/scenes.h"
#include "framework/assets/asset.h"
#include "framework/assets/base_assset_bundle_manager.h"

namespace Lum {

struct AssetsTesting;

class AssetBundleManager : public BaseAsssetBundleManager {
  public:
    static constexpr const char* SUFFIX = ".orv";
    static constexpr const char* NULL_SPRITE = "res_uicommon/btn_com_1009";
    static constexpr const char* kBuildInfo = "buildInfo.json";

    // Raw path to short name, in insertion order, shared with the caller: what is left shows where the
    // queue stopped.
    using LoadQueue = nlohmann::ordered_map<std::string, std::string>;
    using PairCallback = std::function<void(const std::string& rawPath, const std::string& realName)>;

    static AssetBundleManager* Instance() { return m_s_instance.Get(); }

    static bool Initialize();
    static std::string GetResPath(const std::string& rawPath, const std::string& realName);

    static std::shared_ptr<Asset> LoadResource(const std::string& rawPath, const std::string& realName,
                                               engine::AssetType type);
    template <typename T>
    static std::shared_ptr<Asset> LoadResource(const std::string& rawPath, const std::string& realName) {
        return LoadResource(rawPath, realName, engine::AssetType::Of<T>());
    }
    static std::optional<std::vector<engine::Ref<engine::Object>>> LoadAllResource(
        const std::string& rawPath, const std::string& realName, engine::Component* bindSpriteObj,
        engine::AssetType type = engine::AssetType::Any());
    static void LoadResourceAsync(const std::string& rawPath, const std::string& realName,
                                  PairCallback callback, engine::AssetType type = engine::AssetType::Any());
    template <typename T>
    static void LoadResourceAsync(const std::string& rawPath, const std::string& realName,
                                  PairCallback callback) {
        LoadResourceAsync(rawPath, realName, std::move(callback), engine::AssetType::Of<T>());
    }
    static void LoadResourcesQAsync(std::shared_ptr<LoadQueue> needLoadDic, PairCallback progressCallback);
    static engine::Routine InstantiateGameObjectAsync(std::string rawPath, std::string realName,
                                                      std::shared_ptr<Asset> asset, PairCallback callback);

    static engine::Ref<engine::Object> GetSpriteObj(engine::Component* bindSpriteObj,
                                                    const std::string& bundleName,
                                                    const std::string& spriteName);
    // The sprite, or the fallback NULL_SPRITE, or null.
    template <typename TSprite = engine::Sprite>
    static engine::Ref<TSprite> LoadSprite(engine::Component* bindSpriteObj, const std::string& bundleName,
                                           const std::string& spriteName) {
        if (auto s = engine::RefCast<TSprite>(GetSpriteObj(bindSpriteObj, bundleName, spriteName))) return s;
        const std::string fallback = NULL_SPRITE;
        const std::size_t slash = fallback.find('/');
        return engine::RefCast<TSprite>(
            GetSpriteObj(bindSpriteObj, fallback.substr(0, slash), fallback.substr(slash + 1)));
    }

    static std::shared_ptr<Asset> LoadLevel(const std::string& rawPath, const std::string& realName);
    static std::shared_ptr<Asset> LoadLevelAsync(const std::string& rawPath, const std::string& realName);
    void LoadScene(const std::string& bundleName, const std::string& realName, bool isAdd);
    void LoadSceneAsync(const std::string& bundleName, const std::string& realName, bool isAdd,
                        std::function<void()> callback);
    engine::Routine ELoadSceneAsync(std::string assetBundleName, std::string assetName,
                                    engine::LoadSceneMode mode, std::function<void()> callback);

    static void StartUnload(std::function<void()> isFinish, std::function<void(int done, int total)> progress,
                            bool force);
    static void ResetManifestAsset(std::function<void()> finish);
    static void AutoReleaseOnDestroy(engine::SceneObject& go, std::shared_ptr<Asset> asset);

    static void ClearResPathCache() { m_s_res_path_cache.clear(); }
    static const std::map<std::string, std::vector<std::string>>& GetBuildInfosDic() {
        return m_s_buildInfos;
    }

    void Awake() override;
    void OnDestroy() override;

  private:
    friend struct AssetsTesting;
    static bool ReadBuildInfo();
    static void StartOnInstance(engine::Routine routine);
    engine::Routine ReInit(std::function<void()> finish);

    static inline std::map<std::string, std::vector<std::string>> m_s_buildInfos;
    static inline std::map<std::string, std::string> m_s_res_path_cache;
    static inline engine::Ref<AssetBundleManager> m_s_instance;
};

}  // namespace Lum
