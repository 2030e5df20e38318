// The dance floor and its seats: collecting the seats, reserving them, timing the dance and handing a
// dancer a drinks chair.
#include <gtest/gtest.h>

#include <tuple>

#include "tests/game/floor/customer_fixture.h"

namespace {

// Each test starts with the bar begun, a dance floor and an open drinks table, and then moves time
// on itself. Arrival at a seat is faked through IsReachSeat, so the tests need no walking
// customer.
class DanceFloorTest : public CustomerFixture {
  protected:
    // A customer that only stands; the test says when it stands on its seat.
    Customer& Dancer(bool wantsDrink) {
        Customer& dancer = MakeCustomer(false);
        dancer.initState = ECustomerState::Idle;
        dancer.Attributes()->IfDrinkAfterDance = wantsDrink;
        return dancer;
    }
    // Reserves seat 0 for a dancer already on it, with the economy's default times (1 s, 60 s).
    Customer& Dancing(bool wantsDrink) {
        Customer& dancer = Dancer(wantsDrink);
        // The seat keeps 60 - 1 = 59 s as its timeout. That is how long a dancer who wants a drink
        // may wait for a chair once the 1 s dance is over.
        Seat(0)->SetDanceCustomer(&dancer, 1, 60);
        dancer.Attributes()->DanceSeat = engine::Ref<DanceSeat>(Seat(0));
        // Arrival is what lets the seat start its dance clock; with the reservation alone the time
        // would never run and UntilTimeout would fail.
        dancer.Attributes()->IsReachSeat = true;
        return dancer;
    }
    // Steps until the seat's dance time is over; the game time then.
    float UntilTimeout(DanceSeat* seat) {
        // The 3 s limit leaves ample room for the 1 s dance. A miss is reported but does not end
        // the test, because ASSERT macros cannot be used in a function that returns a value.
        EXPECT_TRUE(StepUntil([&] { return seat->IsDanceTimeout; }, 3));
        return engine::Time().time();
    }
    // Takes both chairs, each with a customer of its own, so a dancer who wants a drink finds none
    // free until a test frees one.
    void FillChairs() {
        for (int i = 0; i < 2; ++i) table->Attributes()->GetDrinksChiar(i)->SetDrinkCustomer(&MakeCustomer(false));
    }

    // No frame is stepped here. The test of the idle floor relies on that, as it first looks at a
    // floor that has not yet entered a state.
    void SetUp() override {
        MakeDanceFloor();
        OpenTable(MakeTable());
        BeginBar();
    }
};

TEST_F(DanceFloorTest, ReservingSetsTheTimeoutAndTheRegistryList) {
    Customer& dancer = Dancer(false);
    // (customer, duration, max) -> timeout
    const std::tuple<Customer*, float, float, float> cases[] = {
        {&dancer, 1, 60, 59}, {&dancer, 5, 3, 0}, {nullptr, 1, 999, 998}};
    // The timeout is max minus duration, but not below zero: 60 - 1 = 59, while 3 - 5 = -2 becomes
    // 0.
    for (const auto& [customer, duration, max, timeout] : cases) {
        DanceSeat* seat = Seat(1);
        // The seat is first given the leftovers of an earlier dance, so the checks below prove
        // that reserving clears the flags and hides the counter.
        seat->IsDanceBegan = seat->IsDanceTimeout = seat->IsDanceCompleted = true;
        seat->TimeCounter->object().SetActive(true);
        seat->SetDanceCustomer(customer, duration, max);
        EXPECT_EQ(seat->_timeoutDuration, timeout);
        EXPECT_EQ(seat->DanceDuration, duration);
        EXPECT_FALSE(seat->IsDanceBegan || seat->IsDanceTimeout || seat->IsDanceCompleted);
        EXPECT_FALSE(seat->TimeCounter->object().activeSelf());
        const auto& listed = BuildingMgr::Instance()->DancingSeats();
        // The second case reserves the same seat again and the list still has one entry, so
        // repeats add no duplicate. The null customer then takes the seat off the list.
        EXPECT_EQ(listed.size(), customer ? 1u : 0u);
    }
}

TEST_F(DanceFloorTest, SeatsAreCollectedActiveOnlyInHierarchyOrderEachWithItsOwnHiddenCounter) {
    engine::SceneObject& object = Make("Floor2");
    // Kept inactive until everything is attached, so that modelPoint and the counter template are
    // set before the floor collects its seats.
    object.SetActive(false);
    engine::SceneObject& model = Make("model", &object.transform());
    engine::SceneObject& group = Make("group", &model.transform());
    // This seat lies one level deeper than the others, so the search must go through all
    // descendants. It comes before "last" because its group is the earlier child.
    DanceSeat& deep = Make("deep", &group.transform()).AddComponent<DanceSeat>();
    engine::SceneObject& off = Make("off", &model.transform());
    off.AddComponent<DanceSeat>();
    off.SetActive(false);
    DanceSeat& last = Make("last", &model.transform()).AddComponent<DanceSeat>();
    engine::SceneObject& counter = Make("counter", &object.transform(), {0, 3, 0});
    auto& attributes = object.AddComponent<DanceFloorAttributes>();
    attributes.modelPoint = engine::Ref<engine::Transform>(&model.transform());
    attributes._timeCounter = engine::Ref<TimeCounter>(&counter.AddComponent<TimeCounter>());
    DanceFloor& floor2 = object.AddComponent<DanceFloor>();
    object.SetActive(true);

    ASSERT_EQ(attributes.GetSeatCount(), 2);
    EXPECT_EQ(attributes.GetDanceSeat(0), &deep);
    EXPECT_EQ(attributes.GetDanceSeat(1), &last);
    EXPECT_EQ(attributes.GetDanceSeat(2), nullptr);
    EXPECT_NE(deep.TimeCounter.Get(), last.TimeCounter.Get());
    for (DanceSeat* seat : {&deep, &last}) {
        EXPECT_EQ(seat->DanceFloor.Get(), &floor2);
        EXPECT_FALSE(seat->TimeCounter->object().activeSelf());
        // The copies hang under the template's parent and keep its local position; the template
        // itself stays hidden.
        EXPECT_EQ(seat->TimeCounter->transform().parent(), &object.transform());
        EXPECT_EQ(seat->TimeCounter->transform().localPosition(), engine::Vector3(0, 3, 0));
    }
    EXPECT_FALSE(counter.activeSelf());

    // Without a counter template: an error and no seats, so no dancer could dance for ever.
    engine::SceneObject& bare = Make("BareFloor");
    bare.SetActive(false);
    // The model is the one used above, with two active seats in it, so a count of 0 can only come
    // from the missing counter template.
    bare.AddComponent<DanceFloorAttributes>().modelPoint = engine::Ref<engine::Transform>(&model.transform());
    bare.AddComponent<DanceFloor>();
    bare.SetActive(true);
    EXPECT_EQ(bare.GetComponent<DanceFloorAttributes>()->GetSeatCount(), 0);
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "BareFloor"));
}

