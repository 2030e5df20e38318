/*
 * Turns scene, template and data asset entries into engine content through hooks that
 * InstallContentLoaders sets. Templates and data assets go through loaders that parse an entry and
 * return a LoadedAsset, while a scene registers a callback that reads and parses when it is
 * called. Opening a bundle or mounting the resource store registers its scenes under an owner
 * name, and that name later removes them. References between assets are resolved by LookUp, which
 * turns to the store or to a loaded bundle.
 */
#include "engine/scene/content_loaders.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/bundles/asset_kinds.h"
#include "engine/bundles/bundle_file.h"
#include "engine/bundles/data_asset.h"
#include "engine/scene/resource_store.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_document.h"
#include "engine/core/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/bundles/zip_archive.h"

namespace engine {

namespace {

// Must stay equal to the owner string the resource store passes when it loads a slot: LookUp sends
// a reference with this owner and no bundle name back to the store.
constexpr const char* kResourcesOwner = "resources";

std::string_view FileName(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// "maps/town.v2.scene" gives "town.v2". A name whose only dot comes first, such as ".scene", is
// kept whole.
std::string_view Stem(std::string_view path) {
    std::string_view name = FileName(path);
    const auto dot = name.rfind('.');
    return dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
}

// Cuts by the lengths of file name and stem, so a dot in a folder does no harm: "v1.2/readme" has
// 11 characters, and 11 - 6 + 6 keeps them all.
std::string_view WithoutExtension(std::string_view path) {
    const std::string_view stem = Stem(path);
    return path.substr(0, path.size() - FileName(path).size() + stem.size());
}

// The name forms BundleFile::Load takes: full path or file name, with or without extension, ASCII case
// ignored.
bool NameMatches(std::string_view path, std::string_view name) {
    const std::string wanted = ToLowerAscii(name);
    // "UI/Coin" matches "ui/coin.asset" through the second form, and "coin" matches it through the
    // fourth.
    for (std::string_view form : {path, WithoutExtension(path), FileName(path), Stem(path)})
        if (ToLowerAscii(form) == wanted) return true;
    return false;
}

// On failure returns null and puts the problem's text in error; on success error is left as it
// was.
std::shared_ptr<const SceneDocument> ParseEntry(std::string_view text, ContentKind kind, std::string& error) {
    ContentProblem problem;
    auto document = SceneDocument::Parse(text, kind, &TypeRegistry::Global(), problem);
    if (!document) error = problem.Text();
    return document;
}

LoadedAsset LoadTemplate(const AssetSource& source) {
    // Checked before parsing, since the prototype is built under the World's prototype root.
    World* world = World::CurrentOrNull();
    if (world == nullptr) return LoadedAsset::Failure("templates need a World");
    std::string error;
    const std::string_view text(reinterpret_cast<const char*>(source.bytes.data()), source.bytes.size());
    auto document = ParseEntry(text, ContentKind::kTemplate, error);
    if (!document) return LoadedAsset::Failure(error);
    auto roots = BuildDocument(*document, &world->prototypeRoot(),
                               BuildOptions{std::string(source.owner), std::string(source.entryPath)});
    // The first root stands for the whole template; front() relies on the build giving at least
    // one.
    Ref<SceneObject> root = roots.front();
    // The second argument is the clean-up that destroys the prototype. It captures the Ref by
    // value, so it can run after this function has returned.
    return LoadedAsset::Built(Ref<Object>(root), [root] { DestroyImmediate(Ref<Object>(root)); });
}

LoadedAsset LoadDataAsset(const AssetSource& source) {
    std::string error;
    const std::string_view text(reinterpret_cast<const char*>(source.bytes.data()), source.bytes.size());
    auto document = ParseEntry(text, ContentKind::kDataAsset, error);
    if (!document) return LoadedAsset::Failure(error);
    const TypeInfo* base = TypeRegistry::Global().Of<DataAsset>();
    // base is null when DataAsset itself is not registered; no type can pass the test then, so the
    // load fails with the same message.
    if (base == nullptr || !document->assetType->IsA(*base))
        return LoadedAsset::Failure(
            fmt::format("/type: '{}' is not a data asset type", document->assetTypeName));
    std::unique_ptr<DataAsset> asset = document->assetType->CreateAs<DataAsset>();
    if (!asset)
        return LoadedAsset::Failure(fmt::format("/type: '{}' cannot be created", document->assetTypeName));
    asset->SetName(std::string(source.name));
    ApplyDataAssetFields(*document, *asset,
                         BuildOptions{std::string(source.owner), std::string(source.entryPath)});
    return LoadedAsset::Owned(std::move(asset));
}

// A checked scene description, read on the first load asked for and kept while its source lives.
Scenes::DocumentSource SceneSource(std::function<bool(std::vector<std::uint8_t>&, std::string&)> read) {
    // The cache is held by shared_ptr so that copies of the returned callback share one parsed
    // document.
    auto cache = std::make_shared<std::shared_ptr<const SceneDocument>>();
    return [cache, read = std::move(read)](std::string& error) -> std::shared_ptr<const SceneDocument> {
        // A failed read or parse leaves the cache null, so the next call reads the entry again.
        if (*cache) return *cache;
        std::vector<std::uint8_t> bytes;
        if (!read(bytes, error)) return nullptr;
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        *cache = ParseEntry(text, ContentKind::kScene, error);
        return *cache;
    };
}

void BundleOpened(BundleFile& bundle) {
    // The callbacks below can run after the bundle has gone, so they hold a Ref and test it before
    // each read instead of keeping the plain reference.
    Ref<BundleFile> ref(bundle);
    for (const std::string& path : bundle.ScenePaths())
        Scenes::RegisterDocument(std::string(Stem(path)), bundle.name(), path,
                                 SceneSource([ref, path](std::vector<std::uint8_t>& out, std::string& error) {
                                     if (!ref) {
                                         error = "the bundle is not loaded";
                                         return false;
                                     }
                                     return ref->ReadEntry(path, out, error);
                                 }));
}

void StoreMounted() {
    // Drops the scenes of an earlier mount first, so that a remount leaves no entry pointing at
    // paths of the old archive.
    Scenes::UnregisterOwner(kResourcesOwner);
    for (const std::string& path : ResourceStore::ScenePaths())
        Scenes::RegisterDocument(std::string(Stem(path)), kResourcesOwner, path,
                                 SceneSource([path](std::vector<std::uint8_t>& out, std::string& error) {
                                     return ResourceStore::ReadEntry(path, out, error);
                                 }));
}

// If "coin" names both coin.template and coin.asset and the first object found does not fit the
// field, the loop goes on and tries the other one.
Ref<Object> FindInBundle(BundleFile& bundle, std::string_view name, const AssetQuery& query) {
    // The usual lookup first; a first match of another kind sends us down the entries in archive order.
    if (Ref<Object> first = bundle.Load(name); first && query.fits(*first)) return first;
    for (const std::string& path : bundle.AssetNames()) {
        if (!NameMatches(path, name)) continue;
        // Loads by full path, so that this very entry is tried and not the first match for the
        // short name again.
        if (Ref<Object> found = bundle.Load(path); found && query.fits(*found)) return found;
    }
    return nullptr;
}

Ref<Object> LookUp(const AssetQuery& query, std::string& error) {
    // A reference goes to the store if it is marked as a resource, or if it names no bundle and
    // comes from store content. Otherwise the named bundle is searched, or with no name the bundle
    // that owns the referring content.
    if (query.resource || (query.bundle.empty() && query.owner == kResourcesOwner)) {
        Ref<Object> found = ResourceStore::Load(query.asset, AssetType::Any());
        if (!found) error = "no such resource";
        return found;
    }
    const std::string_view bundleName = query.bundle.empty() ? query.owner : query.bundle;
    for (const Ref<BundleFile>& bundle : BundleFile::Loaded()) {
        if (!bundle || bundle->name() != bundleName) continue;
        Ref<Object> found = FindInBundle(*bundle, query.asset, query);
        if (!found) error = "no such asset in the bundle";
        // The search ends at the first loaded bundle of that name, whether or not it holds the
        // asset.
        return found;
    }
    error = fmt::format("bundle '{}' is not loaded", bundleName);
    return nullptr;
}

}  // namespace

// With stored scenes Cave, Menu, Town and the list text "Town\r\n\nMenu" the result is Town, Menu,
// Cave: listed names first, then the rest in archive order.
std::vector<std::string> BuiltInSceneList() {
    std::vector<std::string> stored;
    for (const std::string& path : ResourceStore::ScenePaths()) stored.emplace_back(Stem(path));
    std::vector<std::string> list;
    std::vector<std::uint8_t> bytes;
    std::string error;
    // A missing list entry is no error here; the result is then the stored scenes in archive
    // order.
    if (ResourceStore::ReadEntry("SceneList.txt", bytes, error)) {
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        std::size_t begin = 0;
        while (begin <= text.size()) {
            std::size_t end = text.find('\n', begin);
            // The last line may lack a newline. Its end is then the text size, which puts begin
            // one past the size and ends the loop.
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(begin, end - begin);
            while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
            while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
                line.remove_suffix(1);
            // Blank lines drop out here as well, since they equal no stored scene name.
            const bool known = std::find(stored.begin(), stored.end(), line) != stored.end();
            if (known && std::find(list.begin(), list.end(), line) == list.end()) list.emplace_back(line);
            begin = end + 1;
        }
    }
    // The test also reduces two scenes with the same stem in different folders to one name.
    for (const std::string& name : stored)
        if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
    return list;
}

// Has to run before ResourceStore::Mount: the mount hook is called during the mount itself, so a
// store mounted earlier would have registered no scenes.
void InstallContentLoaders() {
    AssetKinds::RegisterScene(".scene");
    AssetKinds::Register(".template", LoadTemplate);
    AssetKinds::Register(".asset", LoadDataAsset);
    BundleFile::SetSceneHooks(
        {BundleOpened, [](BundleFile& bundle) { Scenes::UnregisterOwner(bundle.name()); }});
    ResourceStore::SetMountHook(StoreMounted);
    SetAssetLookup(LookUp);
}

}  // namespace engine
