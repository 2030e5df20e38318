#include "engine/platform/sync_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/immortal.h"
#include "engine/platform/main_thread.h"

namespace {

using engine::SyncQueue;

struct Post {
    int producer = 0;
    int sequence = 0;
};

TEST(SyncQueue, FrontPopTryPopTakeAll) {
    SyncQueue<std::string> queue;
    EXPECT_FALSE(queue.Front().has_value());
    EXPECT_FALSE(queue.Pop());
    EXPECT_FALSE(queue.TryPop().has_value());
    EXPECT_TRUE(queue.Push("a"));
    EXPECT_TRUE(queue.Push("b"));
    EXPECT_TRUE(queue.Push("c"));
    EXPECT_EQ(queue.Front(), "a");
    EXPECT_EQ(queue.Size(), 3u);  // Front does not remove
    EXPECT_TRUE(queue.Pop());
    EXPECT_EQ(queue.TryPop(), "b");
    EXPECT_TRUE(queue.Push("d"));
    EXPECT_EQ(queue.TakeAll(), (std::vector<std::string>{"c", "d"}));
    EXPECT_TRUE(queue.Empty());
}

TEST(SyncQueue, CloseDropsLaterPostsButKeepsQueuedOnes) {
    SyncQueue<int> queue;
    queue.Push(1);
    queue.Close();
    EXPECT_TRUE(queue.IsClosed());
    EXPECT_FALSE(queue.Push(2));
    EXPECT_EQ(queue.TakeAll(), std::vector<int>{1});
}

// Many producers: every post arrives once, and each producer's posts keep their order.
TEST(SyncQueue, KeepsFifoOrderFromManyThreads) {
    constexpr int kProducers = 8;
    constexpr int kPosts = 2000;
    SyncQueue<Post> queue;
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
        producers.emplace_back([&queue, p] {
            for (int i = 0; i < kPosts; ++i) queue.Push({p, i});
        });
    }
    std::vector<int> next(kProducers, 0);
    int received = 0;
    while (received < kProducers * kPosts) {
        for (const Post& post : queue.TakeAll()) {
            ASSERT_EQ(post.sequence, next[post.producer]) << "producer " << post.producer;
            ++next[post.producer];
            ++received;
        }
    }
    for (std::thread& t : producers) t.join();
    EXPECT_TRUE(queue.Empty());
}

SyncQueue<Post>& SharedPosts() {
    static engine::Immortal<SyncQueue<Post>> queue;
    return *queue;
}

// Workers still posting while the owner closes the queue: nothing lands after Close, nothing is freed
// under them (ASan watches this).
TEST(SyncQueue, PostsRacingCloseAreDropped) {
    SyncQueue<Post>& queue = SharedPosts();
    constexpr int kProducers = 8;
    std::atomic<int> started{0};
    std::vector<std::thread> producers;
    std::vector<int> accepted(kProducers, 0);
    for (int p = 0; p < kProducers; ++p) {
        producers.emplace_back([&, p] {
            started.fetch_add(1);
            for (int i = 0;; ++i) {
                if (!queue.Push({p, i})) break;
                ++accepted[p];
            }
            // Once refused, always refused.
            for (int i = 0; i < 100; ++i) EXPECT_FALSE(queue.Push({p, -1}));
        });
    }
    while (!queue.IsClosed() && (started.load() < kProducers || queue.Size() < 1000)) {
    }
    queue.Close();
    const std::size_t atClose = queue.Size();
    for (std::thread& t : producers) t.join();
    EXPECT_EQ(queue.Size(), atClose);
    int total = 0;
    for (int n : accepted) total += n;
    EXPECT_EQ(static_cast<std::size_t>(total), atClose);
    for (const Post& post : queue.TakeAll()) EXPECT_GE(post.sequence, 0);
}

TEST(MainThread, KnowsTheCallersThread) {
    EXPECT_TRUE(engine::MainThread::IsCurrent());
    bool onWorker = true;
    std::thread([&] { onWorker = engine::MainThread::IsCurrent(); }).join();
    EXPECT_FALSE(onWorker);
}

}  // namespace
