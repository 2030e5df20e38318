#pragma once
// engine::BundleFile: an open bundle, the owner of every object loaded from it.
//
//   engine::Ref<engine::BundleFile> level = engine::BundleFile::Open(folder + "/level.orv", 7);
//   if (!level) return;                                   // one console error said why
//   auto start = level->ScenePaths();                     // {"Default/Level/start.scene"}
//   engine::Ref<engine::TextAsset> t = level->Load<engine::TextAsset>("credits");
//   auto request = engine::BundleFile::OpenAsync(folder + "/common.orv", 7);
//   co_await request;                                     // open at the end of the frame
//   level->Unload(true);                                  // every Ref into it reads null
//
// Format: a ".orv" file is 7 header bytes then a zip archive (read from offset 7, the header unread); any
// other bundle file is a bare zip from byte 0. The reserved entry ".bundle.json" holds
// {"format":1,"name":"level.orv","variant":""}; without it the bundle's name is its file name (or the name
// given for memory). The entry kind comes from the extension (engine::AssetKinds).
//
// Contracts:
// - Open fails, giving null plus one console error "could not open bundle '<path>': <cause>", on anything
//   that fails engine::ZipArchive's checks, a bad ".bundle.json", or a name that is already open
//   ("bundle '<name>' is already loaded"). No checksum is taken.
// - OpenAsync always returns a request; the open (and its console line on failure) happens at the end of
//   the N-th frame (AsyncFrames::bundleOpen); progress reads k/N meanwhile.
// - AssetNames lists loadable entry paths in archive order (no scenes, no reserved entry); ScenePaths lists
//   the scenes; Contains tests for an entry by any name form.
// - Load takes the full path or the file name, each with or without extension, ignoring ASCII case. Of
//   several matches, the first in archive order whose object is-a the type wins. Scenes are never
//   returned. An entry is parsed on its first load and the result kept while the bundle is open, so a
//   second load returns the same object. Not found and wrong type: null, silently. Malformed content or an
//   unreadable entry: one console error "bundle '<name>': entry '<path>': <place>: <cause>", and that
//   entry stays null.
// - LoadAsync finishes after AsyncFrames::bundleLoad frames; LoadAll gives the fitting objects in archive
//   order, skipping (and logging) entries that fail.
// - Unload(true) destroys every object loaded from the bundle (a built object through its release), so
//   every Ref to them reads null; it finishes pending requests with null, tells the scene hooks, and the
//   bundle's own Refs read null. Unload(false) closes the bundle but keeps its loaded objects alive until
//   the World ends. Scenes and instances built earlier stay alive.
// - Bundles belong to the current World: a new World starts with none open. A World must exist to open
//   one. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundles/asset_kinds.h"
#include "engine/core/async_operation.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {

class BundleFile;
class ZipArchive;

// An OpenAsync request: done with the bundle, or with null and the error text.
class BundleRequest : public AsyncOperation {
  public:
    Ref<BundleFile> bundle() const { return bundle_; }
    const std::string& error() const { return error_; }

  private:
    friend class BundleFile;
    Ref<BundleFile> bundle_;
    std::string error_;
};

class BundleFile : public Object {
  public:
    static constexpr const char* kInfoEntry = ".bundle.json";

    static Ref<BundleFile> Open(const std::string& path, std::uint64_t offset = 0);
    static std::shared_ptr<BundleRequest> OpenAsync(const std::string& path, std::uint64_t offset = 0);
    static Ref<BundleFile> OpenFromMemory(std::span<const std::uint8_t> bytes, std::string name);

    // The open bundles, in opening order.
    static std::vector<Ref<BundleFile>> Loaded();
    static void UnloadAll(bool unloadAllObjects);

    // Told about every bundle that opens, and before one unloads: the scene registry's way in.
    struct SceneHooks {
        std::function<void(BundleFile&)> opened;
        std::function<void(BundleFile&)> unloading;
    };
    static void SetSceneHooks(SceneHooks hooks);

    ~BundleFile() override;

    const std::string& variant() const { return variant_; }
    // The file it was opened from (empty for memory).
    const std::string& sourcePath() const { return sourcePath_; }

    std::vector<std::string> AssetNames() const;
    std::vector<std::string> ScenePaths() const;
    bool Contains(std::string_view name) const;

    Ref<Object> Load(std::string_view name);
    Ref<Object> Load(std::string_view name, AssetType type);
    template <typename T>
    Ref<T> Load(std::string_view name) {
        return RefCast<T>(Load(name, AssetType::Of<T>()));
    }
    std::shared_ptr<AssetRequest> LoadAsync(std::string_view name, AssetType type);
    std::vector<Ref<Object>> LoadAll(AssetType type = AssetType::Any());
    template <typename T>
    std::vector<Ref<T>> LoadAll() {
        std::vector<Ref<T>> out;
        for (const Ref<Object>& o : LoadAll(AssetType::Of<T>())) out.push_back(RefCast<T>(o));
        return out;
    }
    // The main asset when it is a T, then its sub-assets of T (today's kinds have none).
    template <typename T>
    std::vector<Ref<T>> LoadWithSubAssets(std::string_view name) {
        std::vector<Ref<T>> out;
        if (Ref<T> main = Load<T>(name)) out.push_back(main);
        return out;
    }

    // The raw bytes of an entry by its full path (for the scene builder); false plus the cause.
    bool ReadEntry(std::string_view path, std::vector<std::uint8_t>& out, std::string& error) const;

    void Unload(bool unloadAllLoadedObjects);

    // Destroys one object loaded from an open bundle that the bundle owns (Refs read null; the next load
    // of its entry makes a new one). False when no open bundle owns it. ResourceStore::UnloadAsset's
    // way into bundles.
    static bool UnloadLoadedAsset(const Object& object);

  private:
    BundleFile();
    static Ref<BundleFile> Finish(std::unique_ptr<ZipArchive> zip, std::string fallbackName, std::string path,
                                  const std::string& where, std::string* errorOut);
    Ref<Object> LoadSlot(std::size_t index);
    bool Loadable(std::size_t index) const;

    std::unique_ptr<ZipArchive> zip_;
    std::vector<detail::AssetSlot> slots_;
    std::string variant_;
    std::string sourcePath_;
    std::vector<std::weak_ptr<AssetRequest>> pending_;
    bool unloading_ = false;
};

}  // namespace engine
