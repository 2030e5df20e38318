// Customers: the queue, settling, VIP patience, seats and chairs, paying, standing up, the dance
// animation, the pool and the faults of a bar without exits or without a "Dance" area.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "framework/app/game_tutorial_mgr.h"
#include "game/app/game_tutorial_type.h"
#include "game/floor/customer_enter_waiting.h"
#include "tests/game/floor/customer_fixture.h"

namespace {

using engine::LogLevel;
using engine::Vector3;

// Follows customers from a queue place to a chair or dance seat, through paying, to leaving and
// the pool. The manager's own spawning is held off, so a test creates its guests, steps at 1/30 s
// and waits for a state or flag to change. Queue places, chairs and seats hold their customer
// while the customer's attributes point back, and many checks confirm that both ends are released
// together. The derived fixtures choose the route: a counter and free chairs lead to drinking,
// filled chairs to dancing, and the bare bar takes away the exits and the dance area.
class CustomerTest : public CustomerFixture {
  protected:
    CustomerTest() {
        MakeManager();
        mgr->_norBornInterval = mgr->_norEnterInterval = 1e9f;  // the tests spawn by hand
    }
    float Now() const { return engine::Time().time(); }
    bool Moving(Customer* customer) {
        // Outside the waiting state the cast gives null and the answer is false, so Settled has to
        // check the state as well; otherwise a walking or leaving guest would pass as settled.
        auto* state = dynamic_cast<CustomerEnterWaiting*>(customer->AI()->CurrentState());
        return state && state->_isMoving;
    }
    bool Settled(Customer* customer) { return StateOf(customer) == ECustomerState::EnterWaiting && !Moving(customer); }
    // A stand-in holding a queue place, so the guests behind stay where they are.
    void Hold(const WaitPointPtr& place) { place->customer = engine::Ref<Customer>(&StandIn()); }
    bool DanceAllowed(Customer* customer) {
        // Area 1 is bit 1 of the mask, value 2. The customer template clears that bit, so a guest
        // starts out barred from the dance area and gains it when it goes to dance.
        return (static_cast<unsigned>(customer->NMAgent()->areaMask) >> kDanceArea) & 1u;
    }
    // Takes every chair of the table with stand-ins.
    void FillChairs() {
        for (int i = 0; i < table->Attributes()->GetChairCount(); ++i)
            table->Attributes()->GetDrinksChiar(i)->SetDrinkCustomer(&StandIn());
    }
};

TEST_F(CustomerTest, AGuestMovesUpAQuarterSecondAfterTheGuestAheadLeftItsPlace) {
    Customer* head = Guest(0);
    Customer* second = Guest(1);
    ASSERT_TRUE(StepUntil([&] { return Settled(head) && Settled(second); }, 10));
    EXPECT_TRUE(console().Contains(LogLevel::Info, "customer_000 Enter EnterWaiting State"));
    // Opened after both have settled, so that the head's departure is the event that starts the
    // measured delay.
    OpenTable(MakeTable());
    ASSERT_TRUE(StepUntil([&] { return StateOf(head) == ECustomerState::Drinking; }, 1));
    const float left = Now();
    EXPECT_FALSE(mgr->_norWaitPoints[0]->customer);
    ASSERT_TRUE(StepUntil([&] { return Of(second).EnterWaitPoint.lock() == mgr->_norWaitPoints[0]; }, 1));
    // The place has to stay empty for a quarter of a second before the next guest may claim it;
    // the tolerance is one frame plus rounding.
    EXPECT_NEAR(Now() - left, 0.25f, 1.0f / 30 + 1e-4f);
    EXPECT_EQ(mgr->_norWaitPoints[0]->customer.Get(), second);
    EXPECT_FALSE(mgr->_norWaitPoints[1]->customer);
    // The place just left gets its own delay, so a longer queue moves up one guest after another
    // rather than all together.
    EXPECT_FLOAT_EQ(mgr->_norWaitPoints[1]->cdTime, 0.25f);
}

TEST_F(CustomerTest, SettlingIsJudgedOnTheLevelPlane) {
    Customer* guest = Guest(0);
    Frames(1);
    // With no turning speed, SettleTowards cannot rotate the guest, and the cases all compare with
    // the same +z facing.
    Of(guest).SetRotateSpeed(0);  // measures only
    guest->transform().SetRotation(engine::Quaternion::identity);
    const float rad = 3.14159265f / 180;
    struct Case {
        Vector3 direction;
        bool settled;
    } cases[] = {
        {{std::sin(0.5f * rad), 0, std::cos(0.5f * rad)}, true},
        {{std::sin(0.6f * rad), 0, std::cos(0.6f * rad)}, false},
        {{0, 0.6f, 0.8f}, true},  // a pitched target: only its level part counts
        {{std::sin(0.6f * rad), 0.9f, std::cos(0.6f * rad)}, false},
        {{0, 1, 0}, true},  // no level part
        {{0, 0, 0}, true},
    };
    // Half a degree counts as settled and 0.6 does not. The direction (0, 0.6, 0.8) is pitched by
    // about 37 degrees, but its level part points straight ahead. Without a level part there is
    // nothing to turn to, so the guest counts as settled at once.
    for (const Case& c : cases) EXPECT_EQ(guest->SettleTowards(1.0f / 30, c.direction), c.settled) << c.direction.x;
}

TEST_F(CustomerTest, AGuestSettlesBehindAPlaceAtAnotherHeight) {
    // Seen from the second place the first now lies at (0, 0.6, -1), about 31 degrees upwards. A
    // guest that turns level could not close such an angle, so it would not settle if height
    // counted.
    mgr->_norWaitPoints[0]->point->SetPosition({-4, 0.6f, -1});
    Hold(mgr->_norWaitPoints[0]);
    Customer* guest = Guest(1);
    ASSERT_TRUE(StepUntil([&] { return Settled(guest); }, 10));
    EXPECT_FALSE(guest->NMAgent()->enabled());
    EXPECT_LT(guest->transform().forward().z, -0.999f);
}

TEST_F(CustomerTest, AHeadWithNoChairAndNoDanceFloorWaitsForEver) {
    OpenTable(MakeTable());
    FillChairs();
    Customer* head = Guest(0);
    // A condition that is never true turns StepUntil into a plain wait, here of 60 s.
    StepUntil([] { return false; }, 60);
    EXPECT_EQ(StateOf(head), ECustomerState::EnterWaiting);
    EXPECT_EQ(mgr->_norWaitPoints[0]->customer.Get(), head);
    EXPECT_NEAR(head->transform().position().x, -4, 0.05f);
    EXPECT_NEAR(head->transform().position().z, -1, 0.05f);
}

TEST_F(CustomerTest, TheHeadHoldsBackFromChairsWhileADancerWaitsForOne) {
    MakeDanceFloor();
    OpenTable(MakeTable());
    for (bool dancerWaits : {false, true}) {
        // A dancer whose dance is over and who wants a drink but has no chair yet.
        Customer* dancer = Guest(2);
        // The first state is entered on the first frame, so that frame has to pass before the
        // state is changed by hand.
        Frames(1);
        Of(dancer).DanceSeat = engine::Ref<DanceSeat>(Seat(1));
        dancer->AI()->ChangeState(ECustomerState::Dancing);
        // Written after the change to Dancing, because the wish is drawn on the way into that
        // state and would overwrite an earlier value.
        Of(dancer).IfDrinkAfterDance = dancerWaits;
        Seat(1)->DanceCustomer = engine::Ref<Customer>(dancer);  // held, but not stepped by the registry
        Seat(1)->IsDanceTimeout = true;
        Frames(1);
        EXPECT_EQ(mgr->IsWaitDrinksChairWhenDancing, dancerWaits);
        Customer* head = Guest(0);
        Frames(1);
        ASSERT_TRUE(StepUntil([&] { return StateOf(head) != ECustomerState::EnterWaiting; }, 10));
        // Chairs are free in both rounds. If a dancer is waiting for one, the head leaves them
        // alone and takes seat 0 instead; if not, it goes to a chair.
        EXPECT_EQ(StateOf(head), dancerWaits ? ECustomerState::Dancing : ECustomerState::Drinking);
        EXPECT_EQ(Of(head).DanceSeat.Get(), dancerWaits ? Seat(0) : nullptr);
        dancer->AI()->ChangeState(ECustomerState::Leave);
        head->AI()->ChangeState(ECustomerState::Leave);
        // Seats and chairs are emptied by hand and the list is left to run empty, so the second
        // round starts with the same free places as the first.
        Seat(0)->SetDanceCustomer(nullptr, 1, 999);
        Seat(1)->SetDanceCustomer(nullptr, 1, 999);
        for (int i = 0; i < 2; ++i) table->Attributes()->GetDrinksChiar(i)->SetDrinkCustomer(nullptr);
        ASSERT_TRUE(StepUntil([&] { return mgr->_customers.empty(); }, 20));
    }
}

TEST_F(CustomerTest, VipPatienceRestartsAtEachSettlePausesOutsideTheBarAndOutlivesATap) {
    MakeIdle();
    GameTutorialItem hint;
    hint._gameObject = engine::Ref<engine::SceneObject>(&Make("vipHint"));
    hint._gameObject->SetActive(false);
    hint._tutorialType = GameTutorialType::ClickVipCustomer;
    GameTutorialMgr::Instance()->RegisterTutorial(&hint);
    // With the first place held, the VIP settles at the second, which allows a later move up.
    Hold(mgr->_vipWaitPoints[0]);
    Customer* vip = Guest(0, ECustomerType::VIP);
    ASSERT_TRUE(StepUntil([&] { return Of(vip).IsVipWaiting; }, 10));
    EXPECT_FLOAT_EQ(Of(vip).VipWaitTime, 10);
    StepUntil([] { return false; }, 0.1f);
    EXPECT_FALSE(hint._gameObject->activeSelf());
    StepUntil([] { return false; }, 0.1f);
    EXPECT_TRUE(hint._gameObject->activeSelf());  // shown 0.15 s after the settle
    StepUntil([] { return false; }, 3);
    // Two waits of 0.1 s and one of 3 s have passed since it settled: 10 - 3.2 = 6.8.
    EXPECT_NEAR(Of(vip).VipWaitTime, 6.8f, 0.05f);

    // The head frees: the VIP moves up and its patience restarts on arrival.
    mgr->_vipWaitPoints[0]->customer = nullptr;
    ASSERT_TRUE(StepUntil([&] { return Of(vip).EnterWaitPoint.lock() == mgr->_vipWaitPoints[0]; }, 1));
    ASSERT_TRUE(StepUntil([&] { return !Moving(vip); }, 10));
    EXPECT_FLOAT_EQ(Of(vip).VipWaitTime, 10);
    const float settled = Now();

    // Patience stands still while another scene is active, so these 5 s take nothing off.
    idle->_activeSceneType = IdleMgr::ESceneType::Product;
    StepUntil([] { return false; }, 5);
    EXPECT_FLOAT_EQ(Of(vip).VipWaitTime, 10);
    idle->_activeSceneType = IdleMgr::ESceneType::Idle;

    vip->OnClickVip();
    EXPECT_TRUE(console().Contains(LogLevel::Info, "Click VIP: " + vip->name()));
    EXPECT_TRUE(GameTutorialMgr::Instance()->IsFinished(GameTutorialType::ClickVipCustomer));
    EXPECT_FALSE(hint._gameObject->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return StateOf(vip) == ECustomerState::Leave; }, 11));
    // 5 s of standstill and the full 10 s of patience make 15. The tap in between finishes the
    // tutorial and hides the hint, but gives the VIP no more time.
    EXPECT_NEAR(Now() - settled, 15, 2.0f / 30);
    EXPECT_FALSE(mgr->_vipWaitPoints[0]->customer);
    EXPECT_FALSE(Of(vip).IsVipWaiting);
    GameTutorialMgr::Instance()->UnregisterTutorial(&hint);
}

