#include "framework/assets/assets.h"

#include <algorithm>

#include "engine/bundles/bundle_file.h"
#include "engine/core/console.h"
#include "engine/scene/resource_store.h"
#include "engine/scene/scenes.h"
#include "engine/bundles/text_asset.h"
#include "engine/core/world.h"
#include "framework/assets/bundle_all_asset.h"
#include "framework/assets/bundle_asset.h"
#include "framework/assets/bundle_asset_async.h"
#include "framework/assets/bundles.h"
#include "framework/assets/release_asset_on_destroy.h"
#include "framework/assets/resources_asset.h"
#include "framework/assets/resources_asset_async.h"
#include "framework/assets/scene_asset.h"
#include "framework/assets/scene_asset_async.h"
#include "framework/assets/scenes_ref.h"
#include "framework/core/path_helper.h"
#include "framework/core/utility.h"

namespace Lum {

namespace {
constexpr std::string_view kSceneExtension = ".scene";
}  // namespace

void Assets::CheckInstance() {
    if (s_instance) return;
    engine::SceneObject& obj = engine::World::Current().CreateObject("Assets");
    engine::World::Current().MarkPersistent(obj);
    s_instance = obj.AddComponent<Assets>();
}

void Assets::Awake() {
    if (!s_instance) s_instance = this;
}

bool Assets::Initialize() {
    CheckInstance();
    return InitializeBundle();
}

void Assets::UnloadHandle(Asset& asset) {
    engine::Console().Info("卸载包 " + asset.assetPath());
    asset.Unload();
}

std::string Assets::ResolvePlatformManifest() {
    const std::string platform = Utility::GetPlatformName();
    std::string fullPath = PathHelper::FullPathForFileName(platform)->FullPath();
    if (fullPath.empty()) engine::Console().Info("Could not load " + platform);
    return fullPath;
}

void Assets::ReadManifestText(const std::shared_ptr<Bundle>& bundle) {
    engine::Ref<engine::TextAsset> text = bundle->LoadAsset<engine::TextAsset>(kManifestText);
    if (!text) return;
    s_manifest.Load(text->text());
    bundle->Release();
    engine::BundleFile::UnloadLoadedAsset(*text);
}

bool Assets::InitializeBundle() {
    // Handles left from an earlier initialisation would point into closed bundles: unload them all now.
    auto old = std::move(s_assets);
    s_assets.clear();
    NoteChange();
    for (const auto& a : old) UnloadHandle(*a);
    Bundles::ClearCahe();
    const std::string fullPath = ResolvePlatformManifest();
    engine::Console().Warning("#########InitBundle: " + fullPath);
    if (!Bundles::Initialize(fullPath)) throw FileNotFoundError("bundle manifest not exist.");
    std::shared_ptr<Bundle> bundle = Bundles::Load(kManifestBundle);
    if (!bundle) throw FileNotFoundError("assets manifest not exist.");
    if (!bundle->LoadAsset<engine::TextAsset>(kManifestText)) return true;
    ReadManifestText(bundle);
    return true;
}

void Assets::InitializeAsync(std::function<void()> onComplete) {
    CheckInstance();
    s_instance->InitializeBundleAsync(std::move(onComplete));
}

void Assets::InitializeBundleAsync(std::function<void()> onComplete) {
    const std::string fullPath = ResolvePlatformManifest();
    StartRoutine(
        Bundles::InitializeAsync(fullPath, [onComplete = std::move(onComplete)](std::shared_ptr<Bundle> b) {
            if (b) ReadManifestText(b);
            if (onComplete) onComplete();
        }));
}

std::shared_ptr<Asset> Assets::CreateAssetRuntime(const std::string& path, engine::AssetType type,
                                                  bool asyncMode) {
    if (asyncMode) return std::make_shared<BundleAssetAsync>(path, type);
    return std::make_shared<BundleAsset>(path, type);
}

std::shared_ptr<Asset> Assets::CreateAllAssetRuntime(const std::string& path, engine::AssetType type) {
    return std::make_shared<BundleAllAsset>(path, type);
}

std::shared_ptr<Asset> Assets::CreateScenesAssetRuntime(const std::string& path, engine::AssetType type,
                                                        bool asyncMode) {
    if (asyncMode) return std::make_shared<SceneAssetAsync>(path, type);
    return std::make_shared<SceneAsset>(path, type);
}

std::shared_ptr<Asset> Assets::CreateResourcesAssetRuntime(const std::string& path, engine::AssetType type,
                                                           bool asyncMode) {
    if (asyncMode) return std::make_shared<ResourcesAssetAsync>(path, type);
    return std::make_shared<ResourcesAsset>(path, type);
}

std::shared_ptr<Asset> Assets::LoadInternal(const std::string& path, engine::AssetType type, Kind kind,
                                            bool asyncMode) {
    std::shared_ptr<Asset> asset;
    for (const auto& a : s_assets)
        if (a->assetPath() == path && !a->unloaded()) {
            asset = a;
            break;
        }
    if (!asset) {
        switch (kind) {
            case Kind::Object:
                asset = CreateAssetRuntime(path, type, asyncMode);
                break;
            case Kind::All:
                asset = CreateAllAssetRuntime(path, type);
                break;
            case Kind::Scene:
                asset = CreateScenesAssetRuntime(path, type, asyncMode);
                break;
        }
        s_assets.push_back(asset);
        NoteChange();
        if (kind == Kind::All)
            asset->LoadAll();
        else
            asset->Load();
    }
    asset->Retain();
    return asset;
}

std::shared_ptr<Asset> Assets::Load(const std::string& path, engine::AssetType type) {
    return LoadInternal(path, type, Kind::Object, false);
}
std::shared_ptr<Asset> Assets::LoadAsync(const std::string& path, engine::AssetType type) {
    return LoadInternal(path, type, Kind::Object, true);
}
std::shared_ptr<Asset> Assets::LoadAll(const std::string& path, engine::AssetType type) {
    return LoadInternal(path, type, Kind::All, false);
}
std::shared_ptr<Asset> Assets::LoadScene(const std::string& path) {
    return LoadInternal(path, engine::AssetType::Any(), Kind::Scene, false);
}
std::shared_ptr<Asset> Assets::LoadSceneAsync(const std::string& path) {
    return LoadInternal(path, engine::AssetType::Any(), Kind::Scene, true);
}

void Assets::Unload(const std::shared_ptr<Asset>& asset) {
    if (asset) asset->Release();
}

void Assets::Add2IgnoreList(const std::string& path) {
    if (!Bundles::manifest()) return;
    auto add = [](const std::string& p) {
        if (!IsIgnoreRes(p)) s_ignoreList.push_back(p);
    };
    const std::string bundle = GetBundleName(path);
    if (!bundle.empty()) {
        for (const std::string& dep : Bundles::manifest()->AllDependencies(bundle))
            for (const std::string& p : s_manifest.GetBundleAssets(dep)) add(p);
    }
    add(path);
}

void Assets::RemoveFromIgnoreList(const std::string& path) {
    if (const auto it = std::find(s_ignoreList.begin(), s_ignoreList.end(), path); it != s_ignoreList.end()) {
        s_ignoreList.erase(it);
        NoteChange();
    }
}

bool Assets::IsIgnoreRes(const std::string& path) {
    return std::find(s_ignoreList.begin(), s_ignoreList.end(), path) != s_ignoreList.end();
}

void Assets::UnloadUnusedAssets() {
    if (s_dirty) {
        s_dirty = false;
        for (std::size_t i = 0; i < s_assets.size();) {
            Asset& held = *s_assets[i];
            // A held, settled handle has nothing to fire and nothing to unload.
            if (held.references() > 0 && held.settled()) {
                ++i;
                continue;
            }
            if (held.Update() || held.references() > 0 || IsIgnoreRes(held.assetPath())) {
                // Still loading, or a listener came in while firing: look again next pass.
                if (!held.settled()) s_dirty = true;
                ++i;
                continue;
            }
            std::shared_ptr<Asset> a = s_assets[i];
            // The handle leaves the list before its callback runs, so a callback that loads sees a clean
            // list.
            s_assets.erase(s_assets.begin() + static_cast<std::ptrdiff_t>(i));
            UnloadHandle(*a);
        }
    }
    Bundles::Update();
}

void Assets::Start() {
    if (subscribed_) return;
    subscribed_ = true;
    engine::Scenes::onUnloaded().Add(this, "Assets.OnSceneUnloaded",
                                     [this](engine::Scene& scene) { OnSceneUnloaded(scene); });
}

void Assets::OnDestroy() {
    engine::Scenes::onUnloaded().Remove(this, "Assets.OnSceneUnloaded");
    subscribed_ = false;
    if (s_instance.Get() == this) s_instance = nullptr;
}

void Assets::Update() {
    if (!scenesRefGO_ || scenesRefGO_->IsPendingDestroy()) scenesRefGO_ = &ScenesRef::Instance()->object();
    UnloadUnusedAssets();
}

void Assets::OnSceneUnloaded(engine::Scene& scene) {
    ReleaseAssetOnDestroy* service = ReleaseAssetOnDestroy::Instance();
    if (service) {
        service->ReleaseAssetsByRefGO(scenesRefGO_);
        if (scenesRefGO_) service->ReleaseAssetsByRefGO(nullptr);
    }
    // The whole file name must match: "sublevel_1.scene" is not the scene "level_1".
    const std::string file = scene.name() + std::string(kSceneExtension);
    for (const auto& a : s_assets)
        if (a->isDone() && GetAssetName(a->assetPath()) == file) a->Release();
    UnloadUnusedAssets();
    StartRoutine(GC());
}

engine::Routine Assets::GC() {
    co_await engine::NextFrame{};
    auto op = engine::ResourceStore::UnloadUnusedAssets();
    while (op && !op->isDone()) co_await engine::NextFrame{};
}

}  // namespace Lum
