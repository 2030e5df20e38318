#pragma once
// Lum::Bundle: one opened bundle file, counted by its users (asset handles and dependent bundles), with its
// dependency records. BundleAsync opens across frames; BundleWWW opens a "file://" address through the
// engine's cached download (other schemes fail at once). Records are shared-owned; the engine bundle is a
// Ref and reads null once unloaded.
//
//   std::shared_ptr<Lum::Bundle> level = Lum::Bundles::Load("level.orv");
//   engine::Ref<engine::TextAsset> text = level->LoadAsset<engine::TextAsset>("Manifest.txt");
//
// A ".orv" file opens from byte 7 (its header is never read), any other from byte 0. A failed open keeps
// the record with `error` set and writes "[<name>] <error>" as a console error.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundles/asset_kinds.h"
#include "engine/core/async_operation.h"
#include "engine/bundles/bundle_file.h"
#include "engine/math/hash128.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "framework/assets/console_logger.h"

namespace Lum {

class Bundle : public ConsoleLogger {
  public:
    // Never read: the packer writes it as the ".orv" header.
    static constexpr const char* SECRET = "ORVPACK";

    Bundle(std::string url, engine::Hash128 hash);
    virtual ~Bundle();
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

    int references() const { return references_; }
    void references(int value) { references_ = value; }
    virtual const std::optional<std::string>& error() const { return error_; }
    virtual void error(std::optional<std::string> value) { error_ = std::move(value); }
    virtual float progress() { return 1.0f; }
    virtual bool isDone() { return true; }
    virtual engine::Ref<engine::BundleFile> assetBundle() { return _assetBundle; }

    const std::string& path() const { return path_; }
    const std::string& name() const { return name_; }
    void name(std::string value) { name_ = std::move(value); }
    const engine::Hash128& version() const { return version_; }

    std::vector<std::shared_ptr<Bundle>> dependencies;

    void Load() { OnLoad(); }
    void Unload() { OnUnload(); }
    void Retain() { ++references_; }
    // Lowers the count; a record that may now be unused is noted for the registry's next pass.
    void Release();

    engine::Ref<engine::Object> LoadAsset(std::string_view assetName, engine::AssetType assetType);
    template <typename T>
    engine::Ref<T> LoadAsset(std::string_view assetName) {
        return engine::RefCast<T>(LoadAsset(assetName, engine::AssetType::Of<T>()));
    }
    std::optional<std::vector<engine::Ref<engine::Object>>> LoadAllAssets(std::string_view assetName);
    std::shared_ptr<engine::AssetRequest> LoadAssetAsync(std::string_view assetName,
                                                         engine::AssetType assetType);

  protected:
    virtual void OnLoad();
    virtual void OnUnload();
    // The byte offset the engine data starts at.
    std::uint64_t Offset() const;
    void Fail(std::string text);

    engine::Ref<engine::BundleFile> _assetBundle;

  private:
    int references_ = 0;
    std::optional<std::string> error_;
    std::string path_;
    std::string name_;
    engine::Hash128 version_;
};

// Opens across frames; routines wait on it (MoveNext is true while not done).
class BundleAsync : public Bundle {
  public:
    using Bundle::Bundle;

    float progress() override;
    bool isDone() override;
    engine::Ref<engine::BundleFile> assetBundle() override;

    bool MoveNext() { return !isDone(); }
    engine::Ref<engine::BundleFile> Current() { return assetBundle(); }
    void Reset() {}
    bool IsDone() { return isDone(); }

  protected:
    void OnLoad() override;
    void OnUnload() override;
    // Writes "<path> opened no bundle." once when the request ends without a bundle.
    void NoteFinished();

    std::shared_ptr<engine::BundleRequest> request_;
    bool noted_ = false;
};

// A cached download: "file://" opens the file from byte 0 across frames; other schemes fail at once.
class BundleWWW : public BundleAsync {
  public:
    using BundleAsync::BundleAsync;

  protected:
    void OnLoad() override;
};

}  // namespace Lum