TEST_F(CustomerTest, ADanceChoosesItsNameByTheDrawAndAnEmptyListOnlyStopsTheWalk) {
    Customer* guest = Guest(0);
    Frames(1);
    struct Case {
        double fraction;  // the draw r = floor(fraction x 100)
        const char* clip;
    } cases[] = {{0.335, "dance_a"}, {0.345, "dance_b"}, {0.355, "dance_c"}, {0.995, "dance_a"}, {0.005, "dance_a"}};
    // The name is number r % 3 of the list split at '#': 33 gives the first, 34 the second, 35 the
    // third, and 99 the first again. The fractions lie half a percent above a whole one, so
    // rounding cannot shift r.
    for (const Case& c : cases) {
        world->random().Script({c.fraction});
        guest->DoDance();
        EXPECT_EQ(guest->MeshAnimator()->currentClip(), c.clip) << c.fraction;
    }
    guest->OnIdle();
    // Puts agent and obstacle back as they are for a walking customer, so the checks below show
    // what this DoDance call changes even without a dance name.
    guest->NMAgent()->SetEnabled(true);
    Of(guest).nmObstacle->SetEnabled(false);
    Of(guest).danceAnim.clear();
    guest->DoDance();
    EXPECT_EQ(guest->MeshAnimator()->currentClip(), "idle");
    EXPECT_FALSE(guest->NMAgent()->enabled());
    EXPECT_TRUE(Of(guest).nmObstacle->enabled());
    EXPECT_TRUE(Of(guest).nmObstacle->object().activeSelf());
}

