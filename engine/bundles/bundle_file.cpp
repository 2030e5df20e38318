/*
 * Opens zip archives as named bundles, hands out objects loaded from their entries and takes both
 * away again. Open, OpenFromMemory and OpenAsync meet in Finish, which checks the info entry and
 * the name before the bundle joins the open list of the current World. Loads go by entry index:
 * slots_ runs parallel to the archive's entries, and a slot loads its entry at first need. Unload
 * works in a fixed order: hook, pending requests, slots, list.
 */
#include "engine/bundles/bundle_file.h"

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>

#include "engine/core/async_frames.h"
#include "engine/core/console.h"
#include "engine/core/guard.h"
#include "engine/core/json_text.h"
#include "engine/core/world.h"
#include "engine/bundles/zip_archive.h"

namespace engine {

namespace {

// 0 stands for no current object table; OpenBundles compares this number to notice that the World
// has changed.
std::uint32_t CurrentSerial() {
    return detail::currentObjects ? detail::currentObjects->serial : 0;
}

// The open bundles of the current World. A new World finds the list of the old one and drops it: the old
// World's Refs are gone with it, and its built objects went with its scenes.
struct OpenBundles {
    std::uint32_t serial = 0;
    std::vector<std::unique_ptr<BundleFile>> open;
    std::vector<std::unique_ptr<Object>> kept;  // objects of bundles unloaded with Unload(false)
    BundleFile::SceneHooks hooks;

