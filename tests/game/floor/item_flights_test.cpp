// Item pickers and consumers, camera facing, the cross-context names.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/render/camera.h"
#include "game/floor/camera_facing.h"
#include "game/floor/cross_const.h"
#include "game/floor/items_consume.h"
#include "game/floor/items_picker.h"
#include "tests/game/floor/floor_fixture.h"

namespace {

using engine::Ref;
using engine::SceneObject;

class ItemFlightsTest : public FloorFixture {
  protected:
    ItemFlightsTest() { engine::tween::Init({}); }
    // This body runs before the base fixtures are torn down, so no flight is left running that
    // could still move an object of this test's world.
    ~ItemFlightsTest() override { engine::tween::KillAll(); }

    // A picker with `points` pick points one unit apart along x.
    ItemsPicker& Picker(int points, int showCount) {
        SceneObject& root = Make("Picker");
        SceneObject& row = Make("Points", &root.transform());
        // Positions are world positions, so P0 stands at x 1, P1 at x 2 and so on; no point
        // coincides with the picker's own origin.
        for (int i = 0; i < points; ++i) Make("P" + std::to_string(i), &row.transform(), {float(i + 1), 0, 0});
        ItemsPicker& picker = root.AddComponent<ItemsPicker>();
        picker.pickPoints = Ref<engine::Transform>(row.transform());
        picker.showCount = showCount;
        return picker;
    }
    // The item starts as a root object 5 units up, away from the row of points, so a test that
    // finds it at a point knows that it was moved there.
    Ref<SceneObject> Item(const std::string& name) { return Ref<SceneObject>(Make(name, nullptr, {0, 5, 0})); }
    // Past the first interval, then one pick per 0.12 s; each flight has landed before the next pick.
    void PickAll(ItemsPicker& picker, std::vector<Ref<SceneObject>>& items, int count) {
        for (int i = 0; i < count; ++i) {
            // The wait comes before the pick because a fresh picker refuses items until its first
            // interval has passed. Without it the first item would be dropped and the counts would
            // be one short.
            Step(6);
            items.push_back(Item("I" + std::to_string(i)));
            picker.PickItem(items.back());
        }
        // The last item has no following round to wait for it, so it gets 0.2 s here to land.
        Step(10);
    }
};

TEST_F(ItemFlightsTest, PicksInsideTheIntervalAreIgnored) {
    ItemsPicker& picker = Picker(3, 10);
    picker.PickItem(Item("TooEarly"));  // _pickTime starts at 0
    EXPECT_EQ(picker.GetItemCount(), 0);
    Step(10);
    picker.PickItem(Item("First"));
    Step(2);  // 0.04 s later
    // A refused pick is dropped, not kept for later: the count stays at 1 here and after the third
    // try.
    picker.PickItem(Item("Second"));
    EXPECT_EQ(picker.GetItemCount(), 1);
    Step(1);  // 0.06 s: still inside
    picker.PickItem(Item("Third"));
    EXPECT_EQ(picker.GetItemCount(), 1);
}

TEST_F(ItemFlightsTest, ItemsBeyondThePointsShareTheLastAndBeyondShowCountHide) {
    ItemsPicker& picker = Picker(5, 10);
    std::vector<Ref<SceneObject>> items;
    // With 5 points and a showCount of 10, items 0 to 3 get a point each, items 4 to 11 share the
    // point at index 4, and items 10 and 11 end up hidden.
    PickAll(picker, items, 12);
    ASSERT_EQ(picker.GetItemCount(), 12);
    engine::Transform& fifth = picker.pickPoints->GetChild(4);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        // The point index is capped at the last child: item 3 belongs to child 3, item 7 to child
        // 4.
        const engine::Transform* point = &picker.pickPoints->GetChild(std::min(i, 4));
        EXPECT_EQ(items[i]->transform().parent(), point);
        EXPECT_EQ(items[i]->transform().localPosition(), engine::Vector3::zero);
        EXPECT_EQ(items[i]->activeSelf(), i < 10);
    }
    EXPECT_EQ(items[7]->transform().parent(), &fifth);
}

// The show count limits the choice of point as well as visibility: with 0, even the second and
// third items go to child 0 although three points exist.
TEST_F(ItemFlightsTest, AShowCountOfZeroFliesEverythingToTheFirstPointHidden) {
    ItemsPicker& picker = Picker(3, 0);
    std::vector<Ref<SceneObject>> items;
    PickAll(picker, items, 3);
    for (const auto& item : items) {
        EXPECT_EQ(item->transform().parent(), &picker.pickPoints->GetChild(0));
        EXPECT_FALSE(item->activeSelf());
    }
    // Without pickPoints the picker's own transform serves as the point, whatever index is asked
    // for.
    ItemsPicker& bare = Make("Bare").AddComponent<ItemsPicker>();
    EXPECT_EQ(&bare.GetPickPoint(3), &bare.transform());
}

