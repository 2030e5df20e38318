// Multicast: snapshot invocation, removal by token and by (owner, key), throwing handlers.
#include "engine/core/multicast.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Multicast;

// A Multicast keeps its handlers in the order they were added, and Invoke passes its arguments to
// each in turn. The tests change the handler list from inside and outside a call and read the
// effect from a log.
TEST(Multicast, InvokesInAddOrder) {
    Multicast<int> m;
    std::vector<std::string> log;
    m.Add([&](int v) { log.push_back("a" + std::to_string(v)); });
    m.Add([&](int v) { log.push_back("b" + std::to_string(v)); });
    m.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1"}));
}

TEST(Multicast, RemovedDuringInvokeIsStillCalledThisTime) {
    Multicast<> m;
    std::vector<std::string> log;
    // Declared ahead of the first handler, which captures it by reference; it receives its value
    // below, before the first Invoke.
    engine::CallbackToken second;
    m.Add([&] {
        log.push_back("first");
        m.Remove(second);
    });
    second = m.Add([&] { log.push_back("second"); });
    // The first Invoke works on a snapshot, so "second" still runs after its removal. In the
    // second Invoke the handler removes the same token again without effect.
    m.Invoke();
    m.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "first"}));
}

TEST(Multicast, AddedDuringInvokeWaitsForTheNext) {
    Multicast<> m;
    std::vector<std::string> log;
    m.Add([&] {
        log.push_back("first");
        // The size check stops the second Invoke from adding a further handler.
        if (m.size() == 1) m.Add([&] { log.push_back("added"); });
    });
    m.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    m.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "first", "added"}));
}

// Two handlers share one owner and key. The removals take "two", then "one", then find nothing and
// return false; "other", added without an owner, remains.
TEST(Multicast, RemoveByOwnerAndKeyTakesTheLastAdded) {
    Multicast<> m;
    int owner = 0;
    std::vector<std::string> log;
    m.Add(&owner, "OnCoins", [&] { log.push_back("one"); });
    m.Add([&] { log.push_back("other"); });
    m.Add(&owner, "OnCoins", [&] { log.push_back("two"); });
    EXPECT_TRUE(m.Remove(&owner, "OnCoins"));
    m.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"one", "other"}));
    EXPECT_TRUE(m.Remove(&owner, "OnCoins"));
    EXPECT_FALSE(m.Remove(&owner, "OnCoins"));
    EXPECT_EQ(m.size(), 1u);
}

// Owner b uses the same key "x", so its surviving entry shows that only the owner decides.
TEST(Multicast, RemoveAllOfAnOwner) {
    Multicast<> m;
    int a = 0, b = 0;
    m.Add(&a, "x", [] {});
    m.Add(&b, "x", [] {});
    m.Add(&a, "y", [] {});
    EXPECT_EQ(m.RemoveAll(&a), 2u);
    EXPECT_EQ(m.size(), 1u);
    EXPECT_TRUE(m.Contains(&b, "x"));
}

TEST(Multicast, ThrowingHandlerStopsTheRestAndReachesTheCaller) {
    Multicast<> m;
    std::vector<std::string> log;
    m.Add([&] { log.push_back("A"); });
    m.Add([] { throw std::runtime_error("B failed"); });
    m.Add([&] { log.push_back("C"); });
    EXPECT_THROW(m.Invoke(), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"A"}));
}

// The same holds for a token already used and for a default-constructed one.
TEST(Multicast, RemovingAnUnknownTokenIsHarmless) {
    Multicast<> m;
    auto token = m.Add([] {});
    EXPECT_TRUE(m.Remove(token));
    EXPECT_FALSE(m.Remove(token));
    EXPECT_FALSE(m.Remove(engine::CallbackToken{}));
}

}  // namespace