    static OpenBundles& Get() {
        static OpenBundles bundles;
        // Checked at every Get, so callers do not see bundles of an older World. The hooks are not
        // cleared and go on serving the next one.
        if (bundles.serial != CurrentSerial()) {
            bundles.open.clear();
            bundles.kept.clear();
            bundles.serial = CurrentSerial();
        }
        return bundles;
    }
};

std::string FileName(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Reads ".bundle.json"; false plus the cause.
bool ReadInfo(const ZipArchive& zip, std::size_t index, std::string& name, std::string& variant,
              std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!zip.Read(index, bytes, error)) {
        error = fmt::format("entry '{}': {}", BundleFile::kInfoEntry, error);
        return false;
    }
    nlohmann::ordered_json info;
    JsonError jsonError;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    auto fail = [&](const std::string& where, const std::string& what) {
        error = fmt::format("entry '{}': {}: {}", BundleFile::kInfoEntry, where, what);
        return false;
    };
    if (!ParseJsonStrict(text, info, jsonError)) return fail(jsonError.Where(), jsonError.message);
    if (!info.is_object()) return fail("/", "an object is needed");
    for (auto it = info.begin(); it != info.end(); ++it) {
        if (it.key() == "format") {
            if (*it != 1) return fail("/format", "\"format\" must be 1");
        } else if (it.key() == "name" || it.key() == "variant") {
            if (!it->is_string()) return fail("/" + it.key(), "a string is needed");
            (it.key() == "name" ? name : variant) = it->get<std::string>();
        } else {
            return fail("/" + it.key(), "unknown key");
        }
    }
    // The loop only judges keys that are present, so missing ones are caught here. This needs name
    // to come in empty, or an absent "name" would pass with the caller's old value.
    if (!info.contains("format")) return fail("/format", "missing");
    if (name.empty()) return fail("/name", "a non-empty name is needed");
    return true;
}

}  // namespace

BundleFile::BundleFile() = default;
BundleFile::~BundleFile() = default;

void BundleFile::SetSceneHooks(SceneHooks hooks) {
    OpenBundles::Get().hooks = std::move(hooks);
}

Ref<BundleFile> BundleFile::Finish(std::unique_ptr<ZipArchive> zip, std::string fallbackName,
                                   std::string path, const std::string& where, std::string* errorOut) {
    auto fail = [&](const std::string& cause) {
        // cause may refer to *errorOut itself, as it does when the archive failed to open, so the
        // line is built before *errorOut is overwritten.
        const std::string line = fmt::format("could not open bundle '{}': {}", where, cause);
        Console().Error(line);
        if (errorOut) *errorOut = line;
        return Ref<BundleFile>();
    };
    World* world = World::CurrentOrNull();
    if (world == nullptr) return fail("no World exists");
    if (!zip) return fail(*errorOut);
    std::string name = std::move(fallbackName);
    std::string variant;
    for (std::size_t i = 0; i < zip->entries().size(); ++i) {
        if (zip->entries()[i].path != kInfoEntry) continue;
        std::string cause;
        // The fallback name serves only archives without an info entry; with one, the name must
        // come from it.
        name.clear();
        if (!ReadInfo(*zip, i, name, variant, cause)) return fail(cause);
    }
    OpenBundles& bundles = OpenBundles::Get();
    for (const auto& b : bundles.open)
        if (b->name() == name) return fail(fmt::format("bundle '{}' is already loaded", name));

    auto bundle = std::unique_ptr<BundleFile>(new BundleFile());
    bundle->SetName(std::move(name));
    bundle->variant_ = std::move(variant);
    bundle->sourcePath_ = std::move(path);
    bundle->slots_.resize(zip->entries().size());
    bundle->zip_ = std::move(zip);
    world->RegisterOwned(*bundle);
    BundleFile& opened = *bundle;
    // The bundle is in the list before the hook runs, so the hook can find it through Loaded.
    // Moving the unique_ptr does not move the bundle, so opened still refers to it.
    bundles.open.push_back(std::move(bundle));
    if (bundles.hooks.opened)
        Guard([&] { bundles.hooks.opened(opened); }, [&] { return "opening bundle " + opened.name(); });
    return Ref<BundleFile>(opened);
}

Ref<BundleFile> BundleFile::Open(const std::string& path, std::uint64_t offset) {
    std::string error;
    auto zip = ZipArchive::OpenFile(path, offset, error);
    return Finish(std::move(zip), FileName(path), path, path, &error);
}

Ref<BundleFile> BundleFile::OpenFromMemory(std::span<const std::uint8_t> bytes, std::string name) {
    std::string error;
    auto zip = ZipArchive::OpenMemory(bytes, error);
    const std::string where = name;
    return Finish(std::move(zip), std::move(name), "", where, &error);
}

std::shared_ptr<BundleRequest> BundleFile::OpenAsync(const std::string& path, std::uint64_t offset) {
    auto request = std::shared_ptr<BundleRequest>(new BundleRequest());
    BundleRequest* raw = request.get();
    // The file is opened when the job runs, so path is copied and a failure shows up in the
    // request, not at the call. The job holds a bare pointer and does not keep the request alive,
    // so it must not run after the request is gone.
    BundleRequest::Enqueue(request, AsyncFrames::Current().bundleOpen, [raw, path, offset] {
        std::string error;
        auto zip = ZipArchive::OpenFile(path, offset, error);
        raw->bundle_ = Finish(std::move(zip), FileName(path), path, path, &error);
        if (!raw->bundle_) raw->error_ = error;
    });
    return request;
}

std::vector<Ref<BundleFile>> BundleFile::Loaded() {
    std::vector<Ref<BundleFile>> out;
    for (const auto& b : OpenBundles::Get().open) out.emplace_back(*b);
    return out;
}

void BundleFile::UnloadAll(bool unloadAllObjects) {
    // Unload removes the bundle from the list, so each round takes the newest left.
    while (!OpenBundles::Get().open.empty()) OpenBundles::Get().open.back()->Unload(unloadAllObjects);
}

bool BundleFile::Loadable(std::size_t index) const {
    const std::string& path = zip_->entries()[index].path;
    return path != kInfoEntry && !AssetKinds::IsScene(path);
}

std::vector<std::string> BundleFile::AssetNames() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (Loadable(i)) out.push_back(zip_->entries()[i].path);
    return out;
}

std::vector<std::string> BundleFile::ScenePaths() const {
    std::vector<std::string> out;
    for (const auto& e : zip_->entries())
        if (AssetKinds::IsScene(e.path)) out.push_back(e.path);
    return out;
}

bool BundleFile::Contains(std::string_view name) const {
    return std::any_of(zip_->entries().begin(), zip_->entries().end(), [&](const ZipArchive::Entry& e) {
        // Scenes count here although Load never returns them; only the info entry is hidden.
        return e.path != kInfoEntry && EntryNameMatches(e.path, name);
    });
}

bool BundleFile::ReadEntry(std::string_view path, std::vector<std::uint8_t>& out, std::string& error) const {
    // Matches the exact path and leaves out no kind of entry, so scenes and the info entry can be
    // read too.
    for (std::size_t i = 0; i < zip_->entries().size(); ++i)
        if (zip_->entries()[i].path == path) return zip_->Read(i, out, error);
    error = "no such entry";
    return false;
}