std::int64_t Heap(DanceSeat* seat) { return seat->moneyHeap->TotalPrice(); }

class CustomerServeTest : public CustomerTest {
  protected:
    CustomerServeTest() {
        MakeCounter();
        OpenTable(MakeTable());
        BeginBar();
    }
    ProductItem* Drink(std::int32_t price) {
        ProductItem* drink = MakeDrink();
        drink->Info._productPrice = price;
        // The price is set before the drink is queued, so it is in place by the time anybody can
        // take it.
        counter->QueueItem(drink);
        return drink;
    }
};

TEST_F(CustomerServeTest, ADrinkPaysItsPricePlusTheAddedPriceOfTheMomentOfStandingUp) {
    MakeIdle(20);
    Drink(100);
    Hire({0, 0, 2});
    Customer* guest = Guest(0);
    // Drinking begins when the chair is assigned, not when the guest sits; the walk to it is part
    // of the state, and IsReachChair marks its end.
    ASSERT_TRUE(StepUntil([&] { return StateOf(guest) == ECustomerState::Drinking; }, 5));
    DrinksChair* chair = Of(guest).DrinksChair.Get();
    ASSERT_NE(chair, nullptr);
    ASSERT_TRUE(StepUntil([&] { return Of(guest).IsReachChair; }, 10));
    EXPECT_FALSE(DanceAllowed(guest));
    EXPECT_TRUE(Of(guest).nmObstacle->enabled());
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(Of(guest).DrinkItem); }, 20));
    idle->UpgradeAddPrice = 50;  // raised while drinking
    ASSERT_TRUE(StepUntil([&] { return chair->IsDrinkCompleted; }, 10));
    const float done = Now();
    ASSERT_TRUE(StepUntil([&] { return StateOf(guest) == ECustomerState::Leave; }, 2));
    EXPECT_GE(Now() - done, 0.25f);
    // 100 for the drink plus the 50 in force when the guest stands up. The 20 that held when it
    // was ordered would have made 120.
    EXPECT_EQ(table->Attributes()->moneyHeap->TotalPrice(), 150);
    EXPECT_FALSE(chair->DrinksCustomer);
    EXPECT_FALSE(Of(guest).DrinksChair);
    EXPECT_FALSE(Of(guest).DrinkItem);  // given back on leaving
    EXPECT_FALSE(Of(guest).nmObstacle->enabled());
    // A leaving guest gets a smaller radius than the template's 0.25, and its obstacle is off
    // while the agent moves it again.
    EXPECT_EQ(guest->NMAgent()->radius, 0.1f);
    EXPECT_EQ(guest->NMAgent()->stoppingDistance, 0.1f);
    ASSERT_TRUE(StepUntil([&] { return mgr->_customers.empty(); }, 20));
    EXPECT_FALSE(guest->object().activeSelf());  // back in its pool
}

