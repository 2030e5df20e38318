/*
 * Checks the pile that stacks items on a row of places. PushItem puts an item on the next free
 * place and, once they are full, cycles over the last few if overflow is allowed; PopItem, PopAll
 * and Clear detach items again but keep the nodes for reuse. CreatePoints builds the places
 * themselves as a centred grid, and InitItemPoints gathers them. The places come from the children
 * of the point root, so the root must be set before the heap wakes or is initialised.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/idle/item_heap.h"
#include "tests/game/idle/idle_fixture.h"

namespace {

class ItemHeapTest : public IdleFixture {
  protected:
    // A heap whose point root holds `places` active places (and one inactive child, never a place).
    ItemHeap& MakeHeap(int places, int overlay) {
        engine::SceneObject& object = Make("heap");
        // Held inactive so that the component does not wake on being added, when it has neither a
        // point root nor an overflow count yet.
        object.SetActive(false);
        engine::SceneObject& root = Make("points", &object.transform());
        for (int i = 0; i < places; ++i) Make("p" + std::to_string(i), &root.transform(), {float(i), 0, 0});
        Make("hidden", &root.transform()).SetActive(false);
        ItemHeap& heap = object.AddComponent<ItemHeap>();
        heap._pointRoot = engine::Ref<engine::Transform>(&root.transform());
        heap._overlayCount = overlay;
        object.SetActive(true);  // wakes: the places are found
        return heap;
    }
    // Items start five units up while the places lie at height 0, so a kept world position can be
    // told apart from one snapped to its place.
    engine::SceneObject& Item(int i) { return Make("item" + std::to_string(i), nullptr, {0, 5, 0}); }
};

// Four places with an overflow of 2: items 0 to 3 fill p0 to p3, and from then on p2 and p3 take
// turns, so item 6 is on p2 again. Each item has its own node, even where two share a place.
TEST_F(ItemHeapTest, OverflowItemsCycleOverTheLastPlaces) {
    ItemHeap& heap = MakeHeap(4, 2);
    ASSERT_EQ(heap.PointCount(), 4);
    std::vector<std::string> places;
    for (int i = 0; i < 8; ++i) {
        ItemHeap::Node* node = heap.PushItem(&Item(i), false, false, false);
        ASSERT_NE(node, nullptr);
        places.push_back(node->point->object().name() + (node->overlay ? "+" : ""));
    }
    EXPECT_EQ(places, (std::vector<std::string>{"p0", "p1", "p2", "p3", "p2+", "p3+", "p2+", "p3+"}));
    EXPECT_EQ(heap.ItemCount, 8);
    EXPECT_EQ(heap.NodeCount(), 8);
    // Kept the world placement under the place.
    EXPECT_EQ(heap.GetNode(1)->item->transform().position(), engine::Vector3(0, 5, 0));

    // Clear detaches; overflow nodes are reused.
    engine::SceneObject* first = heap.GetNode(0)->item.Get();
    heap.Clear();
    EXPECT_EQ(first->transform().parent(), nullptr);
    EXPECT_EQ(heap.ItemCount, 0);
    // Six new items fit into the eight nodes of the first round, so the node count must not grow.
    // With all three flags on, the items snap to their places instead of keeping their world
    // position.
    for (int i = 0; i < 6; ++i) heap.PushItem(&Item(i), true, true, true);
    EXPECT_EQ(heap.NodeCount(), 8);
    EXPECT_EQ(heap.GetNode(5)->item->transform().localPosition(), engine::Vector3::zero);
}

TEST_F(ItemHeapTest, WithoutOverflowAFullPileRefusesAndPopsGiveItemsBack) {
    ItemHeap& heap = MakeHeap(2, 0);
    engine::SceneObject& a = Item(0);
    engine::SceneObject& b = Item(1);
    EXPECT_NE(heap.PushItem(&a, false, false, false), nullptr);
    EXPECT_NE(heap.PushItem(&b, false, false, false), nullptr);
    // Drops earlier lines, because the test counts exactly two errors and reads them by index.
    console().Clear();
    EXPECT_EQ(heap.PushItem(&Item(2), false, false, false), nullptr);
    EXPECT_EQ(heap.PushItem(nullptr, false, false, false), nullptr);
    ASSERT_EQ(console().Lines().size(), 2u);
    EXPECT_EQ(console().Lines()[0].text, "没有可放置的位置！！!");
    EXPECT_EQ(console().Lines()[1].text, "不能放入空物品！！！");
    EXPECT_EQ(heap.ItemCount, 2);

    // Single pops take the latest item first, whereas PopAll below returns the items in the order
    // they were pushed.
    EXPECT_EQ(heap.PopItem().Get(), &b);
    EXPECT_EQ(b.transform().parent(), nullptr);
    EXPECT_EQ(heap.ItemCount, 1);
    heap.PushItem(&b, false, false, false);
    const auto all = heap.PopAll();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].Get(), &a);
    EXPECT_EQ(heap.ItemCount, 0);
    // Popping an empty pile gives an empty reference. The nodes outlive their items, so the valid
    // indices are still 0 and 1, and -1 and 2 lie just outside.
    EXPECT_FALSE(heap.PopItem());
    EXPECT_EQ(heap.GetNode(-1), nullptr);
    EXPECT_EQ(heap.GetNode(2), nullptr);
}

TEST_F(ItemHeapTest, CreatePointsLaysOutACentredGrid) {
    ItemHeap& heap = MakeHeap(9, 0);  // two children too many, reused in order
    engine::Ref<engine::SceneObject> extra(&heap._pointRoot->GetChild(8).object());
    heap._xCount = 3;
    heap._zCount = 2;
    heap._count = 7;
    heap._space = {1, 1, 1};
    heap.CreatePoints();
    engine::Transform& root = *heap._pointRoot;
    ASSERT_EQ(root.childCount(), 7);
    EXPECT_FALSE(extra);  // destroyed at once
    // A layer holds 3 x 2 = 6 places, centred on the root: x runs from -1 to 1, then z steps from
    // 0.5 to -0.5. The seventh place opens the next layer, one unit up, at the first corner.
    const engine::Vector3 expected[] = {{-1, 0, 0.5f}, {0, 0, 0.5f},   {1, 0, 0.5f}, {-1, 0, -0.5f},
                                        {0, 0, -0.5f}, {1, 0, -0.5f}, {-1, 1, 0.5f}};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(root.GetChild(i).object().name(), "point_00" + std::to_string(i));
        EXPECT_EQ(root.GetChild(i).localPosition(), expected[i]) << i;
    }

    heap._xCount = 0;  // clamped and written back; new places are made as needed
    heap._zCount = -2;
    heap._count = 10;
    heap._yOffset = 0.5f;
    heap.CreatePoints();
    EXPECT_EQ(heap._xCount, 1);
    EXPECT_EQ(heap._zCount, 1);
    ASSERT_EQ(root.childCount(), 10);
    EXPECT_EQ(root.GetChild(9).object().name(), "point_009");
    // Clamped to 1 x 1, each layer has a single place, so the tenth is on layer 9: 9 x 1 plus the
    // offset 0.5 gives 9.5.
    EXPECT_EQ(root.GetChild(9).localPosition(), engine::Vector3(0, 9.5f, 0));
    // Gathers the places from the root again; the heap had found nine of them when it woke.
    heap.InitItemPoints();
    EXPECT_EQ(heap.PointCount(), 10);
}

TEST_F(ItemHeapTest, WithoutAPointRootThereAreNoPlaces) {
    ItemHeap& heap = Make("bare").AddComponent<ItemHeap>();
    EXPECT_EQ(heap.PointCount(), 0);
    EXPECT_EQ(heap.PushItem(&Item(0), false, false, false), nullptr);
    // The refused push above may log too, and the check below expects the one line from
    // CreatePoints.
    console().Clear();
    heap.CreatePoints();
    ASSERT_EQ(console().Lines().size(), 1u);
    EXPECT_EQ(console().Lines()[0].text, "未配置位置根节点！");
}

}  // namespace
