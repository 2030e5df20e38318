/*
 * Checks that observers posted with Runloop::Add, from the main thread or from workers, run in
 * posting order when the world steps. Each observer that runs writes to a log owned by the
 * fixture, so a test posts, calls Step and compares the log. Observers that finish are reset and
 * stored by class, from where CreateObserverFromRecycle hands them out again.
 */
#include "framework/core/runloop.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core_fixture.h"
#include "engine/core/scene_object.h"

namespace {

using Lum::Runloop;
using Lum::RunloopObserver;

// Points at the log of the running fixture, whose constructor sets it, so an observer may only run
// while that fixture is alive.
std::vector<std::string>* g_log = nullptr;

class Named : public RunloopObserver {
  public:
    explicit Named(std::string name) : name(std::move(name)) {}
    void Operate() override { g_log->push_back(name); }
    // Clearing the name lets a test tell a recycled observer from a fresh one, and the counter
    // shows whether the loop reset it at all.
    void Reset() override {
        name.clear();
        ++resets;
    }
    std::string name;
    int resets = 0;
};

class Other : public RunloopObserver {};

class Posting : public RunloopObserver {
  public:
    void Operate() override {
        g_log->push_back("posting");
        Runloop::Add(std::make_shared<Named>("posted from Operate"));
    }
};

class Throwing : public RunloopObserver {
  public:
    void Operate() override {
        g_log->push_back("throwing");
        throw std::runtime_error("observer broke");
    }
};

class RunloopTest : public CoreFixture {
  protected:
    RunloopTest() { g_log = &log; }
    std::vector<std::string> log;
};

TEST_F(RunloopTest, PostsFromThreadsRunInPostingOrder) {
    // The loop is made on the main thread first, since a post from a worker does not create it.
    // Each worker is joined before the next starts, which fixes the order as A, B, C.
    Runloop::Instance();
    for (const char* name : {"A", "B", "C"}) {
        std::thread worker([name] { Runloop::Add(std::make_shared<Named>(name)); });
        worker.join();
    }
    EXPECT_TRUE(log.empty());
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(RunloopTest, MainThreadPostMakesTheLoopWhichIsPersistent) {
    Runloop::Add(std::make_shared<Named>("first"));
    engine::SceneObject* host = world->FindObject("Runloop");
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(&host->scene(), &world->persistentScene());
    EXPECT_EQ(Runloop::Instance(), host->GetComponent<Runloop>());
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}

TEST_F(RunloopTest, WorkerPostBeforeTheLoopWaitsForIt) {
    std::thread worker([] { Runloop::Add(std::make_shared<Named>("early")); });
    worker.join();
    EXPECT_EQ(world->FindObject("Runloop"), nullptr);
    Step();
    EXPECT_TRUE(log.empty());
    Runloop::Instance();
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"early"}));
}

TEST_F(RunloopTest, PostFromOperateRunsInTheSameStep) {
    Runloop::Add(std::make_shared<Posting>());
    // One Step is enough, so the loop goes on until the queue is empty, including what was added
    // while it ran.
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"posting", "posted from Operate"}));
}

TEST_F(RunloopTest, RecycleStoreIsCappedPerClassAndOldestFirst) {
    std::vector<std::shared_ptr<Named>> named;
    // One more than the store holds for a class: n0 to n63 are reset and kept, while n64 runs but
    // is then let go.
    for (int i = 0; i < 65; ++i) {
        named.push_back(std::make_shared<Named>("n" + std::to_string(i)));
        Runloop::Add(named.back());
    }
    auto other = std::make_shared<Other>();
    Runloop::Add(other);
    Step();
    EXPECT_EQ(log.size(), 65u);
    EXPECT_EQ(named[63]->resets, 1);
    EXPECT_EQ(named[64]->resets, 0);  // the 65th is neither reset nor kept
    auto first = Runloop::CreateObserverFromRecycle<Named>();
    EXPECT_EQ(first, named[0]);
    EXPECT_EQ(first->name, "");
    EXPECT_EQ(Runloop::CreateObserverFromRecycle<Named>(), named[1]);
    // The full store of Named does not crowd out Other, as the limit counts per class. Taking the
    // observer removes it, so the next request gets null.
    EXPECT_EQ(Runloop::CreateObserverFromRecycle(typeid(Other)), other);
    EXPECT_EQ(Runloop::CreateObserverFromRecycle(typeid(Other)), nullptr);
    EXPECT_EQ(Runloop::CreateObserverFromRecycle(typeid(Posting)), nullptr);
}

TEST_F(RunloopTest, PostAfterDestructionNeverRuns) {
    Runloop::Instance();
    engine::DestroyImmediate(*world->FindObject("Runloop"));
    // A main-thread post normally creates the loop, but not once it has been destroyed; both posts
    // are dropped.
    Runloop::Add(std::make_shared<Named>("late"));
    std::thread worker([] { Runloop::Add(std::make_shared<Named>("late worker")); });
    worker.join();
    EXPECT_EQ(Runloop::Front(), nullptr);
    Step();
    EXPECT_TRUE(log.empty());
}

TEST_F(RunloopTest, ThrowingObserverDoesNotBlockTheQueue) {
    auto throwing = std::make_shared<Throwing>();
    Runloop::Add(throwing);
    Runloop::Add(std::make_shared<Named>("behind"));
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"throwing", "behind"}));
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "observer broke"));
    EXPECT_EQ(Runloop::CreateObserverFromRecycle(typeid(Throwing)), nullptr);  // not kept for reuse
    // The second step shows that the observer that threw has left the queue and is not tried
    // again.
    Step();
    EXPECT_EQ(log.size(), 2u);
}

}  // namespace