class CustomerDanceTest : public CustomerTest {
  protected:
    CustomerDanceTest() {
        MakeDanceFloor();
        OpenTable(MakeTable());
        // With no chair left for the head, the dance floor is the one place it can be sent to.
        FillChairs();
        BeginBar();
    }
    // A guest sent from the head to seat 0, its wish for a drink afterwards scripted.
    Customer* Dancer(bool wantsDrink) {
        Customer* guest = Guest(0);
        // Scripting before this frame would spend the value on that start time and leave the wish
        // to chance.
        Frames(1);  // the walk's start time is drawn
        world->random().Script({wantsDrink ? 0.015 : 0.025});  // r = 1 (odd) or 2
        EXPECT_TRUE(StepUntil([&] { return StateOf(guest) == ECustomerState::Dancing; }, 10));
        EXPECT_EQ(Of(guest).IfDrinkAfterDance, wantsDrink);
        return guest;
    }
};

TEST_F(CustomerDanceTest, StandingUpWaitsAQuarterSecondAndRetriesAFailingSample) {
    Customer* dancer = Dancer(false);
    EXPECT_TRUE(DanceAllowed(dancer));
    ASSERT_TRUE(StepUntil([&] { return Seat(0)->IsDanceCompleted; }, 10));
    Frames(1);  // stood up
    const Vector3 spot = dancer->transform().position();
    // Standing up looks for a point on the mesh near the customer, and 3 units up there is none.
    dancer->transform().SetPosition(spot + Vector3(0, 3, 0));  // off the mesh
    StepUntil([] { return false; }, 1);
    // A second is well past the quarter-second delay, yet the dancer keeps its state and is not
    // charged while no point is found.
    EXPECT_EQ(StateOf(dancer), ECustomerState::Dancing);
    EXPECT_EQ(Heap(Seat(0)), 0);
    dancer->transform().SetPosition(spot);
    // The delay is already over, so the first attempt back on the mesh succeeds, and payment,
    // release of the seat and leaving fall in the same frame.
    Frames(1);
    EXPECT_EQ(StateOf(dancer), ECustomerState::Leave);
    EXPECT_EQ(Heap(Seat(0)), 100);
    EXPECT_FALSE(Seat(0)->DanceCustomer);
    EXPECT_TRUE(BuildingMgr::Instance()->DancingSeats().empty());
}

