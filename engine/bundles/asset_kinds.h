#pragma once
// engine::AssetKinds: which loader turns a bundle entry into an object, chosen by the entry's extension.
// The registry is the only place that knows extensions: bundles and the resource store ask it.
//
//   engine::AssetKinds::Register(".clip", [](const engine::AssetSource& source) -> engine::LoadedAsset {
//       auto clip = std::make_unique<AudioClip>(source.name);
//       if (!clip->Parse(source.bytes)) return engine::LoadedAsset::Failure("1:1: not a clip");
//       return engine::LoadedAsset::Owned(std::move(clip));
//   });
//   engine::AssetKinds::RegisterScene(".level");   // listed as scenes, never loaded as assets
//
// Contracts:
// - Extensions compare ignoring ASCII case and include the dot. ".manifest" (engine::BundleManifest) is
//   built in, and ".scene" is a scene kind from the start (the scene registry reads those entries with
//   ReadEntry); an extension nobody registered, and an entry without one, loads as an engine::TextAsset.
// - Register replaces an earlier loader of the same extension (the last registration wins), so a later
//   module can take over a kind. Main thread only, before loads.
// - A loader gets the entry's bytes exactly as stored and must not throw; an exception that escapes is
//   caught by the caller and reported like a failure. A failure's message names the place ("3:14: ..." or
//   a JSON pointer "/root/components/0: ...") and the caller adds the bundle and the entry.
// - An owned result belongs to the bundle or store that loaded it; a built one (a template root made in
//   the World) is destroyed through its release function when that bundle unloads.
// - AssetType::Of<T>() accepts objects that are a T (is-a); AssetType::Any() accepts every object.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {

// The requested type of a load: an is-a test.
class AssetType {
  public:
    static AssetType Any() { return AssetType(nullptr); }
    template <typename T>
    static AssetType Of() {
        return AssetType([](const Object& o) { return dynamic_cast<const T*>(&o) != nullptr; });
    }
    bool Accepts(const Object& object) const { return test_ == nullptr || test_(object); }

  private:
    using Test = bool (*)(const Object&);
    explicit AssetType(Test test) : test_(test) {}
    Test test_;
};

// What a loader is given.
struct AssetSource {
    std::string_view owner;      // bundle name, or "resources" for the built-in store
    std::string_view entryPath;  // full path inside the bundle, with extension
    std::string_view name;       // the file name without its extension: the asset's name
    std::span<const std::uint8_t> bytes;
};

// What a loader gives back: an owned object, a built one with its release, or a failure.
struct LoadedAsset {
    std::unique_ptr<Object> owned;
    Ref<Object> built;
    std::function<void()> release;
    std::string error;

    static LoadedAsset Owned(std::unique_ptr<Object> object) {
        LoadedAsset r;
        r.owned = std::move(object);
        return r;
    }
    static LoadedAsset Built(Ref<Object> object, std::function<void()> release) {
        LoadedAsset r;
        r.built = object;
        r.release = std::move(release);
        return r;
    }
    static LoadedAsset Failure(std::string message) {
        LoadedAsset r;
        r.error = std::move(message);
        return r;
    }
    bool ok() const { return error.empty() && (owned != nullptr || static_cast<bool>(built)); }
};

using AssetLoader = std::function<LoadedAsset(const AssetSource&)>;

class ZipArchive;

namespace detail {
// One entry of an archive and the object loaded from it, as bundles and the resource store keep them.
struct AssetSlot {
    bool tried = false;
    std::unique_ptr<Object> owned;
    Ref<Object> object;
    std::function<void()> release;

    // Loads entry `index` on the first call (registering an owned object with the current World) and
    // gives the same object on later calls; a failure is logged once as "<logPrefix>: entry '<path>': ...".
    Ref<Object> Load(const ZipArchive& zip, std::size_t index, std::string_view owner,
                     std::string_view logPrefix);
    // Frees an owned object (its Refs read null) or releases a built one, and forgets the load.
    void Destroy();
};
}  // namespace detail

class AssetKinds {
  public:
    static void Register(std::string extension, AssetLoader loader);
    // Entries with this extension are scenes: listed by ScenePaths, never returned by loads.
    static void RegisterScene(std::string extension);

    static bool IsScene(std::string_view entryPath);
    // Runs the loader of the entry's kind; a throwing loader gives a failure.
    static LoadedAsset Load(const AssetSource& source);
};

}  // namespace engine
