/*
 * Holds the life cycle that all asset handles share and the load steps of each kind. A handle is
 * loaded through OnLoad or OnLoadAll, polled through isDone, and told of completion through
 * Update, which fires the listeners. The bundle kinds own a bundle request that OnUnload must
 * release; the built-in kinds go to the engine's resource store instead. The asynchronous kinds
 * advance only when isDone is called, so that query also changes state.
 */
#include "framework/assets/asset.h"

#include "engine/scene/resource_store.h"
#include "framework/assets/assets.h"
#include "framework/assets/bundle_all_asset.h"
#include "framework/assets/bundle_asset.h"
#include "framework/assets/bundle_asset_async.h"
#include "framework/assets/bundles.h"
#include "framework/assets/resources_asset.h"
#include "framework/assets/resources_asset_async.h"
#include "framework/assets/scene_asset.h"
#include "framework/assets/scene_asset_async.h"

namespace Lum {

Asset::Asset(std::string path, engine::AssetType type) : assetPath_(std::move(path)), assetType_(type) {}

Asset::~Asset() = default;

// True means still pending, so call again; false means done and the waiting listeners have been
// fired.
bool Asset::Update() {
    if (!isDone()) return true;
    settled_ = true;
    if (!completed_.empty()) {
        // Listeners run from a moved-out list, so they may add others without disturbing the loop.
        // Removing one here does not stop it if it is already in that list.
        auto snapshot = std::move(completed_);
        completed_.clear();
        for (auto& [token, listener] : snapshot)
            if (listener) listener(*this);
    }
    return false;
}

void Asset::references(int value) {
    references_ = value < 0 ? 0 : value;
    Assets::NoteChange();
}

void Asset::Retain() {
    ++references_;
    Assets::NoteChange();
    // A handle that is already done fires its waiting listeners at once, inside Retain.
    Update();
}

void Asset::Release() {
    if (references_ > 0) --references_;
    Assets::NoteChange();
}

void Asset::ForceRelease() {
    references_ = 0;
    Assets::NoteChange();
}

void Asset::Unload() {
    Assets::NoteChange();
    // The order matters: the callback runs after the object and bundle are let go but before
    // assetPath_ is cleared, so it can still read the path.
    asset_ = nullptr;
    OnUnload();
    if (unloadCallback) {
        // Runs a copy, so a callback that reassigns unloadCallback does not destroy the function
        // being executed.
        auto callback = unloadCallback;
        callback();
    }
    assetPath_.clear();
    unloaded_ = true;
    settled_ = false;
}

Asset::ListenerToken Asset::AddCompletedLisenter(Listener listener) {
    // Tokens start at 1 and are not reused within a handle, so 0 never names a listener.
    completed_.emplace_back(++nextToken_, std::move(listener));
    Assets::NoteChange();
    return nextToken_;
}

void Asset::RemoveCompletedLisenter(ListenerToken token) {
    std::erase_if(completed_, [&](const auto& p) { return p.first == token; });
}

// ---- bundle object ----

void BundleAsset::OnLoad() {
    request_ = Bundles::Load(Assets::GetBundleName(assetPath()));
    if (request_) asset_ = request_->LoadAsset(Assets::GetAssetName(assetPath()), assetType());
}

void BundleAsset::OnUnload() {
    if (request_) request_->Release();
    request_.reset();
}

namespace {
// An error on the bundle or any of its dependencies; a dependency that finished opening without a bundle
// (its file is missing) counts as one.
bool AnyError(Bundle& bundle) {
    if (bundle.error()) return true;
    for (const auto& dep : bundle.dependencies)
        if (dep->error() || (dep->isDone() && !dep->assetBundle())) return true;
    return false;
}
bool AllDone(Bundle& bundle) {
    if (!bundle.isDone()) return false;
    for (const auto& dep : bundle.dependencies)
        if (!dep->isDone()) return false;
    return true;
}
}  // namespace

void BundleAssetAsync::OnLoad() {
    request_ = Bundles::LoadAsync(Assets::GetBundleName(assetPath()));
}

bool BundleAssetAsync::isDone() {
    // loadState_ is 0 while the bundles open, 1 while the object request runs and 2 when finished.
    // A missing request or a bundle error also counts as done, with asset() left empty, so waiting
    // routines end and must check the object.
    if (loadState_ == 2) return true;
    if (!request_) return true;
    if (AnyError(*request_)) return true;
    if (loadState_ == 1) {
        if (!assetBundleRequest_ || !assetBundleRequest_->isDone()) return false;
        asset_ = assetBundleRequest_->asset();
        loadState_ = 2;
        return true;
    }
    // The object is requested only once the bundle and all its dependencies are open; with two
    // dependencies and one still opening, this stays false.
    if (!AllDone(*request_)) return false;
    assetBundleRequest_ = request_->LoadAssetAsync(Assets::GetAssetName(assetPath()), assetType());
    if (!assetBundleRequest_) {
        loadState_ = 2;
        return true;
    }
    loadState_ = 1;
    return false;
}

void BundleAssetAsync::OnUnload() {
    if (request_) request_->Release();
    request_.reset();
    assetBundleRequest_.reset();
    loadState_ = 0;
}

// ---- all objects ----

void BundleAllAsset::OnLoadAll() {
    request_ = Bundles::Load(Assets::GetBundleName(assetPath()));
    // Emptied before the request is checked, so a failed load leaves no objects of an earlier one.
    assetsArray_.clear();
    if (!request_) return;
    if (auto all = request_->LoadAllAssets(assetPath())) {
        for (const auto& o : *all)
            if (o && assetType().Accepts(*o)) assetsArray_.push_back(o);
    }
}

void BundleAllAsset::OnUnload() {
    if (request_) request_->Release();
    request_.reset();
    assetsArray_.clear();
}

// ---- scene bundle ----

void SceneAsset::OnLoad() {
    // Only the bundle is opened; asset() stays empty, and the scene itself has to be loaded
    // separately by name.
    request_ = Bundles::Load(Assets::GetBundleName(assetPath()));
}

void SceneAsset::OnUnload() {
    if (request_) request_->Release();
    request_.reset();
}

void SceneAssetAsync::OnLoad() {
    request_ = Bundles::LoadAsync(Assets::GetBundleName(assetPath()));
}

bool SceneAssetAsync::isDone() {
    if (loadState_ == 2) return true;
    if (!request_) return true;
    if (AnyError(*request_)) return true;
    if (!AllDone(*request_)) return false;
    // Remembers success, so later calls no longer walk the dependencies.
    loadState_ = 2;
    return true;
}

void SceneAssetAsync::OnUnload() {
    if (request_) request_->Release();
    request_.reset();
    loadState_ = 0;
}

// ---- built-in resources ----

std::string ResourcesAsset::GetReourcesPath(std::string_view path) {
    if (path.empty()) return {};
    std::string out(path);
    // Cut from the last "." of the whole path unless it is the first character, even when that "." stands
    // in a folder name or starts the file name: stored resource names follow this rule.
    if (const std::size_t dot = out.rfind('.'); dot != std::string::npos && dot != 0) out.erase(dot);
    // "Assets/Resources/ui/icon.png" has already lost ".png" and now becomes "ui/icon". The last
    // such folder wins, and a path that starts with "Resources/" keeps it because the leading
    // slash is part of the match.
    constexpr std::string_view kFolder = "/Resources/";
    if (const std::size_t at = out.rfind(kFolder); at != std::string::npos) out.erase(0, at + kFolder.size());
    return out;
}

void ResourcesAsset::OnLoad() {
    asset_ = engine::ResourceStore::Load(GetReourcesPath(assetPath()), assetType());
}

void ResourcesAsset::OnUnload() {
    asset_ = nullptr;
}

void ResourcesAssetAsync::OnLoad() {
    request_ = engine::ResourceStore::LoadAsync(GetReourcesPath(assetPath()), assetType());
    // Without a request the state goes straight to 2, so waiting ends with an empty asset().
    loadState_ = request_ ? 1 : 2;
}

bool ResourcesAssetAsync::isDone() {
    if (loadState_ == 2) return true;
    if (loadState_ == 1 && request_ && request_->isDone()) {
        asset_ = request_->asset();
        loadState_ = 2;
        return true;
    }
    return false;
}

void ResourcesAssetAsync::OnUnload() {
    asset_ = nullptr;
    request_.reset();
    loadState_ = 0;
}

}  // namespace Lum
