/*
 * Follows waiters from hiring through strolling to a complete drink service. The employee manager
 * creates them and hands out names and priorities; each waiter then runs a state machine that goes
 * from Idle to Free, and to Drinking once a chair is assigned. A chair with a seated customer
 * reserves a drink on the counter, the nearest free waiter is attached to it, and waiter and chair
 * refer to each other until the drink is served or the order is dropped. The tests therefore check
 * both sides of that link. Frames last 0.02 s, which is how step counts turn into seconds.
 */
#include "game/floor/waiter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/floor/waiter_drinking.h"
#include "game/floor/waiter_free.h"
#include "game/idle/render_order_modify.h"
#include "tests/game/floor/serve_fixture.h"

namespace {

// Uses the fixture without counter or table, so no order can arise and the waiters are seen
// hiring, idling and strolling.
class EmployeeTest : public ServeFixture {};

// Priorities start at 70 and repeat every 30 hires: index 29 gets 99 and index 30 gets 70 again.
// The manager's _index itself does not wrap and reads 31 after 31 hires. Both lookups by type
// follow the order of hiring.
TEST_F(EmployeeTest, CreatedWaitersTakeTheManagersNameAndPriorities) {
    std::vector<Waiter*> hired;
    for (int i = 0; i < 31; ++i) hired.push_back(Hire({0, 0, static_cast<float>(i % 5)}));
    EXPECT_EQ(hired[0]->NMAgent()->avoidancePriority, 70);
    EXPECT_EQ(hired[2]->NMAgent()->avoidancePriority, 72);
    EXPECT_EQ(hired[29]->NMAgent()->avoidancePriority, 99);
    EXPECT_EQ(hired[30]->NMAgent()->avoidancePriority, 70);
    // A waiter is named after the manager, not after its template, which is why the state log
    // lines checked further down begin with "EmployeeMgr".
    EXPECT_EQ(hired[1]->name(), "EmployeeMgr");
    EXPECT_EQ(hired[1]->transform().parent(), &employees->transform());
    EXPECT_EQ(hired[1]->transform().position(), engine::Vector3(0, 0, 1));
    EXPECT_EQ(employees->_index, 31);
    const auto all = employees->GetEmployeesByType<Waiter>(EEmployeeType::Waiter);
    ASSERT_EQ(all.size(), 31u);
    EXPECT_EQ(all[3], hired[3]);
    EXPECT_EQ(employees->GetEmployeeByType<Waiter>(EEmployeeType::Waiter), hired[0]);
    EXPECT_EQ(employees->GetEmployeeByType<Waiter>(EEmployeeType::Unknown), nullptr);
}

TEST_F(EmployeeTest, NoWaitersGiveAnEmptyList) {
    EXPECT_TRUE(employees->GetEmployeesByType<Waiter>(EEmployeeType::Waiter).empty());
}

// A failed creation must not use up an index or leave an entry in the list. The valid hire at the
// end brings _index to 1, so it received the index the failed one would have had.
TEST_F(EmployeeTest, ATemplateWithoutAWaiterRecordsNothing) {
    engine::SceneObject& bad = Make("bad");
    bad.SetActive(false);
    EXPECT_EQ(employees->CreateEmployeeFrom<Waiter>(engine::Ref<engine::SceneObject>(&bad), nullptr, "Role/bad", {},
                                                    engine::Quaternion::identity),
              nullptr);
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "Role/bad"));
    EXPECT_EQ(employees->_index, 0);
    EXPECT_TRUE(employees->Employees().empty());
    EXPECT_NE(Hire({}), nullptr);
    EXPECT_EQ(employees->_index, 1);
}

// This error carries the manager's name, unlike the one for a template without a waiter, which
// carries the resource path.
TEST_F(EmployeeTest, AnUnloadableTemplateNamesTheManager) {
    EXPECT_EQ(employees->CreateWaiter("Role/missing", {}, engine::Quaternion::identity), nullptr);
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "雇员加载失败: EmployeeMgr"));
}

