/*
 * Keeps the map of open bundle records and takes each through one life: a load finds or creates a
 * record and adds one to its count, Unload takes one off, and Update closes records whose count
 * has reached zero. Load and LoadAsync both go through LoadInternal, which calls itself by way of
 * LoadDependencies, so a new record also holds a count on the dependencies it opened. Initialize
 * or InitializeAsync must have set s_manifest before an ordinary load gives a record. s_dirty lets
 * Update skip the scan when nothing can have become closable.
 */
#include "framework/assets/bundles.h"

#include <algorithm>
#include <climits>

#include "engine/core/console.h"
#include "framework/core/path_helper.h"
#include "framework/core/utility.h"

namespace Lum {

namespace {
bool IsAddress(const std::string& url) {
    for (const char* scheme : {"http://", "https://", "file://", "ftp://"})
        if (url.rfind(scheme, 0) == 0) return true;
    return false;
}
}  // namespace

std::shared_ptr<Bundle> Bundles::LoadInternal(std::string assetBundleName, bool isLoadingAssetBundleManifest,
                                              bool asyncRequest, int depth, bool main) {
    if (!isLoadingAssetBundleManifest) {
        if (!s_manifest) return nullptr;
        // Mapped before the lookup, since s_bundles is keyed by the chosen variant's name and two
        // names for one bundle must meet in one record.
        assetBundleName = RemapVariantName(assetBundleName);
    }
    const std::string url = assetBundleName.empty()
                                ? std::string()
                                : PathHelper::FullPathForFileName(assetBundleName)->FullPath();
    if (const auto it = s_bundles.find(assetBundleName); it != s_bundles.end()) {
        // A hit adds a count to this record only. Its dependencies were counted when it was first
        // opened and are released once, when it closes.
        it->second->Retain();
        return it->second;
    }
    const engine::Hash128 hash =
        isLoadingAssetBundleManifest ? engine::Hash128(1, 0, 0, 0) : s_manifest->Hash(assetBundleName);
    std::shared_ptr<Bundle> bundle;
    if (IsAddress(url))
        bundle = std::make_shared<BundleWWW>(url, hash);
    else if (asyncRequest)
        bundle = std::make_shared<BundleAsync>(url, hash);
    else
        bundle = std::make_shared<Bundle>(url, hash);
    bundle->name(assetBundleName);
    // Registered before the dependencies are opened, so two bundles that name each other end at
    // the lookup above instead of recursing without end.
    s_bundles[assetBundleName] = bundle;
    s_dirty = true;
    bundle->Load();
    if (!isLoadingAssetBundleManifest) LoadDependencies(*bundle, assetBundleName, asyncRequest, depth, main);
    bundle->Retain();
    return bundle;
}

void Bundles::LoadDependencies(Bundle& bundle, const std::string& assetBundleName, bool asyncRequest,
                               int depth, bool main) {
    if (!s_manifest) return;
    for (const std::string& name : s_manifest->AllDependencies(assetBundleName))
        if (auto dep = LoadInternal(name, false, asyncRequest, depth + 1, main))
            bundle.dependencies.push_back(std::move(dep));
}

std::shared_ptr<Bundle> Bundles::Load(const std::string& assetBundleName) {
    return LoadInternal(assetBundleName, false, false, 0, true);
}

std::shared_ptr<Bundle> Bundles::LoadAsync(const std::string& assetBundleName) {
    return LoadInternal(assetBundleName, false, true, 0, true);
}

void Bundles::Unload(const std::shared_ptr<Bundle>& bundle) {
    if (bundle) bundle->Release();
}

void Bundles::UnloadDependencies(Bundle& bundle) {
    for (const auto& dep : bundle.dependencies) dep->Release();
    bundle.dependencies.clear();
}

// Candidates match on the text before the first dot, and the one whose variant stands earliest in
// s_activeVariants wins. With active variants sd, hd and candidates level.hd and level.sd, the
// scores are 1 and 0, so level.orv becomes level.sd.
std::string Bundles::RemapVariantName(const std::string& assetBundleName) {
    if (!s_manifest) return assetBundleName;
    const std::string base = assetBundleName.substr(0, assetBundleName.find('.'));
    int best = INT_MAX;
    std::string chosen;
    for (const std::string& candidate : s_manifest->BundlesWithVariant()) {
        const std::size_t dot = candidate.find('.');
        if (candidate.substr(0, dot) != base) continue;
        const std::string variant =
            dot == std::string::npos ? "" : candidate.substr(dot + 1, candidate.find('.', dot + 1) - dot - 1);
        const auto at = std::find(s_activeVariants.begin(), s_activeVariants.end(), variant);
        // A variant that isn't active scores one below the starting best, so the first such
        // candidate is still taken when no active one matches.
        const int score =
            at == s_activeVariants.end() ? INT_MAX - 1 : static_cast<int>(at - s_activeVariants.begin());
        if (score < best) {
            best = score;
            chosen = candidate;
        }
    }
    if (chosen.empty()) return assetBundleName;
    if (best == INT_MAX - 1)
        engine::Console().Warning(
            "Ambigious asset bundle variant chosen because there was no matching active variant: " + chosen);
    return chosen;
}

void Bundles::Update() {
    // Collected first: a dependency released below closes on the next pass, one level per pass.
    if (!s_dirty) return;
    // Cleared before the scan, so a release made while closing marks the registry again for the
    // next pass.
    s_dirty = false;
    std::vector<std::shared_ptr<Bundle>> closing;
    for (const auto& [name, bundle] : s_bundles) {
        if (bundle->references() > 0) continue;
        if (bundle->isDone())
            closing.push_back(bundle);
        else
            s_dirty = true;  // still loading: look again next pass
    }
    // Erasing waits until the loop over s_bundles has ended, and closing keeps each record alive
    // after it leaves the map.
    for (const auto& bundle : closing) {
        s_bundles.erase(bundle->name());
        bundle->Unload();
        UnloadDependencies(*bundle);
    }
}

// Closes records whatever their count. Holders keep their record objects, but ordinary loads give
// null until the manifest is loaded again.
void Bundles::ClearCahe() {
    auto all = std::move(s_bundles);
    s_bundles.clear();
    for (auto& [name, bundle] : all) {
        bundle->Unload();
        UnloadDependencies(*bundle);
    }
    s_manifest = nullptr;
}

std::string Bundles::GetDataPath(const std::string& bundleName) {
    // Overrides are asked in the order they were added, and the first that gives a value wins.
    for (const auto& [token, fn] : s_overrides)
        if (auto answer = fn(bundleName)) return *answer;
    return s_dataPath;
}

int Bundles::AddOverrideBaseDownloadingURL(UrlOverride fn) {
    s_overrides.emplace_back(++s_nextOverride, std::move(fn));
    return s_nextOverride;
}

void Bundles::RemoveOverrideBaseDownloadingURL(int token) {
    std::erase_if(s_overrides, [&](const auto& p) { return p.first == token; });
}

bool Bundles::Initialize(const std::string& path) {
    s_activeVariants.clear();
    s_dataPath = path;
    s_manifest = nullptr;
    auto bundle = LoadInternal(Utility::GetPlatformName(), true, false, 0, true);
    if (!bundle || bundle->error()) return false;
    s_manifest = bundle->LoadAsset<engine::BundleManifest>(kManifestObject);
    return static_cast<bool>(s_manifest);
}

engine::Routine Bundles::InitializeAsync(std::string path,
                                         std::function<void(std::shared_ptr<Bundle>)> onComplete) {
    s_activeVariants.clear();
    s_dataPath = path;
    s_manifest = nullptr;
    auto bundle = LoadInternal(Utility::GetPlatformName(), true, true, 0, true);
    if (!bundle) co_return;
    while (!bundle->isDone()) co_await engine::NextFrame{};
    if (bundle->error()) co_return;
    s_manifest = bundle->LoadAsset<engine::BundleManifest>(kManifestObject);
    if (!s_manifest) co_return;
    // Has to follow the manifest load, because an ordinary load returns null without s_manifest.
    auto list = LoadAsync("manifest.orv");
    if (!list) co_return;
    while (!list->isDone()) co_await engine::NextFrame{};
    if (list->error()) co_return;
    if (onComplete) onComplete(list);
}

}  // namespace Lum
