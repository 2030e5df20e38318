#pragma once
// Worker threads for file, network and unzip work. Results go back to the main thread through a main-thread
// queue (a SyncQueue in engine::Immortal); work items never touch main-thread state.
//
//   engine::ThreadPool::Global().Queue([job] { job->CopyOnWorker(); });
//   engine::ThreadPool::Global().WaitIdle();        // tests: every queued item has finished
//
// Contracts:
// - 4 workers by default, started on the first Queue. SetMaxThreads(workers, io) resizes the workers
//   (at least 1) and records the I/O number, which nothing uses.
// - Items start in queue order; with several workers they may finish in any order.
// - An item that throws is caught: one console error "thread pool: work item failed: <type>: <message>",
//   and the worker goes on with the next item. Nothing escapes to end the process.
// - Shutdown() lets running items finish, drops the queued ones with one console warning
//   "thread pool: dropped <n> queued work items" (when n > 0), and joins every worker. From then on Queue
//   returns false and drops the item. The destructor shuts down.
// - WaitIdle() returns once the queue is empty and no item runs; it does not wait for items queued after
//   it returned. WaitIdle and Shutdown are called from outside the pool's own items (they would wait on
//   themselves).
// - Console lines go to engine::Console(), which takes lines from any thread.
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

namespace engine {

class ThreadPool {
  public:
    static constexpr int kDefaultWorkers = 4;

    explicit ThreadPool(int workers = kDefaultWorkers);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // The process-wide pool: never destroyed, so late posts at exit find it (shut down) rather than freed.
    static ThreadPool& Global();

    bool Queue(std::function<void()> item);
    void SetMaxThreads(int workers, int io);
    void WaitIdle();
    void Shutdown();

    int maxThreads() const;
    int ioThreads() const;
    bool started() const;
    bool isShutdown() const;
    std::size_t queuedCount() const;

  private:
    struct Worker {
        std::thread thread;
        bool running = false;
    };

    void StartWorkersLocked();
    void RunWorker(std::size_t index);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::queue<std::function<void()>> items_;
    std::vector<Worker> workers_;
    int maxThreads_;
    int ioThreads_ = 0;
    int busy_ = 0;
    bool started_ = false;
    bool shutdown_ = false;
};

}  // namespace engine
