/*
 * Resolves asset names through a loaded configuration to bundle paths, opens those bundles and
 * takes objects out of them, either at once or spread over frames. The synchronous path opens the
 * dependencies and then the item's bundle, and leaves the extraction to the same lookup that the
 * asynchronous path calls at its end. Asynchronous requests become task groups in a queue; a
 * per-frame routine starts the next group once the current one is complete, and the group fills
 * the same wrapper map that synchronous loads use. Loads find nothing until Init has created the
 * configuration. The routines hold a raw pointer to the manager, so they test a weak token for its
 * lifetime before each pass.
 */
#include "framework/assets/asset_bundle_mgr_v2.h"

#include <algorithm>
#include <set>

#include "engine/core/console.h"
#include "engine/scene/resource_store.h"
#include "engine/render/shader_variant_collection.h"
#include "engine/render/sprite_atlas.h"
#include "engine/core/time.h"
#include "framework/assets/i_enumerator_tool.h"
#include "framework/assets/manifest.h"
#include "framework/assets/n_resources.h"
#include "framework/core/path_helper.h"

namespace Lum {

namespace {

// Compares folded characters one by one. The size test comes first because the loop indexes text
// by head's length.
bool StartsWithIgnoreCase(std::string_view text, std::string_view head) {
    if (text.size() < head.size()) return false;
    for (std::size_t i = 0; i < head.size(); ++i)
        if (IgnoreCaseLess::Fold(text[i]) != IgnoreCaseLess::Fold(head[i])) return false;
    return true;
}

// Tries the prefix test at each offset. The bound adds at and part.size() instead of subtracting
// the sizes, since an unsigned subtraction would wrap when part is longer than text.
bool ContainsIgnoreCase(std::string_view text, std::string_view part) {
    if (part.empty()) return true;
    for (std::size_t at = 0; at + part.size() <= text.size(); ++at)
        if (StartsWithIgnoreCase(text.substr(at), part)) return true;
    return false;
}

}  // namespace

// ---- wrapper ----

void AssetBundleWapper::UnLoad() {
    // Resets the count whatever it was, so a caller that forces the unload does not wait for other
    // users. Unload(true) takes the loaded objects along with the bundle.
    UseCounter = 0;
    if (engine::BundleFile* b = AssetBundle.Get()) b->Unload(true);
    AssetBundle = nullptr;
}

// Resolves a short name to the bundle's full asset name, then loads that with the requested type.
// The resolved name is kept in assetNameMap, so the bundle's name list is searched once per name.
engine::Ref<engine::Object> AssetBundleWapper::LoadAsset(const std::string& name, const AssetTypeRef& type) {
    engine::BundleFile* bundle = AssetBundle.Get();
    std::string full;
    if (const auto it = assetNameMap.find(name); it != assetNameMap.end()) {
        full = it->second;
    } else if (bundle) {
        const std::vector<std::string> names = bundle->AssetNames();
        // A bundle with a single asset gives that asset whatever name was asked for.
        if (names.size() == 1) {
            full = names.front();
        } else {
            // The slash and dot pin the match to whole path parts: "tree" becomes "/tree.", which
            // matches "assets/ui/tree.prefab" but not "assets/ui/bigtree.prefab". The first match
            // in the bundle's order wins.
            for (const std::string& n : names)
                if (ContainsIgnoreCase(n, "/" + name + ".")) {
                    full = n;
                    break;
                }
        }
        // A miss is stored too, as an empty string, so asking again for the same name returns null
        // without another search. With no bundle open nothing is stored.
        assetNameMap[name] = full;
    }
    if (full.empty() || !bundle) return nullptr;
    return bundle->Load(full, type.assetType);
}

engine::Ref<engine::Object> AssetBundleWapper::LoadTextureFormAtlas(const std::string& texName) {
    engine::BundleFile* bundle = AssetBundle.Get();
    if (!bundle) return nullptr;
    const std::vector<std::string> names = bundle->AssetNames();
    // Needed before names.back() below, which is undefined on an empty vector.
    if (names.empty()) return nullptr;
    engine::Ref<engine::SpriteAtlas> atlas = bundle->Load<engine::SpriteAtlas>(names.back());
    if (!atlas) return nullptr;
    return atlas->GetSprite(Manifest::GetAssetName(texName));
}

// ---- manager ----

AssetBundleMgrV2::AssetBundleMgrV2() : alive_(std::make_shared<int>(0)) {}

// Destroying alive_ expires the weak pointers held by the queue runner and the task groups, which
// is how their loops learn to stop.
AssetBundleMgrV2::~AssetBundleMgrV2() = default;

// On a repeated call, closes the bundles first, then drops the wrappers, then loads the
// configuration. The path argument is ignored; both configuration paths come from NResources.
void AssetBundleMgrV2::Init(const std::string& /*path*/) {
    if (config_) {
        engine::BundleFile::UnloadAll(true);
        engine::ResourceStore::UnloadUnusedAssets();
    }
    // Wrappers of an earlier configuration point at bundles closed above.
    assetbundleMap_.clear();
    config_ = std::make_unique<AssetbundleConfigLoder>();
    config_->Load(NResources::ASSET_CONFIG_PATH, NResources::ASSET_TYPES_PATH);
    if (!runnerStarted_) {
        runnerStarted_ = true;
        IEnumeratorTool::StartCoroutine(IE_AsyncTaskListUpdte(this, alive_));
    }
}

// Starts at most one group per frame, and only when there is no current group or it has set
// IsComplete. It is static and tests alive before each use of self, because the routine can
// outlast the manager.
engine::Routine AssetBundleMgrV2::IE_AsyncTaskListUpdte(AssetBundleMgrV2* self, std::weak_ptr<int> alive) {
    while (!alive.expired()) {
        if ((!self->curDoTask_ || self->curDoTask_->IsComplete) && !self->queue_.empty()) {
            self->curDoTask_ = self->queue_.front();
            // Once popped, the group is held by curDoTask_ alone and the cancel methods, which
            // look only in queue_, no longer reach it.
            self->queue_.pop_front();
            engine::Console().Info("【AssetbundleV2】开始执行异步加载：" + self->curDoTask_->MainAssetName);
            self->curDoTask_->Do();
        }
        co_await engine::NextFrame{};
    }
}

// Leaves queue_ and config_ as they are, so groups still waiting run later and open their bundles
// anew.
void AssetBundleMgrV2::UnloadAllAsset() {
    engine::BundleFile::UnloadAll(true);
    engine::ResourceStore::UnloadUnusedAssets();
    assetbundleMap_.clear();
}

std::string AssetBundleMgrV2::FindMultiAddressAsset(const std::string& assetFileName) const {
    if (assetFileName.empty()) return {};
    return PathHelper::FullPathForFileName(assetFileName)->FullPath();
}

// Counts one use for the path. When a wrapper already exists, ab is ignored and the wrapper keeps
// its own bundle; a new wrapper starts at 0 and leaves here at 1.
void AssetBundleMgrV2::AddAssetBundle(const std::string& assetPath, engine::Ref<engine::BundleFile> ab) {
    auto it = assetbundleMap_.find(assetPath);
    if (it == assetbundleMap_.end())
        it = assetbundleMap_.emplace(assetPath, std::make_shared<AssetBundleWapper>(ab)).first;
    it->second->Use();
}

// Returns the wrapper's bundle when the path is known, otherwise opens it; either way the path
// gains one use. The wrapper is recorded even when the open gives null, so later calls return that
// null until the wrapper is erased.
engine::Ref<engine::BundleFile> AssetBundleMgrV2::LoadAssetBundle(const std::string& path) {
    if (const auto it = assetbundleMap_.find(path); it != assetbundleMap_.end()) {
        it->second->Use();
        return it->second->AssetBundle;
    }
    const std::string full = FindMultiAddressAsset(path);
    engine::Ref<engine::BundleFile> bundle = full.empty() ? nullptr : engine::BundleFile::Open(full, 0);
    AddAssetBundle(path, bundle);
    return bundle;
}

// Only looks in wrappers that already exist and never opens a bundle, so callers must have loaded
// item->AssetBundlePath first.
engine::Ref<engine::Object> AssetBundleMgrV2::LoadFormAssetBundle(
    const AssetTypeRef& type, const std::string& assetName, const std::shared_ptr<AssetBundleItem>& item) {
    if (!item) {
        engine::Console().Error("不存在:" + assetName);
        return nullptr;
    }
    const auto it = assetbundleMap_.find(item->AssetBundlePath);
    if (it == assetbundleMap_.end()) {
        engine::Console().Error("资源不存在:" + assetName + " - " + item->AssetBundlePath);
        return nullptr;
    }
    // A negative TYPE_SPRITE_ATLAS switches the atlas branch off. That branch does not look at
    // type, so the filtering by type is left to the callers.
    if (config_ && config_->TYPE_SPRITE_ATLAS >= 0 && item->AssetType == config_->TYPE_SPRITE_ATLAS)
        return it->second->LoadTextureFormAtlas(assetName);
    return it->second->LoadAsset(assetName, type);
}

engine::Ref<engine::Object> AssetBundleMgrV2::Load(const AssetTypeRef& type, const std::string& path) {
    if (!config_) return nullptr;
    auto [item, depends] = config_->GetDependAssetsByName(type, path);
    if (!item) return nullptr;
    // Dependencies are opened before the bundle that refers to them. Each call adds a use to every
    // path, even when the wrappers already exist.
    for (const std::string& dep : depends.value_or(std::vector<std::string>{})) LoadAssetBundle(dep);
    LoadAssetBundle(item->AssetBundlePath);
    return LoadFormAssetBundle(type, path, item);
}

// Returns nullopt when the item, its bundle or the asset name cannot be found, and an empty vector
// when the asset was found but nothing in it fits the type.
std::optional<std::vector<engine::Ref<engine::Object>>> AssetBundleMgrV2::LoadAll(const AssetTypeRef& type,
                                                                                  const std::string& path) {
    if (!config_) return std::nullopt;
    auto item = config_->GetAssetBundleData(type, path);
    if (!item) {
        engine::Console().Error("不存在:" + path);
        return std::nullopt;
    }
    engine::Ref<engine::BundleFile> bundle = LoadAssetBundle(item->AssetBundlePath);
    if (!bundle) return std::nullopt;
    const std::vector<std::string> names = bundle->AssetNames();
    std::string full;
    if (names.size() == 1) {
        full = names.front();
    } else {
        // Unlike LoadAsset's search, this one is case-sensitive and puts no slash before the path.
        for (const std::string& n : names)
            if (n.find(path + ".") != std::string::npos) {
                full = n;
                break;
            }
    }
    if (full.empty()) {
        engine::Console().Error("资源不存在:" + path);
        return std::nullopt;
    }
    // The asset when it is a T, then its sub-objects of T (an atlas's sprites).
    std::vector<engine::Ref<engine::Object>> out;
    // Loaded without a type so that an atlas is still found when sprites are requested: the atlas
    // itself then fails Accepts, and its sprites are added below.
    engine::Ref<engine::Object> main = bundle->Load(full);
    if (main && type.assetType.Accepts(*main)) out.push_back(main);
    if (auto atlas = engine::RefCast<engine::SpriteAtlas>(main))
        for (const engine::Ref<engine::Sprite>& sprite : atlas->GetSprites())
            if (type.assetType.Accepts(*sprite)) out.emplace_back(sprite.Get());
    return out;
}

void AssetBundleMgrV2::AddAsyncTaskGroup(std::shared_ptr<AsyncLoadTaskGroup> taskGroup) {
    queue_.push_back(std::move(taskGroup));
}

// Queues a group and returns its id, counted up from 0. Without a configuration or a matching item
// it returns -1, queues nothing and does not call the callback.
std::int32_t AssetBundleMgrV2::AsyncLoad(const AssetTypeRef& type, const std::string& assetName,
                                         ObjectCallback callback) {
    if (!config_) return -1;
    auto [item, depends] = config_->GetDependAssetsByName(type, assetName);
    if (!item) {
        engine::Console().Error("资源不存在:" + assetName);
        return -1;
    }
    std::deque<LoaderTaskData> tasks;
    for (const std::string& dep : depends.value_or(std::vector<std::string>{}))
        tasks.emplace_back(dep, AssetTypeRef::Any(), false);
    // The item's own bundle goes last, behind its dependencies. It also means a group queued here
    // is never without tasks.
    tasks.emplace_back(item->AssetBundlePath, AssetTypeRef::Any(), true);
    const engine::AssetType accepts = type.assetType;
    auto group = std::make_shared<AsyncLoadTaskGroup>(
        this, alive_, assetName, item, std::move(tasks),
        [callback, accepts](const std::string& name, engine::Ref<engine::Object> object) {
            engine::Console().Info("【AssetbundleV2】完成异步加载:" + name);
            // The group loads with AssetTypeRef::Any(), so the requested type is applied here; an
            // object of another type reaches the callback as null.
            if (callback) callback(object && accepts.Accepts(*object) ? object : nullptr);
        });
    group->Id = taskIDCounter_++;
    AddAsyncTaskGroup(group);
    return group->Id;
}

std::vector<std::int32_t> AssetBundleMgrV2::AsyncLoad(
    const std::vector<std::string>& assetNameList, std::function<void(int, int)> onLoadProcess,
    std::function<void(const std::map<std::string, engine::Ref<engine::Object>>&)> onLoadEnd) {
    std::vector<std::string> names;
    // Duplicates are dropped because progress is measured by the size of a map keyed by name. For
    // "a", "b", "a" the total is 2; counting 3 would never be reached. The returned ids therefore
    // follow the distinct names, not the input list.
    std::set<std::string> seen;
    for (const std::string& n : assetNameList)
        if (seen.insert(n).second) names.push_back(n);
    const int total = static_cast<int>(names.size());
    auto results = std::make_shared<std::map<std::string, engine::Ref<engine::Object>>>();
    std::vector<std::int32_t> ids;
    for (const std::string& name : names)
        ids.push_back(AsyncLoad(AssetTypeRef::Any(), name, [=](engine::Ref<engine::Object> object) {
            (*results)[name] = object;
            const int stored = static_cast<int>(results->size());
            if (onLoadProcess) onLoadProcess(stored, total);
            if (onLoadEnd && stored >= total) onLoadEnd(*results);
        }));
    return ids;
}

// Reaches only groups still waiting in the queue. The id of a running or finished group is not
// found and the call does nothing.
void AssetBundleMgrV2::LoadCancel(std::int32_t taskid) {
    const auto it =
        std::find_if(queue_.begin(), queue_.end(), [&](const auto& g) { return g->Id == taskid; });
    if (it == queue_.end()) return;
    (*it)->Cancel();
    queue_.erase(it);
}

void AssetBundleMgrV2::LoadAllCancel() {
    for (const auto& g : queue_) g->Cancel();
    queue_.clear();
}

// The added slash keeps "ui" from matching "uix/tree", while deeper paths such as "ui/a/b" are
// included. searchPattern is a plain prefix of the file name, without wildcards; an empty one
// accepts all. Both tests ignore case.
std::vector<std::string> AssetBundleMgrV2::GetAssets(const std::string& floder,
                                                     const std::string& searchPattern) {
    std::vector<std::string> out;
    if (!config_) return out;
    for (const auto& item : config_->AssetbundleItemList) {
        if (!StartsWithIgnoreCase(item->LoadPath, floder + "/")) continue;
        if (!searchPattern.empty() &&
            !StartsWithIgnoreCase(Manifest::GetAssetName(item->LoadPath), searchPattern))
            continue;
        out.push_back(item->LoadPath);
    }
    return out;
}

void AssetBundleMgrV2::WarmUpShaders() {
    auto shaders = Load<engine::ShaderVariantCollection>(NResources::ALL_SHADER_VARAINT_RUNTIME_PATH);
    if (shaders && !shaders->isWarmedUp()) shaders->WarmUp();
}

// Applies to the dependencies as well as the item's own bundle. A forced call closes and erases
// each wrapper without looking at its counter, including dependencies other assets share; an
// unforced call only lowers the counters and leaves the bundles open.
void AssetBundleMgrV2::UnloadAsset(const std::string& assetName, bool isForceUnload) {
    if (!config_) return;
    auto [item, depends] = config_->GetDependAssetsByName(assetName);
    if (!item) return;
    std::vector<std::string> paths = depends.value_or(std::vector<std::string>{});
    paths.push_back(item->AssetBundlePath);
    for (const std::string& path : paths) {
        const auto it = assetbundleMap_.find(path);
        if (it == assetbundleMap_.end()) continue;
        if (isForceUnload) {
            it->second->UnLoad();
            assetbundleMap_.erase(it);
        } else {
            it->second->Unuse();
        }
    }
}

// ---- task groups ----

AsyncLoadTaskGroup::AsyncLoadTaskGroup(AssetBundleMgrV2* loder, std::weak_ptr<int> loderAlive,
                                       std::string mainAssetName,
                                       std::shared_ptr<AssetBundleItem> assetBundleItem,
                                       std::deque<LoaderTaskData> taskList,
                                       Completion onAllTaskCompleteCallback)
    : OnAllTaskCompleteCallback(std::move(onAllTaskCompleteCallback)),
      totalTaskNum(static_cast<std::int32_t>(taskList.size())),
      MainAssetName(std::move(mainAssetName)),
      AssetBundleItem_(std::move(assetBundleItem)),
      loder_(loder),
      loderAlive_(std::move(loderAlive)),
      taskList_(std::move(taskList)) {}

void AsyncLoadTaskGroup::Do() {
    if (isCancel) return;
    IEnumeratorTool::StartCoroutine(IE_LoadAssetbundles(shared_from_this()));
}

// Opens the group's bundles a few at a time and then extracts the main asset. Taking self as a
// shared pointer keeps the group alive for as long as the routine runs.
engine::Routine AsyncLoadTaskGroup::IE_LoadAssetbundles(std::shared_ptr<AsyncLoadTaskGroup> self) {
    std::vector<std::pair<std::string, std::shared_ptr<engine::BundleRequest>>> inFlight;
    inFlight.reserve(ASYNC_TASK_NUM);
    while (!self->loderAlive_.expired()) {
        AssetBundleMgrV2* loder = self->loder_;
        // Tested at the top of a pass, so completion comes a frame after the last bundle is
        // stored. Even if every bundle already has a wrapper, the first pass only empties the task
        // list and the callback runs in the next one.
        if (inFlight.empty() && self->taskList_.empty()) {
            engine::Console().Info("【AsyncLoadTaskGroup】任务完成:" + self->MainAssetName);
            self->IsComplete = true;
            engine::Ref<engine::Object> object =
                loder->LoadFormAssetBundle(AssetTypeRef::Any(), self->MainAssetName, self->AssetBundleItem_);
            if (self->OnAllTaskCompleteCallback) self->OnAllTaskCompleteCallback(self->MainAssetName, object);
            co_await engine::NextFrame{};
            co_return;
        }
        // At most ASYNC_TASK_NUM requests are in flight. Tasks whose bundle already has a wrapper
        // are dropped without taking a slot.
        while (!self->taskList_.empty() && inFlight.size() < static_cast<std::size_t>(ASYNC_TASK_NUM)) {
            LoaderTaskData task = std::move(self->taskList_.front());
            self->taskList_.pop_front();
            if (loder->HasWrapper(task.AssetPath)) continue;
            // s_lockMap is shared by all groups, so a path already being opened is joined instead
            // of being opened a second time.
            auto& request = s_lockMap[task.AssetPath];
            if (!request)
                request = engine::BundleFile::OpenAsync(loder->FindMultiAddressAsset(task.AssetPath), 0);
            inFlight.emplace_back(task.AssetPath, request);
        }
        // Walks backwards because finished entries are erased inside the loop; the indices still
        // to be visited do not shift.
        for (std::size_t i = inFlight.size(); i-- > 0;) {
            auto& [path, request] = inFlight[i];
            if (!request->isDone()) continue;
            // A failed open is logged and gets no wrapper, and the group carries on. If it was the
            // main bundle, LoadFormAssetBundle later finds no wrapper and the callback receives
            // null.
            if (request->bundle())
                loder->AddAssetBundle(path, request->bundle());
            else
                engine::Console().Error("【LoadGroup】ab资源为空:" + path);
            // The shared entry goes once the request is done, so a later load of this path starts
            // a new request. path refers into inFlight, so this must precede the erase below.
            s_lockMap.erase(path);
            inFlight.erase(inFlight.begin() + static_cast<std::ptrdiff_t>(i));
        }
        self->remaining = static_cast<std::int32_t>(inFlight.size() + self->taskList_.size());
        engine::Console().Info("【AsyncLoadTaskGroup】剩余未完成任务:" + std::to_string(self->remaining) +
                               " - frame: " + std::to_string(engine::Time().frameCount()));
        co_await engine::NextFrame{};
    }
}

}  // namespace Lum
