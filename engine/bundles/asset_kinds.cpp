/*
 * Turns the bytes of archive entries into objects by looking up a loader for the entry's extension
 * in one process-wide table. AssetSlot::Load reads the entry, hands it to AssetKinds::Load and
 * keeps the result, or the fact that it failed, so an entry is tried once until Destroy resets the
 * slot. Exceptions thrown by a loader come back as failures.
 */
#include "engine/bundles/asset_kinds.h"

#include <map>
#include <set>

#include <fmt/format.h>

#include "engine/bundles/bundle_manifest.h"
#include "engine/core/console.h"
#include "engine/core/demangle.h"
#include "engine/bundles/text_asset.h"
#include "engine/core/world.h"
#include "engine/bundles/zip_archive.h"

namespace engine {

namespace {

struct Kinds {
    std::map<std::string, AssetLoader> loaders;
    std::set<std::string> scenes;

    // The built-in kinds are set in the constructor, so they exist before the first Register,
    // which can then replace the manifest loader.
    Kinds() {
        scenes.insert(".scene");
        loaders[".manifest"] = [](const AssetSource& source) {
            std::string error;
            auto manifest = BundleManifest::Parse(std::string(source.name), source.bytes, error);
            if (!manifest) return LoadedAsset::Failure(error);
            return LoadedAsset::Owned(std::move(manifest));
        };
    }
};

Kinds& Registry() {
    static Kinds kinds;
    return kinds;
}

}  // namespace

void AssetKinds::Register(std::string extension, AssetLoader loader) {
    Registry().loaders[ToLowerAscii(extension)] = std::move(loader);
}

void AssetKinds::RegisterScene(std::string extension) {
    Registry().scenes.insert(ToLowerAscii(extension));
}

bool AssetKinds::IsScene(std::string_view entryPath) {
    const std::string extension = ExtensionOf(entryPath);
    return !extension.empty() && Registry().scenes.contains(extension);
}

LoadedAsset AssetKinds::Load(const AssetSource& source) {
    try {
        const auto it = Registry().loaders.find(ExtensionOf(source.entryPath));
        if (it == Registry().loaders.end())
            return LoadedAsset::Owned(std::make_unique<TextAsset>(std::string(source.name), source.bytes));
        LoadedAsset result = it->second(source);
        // A result with neither object nor error gets a message here, so that its log line names a
        // cause.
        if (!result.ok() && result.error.empty()) result.error = "the loader gave nothing";
        return result;
    } catch (...) {
        return LoadedAsset::Failure(DescribeCurrentException());
    }
}

namespace detail {

Ref<Object> AssetSlot::Load(const ZipArchive& zip, std::size_t index, std::string_view owner,
                            std::string_view logPrefix) {
    if (tried) return object;
    // Set before the attempt: after a failure, later calls return the null object quietly instead
    // of reading and logging again.
    tried = true;
    const std::string& path = zip.entries()[index].path;
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!zip.Read(index, bytes, error)) {
        Console().Error(fmt::format("{}: entry '{}': {}", logPrefix, path, error));
        return {};
    }
    const std::size_t slash = path.rfind('/');
    // "ui/click.clip" gives "click". The loader sees name and bytes only as views of locals in
    // this method, so it must copy what it keeps.
    const std::string name(WithoutExtension(slash == std::string::npos ? path : path.substr(slash + 1)));
    LoadedAsset loaded = AssetKinds::Load(AssetSource{owner, path, name, bytes});
    if (!loaded.ok()) {
        Console().Error(fmt::format("{}: entry '{}': {}", logPrefix, path, loaded.error));
        return {};
    }
    if (loaded.owned) {
        World::Current().RegisterOwned(*loaded.owned);
        object = Ref<Object>(*loaded.owned);
        owned = std::move(loaded.owned);
    } else {
        object = loaded.built;
        release = std::move(loaded.release);
    }
    return object;
}

void AssetSlot::Destroy() {
    if (owned) {
        // The World is told while the object still exists; the reset below then frees it.
        if (World* world = World::CurrentOrNull()) world->ReleaseOwned(*owned);
    } else if (release && object) {
        // A built object whose Ref already reads null is not released again.
        release();
    }
    *this = AssetSlot{};
}

}  // namespace detail

}  // namespace engine
