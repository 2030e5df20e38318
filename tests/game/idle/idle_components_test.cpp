/*
 * Checks three small components of the idle game on bare scene objects: a countdown, a carried
 * product and a render order setting. Time moves with Step at 0.02 s a frame, and callbacks bump
 * counters, so a call that is missing, doubled or late shows up as a wrong number.
 */
#include <gtest/gtest.h>

#include "game/idle/product_item.h"
#include "game/idle/render_order_modify.h"
#include "game/idle/time_counter.h"
#include "tests/game/idle/idle_fixture.h"

namespace {

using IdleComponentsTest = IdleFixture;

TEST_F(IdleComponentsTest, TimeCounterOfDurationZeroEndsOnTheNextFrameOnce) {
    engine::SceneObject& bar = Make("counter");
    TimeCounter& counter = bar.AddComponent<TimeCounter>();
    int calls = 0;
    counter.Run(0, [&] { ++calls; });
    // A duration of 0 is raised to 0.001 s, which is still shorter than one frame, so the count
    // ends on the next step.
    EXPECT_FLOAT_EQ(counter._duration, 0.001f);
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(bar.activeSelf());
    // Switching the finished counter on again must not start it or repeat its callback.
    bar.SetActive(true);
    Step();
    EXPECT_EQ(calls, 1);
}

TEST_F(IdleComponentsTest, ASecondRunReplacesTheFirst) {
    engine::SceneObject& bar = Make("counter");
    TimeCounter& counter = bar.AddComponent<TimeCounter>();
    int first = 0, second = 0;
    counter.Run(0.1f, [&] { ++first; });
    Step(3);  // 0.06 s
    counter.Run(0.1f, [&] { ++second; });
    Step(4);  // 0.08 s into the second count
    // If the first run's 0.06 s were carried over, the total would be 0.14 s and the count would
    // have ended already.
    EXPECT_EQ(second, 0);
    Step(2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(IdleComponentsTest, ACallbackMayRunTheCounterAgain) {
    engine::SceneObject& bar = Make("counter");
    TimeCounter& counter = bar.AddComponent<TimeCounter>();
    int calls = 0;
    std::function<void()> again = [&] {
        // Run is called from inside the counter's own callback, so the counter must not clear or
        // hide itself after the call in a way that would cancel the new run.
        if (++calls < 2) counter.Run(0.02f, again);
    };
    counter.Run(0.02f, again);
    Step(4);
    EXPECT_EQ(calls, 2);
}

TEST_F(IdleComponentsTest, PutIntoPointInItsThreeModes) {
    engine::SceneObject& hand = Make("hand", nullptr, {1, 0, 0});
    ProductItem& drink = Make("beer", nullptr, {4, 0, 0}).AddComponent<ProductItem>();
    drink.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    int calls = 0;

    // Without a flight the product is placed, and the callback runs, before PutIntoPoint returns.
    drink.PutIntoPoint(&hand.transform(), false, 0, 0, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(drink.transform().parent(), &hand.transform());
    EXPECT_EQ(drink.transform().localPosition(), engine::Vector3::zero);

    drink.PutIntoPoint(nullptr, false, 0, 0, [&] { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(drink.transform().parent(), nullptr);

    drink.transform().SetPosition({4, 0, 0});
    drink.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    drink.PutIntoPoint(&hand.transform(), true, 0.1f, 0.2f, [&] { ++calls; });
    // The parent changes at once, even though the product is still on its way.
    EXPECT_EQ(drink.transform().parent(), &hand.transform());
    EXPECT_TRUE(drink.IsFlying());
    EXPECT_EQ(calls, 2);
    // The two times add up to 0.3 s, or 15 frames; 30 frames leave plenty of room.
    Step(30);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(drink.IsFlying());
    EXPECT_EQ(drink.transform().localPosition(), engine::Vector3::zero);
    EXPECT_EQ(drink.transform().localScale(), engine::Vector3::one);

    // A new placement stops a flight: its callback never runs.
    drink.PutIntoPoint(nullptr, false, 0, 0, nullptr);
    // Adding 100 makes a call from the replaced flight impossible to mistake for an ordinary one.
    drink.PutIntoPoint(&hand.transform(), true, 0, 0.2f, [&] { calls += 100; });
    drink.PutIntoPoint(&hand.transform(), false, 0, 0, nullptr);
    Step(30);
    EXPECT_EQ(calls, 3);
}

TEST_F(IdleComponentsTest, RenderOrderModifyRecordsUntilApplied) {
    RenderOrderModify& order = Make("model").AddComponent<RenderOrderModify>();
    order._renderOrder = 0;
    order.Set(RenderOrderModify::EMode::Custom, true);
    EXPECT_EQ(order._mode, RenderOrderModify::EMode::Custom);
    // Choosing the custom mode replaces the 0 set above with 2000. The values are recorded, but
    // IsModified stays false because nothing has been applied yet.
    EXPECT_EQ(order._renderOrder, 2000);
    EXPECT_TRUE(order._instance);
    EXPECT_FALSE(order.IsModified());
}

}  // namespace
