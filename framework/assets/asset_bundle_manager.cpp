/*
 * Loads assets by a pair of names, rawPath and realName, which GetResPath maps to one real path
 * through the table read from the build info. Assets makes the handles; this code keeps them in
 * s_loadedAssets and the objects of whole-bundle loads in s_loadedTexture, and unload callbacks
 * take the entries out again. Asynchronous loads run as routines on the component instance, so one
 * must be awake. Initialize has to fill the table before any pair can be resolved.
 */
#include "framework/assets/asset_bundle_manager.h"

#include "engine/core/console.h"
#include "engine/platform/fs.h"
#include "engine/bundles/package_reader.h"
#include "framework/assets/assets.h"
#include "framework/assets/release_asset_on_destroy.h"
#include "framework/assets/scenes_ref.h"
#include "framework/core/log.h"
#include "framework/core/path_helper.h"
#include "framework/core/string_format.h"

namespace Lum {

namespace {

constexpr std::string_view kSceneExtension = ".scene";

// Changes ASCII letters only; other bytes, such as those of UTF-8 text, pass through.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

void CouldNotLoad(const std::string& realName, const std::string& rawPath) {
    Log::Error(StringFormat("could not load res {0} from {1}", realName, rawPath));
}

// The scene object a sprite registration is tied to: the given component's, else the scene marker's.
engine::SceneObject& BindTarget(engine::Component* bindSpriteObj) {
    if (bindSpriteObj) return bindSpriteObj->object();
    return ScenesRef::Instance()->object();
}

// Drops the handle's cache entry once it unloads with no reference left; holds no ownership of it.
std::function<void()> ForgetAssetOnUnload(const std::shared_ptr<Asset>& asset, std::string rawPath,
                                          std::string realName) {
    std::weak_ptr<Asset> weak = asset;
    // Only the name is lowercased, as in AddAsset; rawPath has to match exactly.
    return [weak, rawPath = std::move(rawPath), key = Lower(std::move(realName))] {
        auto a = weak.lock();
        if (!a) return;
        auto& loaded = BaseAsssetBundleManager::loadedAssets();
        // A handle still referenced when it unloads keeps its entry.
        if (auto it = loaded.find(rawPath); it != loaded.end() && a->references() == 0) it->second.erase(key);
    };
}

}  // namespace

// ---- caches ----

void BaseAsssetBundleManager::AddAsset(const std::string& rawPath, const std::string& assetName,
                                       std::shared_ptr<Asset> asset) {
    if (!asset) return;
    // A second handle under the same pair replaces the first.
    s_loadedAssets[rawPath][Lower(assetName)] = std::move(asset);
}

std::shared_ptr<Asset> BaseAsssetBundleManager::GetAsset(const std::string& assetBundleName,
                                                         const std::string& assetName) {
    const auto it = s_loadedAssets.find(assetBundleName);
    if (it == s_loadedAssets.end()) return nullptr;
    const auto at = it->second.find(Lower(assetName));
    return at == it->second.end() ? nullptr : at->second;
}

void BaseAsssetBundleManager::AddTexture(const std::string& rawPath, const std::string& assetName,
                                         engine::Ref<engine::Object> asset) {
    if (!asset) return;
    // Object names keep their case here, unlike the names in AddAsset, so lookups must spell them
    // exactly.
    s_loadedTexture[rawPath][assetName] = asset;
}

engine::Ref<engine::Object> BaseAsssetBundleManager::GetTexture(const std::string& assetBundleName,
                                                                const std::string& assetName,
                                                                engine::AssetType type) {
    const auto it = s_loadedTexture.find(assetBundleName);
    if (it == s_loadedTexture.end()) return nullptr;
    const auto at = it->second.find(assetName);
    // An object that is gone or of another type is reported as not cached.
    if (at == it->second.end() || !at->second || !type.Accepts(*at->second)) return nullptr;
    return at->second;
}

// ---- component ----

void AssetBundleManager::Awake() {
    m_s_instance = this;
}

void AssetBundleManager::OnDestroy() {
    // Only the current instance clears the pointer, so destroying an older component does not
    // unset a newer one.
    if (m_s_instance.Get() == this) m_s_instance = nullptr;
}

void AssetBundleManager::StartOnInstance(engine::Routine routine) {
    // The routine needs a live component to run on; without one it is dropped with an error and
    // its callback never runs.
    if (AssetBundleManager* self = Instance()) {
        self->StartRoutine(std::move(routine));
        return;
    }
    engine::Console().Error("AssetBundleManager: no instance to run the load on");
}

// ---- path map ----

bool AssetBundleManager::ReadBuildInfo() {
    const std::string fullPath = PathHelper::FullPathForFileName(kBuildInfo)->FullPath();
    if (fullPath.empty()) return false;
    std::string text;
    try {
        // A path inside a package is split at this marker: "app.pkg!/assets/data/a.json" reads the
        // entry "data/a.json". Any other path is read as an ordinary file.
        constexpr std::string_view kPackage = "!/assets/";
        if (const std::size_t at = fullPath.find(kPackage); at != std::string::npos) {
            auto bytes =
                engine::PackageReader().ReadAll(std::string_view(fullPath).substr(at + kPackage.size()));
            if (!bytes) return false;
            text.assign(bytes->begin(), bytes->end());
        } else {
            text = engine::fs::ReadAllText(fullPath);
        }
    } catch (const std::exception&) {
        return false;
    }
    // The last argument turns parse exceptions off; malformed text comes back as a discarded
    // document, tested next.
    const auto document = nlohmann::ordered_json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return false;
    for (const auto& [key, value] : document.items()) {
        bool fine = value.is_array();
        std::vector<std::string> paths;
        if (fine) {
            for (const auto& p : value) {
                if (!p.is_string()) {
                    fine = false;
                    break;
                }
                paths.push_back(p.get<std::string>());
            }
        }
        // A bad entry is logged and left out while the others are kept, so one mistake does not
        // lose the whole table.
        if (!fine) {
            Log::Error("buildInfo.json: entry " + key + " is not a list of asset paths");
            continue;
        }
        m_s_buildInfos[key] = std::move(paths);
    }
    return true;
}

bool AssetBundleManager::Initialize() {
    m_s_buildInfos.clear();
    // A missing table is only logged. The result is that of Assets::Initialize alone, so true does
    // not prove that paths can be resolved.
    if (!ReadBuildInfo()) {
        m_s_buildInfos.clear();
        Log::Error("could not load buildInfo.json");
    }
    return Assets::Initialize();
}

std::string AssetBundleManager::GetResPath(const std::string& rawPath, const std::string& realName) {
    // The table is searched with the lowercased key, so its own keys must be lowercase: "UI/Main"
    // and "Logo" look for "ui/main@logo".
    const std::string key = Lower(rawPath + "@" + realName);
    if (const auto it = m_s_res_path_cache.find(key); it != m_s_res_path_cache.end()) return it->second;
    const auto entry = m_s_buildInfos.find(key);
    // An unknown pair gives an empty path and is not cached, so it can still resolve once the
    // table is filled.
    if (entry == m_s_buildInfos.end()) return {};
    const std::vector<std::string>& list = entry->second;
    std::string result;
    if (list.size() == 1) {
        result = list.front();
    } else if (list.size() >= 2) {
        // Several paths are language variants. With the current language "en/" and the default
        // "zh/", the list "ui/zh/a.png", "ui/en/a.png" first notes the zh path as fallback, then
        // takes the en path and stops. With "fr/" as current, the zh path is the result.
        const std::string& current = PathHelper::GetCurLangPath();
        std::string fallbackFolder = PathHelper::GetDefaultLangPath();
        // Slashes are removed, so the default language matches as a bare substring anywhere in the
        // path, while the current one is matched as given.
        std::erase(fallbackFolder, '/');
        std::string fallback;
        bool found = false;
        for (const std::string& path : list) {
            if (!fallbackFolder.empty() && path.find(fallbackFolder) != std::string::npos) fallback = path;
            if (!current.empty() && path.find(current) != std::string::npos) {
                result = path;
                found = true;
                break;
            }
        }
        // If neither language matches, the result is empty.
        if (!found) result = fallback;
    }
    // The key holds no language, and empty results are kept too; a choice stays until
    // ResetManifestAsset clears this cache.
    m_s_res_path_cache[key] = result;
    return result;
}

// ---- loads ----

std::shared_ptr<Asset> AssetBundleManager::LoadResource(const std::string& rawPath,
                                                        const std::string& realName, engine::AssetType type) {
    const std::string path = GetResPath(rawPath, realName);
    std::shared_ptr<Asset> asset = Assets::Load(path, type);
    asset->unloadCallback = ForgetAssetOnUnload(asset, rawPath, realName);
    // An object of the wrong type counts as a failed load: the handle is unloaded and the caller
    // gets null. Only a good handle reaches AddAsset.
    if (!asset->asset() || !type.Accepts(*asset->asset())) {
        Assets::Unload(asset);
        CouldNotLoad(realName, rawPath);
        return nullptr;
    }
    AddAsset(rawPath, realName, asset);
    return asset;
}

std::optional<std::vector<engine::Ref<engine::Object>>> AssetBundleManager::LoadAllResource(
    const std::string& rawPath, const std::string& realName, engine::Component* bindSpriteObj,
    engine::AssetType type) {
    const std::string path = GetResPath(rawPath, realName);
    if (path.empty()) {
        CouldNotLoad(realName, rawPath);
        return std::nullopt;
    }
    std::shared_ptr<Asset> asset = Assets::LoadAll(path, type);
    std::weak_ptr<Asset> weak = asset;
    // One whole-bundle handle stands for all of rawPath, so its unload drops the full set of
    // objects. The handle entries go only when the count is 0.
    asset->unloadCallback = [weak, rawPath] {
        auto a = weak.lock();
        if (!a) return;
        if (s_loadedAssets.contains(rawPath) && a->references() == 0) s_loadedAssets.erase(rawPath);
        s_loadedTexture.erase(rawPath);
    };
    AddAsset(rawPath, realName, asset);
    // Hands the handle to the release service together with the bound object, or with the scene
    // marker's object if no component was given.
    AutoReleaseOnDestroy(BindTarget(bindSpriteObj), asset);
    // Objects are filed by name, so of two with the same name the later one stays.
    for (const auto& o : asset->assetsArray())
        if (o) AddTexture(rawPath, o->name(), o);
    // No value means only that the path did not resolve; a load that yields nothing gives an empty
    // list.
    return asset->assetsArray();
}

void AssetBundleManager::LoadResourceAsync(const std::string& rawPath, const std::string& realName,
                                           PairCallback callback, engine::AssetType type) {
    const std::string path = GetResPath(rawPath, realName);
    // An unresolved pair is logged here, but the load goes on with an empty path and the outcome
    // is decided in the routine.
    if (path.empty()) CouldNotLoad(realName, rawPath);
    std::shared_ptr<Asset> asset = Assets::LoadAsync(path, type);
    asset->unloadCallback = ForgetAssetOnUnload(asset, rawPath, realName);
    StartOnInstance(InstantiateGameObjectAsync(rawPath, realName, asset, std::move(callback)));
}

// Names, handle and callback are taken by value because the routine outlives the call that starts
// it. Nothing is instantiated here; the routine waits and then files the handle.
engine::Routine AssetBundleManager::InstantiateGameObjectAsync(std::string rawPath, std::string realName,
                                                               std::shared_ptr<Asset> asset,
                                                               PairCallback callback) {
    if (!asset) co_return;
    while (!asset->isDone()) co_await engine::NextFrame{};
    if (asset->asset()) {
        // The handle is cached before the callback runs, so the callback can already find it with
        // GetAsset. On failure the callback is not called.
        AddAsset(rawPath, realName, asset);
        if (callback) callback(rawPath, realName);
    } else {
        Assets::Unload(asset);
        CouldNotLoad(realName, rawPath);
    }
}

namespace {

// One run over a load queue.
struct QueueRun {
    std::shared_ptr<AssetBundleManager::LoadQueue> queue;
    AssetBundleManager::PairCallback progress;
    bool looping = false;         // RunQueue's loop is on the stack
    bool finishedInline = false;  // the load it just started completed before returning
};

// A load of an asset that is already there completes inside LoadResourceAsync. Continuing the queue from
// that completion would nest one call per entry (a long queue of loaded entries overflows the stack), so
// such a completion only reports back and this loop takes the next entry; a load that completes in a
// later frame resumes the loop from its completion.
void RunQueue(const std::shared_ptr<QueueRun>& run) {
    // Clears the flag on every way out, exceptions included. A flag left set would make a later
    // completion report to a loop that is gone.
    struct Looping {
        QueueRun& run;
        explicit Looping(QueueRun& r) : run(r) { run.looping = true; }
        ~Looping() { run.looping = false; }
        Looping(const Looping&) = delete;
        Looping& operator=(const Looping&) = delete;
    } looping(*run);
    while (!run->queue->empty()) {
        run->finishedInline = false;
        const auto first = run->queue->begin();
        // Copies, because the completion erases this entry while the call is still running.
        const std::string rawPath = first->first;
        const std::string realName = first->second;
        // The queue is held by the step's callback, never by a handle.
        AssetBundleManager::LoadResourceAsync(rawPath, realName,
                                              [run](const std::string& raw, const std::string& name) {
                                                  // Progress runs before the erase, so it still sees
                                                  // its own entry in the queue.
                                                  if (run->progress) run->progress(raw, name);
                                                  run->queue->erase(raw);
                                                  // With A already loaded and B needing three frames,
                                                  // A's completion sets finishedInline and the loop
                                                  // starts B, then returns. B's completion finds
                                                  // looping false and calls RunQueue for the rest.
                                                  if (run->looping)
                                                      run->finishedInline = true;
                                                  else
                                                      RunQueue(run);
                                              });
        // The load is still pending; the callback's copy of run keeps the queue and the progress
        // function alive until it completes.
        if (!run->finishedInline) return;
    }
}

}  // namespace

void AssetBundleManager::LoadResourcesQAsync(std::shared_ptr<LoadQueue> needLoadDic,
                                             PairCallback progressCallback) {
    // The caller's queue is worked on directly, not copied, and shrinks as loads complete. A null
    // or empty queue does nothing and reports no progress.
    if (!needLoadDic || needLoadDic->empty()) return;
    RunQueue(std::make_shared<QueueRun>(QueueRun{std::move(needLoadDic), std::move(progressCallback)}));
}

// ---- sprites ----

engine::Ref<engine::Object> AssetBundleManager::GetSpriteObj(engine::Component* bindSpriteObj,
                                                             const std::string& bundleName,
                                                             const std::string& spriteName) {
    // LoadAllResource is called below with bundleName as both names, which is why the handle is
    // looked up under that same pair.
    if (engine::Ref<engine::Object> cached = GetTexture(bundleName, spriteName)) {
        // A cached sprite is handed out only with a reference on its all-objects handle; without that
        // handle it is treated as not cached.
        if (std::shared_ptr<Asset> handle = GetAsset(bundleName, bundleName)) {
            std::weak_ptr<Asset> weak = handle;
            handle->unloadCallback = [weak, bundleName] {
                auto a = weak.lock();
                if (a && s_loadedTexture.contains(bundleName) && a->references() == 0)
                    s_loadedTexture.erase(bundleName);
            };
            // Each cached hand-out adds one reference and makes one registration with the release
            // service, so the two must stay paired.
            handle->Retain();
            AutoReleaseOnDestroy(BindTarget(bindSpriteObj), handle);
            return cached;
        }
    }
    LoadAllResource(bundleName, bundleName, bindSpriteObj);
    // Looks again after the load; null means the load failed or the bundle has no sprite of
    // exactly that name.
    return GetTexture(bundleName, spriteName);
}

// ---- scenes ----

std::shared_ptr<Asset> AssetBundleManager::LoadLevel(const std::string& rawPath,
                                                     const std::string& realName) {
    const std::string path = GetResPath(rawPath, realName);
    if (path.empty()) {
        CouldNotLoad(realName, rawPath);
        return nullptr;
    }
    return Assets::LoadScene(path);
}

std::shared_ptr<Asset> AssetBundleManager::LoadLevelAsync(const std::string& rawPath,
                                                          const std::string& realName) {
    const std::string path = GetResPath(rawPath, realName);
    if (path.empty()) {
        CouldNotLoad(realName, rawPath);
        return nullptr;
    }
    return Assets::LoadSceneAsync(path);
}

void AssetBundleManager::LoadScene(const std::string& bundleName, const std::string& realName, bool isAdd) {
    // An additive load keeps the shown scene, and so its bundle.
    if (!isAdd) StartUnload(nullptr, nullptr, false);
    // The new bundle is opened only after StartUnload. In the other order StartUnload could
    // release the scene handle just obtained. If the pair does not resolve, no scene is loaded.
    if (LoadLevel(bundleName, realName))
        engine::Scenes::Load(realName,
                             isAdd ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single);
}

void AssetBundleManager::LoadSceneAsync(const std::string& bundleName, const std::string& realName,
                                        bool isAdd, std::function<void()> callback) {
    StartRoutine(ELoadSceneAsync(bundleName, realName,
                                 isAdd ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single,
                                 std::move(callback)));
}

engine::Routine AssetBundleManager::ELoadSceneAsync(std::string assetBundleName, std::string assetName,
                                                    engine::LoadSceneMode mode,
                                                    std::function<void()> callback) {
    // Released before the new handle exists, for the same reason as in LoadScene.
    if (mode == engine::LoadSceneMode::Single) StartUnload(nullptr, nullptr, false);
    std::shared_ptr<Asset> asset = LoadLevelAsync(assetBundleName, assetName);
    if (!asset) {
        // The callback runs on failure too, so a waiting caller goes on; it gets no result and
        // cannot tell the cases apart.
        if (callback) callback();
        co_return;
    }
    while (!asset->isDone()) co_await engine::NextFrame{};
    // The bundle must be open before its scene can be loaded by name. If no operation is returned,
    // the wait is skipped and the callback still runs.
    if (auto op = engine::Scenes::LoadAsync(assetName, mode)) {
        while (!op->isDone()) co_await engine::NextFrame{};
    }
    if (callback) callback();
}

void AssetBundleManager::StartUnload(std::function<void()> isFinish, std::function<void(int, int)> progress,
                                     bool /*force*/) {
    const auto handles = Assets::assets();
    const int total = static_cast<int>(handles.size());
    int done = 0;
    for (const auto& a : handles) {
        // Handles still loading are left alone. A finished one ending in ".scene" loses one
        // reference; others still in use are only logged.
        if (a->isDone()) {
            const std::string& path = a->assetPath();
            // The size test comes first because the subtraction below is unsigned and would wrap
            // for a path shorter than the extension.
            if (path.size() >= kSceneExtension.size() &&
                path.compare(path.size() - kSceneExtension.size(), kSceneExtension.size(), kSceneExtension) ==
                    0) {
                a->Release();
            } else if (a->references() > 0) {
                engine::Console().Info(
                    StringFormat("引用计数为{0},请确认是否是不需要清理的资源:{1}", a->references(), path));
            }
        }
        // Counts handles visited, not released: three handles report 1 of 3, 2 of 3 and 3 of 3
        // even if none was a scene.
        if (progress) {
            ++done;
            progress(done, total);
        }
    }
    // Only the handle cache is emptied; s_loadedTexture keeps its objects. isFinish runs before
    // this function returns.
    s_loadedAssets.clear();
    if (isFinish) isFinish();
}

void AssetBundleManager::ResetManifestAsset(std::function<void()> finish) {
    // All three caches go first, since they hold handles, objects and paths from the table about
    // to be replaced.
    s_loadedTexture.clear();
    s_loadedAssets.clear();
    m_s_res_path_cache.clear();
    // Every finished handle loses one reference, whatever its kind; one with a higher count stays
    // loaded.
    for (const auto& a : Assets::assets())
        if (a->isDone()) a->Release();
    // Without an instance the caches are still emptied, but the table is not read again and finish
    // is not called.
    if (AssetBundleManager* self = Instance()) self->StartRoutine(self->ReInit(std::move(finish)));
}

engine::Routine AssetBundleManager::ReInit(std::function<void()> finish) {
    // The pause puts the reload in a later frame than the releases, which do not unload anything
    // themselves.
    co_await engine::NextFrame{};
    const bool result = Initialize();
    Log::KA(StringFormat("重新载入AB相关文件: {0}", result ? "True" : "False"));
    // Runs whether or not Initialize succeeded; the outcome goes only to the log.
    if (finish) finish();
}

void AssetBundleManager::AutoReleaseOnDestroy(engine::SceneObject& go, std::shared_ptr<Asset> asset) {
    // Without the service nothing is registered, and the reference stays until other code releases
    // it.
    if (ReleaseAssetOnDestroy* service = ReleaseAssetOnDestroy::Instance())
        service->Register(go, std::move(asset));
}

}  // namespace Lum