Ref<Object> BundleFile::LoadSlot(std::size_t index) {
    return slots_[index].Load(*zip_, index, name(), fmt::format("bundle '{}'", name()));
}

Ref<Object> BundleFile::Load(std::string_view name) {
    return Load(name, AssetType::Any());
}

Ref<Object> BundleFile::Load(std::string_view name, AssetType type) {
    // Goes through matching entries in archive order and returns the first whose object fits. If
    // two entries match "click" and the first is of another type, it is loaded, passed over and
    // stays in its slot. A failed load gives null and is passed over as well.
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (!Loadable(i) || !EntryNameMatches(zip_->entries()[i].path, name)) continue;
        const Ref<Object> object = LoadSlot(i);
        if (Object* o = object.Get(); o != nullptr && type.Accepts(*o)) return object;
    }
    return {};
}

std::shared_ptr<AssetRequest> BundleFile::LoadAsync(std::string_view name, AssetType type) {
    // The job may run after the bundle is gone, so it holds a Ref, which then reads null, and its
    // own copy of the name.
    const Ref<BundleFile> self(*this);
    auto request =
        AssetRequest::Start(AsyncFrames::Current().bundleLoad, [self, name = std::string(name), type] {
            BundleFile* bundle = self.Get();
            return bundle ? bundle->Load(name, type) : Ref<Object>();
        });
    // Finished and dropped requests are cleared out at each new one, so the list does not grow
    // with every load.
    std::erase_if(pending_,
                  [](const std::weak_ptr<AssetRequest>& r) { return r.expired() || r.lock()->isDone(); });
    pending_.push_back(request);
    return request;
}

std::vector<Ref<Object>> BundleFile::LoadAll(AssetType type) {
    std::vector<Ref<Object>> out;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (!Loadable(i)) continue;
        const Ref<Object> object = LoadSlot(i);
        if (Object* o = object.Get(); o != nullptr && type.Accepts(*o)) out.push_back(object);
    }
    return out;
}

bool BundleFile::UnloadLoadedAsset(const Object& object) {
    for (const auto& bundle : OpenBundles::Get().open) {
        for (detail::AssetSlot& slot : bundle->slots_) {
            // Only owned objects of open bundles can match; built ones and those in kept give
            // false.
            if (slot.owned.get() != &object) continue;
            slot.Destroy();
            return true;
        }
    }
    return false;
}

void BundleFile::Unload(bool unloadAllLoadedObjects) {
    OpenBundles& bundles = OpenBundles::Get();
    auto isThis = [this](const std::unique_ptr<BundleFile>& b) { return b.get() == this; };
    // The list is tested first: Get may just have dropped this bundle along with an old World, and
    // then only its address is compared and unloading_ is not read.
    if (std::none_of(bundles.open.begin(), bundles.open.end(), isThis) || unloading_) return;
    unloading_ = true;  // a hook that unloads this bundle again changes nothing
    if (bundles.hooks.unloading)
        Guard([&] { bundles.hooks.unloading(*this); }, [&] { return "unloading bundle " + name(); });
    // Done while the archive and slots still exist, since a pending load reads through both.
    for (const auto& weak : pending_)
        if (auto request = weak.lock()) request->Finish();
    pending_.clear();
    World* world = World::CurrentOrNull();
    for (detail::AssetSlot& slot : slots_) {
        // With false, owned objects move to kept and live on until the World changes; built ones
        // are just forgotten, without their release being run.
        if (!unloadAllLoadedObjects && slot.owned) bundles.kept.push_back(std::move(slot.owned));
        if (unloadAllLoadedObjects) slot.Destroy();
        slot = detail::AssetSlot{};
    }
    // Searched for only now because the hook and the finished requests may have changed the list,
    // which could make an earlier iterator invalid.
    const auto self = std::find_if(bundles.open.begin(), bundles.open.end(), isThis);
    // Taken out of the list before the erase, which would otherwise free this object while its
    // method is running.
    std::unique_ptr<BundleFile> owned = std::move(*self);
    bundles.open.erase(self);
    if (world) world->ReleaseOwned(*owned);
    // `owned` (this object) is freed on return.
}

}  // namespace engine
