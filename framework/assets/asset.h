#pragma once
// Lum::Asset: the reference-counted handle of one loaded thing (an object of a bundle, all objects of a
// bundle, the bundle of a scene, a built-in resource). The registry Lum::Assets makes one per asset path and
// hands it out again with a raised count; its per-frame pass unloads handles at count 0.
//
//   std::shared_ptr<Lum::Asset> a = Lum::Assets::LoadAsync<Prop>("Default/Role/chair.template");
//   auto token = a->AddCompletedLisenter([](Lum::Asset& done) { use(done.asset()); });
//   co_await a;                                   // in a routine: until isDone
//
// Listeners fire from Update over a snapshot and are then cleared; one added while firing or after
// completion fires on the next Update. Stored callbacks must not own the handle (use a weak_ptr).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/bundles/asset_kinds.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "framework/assets/console_logger.h"

namespace Lum {

class Asset : public ConsoleLogger {
  public:
    using Listener = std::function<void(Asset&)>;
    using ListenerToken = std::uint64_t;

    Asset(std::string path, engine::AssetType type);
    virtual ~Asset();
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    int references() const { return references_; }
    void references(int value);
    // Empty once unloaded.
    const std::string& assetPath() const { return assetPath_; }
    const engine::AssetType& assetType() const { return assetType_; }
    engine::Ref<engine::Object> asset() const { return asset_; }
    void asset(engine::Ref<engine::Object> value) { asset_ = value; }
    const std::vector<engine::Ref<engine::Object>>& assetsArray() const { return assetsArray_; }

    std::function<void()> unloadCallback;

    virtual bool MoveNext() { return !isDone(); }
    engine::Object* Current() const { return nullptr; }
    virtual void Reset() {}
    virtual bool isDone() { return true; }
    // For routines: co_await on a handle waits until it is done.
    bool IsDone() { return isDone(); }

    void Load() { OnLoad(); }
    void LoadAll() { OnLoadAll(); }
    bool Update();
    void Retain();
    void Release();
    void ForceRelease();
    void Unload();
    bool unloaded() const { return unloaded_; }
    // Done once already with no listener waiting: Update has nothing left to do while it stays loaded.
    bool settled() const { return settled_ && completed_.empty(); }

    ListenerToken AddCompletedLisenter(Listener listener);
    void RemoveCompletedLisenter(ListenerToken token);

  protected:
    virtual void OnLoad() {}
    virtual void OnLoadAll() {}
    virtual void OnUnload() {}

    engine::Ref<engine::Object> asset_;
    std::vector<engine::Ref<engine::Object>> assetsArray_;

  private:
    int references_ = 0;
    std::string assetPath_;
    engine::AssetType assetType_;
    std::vector<std::pair<ListenerToken, Listener>> completed_;
    ListenerToken nextToken_ = 0;
    bool unloaded_ = false;
    bool settled_ = false;
};

}  // namespace Lum