TEST_F(CustomerDanceTest, ADancerHandedAChairIsPaidFirstThenWalksToItAcrossTheDanceArea) {
    Customer* dancer = Dancer(true);
    ASSERT_TRUE(StepUntil([&] { return Seat(0)->IsDanceTimeout; }, 10));
    Frames(3);
    EXPECT_TRUE(mgr->IsWaitDrinksChairWhenDancing);
    DrinksChair* freed = table->Attributes()->GetDrinksChiar(1);
    // Both chairs were taken, so the one freed here is what the waiting dancer gets.
    freed->SetDrinkCustomer(nullptr);
    ASSERT_TRUE(StepUntil([&] { return StateOf(dancer) == ECustomerState::Drinking; }, 2));
    EXPECT_EQ(Heap(Seat(0)), 100);
    EXPECT_FALSE(Of(dancer).DanceSeat);
    EXPECT_EQ(Of(dancer).DrinksChair.Get(), freed);
    EXPECT_EQ(freed->DrinksCustomer.Get(), dancer);
    // The dancer still stands inside the dance strip and needs that area for its path out; barring
    // it now would cut the walk to the chair short.
    EXPECT_TRUE(DanceAllowed(dancer));  // until it sits
    Frames(1);
    EXPECT_FALSE(mgr->IsWaitDrinksChairWhenDancing);
    ASSERT_TRUE(StepUntil([&] { return Of(dancer).IsReachChair; }, 20));
    EXPECT_FALSE(DanceAllowed(dancer));
}

