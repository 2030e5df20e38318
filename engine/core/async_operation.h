#pragma once
// engine::AsyncOperation: an asynchronous engine operation that counts frames, never time. Requests of
// bundles, assets and resources are kinds of it; a routine waits on one with `co_await request;` (through
// the shared_ptr every call returns).
//
//   std::shared_ptr<engine::AssetRequest> request = bundle->LoadAsync("coin", engine::AssetType::Any());
//   co_await request;                     // done at the end of the frame after one (AsyncFrames)
//   engine::Ref<engine::Object> coin = request->asset();
//
// Contracts:
// - An operation of N frames (N from engine::AsyncFrames when it starts; below 1 counts as 1) advances at
//   each end of frame of the current World, in creation order, after the destroy sweep: progress is k/N
//   after the k-th, and its work runs, and it is done, at the N-th. An operation created during an end of
//   frame starts counting at the next one.
// - Finish ends an operation at once with the result it has (used when its bundle unloads); a done
//   operation never changes again.
// - Operations are tied to the World that was current when they started; without a World they never
//   advance. Main thread only.

#include <functional>
#include <memory>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {

class AsyncOperation {
  public:
    virtual ~AsyncOperation() = default;

    bool isDone() const { return done_; }
    bool IsDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : static_cast<float>(frame_) / static_cast<float>(frames_); }

    // Starts an operation of `frames` frames whose work is `work` (may be empty); it joins the current
    // World's queue.
    static std::shared_ptr<AsyncOperation> Start(int frames, std::function<void()> work = {});

    // Ends the operation now, without running its work.
    void Finish() { done_ = true; }

  protected:
    AsyncOperation() = default;
    // Joins the queue; the work runs at the last frame, then the operation is done.
    static void Enqueue(const std::shared_ptr<AsyncOperation>& operation, int frames,
                        std::function<void()> work);

  private:
    friend struct AsyncOperationQueue;
    bool done_ = false;
    int frame_ = 0;
    int frames_ = 1;
    std::function<void()> work_;
};

// A request for one asset: done with the asset, or with null when it failed or its bundle unloaded.
class AssetRequest : public AsyncOperation {
  public:
    Ref<Object> asset() const { return asset_; }
    template <typename T>
    Ref<T> assetAs() const {
        return RefCast<T>(asset_);
    }

    // For the loaders: a request whose work sets the asset.
    static std::shared_ptr<AssetRequest> Start(int frames, std::function<Ref<Object>()> load);

  private:
    Ref<Object> asset_;
};

}  // namespace engine
