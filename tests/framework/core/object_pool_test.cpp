/*
 * Checks the pool's order of handing out, its growth, release and clearing, and the loss of items
 * whose reference has gone dead. The fixture's factory numbers items in order of creation, so a
 * value tells which container was handed out. The walk starts after the container used last, wraps
 * at the end, and adds a new container only when it finds none free.
 */
#include "framework/core/object_pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core_fixture.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace {

using Item = std::shared_ptr<int>;
using engine::LogLevel;

class ObjectPoolTest : public CoreFixture {
  protected:
    int made = 0;
    std::function<Item()> Factory() {
        return [this] { return std::make_shared<int>(made++); };
    }
};

TEST_F(ObjectPoolTest, RoundRobinAfterTheLastHandedOut) {
    Lum::ObjectPool<Item> pool(Factory(), 3);
    EXPECT_EQ(pool.Count(), 3);
    // The walk moves on before it looks, so a fresh pool of three gives 1, 2 and then 0.
    EXPECT_EQ(*pool.GetItem(), 1);
    EXPECT_EQ(*pool.GetItem(), 2);
    Item third = pool.GetItem();
    EXPECT_EQ(*third, 0);
    Item fourth = pool.GetItem();  // nothing free: a new one at the end
    EXPECT_EQ(*fourth, 3);
    EXPECT_EQ(pool.Count(), 4);
    EXPECT_EQ(pool.CountUsedItems(), 4);
    // Frees the container at index 2 alone; the next walk must find it instead of creating item 4.
    pool.ReleaseItem(pool.GetObjPoolContainerList()[2]->Item());
    EXPECT_EQ(pool.CountUsedItems(), 3);
    EXPECT_EQ(*pool.GetItem(), 2);
}

TEST_F(ObjectPoolTest, EmptyPoolCreatesTheFirstContainer) {
    Lum::ObjectPool<Item> pool(Factory(), 0);
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_EQ(*pool.GetItem(), 0);
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_EQ(pool.CountUsedItems(), 1);
}

TEST_F(ObjectPoolTest, ReleasingTwiceWarns) {
    Lum::ObjectPool<Item> pool(Factory(), 1);
    Item item = pool.GetItem();
    pool.ReleaseItem(item);
    EXPECT_EQ(console().Count(LogLevel::Warning), 0u);
    // An item already given back counts as unknown, so the second release warns, and so does the
    // null one below.
    pool.ReleaseItem(item);
    EXPECT_TRUE(
        console().Contains(LogLevel::Warning, "This object pool does not contain the item provided: "));
    pool.ReleaseItem(nullptr);
    EXPECT_EQ(console().Count(LogLevel::Warning), 2u);
}

TEST_F(ObjectPoolTest, WarningNamesAnItemWithText) {
    int next = 0;
    Lum::ObjectPool<std::string> strings([&] { return "item" + std::to_string(next++); }, 1);
    strings.ReleaseItem("stranger");
    EXPECT_TRUE(console().Contains(LogLevel::Warning,
                                   "This object pool does not contain the item provided: stranger"));
}

TEST_F(ObjectPoolTest, ClearForgetsHandedOutItemsForGood) {
    Lum::ObjectPool<Item> pool(Factory(), 2);
    // Keeping this pointer holds the old item alive, so a new item cannot get the same address and
    // the comparisons below stay meaningful.
    Item a = pool.GetItem();
    pool.Clear();
    EXPECT_EQ(pool.CountUsedItems(), 0);
    Item b = pool.GetItem();
    EXPECT_NE(b, a);
    Item c = pool.GetItem();
    EXPECT_NE(c, a);
    pool.ReleaseItem(a);
    EXPECT_TRUE(console().Contains(LogLevel::Warning, "does not contain"));
}

TEST_F(ObjectPoolTest, ContainerWhoseItemReadsNullIsDropped) {
    std::vector<engine::Ref<engine::SceneObject>> made;
    int n = 0;
    Lum::ObjectPool<engine::Ref<engine::SceneObject>> pool(
        [&] { return engine::Ref<engine::SceneObject>(world->CreateObject("coin" + std::to_string(n++))); },
        3);
    engine::Destroy(*pool.GetObjPoolContainerList()[1]->Item());
    // The step lets the destruction take effect. The pool still lists the container then and drops
    // it during the next walk.
    Step();
    EXPECT_FALSE(pool.GetObjPoolContainerList()[1]->Item());
    auto item = pool.GetItem();  // index 1 is passed over and dropped, index 2 taken
    EXPECT_EQ(item->name(), "coin2");
    EXPECT_EQ(pool.Count(), 2);
    EXPECT_EQ(pool.GetItem()->name(), "coin0");  // the walk wraps though the list got shorter
}

}  // namespace
