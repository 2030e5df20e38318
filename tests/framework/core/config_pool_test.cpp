/*
 * Checks a cache that builds a config object on its first request and hands the same one out until
 * it is cleared. Fake tables count their loads and return a table, nothing or an exception as the
 * test sets it, so the tests can tell a cached result from a new load. The cache is keyed by a
 * shortened type name, which two types may share.
 */
#include "framework/core/config_pool.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Each fake table counts its loads; what the next load does is set by the test.
enum class Next { Load, None, Throw };

// Kept outside the config type so that each Tag has its own counter and next result.
template <int Tag>
struct Loads {
    static inline int count = 0;
    static inline Next next = Next::Load;
};

template <int Tag>
struct FakeConfig : Lum::IConfig {
    // The same name for every Tag, which is what makes two distinct types collide on one key.
    static constexpr std::string_view kTypeName = "FakeConfig";
    static std::shared_ptr<FakeConfig> Deserialize() {
        // Counted before the outcome is chosen, so empty and throwing loads count as well.
        ++Loads<Tag>::count;
        if (Loads<Tag>::next == Next::Throw) throw std::runtime_error("load failed");
        if (Loads<Tag>::next == Next::None) return nullptr;
        return std::make_shared<FakeConfig>();
    }
};

struct NoDeserialize : Lum::IConfig {
    static constexpr std::string_view kTypeName = "NoDeserializeConfig";
};

struct ReaderDeserialize : Lum::IConfig {
    static constexpr std::string_view kTypeName = "ReaderDeserializeConfig";
    // Declared but never defined: if the pool tried to call this overload, the program would not
    // link.
    static std::shared_ptr<ReaderDeserialize> Deserialize(int reader);
};

using Fake = FakeConfig<1>;

// The pool and the load counters are class-wide: every test starts from an empty cache.
class ConfigPoolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ConfigPool::ClearCache();
        Loads<1>::count = Loads<2>::count = 0;
        Loads<1>::next = Loads<2>::next = Next::Load;
    }
    void TearDown() override { ConfigPool::ClearCache(); }
};

TEST_F(ConfigPoolTest, TwoGetsRunOneDeserializeAndClearCacheBuildsAgain) {
    auto first = ConfigPool::Get<Fake>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ConfigPool::Get<Fake>(), first);
    EXPECT_EQ(Loads<1>::count, 1);
    ConfigPool::ClearCache();
    auto second = ConfigPool::Get<Fake>();
    // first still holds the old object, so the new one cannot reuse its address and the comparison
    // is reliable.
    EXPECT_NE(second, first);
    EXPECT_EQ(Loads<1>::count, 2);
}

TEST_F(ConfigPoolTest, NoneIsNotCachedAndAnErrorPassesThrough) {
    Loads<1>::next = Next::None;
    EXPECT_EQ(ConfigPool::Get<Fake>(), nullptr);
    Loads<1>::next = Next::Throw;
    EXPECT_THROW(ConfigPool::Get<Fake>(), std::runtime_error);
    Loads<1>::next = Next::Load;
    auto loaded = ConfigPool::Get<Fake>();
    EXPECT_NE(loaded, nullptr);
    EXPECT_EQ(ConfigPool::Get<Fake>(), loaded);
    // Three loads: the empty one, the throwing one and the one that succeeded. The last Get came
    // from the cache.
    EXPECT_EQ(Loads<1>::count, 3);
}

TEST_F(ConfigPoolTest, AClassWithoutAParameterlessDeserializeGivesNone) {
    EXPECT_EQ(ConfigPool::Get<NoDeserialize>(), nullptr);
    EXPECT_EQ(ConfigPool::Get<ReaderDeserialize>(), nullptr);
}

TEST_F(ConfigPoolTest, TwoClassesSharingAKeyAreNeverConfused) {
    // FakeConfig<1> and FakeConfig<2> both have the key "fake".
    auto one = ConfigPool::Get<FakeConfig<1>>();
    ASSERT_NE(one, nullptr);
    // The entry found under the key has the other type, so the result is null; the count of 0
    // shows that no load was tried, and the first type's entry stays.
    EXPECT_EQ(ConfigPool::Get<FakeConfig<2>>(), nullptr);
    EXPECT_EQ(Loads<2>::count, 0);
    EXPECT_EQ(ConfigPool::Get<FakeConfig<1>>(), one);
}

// The key is the type name without its "Config" ending, in lower case; other characters such as
// the underscore stay. The bare name "Config" leaves an empty key.
TEST_F(ConfigPoolTest, CacheKeys) {
    EXPECT_EQ(ConfigPool::CacheKey("FuncSwitchConfig"), "funcswitch");
    EXPECT_EQ(ConfigPool::CacheKey("LevelConfig"), "level");
    EXPECT_EQ(ConfigPool::CacheKey("Item_BoxConfig"), "item_box");
    EXPECT_EQ(ConfigPool::CacheKey("FakeConfig"), "fake");
    EXPECT_EQ(ConfigPool::CacheKey("Config"), "");
}

}  // namespace
