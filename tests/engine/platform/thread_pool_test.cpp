/*
 * Drives the thread pool through its public calls. Work is queued from the test thread, WaitIdle
 * marks the point after which the counters can be read, and Shutdown ends the pool. The fixture
 * empties the global console around each test, because thrown exceptions and dropped items are
 * checked by the lines they log there. Latches and promises, not sleeps, force the overlaps
 * between threads.
 */
#include "engine/platform/thread_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <latch>
#include <stdexcept>
#include <thread>

#include "engine/core/console.h"

namespace {

using engine::LogLevel;
using engine::ThreadPool;

class ThreadPoolTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Console().Clear(); }
    void TearDown() override { engine::Console().Clear(); }
};

TEST_F(ThreadPoolTest, StartsOnFirstUseAndRunsEveryItem) {
    ThreadPool pool;
    EXPECT_FALSE(pool.started());
    EXPECT_EQ(pool.maxThreads(), 4);
    std::atomic<int> ran{0};
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(pool.Queue([&] { ran.fetch_add(1); }));
    EXPECT_TRUE(pool.started());
    pool.WaitIdle();
    EXPECT_EQ(ran.load(), 100);
}

TEST_F(ThreadPoolTest, FourWorkersRunAtOnce) {
    ThreadPool pool;
    std::latch allIn(4);
    for (int i = 0; i < 4; ++i) pool.Queue([&] { allIn.arrive_and_wait(); });
    pool.WaitIdle();  // would never return with fewer than four workers
}

TEST_F(ThreadPoolTest, AThrowingItemIsLoggedAndTheWorkerGoesOn) {
    // With a single worker, the third item can only run if that same worker survived both throws
    // before it.
    ThreadPool pool(1);
    std::atomic<int> ran{0};
    pool.Queue([] { throw std::runtime_error("disk gone"); });
    pool.Queue([] { throw 42; });
    pool.Queue([&] { ran.fetch_add(1); });
    pool.WaitIdle();
    EXPECT_EQ(ran.load(), 1);
    EXPECT_EQ(engine::Console().Count(LogLevel::Error), 2u);
    EXPECT_TRUE(engine::Console().Contains(LogLevel::Error,
                                           "thread pool: work item failed: std::runtime_error: disk gone"));
    // An int carries no message, so the logged line ends right after the type name and its colon.
    EXPECT_TRUE(engine::Console().Contains(LogLevel::Error, "thread pool: work item failed: int: "));
}

TEST_F(ThreadPoolTest, ShutdownFinishesTheRunningItemAndDropsQueuedOnes) {
    ThreadPool pool(1);
    std::promise<void> started;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> firstFinished{false};
    std::atomic<int> laterRan{0};
    pool.Queue([&] {
        started.set_value();
        released.wait();
        firstFinished = true;
    });
    pool.Queue([&] { laterRan.fetch_add(1); });
    pool.Queue([&] { laterRan.fetch_add(1); });
    // Once this returns, the only worker is held inside the first item, so the two later items are
    // certain to be still queued when the shutdown begins.
    started.get_future().wait();

    // Shutdown waits for the running item, which is held until release is set further down, so
    // calling it on this thread would deadlock.
    std::thread stopper([&] { pool.Shutdown(); });
    while (!pool.isShutdown()) {
    }
    // A refused item is not counted as dropped: the warning below says 2, not 3.
    EXPECT_FALSE(pool.Queue([&] { laterRan.fetch_add(1); }));
    release.set_value();
    stopper.join();

    EXPECT_TRUE(firstFinished.load());
    EXPECT_EQ(laterRan.load(), 0);
    EXPECT_EQ(
        engine::Console().Lines(LogLevel::Warning),
        (std::vector<engine::ConsoleLine>{{LogLevel::Warning, "thread pool: dropped 2 queued work items"}}));
    pool.WaitIdle();
    pool.Shutdown();  // a second shutdown does nothing
}

TEST_F(ThreadPoolTest, ShutdownOfAnUnstartedPoolIsQuiet) {
    ThreadPool pool;
    pool.Shutdown();
    EXPECT_FALSE(pool.Queue([] {}));
    EXPECT_EQ(engine::Console().Lines().size(), 0u);
}

TEST_F(ThreadPoolTest, SetMaxThreadsResizesAndRecordsTheIoNumber) {
    ThreadPool pool;
    pool.SetMaxThreads(2, 4);
    EXPECT_EQ(pool.maxThreads(), 2);
    EXPECT_EQ(pool.ioThreads(), 4);
    EXPECT_FALSE(pool.started());

    std::atomic<int> ran{0};
    pool.Queue([&] { ran.fetch_add(1); });
    pool.WaitIdle();
    pool.SetMaxThreads(1, 4);
    for (int i = 0; i < 10; ++i) pool.Queue([&] { ran.fetch_add(1); });
    pool.WaitIdle();
    EXPECT_EQ(ran.load(), 11);

    // Three items must meet at the latch, so this hangs unless the pool really grows from one
    // worker to three.
    pool.SetMaxThreads(3, 0);
    std::latch allIn(3);
    for (int i = 0; i < 3; ++i) pool.Queue([&] { allIn.arrive_and_wait(); });
    pool.WaitIdle();
    // A request for zero threads is raised to one.
    pool.SetMaxThreads(0, 0);
    EXPECT_EQ(pool.maxThreads(), 1);
}

TEST_F(ThreadPoolTest, GlobalPoolIsOneObject) {
    EXPECT_EQ(&ThreadPool::Global(), &ThreadPool::Global());
}

}  // namespace
