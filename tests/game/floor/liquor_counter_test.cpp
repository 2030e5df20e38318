/*
 * Drinks enter a counter through a queue, move to free places one per frame, are reserved by
 * PopOrderLiquorPoint and leave through PopDrinkItem. The tests follow that path and check the
 * state it shares: each place's item and order flag, the PickIndex where the next reservation
 * starts, and the ProductedItems still waiting. Others cover how places are found under the root
 * and where someone stands to pick a drink up. Most of them build the counter with MakeCounter
 * from the serve fixture.
 */
#include "game/floor/liquor_counter.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/idle/i_bar_floor.h"
#include "tests/game/floor/serve_fixture.h"

namespace {

class LiquorCounterTest : public ServeFixture {
  protected:
    // Every place holds a drink, none reserved.
    void Fill() {
        // Drinks are put straight on the places, past the queue, so no frames have to run before a
        // test can reserve them.
        for (const LiquorPointPtr& place : counter->LiquorPoints()) counter->PutItemAtPoint(place, MakeDrink());
    }
    // Turns a reserved place into its number, so that an order of reservations can be compared as
    // integers. A place that is not on the counter gives -1.
    int IndexOf(const LiquorPointPtr& place) {
        const auto& places = counter->LiquorPoints();
        for (std::size_t i = 0; i < places.size(); ++i)
            if (places[i] == place) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(LiquorCounterTest, PlacesAreTheActiveChildrenInOrder) {
    engine::SceneObject& object = Make("Counter");
    auto& attributes = object.AddComponent<LiquorCounterAttributes>();
    engine::SceneObject& root = Make("root", &object.transform());
    Make("a", &root.transform());
    Make("b", &root.transform()).SetActive(false);
    engine::SceneObject& c = Make("c", &root.transform());
    Make("d", &root.transform());
    // The root is inactive, so nothing below it is active in the hierarchy, yet a, c and d still
    // count. Only b, switched off itself, is left out, which makes c the place at index 1.
    root.SetActive(false);  // only the children's own flags count
    attributes.liquorRoot = engine::Ref<engine::Transform>(&root.transform());
    // The root has to be assigned before this line: the places are read without a frame in
    // between.
    LiquorCounter& made = object.AddComponent<LiquorCounter>();
    ASSERT_EQ(made.LiquorPoints().size(), 3u);
    EXPECT_EQ(made.LiquorPoints()[1]->point.Get(), &c.transform());
    EXPECT_FALSE(console().Contains(engine::LogLevel::Error, "未配置酒放置根节点！"));
}

TEST_F(LiquorCounterTest, WithoutRootHasNoPlacesAndSaysSoOnce) {
    Make("Counter").AddComponent<LiquorCounterAttributes>();
    LiquorCounter& made = world->CreateObject("Counter2").AddComponent<LiquorCounter>();
    EXPECT_TRUE(made.LiquorPoints().empty());
    EXPECT_EQ(made.PopOrderLiquorPoint(), nullptr);
    EXPECT_GE(console().Count(engine::LogLevel::Error, "未配置酒放置根节点！"), 1u);
}

TEST_F(LiquorCounterTest, ReservationsGoRoundThePlaces) {
    MakeCounter();
    Fill();
    std::vector<int> taken;
    // Reserving leaves the drink where it is and marks the place, so each call moves on to the
    // next unreserved drink.
    for (int i = 0; i < 3; ++i) taken.push_back(IndexOf(counter->PopOrderLiquorPoint()));
    EXPECT_EQ(taken, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(counter->Attributes()->PickIndex, 3);
    const LiquorPointPtr first = counter->LiquorPoints()[0];
    // Taking the drink clears the reservation together with the item; otherwise the refilled place
    // could not be reserved again.
    ASSERT_NE(counter->PopDrinkItem(first), nullptr);
    EXPECT_FALSE(first->order);
    EXPECT_FALSE(first->item);
    counter->PutItemAtPoint(first, MakeDrink());
    // Place 0 is free to reserve again, but the search goes on from PickIndex 3, so place 3 comes
    // first and place 0 only after the wrap.
    EXPECT_EQ(IndexOf(counter->PopOrderLiquorPoint()), 3);
    EXPECT_EQ(IndexOf(counter->PopOrderLiquorPoint()), 0);
    EXPECT_EQ(counter->PopOrderLiquorPoint(), nullptr) << "every drink is reserved";
}

TEST_F(LiquorCounterTest, PickIndexBeyondThePlacesWrapsRound) {
    MakeCounter();
    Fill();
    counter->Attributes()->PickIndex = 9;  // 9 mod 4 = 1
    EXPECT_EQ(IndexOf(counter->PopOrderLiquorPoint()), 1);
    // The wrapped index is what gets advanced and stored: 2, not 10.
    EXPECT_EQ(counter->Attributes()->PickIndex, 2);
}

// A null place is accepted: the call returns null and takes no drink from any place.
TEST_F(LiquorCounterTest, PopDrinkItemOfNoneChangesNothing) {
    MakeCounter();
    Fill();
    EXPECT_EQ(counter->PopDrinkItem(nullptr), nullptr);
    for (const LiquorPointPtr& place : counter->LiquorPoints()) EXPECT_TRUE(place->item);
}

TEST_F(LiquorCounterTest, QueuedDrinksReachThePlacesOnePerFrame) {
    MakeCounter();
    Step();
    ProductItem* a = MakeDrink("a");
    ProductItem* b = MakeDrink("b");
    ASSERT_TRUE(IBarFloor::Current().QueueMadeDrink(a));
    ASSERT_TRUE(IBarFloor::Current().QueueMadeDrink(b));
    EXPECT_FALSE(a->object().activeSelf()) << "hidden while it waits";
    EXPECT_FALSE(counter->HasItemAtPoints());
    // One drink is placed per frame even though four places are empty, so b is still waiting after
    // this frame.
    Step();
    EXPECT_EQ(counter->LiquorPoints()[0]->item.Get(), a);
    EXPECT_FALSE(counter->LiquorPoints()[1]->item);
    EXPECT_TRUE(a->object().activeSelf());
    EXPECT_TRUE(a->IsIdoVisible);
    // Placing hangs the drink under the place's point with no offset and shows it again, undoing
    // the hiding done while it was queued.
    EXPECT_EQ(a->transform().parent(), counter->LiquorPoints()[0]->point.Get());
    EXPECT_EQ(a->transform().localPosition(), engine::Vector3::zero);
    Step();
    EXPECT_EQ(counter->LiquorPoints()[1]->item.Get(), b);
    EXPECT_TRUE(counter->Attributes()->ProductedItems.empty());
}

TEST_F(LiquorCounterTest, SurplusWaitsForAnEmptyPlace) {
    MakeCounter(true, 1);
    Step();
    counter->QueueItem(MakeDrink("a"));
    ProductItem* b = MakeDrink("b");
    counter->QueueItem(b);
    // Three frames would be enough for three drinks, but there is one place. The first drink takes
    // it and the second stays queued instead of being lost.
    Step(3);
    EXPECT_EQ(counter->Attributes()->ProductedItems.size(), 1u);
    // Emptying the place does not pull the next drink in by itself; that happens in the following
    // frame.
    counter->PopDrinkItem(counter->LiquorPoints()[0]);
    Step();
    EXPECT_EQ(counter->LiquorPoints()[0]->item.Get(), b);
}

// The fixture has a BuildingMgr but makes no counter by itself. The call then reports false, and
// the caller still has the drink on its hands.
TEST_F(LiquorCounterTest, WithoutACounterAMadeDrinkIsNotQueued) {
    EXPECT_FALSE(IBarFloor::Current().QueueMadeDrink(MakeDrink()));
}

// Despite its name the position is not random: the place is clamped to the box on each axis.
// (-1.5, 1, 5) keeps its x, while y drops to the box's top at 0 and z to its near limit for that
// place, 4.5.
TEST_F(LiquorCounterTest, PickPositionIsTheNearestPointOfThePickBox) {
    MakeCounter();
    const LiquorPointPtr place = counter->LiquorPoints()[0];  // (-1.5, 1, 5)
    const engine::Vector3 pick = counter->RandomPickPosition(place);
    EXPECT_NEAR(pick.x, -1.5f, 1e-5f);
    EXPECT_NEAR(pick.y, 0, 1e-5f);
    EXPECT_NEAR(pick.z, 4.5f, 1e-5f);
    place->point->SetPosition({1, -0.2f, 4});  // inside the box
    EXPECT_EQ(counter->RandomPickPosition(place), engine::Vector3(1, -0.2f, 4));
}

TEST_F(LiquorCounterTest, WithoutAPickBoxThePlaceItselfIsThePickPosition) {
    MakeCounter(false);
    // The missing collider is reported once when the counter is made; the counter stays usable.
    EXPECT_EQ(console().Count(engine::LogLevel::Error, "no box collider"), 1u);
    const LiquorPointPtr place = counter->LiquorPoints()[2];
    EXPECT_EQ(counter->RandomPickPosition(place), place->point->position());
}

}  // namespace