TEST_F(ItemFlightsTest, PopDuringAFlightLandsItThenGivesItBackDetached) {
    ItemsPicker& picker = Picker(3, 10);
    Step(10);
    const Ref<SceneObject> cup = Item("Cup");
    picker.PickItem(cup);
    // One frame puts the cup 0.02 s into its flight, so the pop below has to deal with a running
    // tween.
    Step(1);
    ASSERT_EQ(picker._tweens.size(), 1u);
    EXPECT_TRUE(picker._tweens[0].IsActive());
    // Popping completes the flight first, which is why the cup is found at P0 (x 1) and not
    // somewhere on the way. It is then detached and still active, and belongs to no point any
    // more.
    const Ref<SceneObject> back = picker.PopItem();
    EXPECT_EQ(back, cup);
    EXPECT_EQ(picker.GetItemCount(), 0);
    EXPECT_EQ(cup->transform().parent(), nullptr);
    EXPECT_TRUE(cup->activeSelf());
    EXPECT_LT(engine::Vector3::Distance(cup->transform().position(), {1, 0, 0}), 1e-4f);  // at its point
    // An empty picker answers with null.
    EXPECT_EQ(picker.PopItem(), nullptr);

    picker.autoDestroy = true;
    Step(10);
    const Ref<SceneObject> gone = Item("Gone");
    picker.PickItem(gone);
    // With autoDestroy the picker's entry is null straight after the pick, so code walking _items
    // must expect null entries. The object itself is gone once its flight is over.
    EXPECT_EQ(picker._items.back(), nullptr);
    Step(10);
    EXPECT_EQ(gone, nullptr);
}

// ConsumeValue goes up by the amount when a flight starts and down by the same amount when it
// lands. Here 2 starts at 0 s and 3 at 0.12 s, so the value reads 5, then 3 after the first
// landing at 0.2 s, then 0.
TEST_F(ItemFlightsTest, ConsumeValueHoldsTheFlightsInProgress) {
    SceneObject& root = Make("Consume");
    ItemsConsume& consume = root.AddComponent<ItemsConsume>();
    consume.startPoint = Ref<engine::Transform>(Make("S").transform());
    consume.endPoint = Ref<engine::Transform>(Make("E", nullptr, {4, 0, 0}).transform());
    consume.moveDuration = 0.2f;
    std::vector<std::string> calls;
    // Each callback records its label with the number it was handed. That number is the amount of
    // its own call, not the running total.
    auto note = [&](const char* what) { return [&calls, what](int v) { calls.push_back(what + std::to_string(v)); }; };
    Step(10);
    const Ref<SceneObject> first = Item("First");
    consume.ConsumeItem(2, note("consume "), note("done "), first);
    EXPECT_EQ(first->transform().position(), engine::Vector3::zero);  // at the start of the arc
    Step(6);                                                           // 0.12 s
    consume.ConsumeItem(3, note("consume "), note("done "));           // no item: counted all the same
    EXPECT_EQ(consume.ConsumeValue, 5);
    Step(5);  // the first lands at 0.2 s
    EXPECT_EQ(consume.ConsumeValue, 3);
    EXPECT_EQ(first, nullptr);  // a given item is destroyed on arrival
    Step(10);
    EXPECT_EQ(consume.ConsumeValue, 0);
    // The second call starts before the first lands, so both consume notes come before the first
    // done note.
    EXPECT_EQ(calls, (std::vector<std::string>{"consume 2", "consume 3", "done 2", "done 3"}));

    // An item destroyed in flight stops moving; the value still comes back down.
    Step(10);
    const Ref<SceneObject> lost = Item("Lost");
    // Both callbacks may be empty; the value is still counted up and down without them.
    consume.ConsumeItem(4, nullptr, nullptr, lost);
    engine::Destroy(lost);
    Step(20);
    EXPECT_EQ(consume.ConsumeValue, 0);
}

// The position is a straight line plus a sine in height. At 0.5 the line gives (2, 1, 0) and the
// sine adds its full 2, hence y 3; at 1 the sine is back at zero and the end point remains.
TEST_F(ItemFlightsTest, TheArcRisesByTheBendAtItsMiddle) {
    ItemsConsume& consume = Make("Arc").AddComponent<ItemsConsume>();
    consume.startPoint = Ref<engine::Transform>(Make("S", nullptr, {0, 1, 0}).transform());
    consume.endPoint = Ref<engine::Transform>(Make("E", nullptr, {4, 1, 0}).transform());
    EXPECT_LT(engine::Vector3::Distance(consume.GetMovePosition(0.5f), {2, 3, 0}), 1e-5f);
    EXPECT_LT(engine::Vector3::Distance(consume.GetMovePosition(1), {4, 1, 0}), 1e-5f);
    // Past the end the line stops but the sine goes on.
    EXPECT_LT(engine::Vector3::Distance(consume.GetMovePosition(1.5f), {4, 1 - 2, 0}), 1e-5f);
}

// The label copies the camera's rotation and does not turn to look at it. It stands off to one
// side, so looking at the camera would give a different angle and fail the check.
TEST_F(ItemFlightsTest, CameraFacingTakesTheCamerasOrientation) {
    SceneObject& eye = Make("Camera", nullptr, {0, 5, -5});
    eye.SetTag(std::string(engine::Camera::kMainTag));
    eye.AddComponent<engine::Camera>();
    eye.transform().SetEulerAngles({30, 20, 0});
    SceneObject& label = Make("Label", nullptr, {3, 0, 0});
    label.AddComponent<CameraFacing>();
    Step();
    EXPECT_LT(engine::Quaternion::Angle(label.transform().rotation(), eye.transform().rotation()), 0.01f);
}

TEST(CrossConstTest, ValuesAreTheHubsIdentifiersAndAllDistinct) {
    EXPECT_EQ(CrossConst::LEVEL_RESULT, "OpenResult");
    EXPECT_EQ(CrossConst::IDLE_START, "idleStart");
    EXPECT_EQ(CrossConst::SHOW_IDLE_BUTTONS, "showIdleButtons");
    EXPECT_EQ(CrossConst::HIDE_TIE_LOCKS, "hideTieLocks");
    // A set drops duplicates, so two names sharing one value would leave fewer entries than
    // expected.
    std::set<std::string> values;
    for (const std::string* value : CrossConst::All()) values.insert(*value);
    EXPECT_EQ(values.size(), 52u);
}

}  // namespace