TEST_F(EmployeeTest, WaiterSetUp) {
    Waiter* waiter = Hire({});
    ASSERT_NE(waiter->MeshAnimator(), nullptr);
    EXPECT_TRUE(waiter->MeshAnimator()->updateWhenOffscreen);
    EXPECT_FALSE(waiter->MeshAnimator()->playAutomatically);
    EXPECT_NE(waiter->MeshAnimator()->object().GetComponent<RenderOrderModify>(), nullptr);
    // The agent moves the waiter but does not turn it. Which way a waiter faces is checked at the
    // chair in TheWholeServe.
    EXPECT_FALSE(waiter->NMAgent()->updateRotation);
    Step();
    // One frame is enough for both log lines, so tests that need a free waiter have to step after
    // hiring.
    EXPECT_EQ(StateOf(waiter), EWaiterState::Free) << "Idle leaves at its first step";
    EXPECT_TRUE(console().Contains(engine::LogLevel::Info, "EmployeeMgr Enter Idle State"));
    EXPECT_TRUE(console().Contains(engine::LogLevel::Info, "EmployeeMgr Enter Free State"));
}

// Fifty draws check both ends of the waiting range. Equal minimum and maximum are allowed and give
// exactly that value, which other tests use to make a random time predictable.
TEST_F(EmployeeTest, RandomTimesStayInTheManagersRanges) {
    Waiter* waiter = Hire({});
    employees->waiterMinWaitTime = 1;
    employees->waiterMaxWaitTime = 1.5f;
    employees->waiterMinMoveTime = 3;
    employees->waiterMaxMoveTime = 3;
    for (int i = 0; i < 50; ++i) {
        const float wait = Of(waiter).RandomFreeWaitTime();
        EXPECT_GE(wait, 1.0f);
        EXPECT_LE(wait, 1.5f);
        EXPECT_FLOAT_EQ(Of(waiter).RandomFreeMoveTime(), 3.0f);
    }
}

// Having no way point to draw is a normal case: after 200 frames, or 4 s, the waiter is still Free
// and has not drifted from where it was hired.
TEST_F(EmployeeTest, WithoutWayPointsAFreeWaiterStaysWhereItIs) {
    Make("IdleMgr").AddComponent<IdleMgr>();  // no way root: no way point to draw
    Waiter* waiter = Hire({2, 0, 1});
    Step(200);
    EXPECT_EQ(StateOf(waiter), EWaiterState::Free);
    EXPECT_NEAR(waiter->transform().position().x, 2, 1e-3f);
    EXPECT_NEAR(waiter->transform().position().z, 1, 1e-3f);
}

TEST_F(EmployeeTest, AFreeWaiterStrollsToWayPointsAndStopsAfterItsMoveTime) {
    engine::SceneObject& ways = Make("ways");
    Make("w0", &ways.transform(), {-6, 0, -6});
    Make("w1", &ways.transform(), {6, 0, 6});
    Make("w2", &ways.transform(), {6, 0, -6});
    ways.SetActive(true);
    engine::SceneObject& idleObject = Make("IdleMgr");
    // The object is kept inactive while the way root is assigned, so the root is already set when
    // activation starts the component. Here InitWayPoints is not called by hand.
    idleObject.SetActive(false);
    auto& idle = idleObject.AddComponent<IdleMgr>();
    idle._wayRoot = engine::Ref<engine::Transform>(&ways.transform());
    idleObject.SetActive(true);
    // Equal limits fix the random move time at 0.5 s, so the frame on which the stroll ends can be
    // calculated.
    employees->waiterMinMoveTime = employees->waiterMaxMoveTime = 0.5f;
    // Hired exactly on w0, which makes w0 the nearest way point and leaves w1 or w2 as the target.
    Waiter* waiter = Hire({-6, 0, -6});
    Step(2);
    ASSERT_EQ(StateOf(waiter), EWaiterState::Free);
    auto& free = static_cast<WaiterFree&>(*waiter->AI()->GetState(EWaiterState::Free));
    EXPECT_TRUE(free._isMoving);
    ASSERT_NE(Of(waiter).FreeTargetPoint.Get(), nullptr);
    EXPECT_NE(Of(waiter).FreeTargetPoint->name(), "w0") << "never the nearest way point";
    // The closer of the two targets is 12 m away, so a waiter that has stopped after 0.52 s was
    // stopped by its move time and not by arriving.
    Step(26);  // 0.52 s
    EXPECT_FALSE(free._isMoving) << "the move time is up before the 12 m walk";
}

