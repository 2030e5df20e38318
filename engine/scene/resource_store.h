#pragma once
// engine::ResourceStore: the built-in resources, keyed by path without extension.
//
//   engine::ResourceStore::Mount(dataPath + "/resources.orv", 7);          // the runner, at start-up
//   auto tip = engine::ResourceStore::Load<engine::TextAsset>("Settings/tips");
//   auto request = engine::ResourceStore::LoadAsync("Audio/bg", engine::AssetType::Any());
//   engine::ResourceStore::Register("Settings/test", std::make_unique<engine::TextAsset>("test", bytes));
//
// Contracts:
// - Keys are entry paths without their extension, "/"-separated and case-sensitive ("Settings/foo").
// - Mount opens a bundle file (engine::BundleFile's format and checks) as the store, replacing an earlier
//   mount; failure gives one console error and false. The mount hook is then told, so that every scene
//   entry of the store registers as a built-in scene.
// - Register adds an entry the store owns (before the mounted ones in lookup order).
// - Load gives the first entry at the path whose object is-a the type, or null. An entry is parsed on its
//   first load; a second load gives the same object; malformed content gives one console error
//   "resources: entry '<path>': <place>: <cause>" and null. Scenes are never returned.
// - LoadAll(type, extension) gives the registered objects that are a type, then the mounted entries with
//   that extension (ignoring ASCII case, loaded as Load does) whose object is one, in archive order.
// - LoadAsync finishes after AsyncFrames::resourceLoad frames (one by default).
// - UnloadAsset destroys one loaded or registered asset the store owns (Refs to it read null); the next
//   Load of a mounted entry makes a new object. On an object the store did not make itself (a template
//   root) it logs an error and does nothing.
// - UnloadUnusedAssets returns an operation done at the next end of frame (AsyncFrames); it frees nothing.
// - The store belongs to the current World: a new World starts with an empty store. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundles/asset_kinds.h"
#include "engine/core/async_operation.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {

class ResourceStore {
  public:
    static bool Mount(const std::string& file, std::uint64_t offset);
    static void Register(std::string path, std::unique_ptr<Object> object);

    static Ref<Object> Load(std::string_view path, AssetType type);
    template <typename T>
    static Ref<T> Load(std::string_view path) {
        return RefCast<T>(Load(path, AssetType::Of<T>()));
    }
    static std::vector<Ref<Object>> LoadAll(AssetType type, std::string_view extension);
    static std::shared_ptr<AssetRequest> LoadAsync(std::string_view path, AssetType type);

    static void UnloadAsset(Ref<Object> object);
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();

    // Entry paths (with extension) of the mounted store's scenes, in archive order.
    static std::vector<std::string> ScenePaths();
    // The raw bytes of a mounted entry by its full path; false plus the cause.
    static bool ReadEntry(std::string_view path, std::vector<std::uint8_t>& out, std::string& error);

    // Called after every successful Mount: the scene registry's way in.
    static void SetMountHook(std::function<void()> hook);
};

}  // namespace engine