TEST_F(DanceFloorTest, SeatsAreOfferedOnlyWhileTheFloorIsIdle) {
    Customer& asker = Dancer(false);
    EXPECT_EQ(asker.GetDanceSeatInIdle(), nullptr);  // before its first frame the floor has no state
    Frames(1);
    EXPECT_EQ(asker.GetDanceSeatInIdle(), Seat(0));
    EXPECT_TRUE(console().Contains(engine::LogLevel::Info, "DanceFloor Enter Idle State"));
    // A reservation is enough to withhold the seat; the customer need not have arrived.
    Seat(0)->SetDanceCustomer(&asker, 1, 60);
    EXPECT_EQ(asker.GetDanceSeatInIdle(), Seat(1));
    Seat(1)->SetDanceCustomer(&asker, 1, 60);
    EXPECT_EQ(asker.GetDanceSeatInIdle(), nullptr);
}

TEST_F(DanceFloorTest, ASeatWhoseDancerHasNotArrivedNeverStartsItsCounter) {
    Customer& dancer = Dancer(false);
    Seat(0)->SetDanceCustomer(&dancer, 1, 60);
    Frames(90);
    EXPECT_FALSE(Seat(0)->IsDanceBegan);
    EXPECT_FALSE(Seat(0)->TimeCounter->object().activeSelf());
    dancer.Attributes()->IsReachSeat = true;
    Frames(1);
    EXPECT_TRUE(Seat(0)->IsDanceBegan);
    EXPECT_TRUE(Seat(0)->TimeCounter->object().activeSelf());
    // The counter stands over the seat at its own height.
    const engine::Vector3 at = Seat(0)->TimeCounter->transform().position();
    EXPECT_EQ(at, engine::Vector3(6, 2, -1));
}

TEST_F(DanceFloorTest, WithoutTheWishTheDancerIsReleasedInTheFirstFrameAfterTheDanceTime) {
    Customer& dancer = Dancing(false);
    // The dancer gets a chair beforehand, so the last check proves that the release clears it and
    // not merely that none was set.
    dancer.Attributes()->DrinksChair = engine::Ref<DrinksChair>(table->Attributes()->GetDrinksChiar(0));
    UntilTimeout(Seat(0));
    // Completion may come in the same frame as the timeout flag or in the next one; both are
    // accepted.
    if (!Seat(0)->IsDanceCompleted) Frames(1);
    EXPECT_TRUE(Seat(0)->IsDanceCompleted);
    EXPECT_FALSE(dancer.Attributes()->DrinksChair);
}

TEST_F(DanceFloorTest, WithTheWishAChairFreedLaterIsHandedOver) {
    FillChairs();
    Customer& dancer = Dancing(true);
    const float timeout = UntilTimeout(Seat(0));
    // Ten seconds is well inside the 59 s wait, so the dancer must still be held when the chair
    // becomes free.
    StepUntil([&] { return engine::Time().time() >= timeout + 10; }, 11);
    EXPECT_FALSE(Seat(0)->IsDanceCompleted);
    DrinksChair* freed = table->Attributes()->GetDrinksChiar(1);
    freed->SetDrinkCustomer(nullptr);
    Frames(1);
    EXPECT_TRUE(Seat(0)->IsDanceCompleted);
    EXPECT_EQ(freed->DrinksCustomer.Get(), &dancer);
    EXPECT_EQ(dancer.Attributes()->DrinksChair.Get(), freed);
    // The handover only reserves the chair. The dancer has yet to get there, so the arrival flag
    // must be false.
    EXPECT_FALSE(dancer.Attributes()->IsReachChair);
}

TEST_F(DanceFloorTest, WithTheWishAndNoChairTheDancerIsReleasedAfterTheTimeout) {
    FillChairs();
    Customer& dancer = Dancing(true);
    const float timeout = UntilTimeout(Seat(0));
    // Stops just short of the 59 s wait to show that the dancer is not let go early. The next 0.3
    // s must then bring the release.
    StepUntil([&] { return engine::Time().time() >= timeout + 58.9f; }, 60);
    EXPECT_FALSE(Seat(0)->IsDanceCompleted);
    EXPECT_TRUE(StepUntil([&] { return Seat(0)->IsDanceCompleted; }, 0.3f));
    EXPECT_NEAR(engine::Time().time() - timeout, 59, 0.1);
    EXPECT_FALSE(dancer.Attributes()->DrinksChair);
}

}  // namespace