class ServeTest : public ServeFixture {
  protected:
    // Counter and table are built before the bar begins, so both are in place when it starts.
    ServeTest() {
        MakeCounter();
        MakeTable();
        BeginBar();
    }
    // Steps twice so that the waiter has left Idle. A waiter fresh from Hire is not yet Free and
    // would not be chosen for an order.
    Waiter* FreeWaiter(engine::Vector3 at) {
        Waiter* waiter = Hire(at);
        Step(2);
        return waiter;
    }
};

// From x 0 both waiters are 2 away and the first hired wins; from x 1 the distances are 3 and 1,
// so b wins. Each case then puts a waiter at distance 0 that is ruled out for one reason, and the
// choice must fall to b, 3 away.
TEST_F(ServeTest, TheNearestFreeWaiterIsChosenAndTiesGoToTheFirstHired) {
    Waiter* a = FreeWaiter({-2, 0, 0});
    Waiter* b = FreeWaiter({2, 0, 0});
    Step();
    EXPECT_EQ(DrinksTable::FindNearestDrinksWaiter({0, 0, 0}), a) << "equal distance: first hired";
    EXPECT_EQ(DrinksTable::FindNearestDrinksWaiter({1, 0, 0}), b);

    struct Case {
        const char* name;
        void (*make)(ServeTest&, Waiter*);
    };
    // The waiter put back to Idle has to come last and be queried without a step. Idle is left on
    // the next frame, and the FreeWaiter call of a further case would step and make it free again.
    const Case cases[] = {
        {"holds a chair", [](ServeTest& t, Waiter* w) { t.Of(w).DrinksChair = t.table->Attributes()->GetDrinksChiar(1); }},
        {"holds a drink", [](ServeTest& t, Waiter* w) { t.Of(w).DrinkItem = t.MakeDrink(); }},
        {"is not free", [](ServeTest&, Waiter* w) { w->AI()->ChangeState(EWaiterState::Idle); }},
    };
    for (const Case& c : cases) {
        Waiter* near = FreeWaiter({5, 0, 0});
        c.make(*this, near);
        EXPECT_EQ(DrinksTable::FindNearestDrinksWaiter({5, 0, 0}), b) << c.name;
    }
    // The waiters of earlier cases stay in the world: two at the start and one for each of the
    // three cases.
    EXPECT_EQ(employees->GetEmployeesByType<Waiter>(EEmployeeType::Waiter).size(), 5u);
}

// A drink and a free waiter are both there, so the customer not being seated is the one thing
// holding the order back. The counter place must not be marked as ordered either, or another chair
// could not use it.
TEST_F(ServeTest, ANotSeatedCustomerOrdersNothing) {
    counter->QueueItem(MakeDrink());
    FreeWaiter({0, 0, 0});
    DrinksChair* chair = Seat(0, false);
    Step(5);
    EXPECT_EQ(chair->OrderLiquorPoint, nullptr);
    EXPECT_FALSE(chair->DrinksWaiter);
    EXPECT_FALSE(counter->LiquorPoints()[0]->order);
}

