/*
 * Serves assets from two sources: objects registered by code and the entries of one mounted zip
 * archive. Load and LoadAll go through the registered objects first and then load matching archive
 * slots. Access goes through Store::Get, which empties the store when the current World's serial
 * has changed, so a mount or a registration lasts no longer than its World. Mount swaps the
 * archive and then runs the hook that lets others read the new content.
 */
#include "engine/scene/resource_store.h"

#include <fmt/format.h>

#include "engine/core/async_frames.h"
#include "engine/bundles/bundle_file.h"
#include "engine/core/console.h"
#include "engine/core/guard.h"
#include "engine/core/world.h"
#include "engine/bundles/zip_archive.h"

namespace engine {

namespace {

struct Registered {
    std::string path;
    std::unique_ptr<Object> object;
};

// Gives 0 when there is no current object table, the same value a new Store starts with.
std::uint32_t CurrentSerial() {
    return detail::currentObjects ? detail::currentObjects->serial : 0;
}

// The store of the current World; a new World starts it afresh (see BundleFile for why).
struct Store {
    std::uint32_t serial = 0;
    std::unique_ptr<ZipArchive> zip;
    // slots[i] belongs to zip->entries()[i], so the two must be replaced together.
    std::vector<detail::AssetSlot> slots;
    std::vector<Registered> registered;

    static Store& Get() {
        static Store store;
        if (store.serial != CurrentSerial()) {
            store.zip.reset();
            store.slots.clear();
            store.registered.clear();
            store.serial = CurrentSerial();
        }
        return store;
    }

    // Filters out the archive's info entry and its scenes, which are read as raw bytes through
    // ReadEntry instead.
    bool Usable(std::size_t i) const {
        const std::string& path = zip->entries()[i].path;
        return path != BundleFile::kInfoEntry && !AssetKinds::IsScene(path);
    }