TEST_F(CustomerTest, APooledCustomerReentersItsFirstStateOnItsNextFrame) {
    Customer* passer = mgr->CreateNormalCustomer(false);
    passer->initState = ECustomerState::WalkPass;
    // One unit away, so the walk at speed 3 ends well within the 3 s allowed.
    Of(passer).PassDestination = passer->transform().position() + Vector3(1, 0, 0);
    ASSERT_TRUE(StepUntil([&] { return !passer->object().activeSelf(); }, 3));
    EXPECT_FALSE(Of(passer).IsReborn);
    EXPECT_EQ(StateOf(passer), ECustomerState::Disappear);
    Customer* again = mgr->CreateNormalCustomer(true);
    // The pooled object still carries Disappear from its last use, so entering the queue depends
    // on the new initState being applied on the next frame. Its name has index 0, as the passer-by
    // used none.
    ASSERT_EQ(again, passer);  // the same object, from the pool
    again->initState = ECustomerState::EnterWaiting;
    Of(again).EnterWaitPoint = mgr->_norWaitPoints[0];
    mgr->_norWaitPoints[0]->customer = engine::Ref<Customer>(again);
    Frames(1);
    EXPECT_EQ(StateOf(again), ECustomerState::EnterWaiting);
    EXPECT_TRUE(console().Contains(LogLevel::Info, "customer_000 Enter EnterWaiting State"));
}

class BareBarTest : public CustomerTest {
  protected:
    BareBarTest() {
        // No "Dance" area, and a manager without exits.
        floor.baker()->areas.clear();
        floor.baker()->Build();
        engine::Destroy(mgr->object());
        // The first manager is gone before another is made, and the intervals are set again below
        // because they belonged to the old one.
        Frames(1);
        MakeManager(2, 0);
        mgr->_norBornInterval = mgr->_norEnterInterval = 1e9f;
        MakeDanceFloor();
        BeginBar();
    }
};

TEST_F(BareBarTest, WithoutExitsACustomerVanishesWhereItStandsAndWithoutTheAreaItsMaskStays) {
    Customer* guest = Guest(0);
    const int mask = guest->NMAgent()->areaMask;
    Frames(1);
    world->random().Script({0.025});  // no drink wanted after the dance
    ASSERT_TRUE(StepUntil([&] { return StateOf(guest) == ECustomerState::Dancing; }, 10));
    // With no dance area on the mesh there is no bit to add, so the mask is the one the guest came
    // with.
    EXPECT_EQ(guest->NMAgent()->areaMask, mask);
    ASSERT_TRUE(StepUntil([&] { return StateOf(guest) == ECustomerState::Leave; }, 10));
    const Vector3 at = guest->transform().position();
    ASSERT_TRUE(StepUntil([&] { return !guest->object().activeSelf(); }, 1));
    // Without an exit to walk to, Leave ends on the spot, though the seat has still been paid for.
    EXPECT_NEAR((guest->transform().position() - at).magnitude(), 0, 0.05f);
    EXPECT_TRUE(mgr->_customers.empty());
    EXPECT_EQ(Seat(0)->moneyHeap->TotalPrice(), 100);
    // Reused from the pool, the same customer says nothing again.
    Customer* again = Guest(0);
    ASSERT_EQ(again, guest);
    Frames(1);
    world->random().Script({0.025});
    ASSERT_TRUE(StepUntil([&] { return !guest->object().activeSelf(); }, 20));
    // One line after two visits by the same pooled customer, so neither message repeats with every
    // guest.
    EXPECT_EQ(console().Count(LogLevel::Error, "has no area \"Dance\""), 1u);
    EXPECT_EQ(console().Count(LogLevel::Error, "no exits"), 1u);
}

}  // namespace