// The order comes in two stages. The chair reserves a place on the counter without any waiter and
// keeps it; when a waiter turns free, he is attached to that same reservation.
TEST_F(ServeTest, AReservationWaitsForAWaiterWhoGoesToItsPickPosition) {
    counter->QueueItem(MakeDrink());
    DrinksChair* chair = Seat(0);
    Step(5);
    ASSERT_NE(chair->OrderLiquorPoint, nullptr);
    EXPECT_EQ(chair->OrderLiquorPoint, counter->LiquorPoints()[0]);
    // Copied while no waiter exists, so the later comparison shows that the waiter walks to the
    // position fixed by the reservation.
    const engine::Vector3 pick = chair->OrderPickPosition;
    EXPECT_NEAR(pick.z, 4.5f, 1e-5f);
    Waiter* waiter = FreeWaiter({3, 0, 0});
    Step();
    ASSERT_EQ(chair->DrinksWaiter.Get(), waiter);
    EXPECT_EQ(chair->OrderLiquorPoint, counter->LiquorPoints()[0]) << "the same reservation";
    // The same 5 s that TheWholeServe measures between receiving the drink and finishing it.
    EXPECT_FLOAT_EQ(chair->DrinksDuration, 5.0f);
    // Assignment and state change fall on different frames: the chair has its waiter first, and
    // one step later he is in Drinking with his destination set.
    Step();
    EXPECT_EQ(StateOf(waiter), EWaiterState::Drinking);
    EXPECT_NEAR(waiter->NMAgent()->destination().x, pick.x, 1e-4f);
    EXPECT_NEAR(waiter->NMAgent()->destination().z, pick.z, 1e-4f);
}

// Runs one service from counter to empty glass and records the first frame of each stage. The
// stages are observed inside the loop because their flags do not last: by the end the waiter's
// chair, drink and reach flag have all been cleared.
TEST_F(ServeTest, TheWholeServe) {
    ProductItem* drink = MakeDrink();
    counter->QueueItem(drink);
    Waiter* waiter = FreeWaiter({4, 0, 0});
    Customer* customer = nullptr;
    DrinksChair* chair = Seat(0);
    customer = chair->DrinksCustomer.Get();
    EXPECT_EQ(BuildingMgr::Instance()->DrinkingChairs().size(), 1u);

    bool picked = false, heldOut = false, began = false;
    float drinkingFrom = -1, doneAt = -1;
    // Ends as soon as the drink is finished. The limit of 1500 frames, or 30 s, keeps a service
    // that gets stuck from looping forever, and doneAt then stays -1 and fails the check below.
    for (int frame = 0; frame < 1500 && doneAt < 0; ++frame) {
        Step();
        const float now = frame * 0.02f;
        if (!picked && Of(waiter).DrinkItem.Get() == drink) {
            picked = true;
            // Picking up the drink ends the reservation and empties the place in the same frame,
            // so the counter can take another item while this one is still being carried.
            EXPECT_EQ(chair->OrderLiquorPoint, nullptr);
            EXPECT_FALSE(counter->LiquorPoints()[0]->item) << "the place is free again";
        }
        if (!heldOut && Of(waiter).IsReachChair) {
            heldOut = true;
            EXPECT_NEAR(waiter->transform().position().x, 0, 0.05f);
            EXPECT_NEAR(waiter->transform().position().z, -3.4f, 0.05f);
            EXPECT_LT(waiter->transform().forward().z, -0.99f) << "facing along the waiter point";
        }
        if (!began && chair->IsDrinkBegan) began = true;
        // The clock starts when the customer holds the drink, not when the waiter arrives, so
        // walking and handing over do not count towards the 5 s.
        if (drinkingFrom < 0 && customer->Attributes()->DrinkItem.Get() == drink) drinkingFrom = now;
        if (chair->IsDrinkCompleted) {
            EXPECT_TRUE(began);
            doneAt = now;
        }
    }
    ASSERT_TRUE(picked);
    ASSERT_TRUE(heldOut);
    ASSERT_GT(doneAt, 0);
    EXPECT_NEAR(doneAt - drinkingFrom, 5.0f, 0.05f) << "the waiter's drinking time";
    // The finished drink stays attached to the customer. The waiter has let go of it and is free
    // for the next order.
    EXPECT_EQ(drink->transform().parent(), customer->FindDrinkPoint());
    EXPECT_EQ(StateOf(waiter), EWaiterState::Free);
    EXPECT_FALSE(Of(waiter).DrinksChair);
    EXPECT_FALSE(Of(waiter).DrinkItem);
    EXPECT_FALSE(Of(waiter).IsReachChair);
}

