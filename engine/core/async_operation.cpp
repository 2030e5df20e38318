#include "engine/core/async_operation.h"

#include <vector>

#include "engine/core/world.h"

namespace engine {

// The operations of one World, advanced by a system in its end-of-frame slot.
struct AsyncOperationQueue {
    std::uint32_t serial = 0;
    std::vector<std::shared_ptr<AsyncOperation>> operations;

    static AsyncOperationQueue& Instance() {
        static AsyncOperationQueue queue;
        return queue;
    }

    // Before the scene loads of the same slot, so that a scene load waiting on a bundle sees it open.
    static constexpr int kOrder = -1000;

    void Join(const std::shared_ptr<AsyncOperation>& operation) {
        World* world = World::CurrentOrNull();
        if (world == nullptr) return;  // nothing drives it
        const std::uint32_t current = detail::currentObjects ? detail::currentObjects->serial : 0;
        if (current != serial) {
            operations.clear();
            serial = current;
            world->AddSystem(FrameSlot::EndOfFrame, kOrder, "async operations", [] { Instance().Advance(); });
        }
        operations.push_back(operation);
    }

    void Advance() {
        // A snapshot: what starts during this pass counts from the next one.
        std::vector<std::shared_ptr<AsyncOperation>> now = operations;
        for (const auto& op : now) {
            if (op->done_) continue;
            if (++op->frame_ < op->frames_) continue;
            auto work = std::move(op->work_);
            op->work_ = {};
            if (work) work();
            op->done_ = true;
        }
        std::erase_if(operations, [](const std::shared_ptr<AsyncOperation>& op) { return op->done_; });
    }
};

std::shared_ptr<AsyncOperation> AsyncOperation::Start(int frames, std::function<void()> work) {
    struct Plain : AsyncOperation {};
    auto op = std::make_shared<Plain>();
    Enqueue(op, frames, std::move(work));
    return op;
}

void AsyncOperation::Enqueue(const std::shared_ptr<AsyncOperation>& operation, int frames,
                             std::function<void()> work) {
    operation->frames_ = frames < 1 ? 1 : frames;
    operation->work_ = std::move(work);
    AsyncOperationQueue::Instance().Join(operation);
}

std::shared_ptr<AssetRequest> AssetRequest::Start(int frames, std::function<Ref<Object>()> load) {
    auto request = std::shared_ptr<AssetRequest>(new AssetRequest());
    AssetRequest* raw = request.get();
    Enqueue(request, frames, [raw, load = std::move(load)] { raw->asset_ = load ? load() : Ref<Object>(); });
    return request;
}

}  // namespace engine