    Ref<Object> LoadSlot(std::size_t index) {
        return slots[index].Load(*zip, index, "resources", "resources");
    }
};

// Built on first use, so setting the hook does not depend on the order of static initialisation.
std::function<void()>& MountHook() {
    static std::function<void()> hook;
    return hook;
}

}  // namespace

void ResourceStore::SetMountHook(std::function<void()> hook) {
    MountHook() = std::move(hook);
}

bool ResourceStore::Mount(const std::string& file, std::uint64_t offset) {
    std::string error;
    auto zip = ZipArchive::OpenFile(file, offset, error);
    World* world = World::CurrentOrNull();
    // Nothing has been changed up to here, so a failed mount leaves the earlier archive and its
    // objects in place.
    if (!zip || world == nullptr) {
        Console().Error(
            fmt::format("could not mount resources '{}': {}", file, zip ? "no World exists" : error));
        return false;
    }
    Store& store = Store::Get();
    for (detail::AssetSlot& slot : store.slots) slot.Destroy();
    store.slots.clear();
    // Sized before the move on the next line, which leaves the local zip null.
    store.slots.resize(zip->entries().size());
    store.zip = std::move(zip);
    // Runs last because the hook reads the store it is told about, for instance through
    // ScenePaths.
    if (MountHook()) Guard([] { MountHook()(); }, [&] { return "mounting resources " + file; });
    return true;
}

void ResourceStore::Register(std::string path, std::unique_ptr<Object> object) {
    World* world = World::CurrentOrNull();
    // The object is owned by the parameter, so on this early return it is destroyed and not
    // registered.
    if (!object || world == nullptr) return;
    world->RegisterOwned(*object);
    Store::Get().registered.push_back(Registered{std::move(path), std::move(object)});
}

// The path is compared exactly, case included, and for archive entries without the extension.
// "ui/coin" tries ui/coin.template and ui/coin.asset in archive order until the type accepts one;
// objects of other types are loaded along the way.
Ref<Object> ResourceStore::Load(std::string_view path, AssetType type) {
    Store& store = Store::Get();
    for (const Registered& r : store.registered)
        if (r.path == path && type.Accepts(*r.object)) return Ref<Object>(*r.object);
    if (!store.zip) return {};
    for (std::size_t i = 0; i < store.slots.size(); ++i) {
        if (!store.Usable(i) || WithoutExtension(store.zip->entries()[i].path) != path) continue;
        const Ref<Object> object = store.LoadSlot(i);
        if (Object* o = object.Get(); o != nullptr && type.Accepts(*o)) return object;
    }
    return {};
}

std::vector<Ref<Object>> ResourceStore::LoadAll(AssetType type, std::string_view extension) {
    std::vector<Ref<Object>> out;
    Store& store = Store::Get();
    // The extension does not apply to registered objects; it filters the archive entries below.
    for (const Registered& r : store.registered)
        if (type.Accepts(*r.object)) out.emplace_back(*r.object);
    if (!store.zip) return out;
    const std::string wanted = ToLowerAscii(extension);
    for (std::size_t i = 0; i < store.slots.size(); ++i) {
        if (!store.Usable(i) || ExtensionOf(store.zip->entries()[i].path) != wanted) continue;
        const Ref<Object> object = store.LoadSlot(i);
        if (Object* o = object.Get(); o != nullptr && type.Accepts(*o)) out.push_back(object);
    }
    return out;
}

std::shared_ptr<AssetRequest> ResourceStore::LoadAsync(std::string_view path, AssetType type) {
    // The path is copied into the callback because the caller's string_view may be gone when the
    // request runs.
    return AssetRequest::Start(AsyncFrames::Current().resourceLoad,
                               [path = std::string(path), type] { return Load(path, type); });
}

// Looks among the registered objects, then the archive's slots, then the loaded bundles, and logs
// an error if none of them can unload it.
void ResourceStore::UnloadAsset(Ref<Object> object) {
    Object* target = object.Get();
    if (target == nullptr) return;
    World& world = World::Current();
    Store& store = Store::Get();
    for (auto it = store.registered.begin(); it != store.registered.end(); ++it) {
        if (it->object.get() != target) continue;
        // Must come before the erase, which destroys the object that target points to.
        world.ReleaseOwned(*target);
        store.registered.erase(it);
        // Returns at once, since the erase has invalidated the iterator.
        return;
    }
    for (detail::AssetSlot& slot : store.slots) {
        if (slot.object != object) continue;
        if (!slot.owned) break;  // a built object: not an individual asset
        // Destroys the object but keeps the slot, so the indices still match the archive entries.
        slot.Destroy();
        return;
    }
    if (BundleFile::UnloadLoadedAsset(*target)) return;
    Console().Error(fmt::format("UnloadAsset may only be used on individual assets: '{}' ({}) is not one",
                                target->name(), target->fullTypeName()));
}

std::shared_ptr<AsyncOperation> ResourceStore::UnloadUnusedAssets() {
    return AsyncOperation::Start(AsyncFrames::Current().unloadUnusedAssets);
}

std::vector<std::string> ResourceStore::ScenePaths() {
    std::vector<std::string> out;
    const Store& store = Store::Get();
    if (!store.zip) return out;
    for (const auto& e : store.zip->entries())
        if (AssetKinds::IsScene(e.path)) out.push_back(e.path);
    return out;
}

// Needs the exact full path. An unmounted store gives the same error as a missing entry, and
// BuiltInSceneList relies on the false result to do without its list.
bool ResourceStore::ReadEntry(std::string_view path, std::vector<std::uint8_t>& out, std::string& error) {
    const Store& store = Store::Get();
    if (store.zip)
        for (std::size_t i = 0; i < store.zip->entries().size(); ++i)
            if (store.zip->entries()[i].path == path) return store.zip->Read(i, out, error);
    error = "no such entry";
    return false;
}

}  // namespace engine