TEST_F(ServeTest, ADrinkLostOnTheWayGivesTheOrderBack) {
    ProductItem* first = MakeDrink("first");
    counter->QueueItem(first);
    Waiter* waiter = FreeWaiter({4, 0, 0});
    DrinksChair* chair = Seat(0);
    // Waits for the pick-up with a limit of 1000 frames; the assertion after it reports the case
    // where the waiter did not get there.
    for (int i = 0; i < 1000 && !Of(waiter).DrinkItem; ++i) Step();
    ASSERT_EQ(Of(waiter).DrinkItem.Get(), first);
    // Destroying the carried drink must undo the link on both sides. If the chair kept its waiter
    // it could not be served again, and if the waiter kept the chair he would not be chosen.
    engine::Destroy(first->object());
    Step(2);
    EXPECT_EQ(StateOf(waiter), EWaiterState::Free);
    EXPECT_FALSE(Of(waiter).DrinksChair);
    EXPECT_FALSE(chair->DrinksWaiter);
    EXPECT_EQ(chair->OrderLiquorPoint, nullptr);
    counter->QueueItem(MakeDrink("second"));
    Step(3);
    EXPECT_NE(chair->OrderLiquorPoint, nullptr) << "the chair orders again";
    EXPECT_EQ(chair->DrinksWaiter.Get(), waiter);
}

// The reach flag is set while the waiter stands at the counter side with no chair. Handing over
// has to depend on arriving for the current order; trusting the old flag would start the drinking
// before anything was carried.
TEST_F(ServeTest, ALeftoverReachFlagHandsNothingOver) {
    Waiter* waiter = FreeWaiter({4, 0, 0});
    Of(waiter).IsReachChair = true;  // as left by an earlier service
    counter->QueueItem(MakeDrink());
    DrinksChair* chair = Seat(0);
    Step(3);
    EXPECT_FALSE(chair->DrinkItem);
    EXPECT_FALSE(chair->IsDrinkBegan);
}

class NoCounterTest : public ServeFixture {};

// Five frames produce one error line, so the chair reports the absent counter once and not on each
// frame.
TEST_F(NoCounterTest, ChairsWaitAndSaySoOnce) {
    MakeTable();
    BeginBar();
    DrinksChair* chair = Seat(0);
    Step(5);
    EXPECT_EQ(chair->OrderLiquorPoint, nullptr);
    EXPECT_EQ(console().Count(engine::LogLevel::Error, "no liquor counter"), 1u);
}

TEST_F(NoCounterTest, AWaiterSentWithoutACounterReleasesTheChair) {
    MakeTable();
    BeginBar();
    Waiter* waiter = Hire({});
    Step(2);
    DrinksChair* chair = table->Attributes()->GetDrinksChiar(0);
    // With no counter, no order would bring these two together, so the link is made by hand in
    // both directions. The waiter must then undo both directions and return to Free, or the chair
    // would stay taken.
    Of(waiter).DrinksChair = chair;
    chair->DrinksWaiter = waiter;
    Step(3);
    EXPECT_EQ(StateOf(waiter), EWaiterState::Free);
    EXPECT_FALSE(Of(waiter).DrinksChair);
    EXPECT_FALSE(chair->DrinksWaiter);
}

}  // namespace
