/*
 * Checks how the building registry collects buildings, offers the next table for unlocking and
 * steps chairs and seats. Buildings join the registry without an explicit call, whether they are
 * created before or after it. Begin then starts them, refuses bad table ids, offers a table and
 * lets the per-frame stepping run. Chairs and seats are added by hand, and the counting subclasses
 * record their steps and can change the registry's lists from inside a step. The tests compare
 * those counts with the number of frames stepped.
 */
#include "game/floor/building_mgr.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/floor/dance_seat.h"
#include "game/floor/drinks_chair.h"
#include "game/floor/drinks_table.h"
#include "tests/game/floor/floor_fixture.h"

namespace {

class CountingChair : public DrinksChair {
  public:
    int steps = 0;
    // Runs inside the registry's own pass over the chairs, after the count has gone up, so a test
    // can add or remove entries in mid-pass. Left empty, it does nothing.
    std::function<void()> onStep;
    void UpdateDrinking() override {
        ++steps;
        if (onStep) onStep();
    }
};

class CountingSeat : public DanceSeat {
  public:
    int steps = 0;
    // The same hook for seats, used to add a chair while the frame is still being worked through.
    std::function<void()> onStep;
    void UpdateDancing() override {
        ++steps;
        if (onStep) onStep();
    }
};

class BeginCounter : public Building<BeginCounter, BuildingAttributes, EDanceFloorState> {
  public:
    // Points to a vector owned by the test; null turns recording off. A test that sets it must set
    // it back to null before its vector goes out of scope.
    static inline std::vector<std::string>* order = nullptr;
    EBuildingType BuildingType() const override { return EBuildingType::DanceFloor; }
    void Begin() override {
        if (order) order->push_back(name());
    }
};

class BuildingMgrTest : public FloorFixture {
  protected:
    BuildingMgr& AddMgr() { return world->CreateObject("BuildingMgr").AddComponent<BuildingMgr>(); }
    DrinksTable& AddTable(const std::string& name, int id, bool unlocked) {
        engine::SceneObject& object = world->CreateObject(name);
        auto& attributes = object.AddComponent<DrinksTableAttributes>();
        // The id, lock and price are set before the table component is added, so they are in place
        // when the table joins the registry.
        attributes._id = id;
        attributes.IsUnlocked = unlocked;
        attributes.unlockMoney = unlocked ? 0 : 150;  // Begin unlocks free tables
        return object.AddComponent<DrinksTable>();
    }
    static bool Shown(DrinksTable& table) { return table.Attributes()->IsShowUI; }
};

// The tables are created in the order 3, 1, 2. Id 1 is the smallest but already unlocked, so the
// offer goes to 2; taking the first locked table in creation order would give 3.
TEST_F(BuildingMgrTest, ShowNextDrinksTableOffersTheSmallestLockedId) {
    BuildingMgr& mgr = AddMgr();
    DrinksTable& three = AddTable("t3", 3, false);
    DrinksTable& one = AddTable("t1", 1, true);
    DrinksTable& two = AddTable("t2", 2, false);
    mgr.ShowNextDrinksTable();
    EXPECT_FALSE(Shown(three));
    EXPECT_FALSE(Shown(one));
    EXPECT_TRUE(Shown(two));
}

TEST_F(BuildingMgrTest, AllUnlockedOffersNothing) {
    BuildingMgr& mgr = AddMgr();
    DrinksTable& a = AddTable("a", 1, true);
    DrinksTable& b = AddTable("b", 2, true);
    // Begin makes the offer by itself, so with no locked table it must come up empty without a
    // call to ShowNextDrinksTable.
    mgr.Begin();
    EXPECT_FALSE(Shown(a));
    EXPECT_FALSE(Shown(b));
}

// The first table with an id keeps it and a later one is refused, as are ids of zero. 2147483647
// is the largest 32-bit int and still a valid id, so a search for the smallest id can't treat that
// value as "none found".
TEST_F(BuildingMgrTest, RepeatedAndNonPositiveIdsAreRefused) {
    BuildingMgr& mgr = AddMgr();
    DrinksTable& first = AddTable("first", 2, false);
    DrinksTable& copy = AddTable("copy", 2, false);
    DrinksTable& zero = AddTable("zero", 0, false);
    DrinksTable& top = AddTable("top", 2147483647, false);
    mgr.Begin();
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "已存在装扮位ID：copy -> 2"));
    EXPECT_EQ(console().Count(engine::LogLevel::Error, "已存在装扮位ID："), 1u);
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "zero"));
    EXPECT_TRUE(mgr.IsRefused(&copy));
    EXPECT_TRUE(mgr.IsRefused(&zero));
    EXPECT_FALSE(mgr.IsRefused(&top));
    EXPECT_TRUE(Shown(first));
    // Once first is unlocked, copy (2) and zero (0) are still locked and have smaller ids than
    // top. They are passed over because they were refused, not because of their order.
    first.Attributes()->IsUnlocked = true;
    mgr.ShowNextDrinksTable();
    EXPECT_FALSE(Shown(copy));
    EXPECT_FALSE(Shown(zero));
    EXPECT_TRUE(Shown(top));
}

