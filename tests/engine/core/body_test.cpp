/*
 * Checks a holder for one value of any copyable type, which is read back only by the exact type it
 * was stored as. Get gives null on a mismatch, Has gives false, and As throws an error that names
 * both types. Text is the special case: literals, buffers and views are all stored as std::string.
 */
#include "engine/core/body.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Order {
    int table = 0;
};

TEST(Body, EmptyByDefaultAndFromNull) {
    engine::Body empty;
    EXPECT_TRUE(empty.empty());
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty.Get<int>(), nullptr);
    EXPECT_EQ(empty.TypeName(), "empty");
    engine::Body null = nullptr;
    EXPECT_TRUE(null.empty());
}

TEST(Body, HoldsACopyOfAnyCopyableValue) {
    std::vector<int> values{1, 2};
    engine::Body body = values;
    // Changing the source after the copy must not show in the body, which keeps two elements.
    values.push_back(3);
    ASSERT_TRUE(body.Has<std::vector<int>>());
    EXPECT_EQ(body.As<std::vector<int>>().size(), 2u);
    engine::Body copy = body;
    EXPECT_EQ(*copy.Get<std::vector<int>>(), (std::vector<int>{1, 2}));
    body.Reset();
    EXPECT_TRUE(body.empty());
    // Resetting one body leaves its copy with its own value.
    EXPECT_TRUE(copy.Has<std::vector<int>>());
}

TEST(Body, ExactTypesOnly) {
    engine::Body body = 42;
    EXPECT_TRUE(body.Has<int>());
    // No numeric conversion takes place, not even a widening one that would lose nothing.
    EXPECT_FALSE(body.Has<std::int64_t>());
    EXPECT_FALSE(body.Has<unsigned>());
    EXPECT_FALSE(body.Has<double>());
    EXPECT_EQ(body.Get<std::int64_t>(), nullptr);
    EXPECT_EQ(*body.Get<int>(), 42);
}

TEST(Body, TextIsStoredAsString) {
    engine::Body literal = "moneyChangeNotify";
    EXPECT_TRUE(literal.Has<std::string>());
    EXPECT_FALSE(literal.Has<const char*>());
    EXPECT_EQ(literal.As<std::string>(), "moneyChangeNotify");
    char buffer[] = "mutable";
    engine::Body fromBuffer = buffer;
    // The stored string owns its characters, so neither this write nor the clear below can change
    // it.
    buffer[0] = 'X';
    EXPECT_EQ(fromBuffer.As<std::string>(), "mutable");
    std::string owner = "view";
    engine::Body fromView = std::string_view(owner);
    owner.clear();
    EXPECT_EQ(fromView.As<std::string>(), "view");
    EXPECT_FALSE(fromView.Has<std::string_view>());
}

TEST(Body, AsThrowsNamingHeldAndWantedTypes) {
    try {
        (void)engine::Body(7).As<std::int64_t>();
        FAIL() << "no throw";
    } catch (const engine::BadBodyCast& error) {
        // The wanted type reads "long" because std::int64_t is an alias for long on this platform.
        EXPECT_EQ(std::string(error.what()), "bad body cast: holds int, wanted long");
        EXPECT_EQ(error.held(), "int");
        EXPECT_EQ(error.wanted(), "long");
    }
    EXPECT_THROW((void)engine::Body().As<int>(), engine::BadBodyCast);
    try {
        (void)engine::Body().As<Order>();
    } catch (const engine::BadBodyCast& error) {
        EXPECT_EQ(std::string(error.what()),
                  "bad body cast: holds empty, wanted (anonymous namespace)::Order");
    }
}

TEST(Body, SharedPointersLetReceiversChangeTheSender) {
    auto order = std::make_shared<Order>();
    engine::Body body = order;
    // The body copies the pointer and not the Order, so both sides share one object.
    body.As<std::shared_ptr<Order>>()->table = 5;
    EXPECT_EQ(order->table, 5);
    EXPECT_FALSE(body.Has<Order>());
}

}  // namespace
