/*
 * Runs queued callables on a set of worker threads that starts with the first Queue call. Queue
 * pushes an item under mutex_ and signals wake_; a worker pops it, runs it unlocked and signals
 * idle_ when nothing is left, which is what WaitIdle waits for. mutex_ guards the queue, the
 * worker table, busy_ and the flags. Shutdown is final: shutdown_ is never cleared again, so no
 * worker starts after it.
 */
#include "engine/platform/thread_pool.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "engine/core/console.h"
#include "engine/core/demangle.h"
#include "engine/platform/immortal.h"

namespace engine {

ThreadPool::ThreadPool(int workers) : maxThreads_(std::max(1, workers)) {}

ThreadPool::~ThreadPool() {
    Shutdown();
}

ThreadPool& ThreadPool::Global() {
    static Immortal<ThreadPool> pool;
    return *pool;
}

bool ThreadPool::Queue(std::function<void()> item) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (shutdown_) return false;
    if (!started_) StartWorkersLocked();
    items_.push(std::move(item));
    wake_.notify_one();
    return true;
}

void ThreadPool::SetMaxThreads(int workers, int io) {
    std::lock_guard<std::mutex> lock(mutex_);
    maxThreads_ = std::max(1, workers);
    ioThreads_ = io;
    if (started_ && !shutdown_) StartWorkersLocked();
    // Workers above the new number notice on waking and leave.
    wake_.notify_all();
}

void ThreadPool::StartWorkersLocked() {
    started_ = true;
    const std::size_t wanted = static_cast<std::size_t>(maxThreads_);
    if (workers_.size() < wanted) workers_.resize(wanted);
    for (std::size_t i = 0; i < wanted; ++i) {
        Worker& worker = workers_[i];
        // A worker still marked running keeps its thread, even one that was about to leave after a
        // shrink: it rechecks the limit and stays.
        if (worker.running) continue;
        // A worker that left after a shrink has cleared `running` under the lock and takes it no more.
        if (worker.thread.joinable()) worker.thread.join();
        worker.running = true;
        // Captures the index, not worker, because a later resize may move the table's elements.
        worker.thread = std::thread([this, i] { RunWorker(i); });
    }
}

void ThreadPool::RunWorker(std::size_t index) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] {
            return shutdown_ || !items_.empty() || index >= static_cast<std::size_t>(maxThreads_);
        });
        // Leaving wins over queued items: after a drop from 4 to 2, workers 2 and 3 exit and
        // workers 0 and 1 take the rest.
        if (shutdown_ || index >= static_cast<std::size_t>(maxThreads_)) break;
        std::function<void()> item = std::move(items_.front());
        items_.pop();
        ++busy_;
        lock.unlock();
        try {
            item();
        } catch (...) {
            // An escaping exception would end the process; log it and keep the worker.
            Console().Error(fmt::format("thread pool: work item failed: {}", DescribeCurrentException()));
        }
        // Frees the captures while unlocked and before busy_ drops, so WaitIdle returns only after
        // they are gone.
        item = nullptr;
        lock.lock();
        --busy_;
        if (busy_ == 0 && items_.empty()) idle_.notify_all();
    }
    workers_[index].running = false;
    idle_.notify_all();
}

void ThreadPool::WaitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [&] { return busy_ == 0 && (items_.empty() || shutdown_); });
}

void ThreadPool::Shutdown() {
    std::vector<std::thread> threads;
    std::queue<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (shutdown_) return;
        shutdown_ = true;
        dropped.swap(items_);
        for (Worker& worker : workers_) {
            // Moved out so the joins below can run without mutex_, which each worker must take
            // again to finish.
            if (worker.thread.joinable()) threads.push_back(std::move(worker.thread));
        }
        wake_.notify_all();
    }
    if (!dropped.empty()) {
        Console().Warning(fmt::format("thread pool: dropped {} queued work items", dropped.size()));
    }
    // Destroyed outside the lock: an item's captures may call back into the pool.
    dropped = {};
    for (std::thread& thread : threads) thread.join();
    std::lock_guard<std::mutex> lock(mutex_);
    idle_.notify_all();
}

int ThreadPool::maxThreads() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return maxThreads_;
}

int ThreadPool::ioThreads() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return ioThreads_;
}

bool ThreadPool::started() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return started_;
}

bool ThreadPool::isShutdown() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return shutdown_;
}

std::size_t ThreadPool::queuedCount() const {
    // Counts waiting items only; a running one has already left the queue.
    std::lock_guard<std::mutex> lock(mutex_);
    return items_.size();
}

}  // namespace engine