TEST_F(BuildingMgrTest, RegisteringTwiceKeepsOne) {
    BuildingMgr& mgr = AddMgr();
    DrinksTable& table = AddTable("t", 1, false);
    // AddTable has already put the table in the registry, so this is a second registration. It and
    // the null below leave the list at one entry.
    mgr.RegisterBuilding(&table);
    mgr.RegisterBuilding(nullptr);
    EXPECT_EQ(mgr.GetBuildingsByType<DrinksTable>(EBuildingType::DrinksTable).size(), 1u);
    EXPECT_EQ(mgr.GetBuildingByType<DrinksTable>(EBuildingType::DrinksTable), &table);
    EXPECT_EQ(mgr.GetBuildingByType<DrinksTable>(EBuildingType::LiquorCounter), nullptr);
    // The first building of a type is cast, and only it: a wrong class gives none.
    EXPECT_EQ(mgr.GetBuildingByType<BeginCounter>(EBuildingType::DrinksTable), nullptr);
}

TEST_F(BuildingMgrTest, ARegistryWakingLateTakesItsBuildingsInCreationOrder) {
    std::vector<std::string> order;
    BeginCounter::order = &order;
    for (const char* name : {"a", "b", "c"}) {
        engine::SceneObject& object = world->CreateObject(name);
        object.AddComponent<BuildingAttributes>();
        object.AddComponent<BeginCounter>();
    }
    // The three buildings exist before the registry does, and it holds them as soon as it is
    // added, without a step.
    BuildingMgr& mgr = AddMgr();
    EXPECT_EQ(mgr.Buildings().size(), 3u);
    mgr.Begin();
    // A repeated Begin must not begin a building again: order still ends up as a, b, c and not as
    // six entries.
    mgr.Begin();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
    // The check for a registry is made in a building's first frame, so a step is needed before the
    // absence of the error means anything.
    Step();
    EXPECT_FALSE(console().Contains(engine::LogLevel::Error, "no BuildingMgr"));
    // The vector is local to this test, and a later Begin would otherwise write through a dangling
    // pointer.
    BeginCounter::order = nullptr;
}

TEST_F(BuildingMgrTest, ABuildingWithoutRegistryReportsAtItsFirstFrame) {
    engine::SceneObject& object = world->CreateObject("lonely");
    object.AddComponent<BuildingAttributes>();
    object.AddComponent<BeginCounter>();
    // No report yet: waiting for the first frame leaves time for a registry that is created after
    // its buildings.
    EXPECT_FALSE(console().Contains(engine::LogLevel::Error, "no BuildingMgr"));
    Step();
    EXPECT_EQ(console().Count(engine::LogLevel::Error, "lonely: no BuildingMgr"), 1u);
}

TEST_F(BuildingMgrTest, ChairsAndSeatsAreSteppedOnlyOnceBegun) {
    BuildingMgr& mgr = AddMgr();
    CountingChair& chair = world->CreateObject("chair").AddComponent<CountingChair>();
    CountingSeat& seat = world->CreateObject("seat").AddComponent<CountingSeat>();
    mgr.AddDrinkingChair(&chair);
    // Adding the same chair again is ignored; kept twice, it would count 4 after two frames
    // instead of 2.
    mgr.AddDrinkingChair(&chair);
    mgr.AddDanceSeat(&seat);
    EXPECT_EQ(mgr.DrinkingChairs().size(), 1u);
    Step(2);
    EXPECT_EQ(chair.steps, 0);
    mgr.Begin();
    Step(2);
    EXPECT_EQ(chair.steps, 2);
    EXPECT_EQ(seat.steps, 2);
    // Null, and below it a seat that is already gone, are accepted and change nothing.
    mgr.RemoveDrinkingChair(nullptr);
    mgr.RemoveDanceSeat(&seat);
    mgr.RemoveDanceSeat(&seat);
    Step();
    EXPECT_EQ(seat.steps, 2);
}

// In the first frame, first removes second before its turn and the seat adds handed, which gives
// steps of 1, 0 and 0. In the next frame handed is in the list from the start and takes its first
// step.
TEST_F(BuildingMgrTest, AChairAddedByASeatWaitsAndOneRemovedBeforeItsTurnIsSkipped) {
    BuildingMgr& mgr = AddMgr();
    CountingChair& first = world->CreateObject("first").AddComponent<CountingChair>();
    CountingChair& second = world->CreateObject("second").AddComponent<CountingChair>();
    CountingChair& handed = world->CreateObject("handed").AddComponent<CountingChair>();
    CountingSeat& seat = world->CreateObject("seat").AddComponent<CountingSeat>();
    mgr.AddDrinkingChair(&first);
    mgr.AddDrinkingChair(&second);
    mgr.AddDanceSeat(&seat);
    first.onStep = [&] { mgr.RemoveDrinkingChair(&second); };
    seat.onStep = [&] { mgr.AddDrinkingChair(&handed); };
    mgr.Begin();
    Step();
    EXPECT_EQ(first.steps, 1);
    EXPECT_EQ(second.steps, 0);
    EXPECT_EQ(handed.steps, 0);
    Step();
    EXPECT_EQ(handed.steps, 1);
}

}  // namespace
