// The customer manager: queue places, spawning and its cadence, spawn points, names and priorities, the
// tap on a VIP, and the errors of a badly authored scene.
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "framework/app/game_tutorial_mgr.h"
#include "game/app/game_tutorial_type.h"
#include "game/idle/i_bar_floor.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "engine/platform/screen.h"
#include "tests/game/floor/customer_fixture.h"

namespace {

using engine::LogLevel;

// Checks how the manager hands out queue places and creates customers, either by calling its
// create methods directly or by calling Begin and letting game time run. A guest and its place
// refer to each other, so the tests read both sides to see who stands where. Guests enter the
// manager's list and use up an index, while passers-by do neither and are counted by their log
// line. The tap tests build on the same fixture, adding a camera and scripted mouse input.
class CustomerMgrTest : public CustomerFixture {
  protected:
    float Now() const { return engine::Time().time(); }
    // The line is written when the walk state is entered, which is a frame after the spawn, so a
    // count taken in the spawning frame is one short.
    std::size_t Passers() { return console().Count(LogLevel::Info, "customer_xxx Enter WalkPass State"); }
};

TEST_F(CustomerMgrTest, TheTailPlaceIsTheOneDirectlyBehindTheRearmostGuest) {
    MakeManager();
    // One customer stands in for the holder of several places at once, since the search looks at
    // whether a place is held and not by whom.
    Customer& holder = MakeCustomer(false);
    const auto& places = mgr->_norWaitPoints;
    ASSERT_EQ(places.size(), 4u);
    // The links run towards the head through prev and towards the tail through next; both are
    // weak, so neighbours do not keep each other alive.
    EXPECT_EQ(places[1]->prev.lock(), places[0]);
    EXPECT_EQ(places[0]->next.lock(), places[1]);
    EXPECT_TRUE(places[0]->prev.expired());
    struct Case {
        std::set<int> held;  // 1 is the head
        int expected;        // 0: none
    } cases[] = {{{1, 2}, 3}, {{1, 3}, 4}, {{4}, 0}, {{}, 1}, {{1, 2, 3, 4}, 0}};
    // With 1 and 3 held the answer is 4, not the gap at 2, so a newcomer cannot get ahead of
    // somebody already queuing. With just 4 held there is no answer, although three places are
    // empty, because nothing lies behind the last place.
    for (const Case& c : cases) {
        for (int i = 0; i < 4; ++i)
            places[static_cast<std::size_t>(i)]->customer = c.held.count(i + 1) ? engine::Ref<Customer>(&holder) : nullptr;
        const WaitPointPtr tail = CustomerMgr::GetEmptyWaitPointAtTail(places);
        EXPECT_EQ(tail, c.expected ? places[static_cast<std::size_t>(c.expected - 1)] : nullptr) << c.expected;
    }
    EXPECT_EQ(CustomerMgr::GetEmptyWaitPointAtTail({}), nullptr);
}

TEST_F(CustomerMgrTest, GuestsAreNamedAndPrioritisedByTheirIndexAndPassersByAreNot) {
    MakeManager();
    Customer* first = mgr->CreateNormalCustomer(true);
    Customer* second = mgr->CreateNormalCustomer(true);
    Customer* passer = mgr->CreateNormalCustomer(false);
    ASSERT_TRUE(first && second && passer);
    EXPECT_EQ(first->name(), "customer_000");
    EXPECT_EQ(second->name(), "customer_001");
    EXPECT_EQ(passer->name(), "customer_xxx");
    EXPECT_EQ(mgr->_customers.size(), 2u);
    EXPECT_EQ(mgr->_bornIndex, 2);
    EXPECT_EQ(first->NMAgent()->avoidancePriority, 20);
    // The priority is 20 + index % 50: index 0 gives 20, 49 gives 69 and 50 wraps to 20. A
    // passer-by takes the next index, here 2, without using it up, which is why _bornIndex is
    // still 2 above.
    EXPECT_EQ(passer->NMAgent()->avoidancePriority, 22);
    EXPECT_EQ(first->NMAgent()->stoppingDistance, 0.0f);
    EXPECT_TRUE(Of(first).IsReborn);
    EXPECT_EQ(first->transform().parent(), &mgr->transform());
    mgr->_bornIndex = 49;
    EXPECT_EQ(mgr->CreateNormalCustomer(true)->NMAgent()->avoidancePriority, 69);
    Customer* fifty = mgr->CreateNormalCustomer(true);
    EXPECT_EQ(fifty->NMAgent()->avoidancePriority, 20);
    EXPECT_EQ(fifty->name(), "customer_050");
    mgr->_bornIndex = 1234;
    // Three digits are the least width of the number, not a limit, so larger indexes keep all
    // their digits.
    EXPECT_EQ(mgr->CreateNormalCustomer(true)->name(), "customer_1234");
}

TEST_F(CustomerMgrTest, SpawnPointsAlternateOneWorksAlwaysAndNoneSkips) {
    for (int points : {2, 1, 0}) {
        // The previous round's manager would otherwise remain the registered instance.
        Lum::CoreTesting::ResetSingletonComponent<CustomerMgr>();
        MakeManager(points);
        const engine::Transform* last = nullptr;
        for (int i = 0; i < 12; ++i) {
            Customer* customer = mgr->CreateNormalCustomer(false);
            if (points == 0) {
                EXPECT_EQ(customer, nullptr);
                continue;
            }
            ASSERT_NE(customer, nullptr);
            const engine::Transform* point = mgr->_bornPoint.Get();
            // With two points a repeat of the previous point fails the test; in the first pass
            // last is null, so the comparison starts to count from the second spawn.
            if (points == 2) {
                EXPECT_NE(point, last) << i;
            }
            // On the point (the warp puts it on the mesh's height).
            EXPECT_EQ(customer->transform().position().x, point->position().x);
            EXPECT_EQ(customer->transform().position().z, point->position().z);
            EXPECT_EQ(customer->transform().forward(), point->forward());
            last = point;
        }
        mgr->object().SetActive(false);
    }
    // One line in total, although twelve spawns were skipped in the round without points.
    EXPECT_EQ(console().Count(LogLevel::Error, "未配置顾客出生位置！"), 1u);
}

TEST_F(CustomerMgrTest, TheCadenceAndAFullQueue) {
    MakeManager();
    Frames(1);
    mgr->Begin();
    const float begun = Now();
    const float frame = 1.0f / 30;
    // A change of _bornTime marks the firing of the passer-by timer, one second after Begin and at
    // most a frame late.
    ASSERT_TRUE(StepUntil([&] { return mgr->_bornTime > begun; }, 2));
    EXPECT_NEAR(Now() - begun, 1, frame);
    Frames(1);
    EXPECT_EQ(Passers(), 1u);
    EXPECT_TRUE(mgr->_customers.empty());
    ASSERT_TRUE(StepUntil([&] { return !mgr->_customers.empty(); }, 2));
    EXPECT_NEAR(Now() - begun, 2, frame);
    EXPECT_EQ(mgr->_norWaitPoints[0]->customer.Get(), mgr->_customers[0].Get());

    // Four places: the fifth guest waits while passers-by go on.
    StepUntil([&] { return Now() - begun >= 14; }, 13);
    EXPECT_EQ(mgr->_customers.size(), 4u);
    EXPECT_GE(Passers(), 12u);
    for (const WaitPointPtr& place : mgr->_norWaitPoints) EXPECT_TRUE(place->customer);
    Customer* last = mgr->_norWaitPoints[3]->customer.Get();
    // Leave frees the place during the state change itself. The guest timer ran out long ago while
    // the queue was full, so the replacement comes on the very next frame instead of after a new
    // interval.
    last->AI()->ChangeState(ECustomerState::Leave);
    EXPECT_FALSE(mgr->_norWaitPoints[3]->customer);
    Frames(1);
    // Five, because the leaving guest stays in the list until it has walked out; the newcomer has
    // index 4.
    ASSERT_EQ(mgr->_customers.size(), 5u);
    EXPECT_EQ(mgr->_norWaitPoints[3]->customer.Get(), mgr->_customers[4].Get());
    EXPECT_EQ(mgr->_customers[4]->name(), "customer_004");
}

TEST_F(CustomerMgrTest, SpawnsWaitForTheTemplatesAndAFailedSpawnStillWaitsAWholeInterval) {
    MakeManager();
    const auto loaded = mgr->_prefabs;
    mgr->_prefabs.clear();
    Frames(1);
    mgr->Begin();
    const float begun = Now();
    StepUntil([&] { return Now() - begun >= 2.5f; }, 3);
    EXPECT_TRUE(mgr->_customers.empty());
    EXPECT_EQ(Lum::PoolManager::Instance()->SpawnedCount(), 0);
    // A spawn that fails for want of a template still restarts its timer, unlike a guest held up
    // by a full queue. Templates arriving at 2.5 s are therefore first used at 3 s.
    EXPECT_NEAR(mgr->_bornTime - begun, 2, 0.05f);  // both timers ran on
    for (const auto& [name, prefab] : loaded) mgr->AddPrefab(name, prefab);
    Frames(1);
    EXPECT_EQ(Lum::PoolManager::Instance()->SpawnedCount(), 0);  // not before the next interval
    ASSERT_TRUE(StepUntil([&] { return Lum::PoolManager::Instance()->SpawnedCount() > 0; }, 1));
    EXPECT_NEAR(Now() - begun, 3, 0.05f);
}

TEST_F(CustomerMgrTest, AnEmptyNameListMakesNobodyAndSaysSoOnce) {
    MakeManager();
    mgr->_norCustomerNames.clear();
    mgr->_vipCustomerNames.clear();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(mgr->CreateNormalCustomer(true), nullptr);
        EXPECT_EQ(mgr->CreateVipCustomer(), nullptr);
    }
    EXPECT_EQ(console().Count(LogLevel::Error, "_norCustomerNames lists no customer template"), 1u);
    EXPECT_EQ(console().Count(LogLevel::Error, "_vipCustomerNames lists no customer template"), 1u);
    EXPECT_TRUE(mgr->_customers.empty());
    // The failed attempts must not leave a place marked as held, or the queue would count as full
    // with nobody in it.
    EXPECT_FALSE(mgr->_vipWaitPoints[1]->customer);
}

TEST_F(CustomerMgrTest, AVipTakesThePlaceBehindTheVipQueueUntilItIsFull) {
    MakeManager();
    Customer* a = mgr->CreateVipCustomer();
    Customer* b = mgr->CreateVipCustomer();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(mgr->CreateVipCustomer(), nullptr);
    EXPECT_TRUE(Of(a).IsVip());
    EXPECT_EQ(a->initState, ECustomerState::EnterWaiting);
    EXPECT_EQ(Of(b).EnterWaitPoint.lock(), mgr->_vipWaitPoints[1]);
    // The one nearest the head is returned, not the latest arrival.
    EXPECT_EQ(mgr->GetVipCustomer(), a);
}

TEST_F(CustomerMgrTest, TheThreeSceneErrorsAreWrittenOnceAtInit) {
    // The object is active when the component is added, so its checks run at once and the lines
    // can be counted without a step. MakeManager keeps its object inactive until the roots are
    // wired to avoid just this.
    Make("Mgr").AddComponent<CustomerMgr>();
    for (const char* text : {"未配置顾客出生位置！", "未配置普通顾客排队位置！", "未配置VIP顾客排队位置！"})
        EXPECT_EQ(console().Count(LogLevel::Error, text), 1u) << text;
    CustomerMgr* bare = CustomerMgr::Instance();
    EXPECT_EQ(bare->CreateNormalCustomer(true), nullptr);
    EXPECT_EQ(bare->CreateVipCustomer(), nullptr);
    EXPECT_EQ(bare->RandomLeavePosition(), std::nullopt);
    EXPECT_EQ(bare->RandomLeavePosition(), std::nullopt);
    EXPECT_EQ(console().Count(LogLevel::Error, "no exits"), 1u);
}

TEST_F(CustomerMgrTest, TheEconomysLinkBeginsTheCustomersAndReshowsTheWaitingVipsHint) {
    IBarFloor::Current().BeginCustomers();
    EXPECT_TRUE(console().Contains(LogLevel::Error, "BarFloorLink.BeginCustomers: the bar scene has no CustomerMgr"));
    MakeManager();
    IBarFloor::Current().BeginCustomers();
    EXPECT_TRUE(mgr->IsBegan());
    // Only a VIP that waits at its place gets the hint again.
    GameTutorialItem hint;
    hint._gameObject = engine::Ref<engine::SceneObject>(&Make("vipHint"));
    hint._gameObject->SetActive(false);
    hint._tutorialType = GameTutorialType::ClickVipCustomer;
    // The tutorial manager is given the address of a local variable, so it has to be unregistered
    // before the test returns.
    GameTutorialMgr::Instance()->RegisterTutorial(&hint);
    Customer* vip = mgr->CreateVipCustomer();
    ASSERT_NE(vip, nullptr);
    IBarFloor::Current().ShowWaitingVipTutorial();
    // A third of a second leaves room for the hint's delay, yet the VIP needs over two seconds to
    // walk at least 7 units at speed 3, so it cannot have settled meanwhile.
    Frames(10);
    EXPECT_FALSE(hint._gameObject->activeSelf());
    vip->Attributes()->IsVipWaiting = true;
    IBarFloor::Current().ShowWaitingVipTutorial();
    Frames(10);
    EXPECT_TRUE(hint._gameObject->activeSelf());
    GameTutorialMgr::Instance()->UnregisterTutorial(&hint);
}

// The camera at height 1 looks along +z, so the ray through the middle of the screen passes
// through the capsule, 0 to 1.8 high, of a customer placed on x 0.
class VipTapTest : public CustomerMgrTest {
  protected:
    VipTapTest() {
        engine::Screen::SetSize(750, 1334);
        engine::SceneObject& eye = Make("Camera", nullptr, {0, 1, -10});
        eye.SetTag(std::string(engine::Camera::kMainTag));
        eye.AddComponent<engine::Camera>();
        MakeManager();
        mgr->_norBornInterval = mgr->_norEnterInterval = 1e9f;  // the tap test runs once begun
        mgr->Begin();
    }
    // A customer of the kind standing on the camera's line of sight at z.
    Customer* At(float z, ECustomerType type) {
        engine::SceneObject& point = Make("spot", nullptr, {0, 0, z});
        Customer* customer = mgr->CreateCustomer(type == ECustomerType::VIP ? "customer_vip_01" : "customer_01", type,
                                                 &point.transform(), true);
        // Set before the first frame, when the initial state is entered; an idle customer stays on
        // the ray instead of walking to a queue.
        customer->initState = ECustomerState::Idle;
        return customer;
    }
    // One call is one frame of input, so a press, a drag and a release take three calls in that
    // order.
    void Mouse(engine::Vector2 at, bool held) {
        engine::InputSnapshot s;
        s.mousePosition = at;
        s.mouseButtons[0] = held;
        engine::Input::SetSnapshot(s);
        Frames(1);
    }
    // The console keeps its lines, so tests with several taps compare the counts before and after.
    std::size_t Clicks() { return console().Count(LogLevel::Info, "Click VIP: "); }

    const engine::Vector2 centre{375, 667};
};

TEST_F(VipTapTest, TheFirstVipAmongTheHitsWhateverItsDistance) {
    At(0, ECustomerType::Normal);
    Customer* nearVip = At(2, ECustomerType::VIP);
    At(4, ECustomerType::VIP);
    Frames(1);
    // The normal customer at z 0 is hit first but does not shield the VIP behind it; of the two
    // VIPs the nearer one is returned.
    EXPECT_EQ(mgr->RaycastVip({centre.x, centre.y, 0}), nearVip);
    EXPECT_EQ(mgr->RaycastVip({10, 10, 0}), nullptr);
    engine::Destroy(world->FindObject("Camera")->GetComponent<engine::Camera>()->object());
    Frames(1);
    EXPECT_EQ(mgr->RaycastVip({centre.x, centre.y, 0}), nullptr);  // no main camera
}

TEST_F(VipTapTest, APressMovedLessThanFifteenPixelsIsATap) {
    At(0, ECustomerType::Normal);
    Customer* vip = At(2, ECustomerType::VIP);
    // A frame with the button up comes first, so that the following one is seen as a new press.
    Mouse({0, 0}, false);
    struct Case {
        float moved;
        bool tap;
    } cases[] = {{0, true}, {14.9f, true}, {15, false}, {40, false}};
    for (const Case& c : cases) {
        const std::size_t before = Clicks();
        Mouse(centre, true);
        // The offsets 0.6 and 0.8 make the distance equal to moved: 15 becomes (9, 12), whose
        // length is 15 and no longer a tap. Neither axis alone reaches the limit in that case.
        Mouse({centre.x + c.moved * 0.6f, centre.y + c.moved * 0.8f}, true);
        Mouse({centre.x + c.moved * 0.6f, centre.y + c.moved * 0.8f}, false);
        EXPECT_EQ(Clicks() - before, c.tap ? 1u : 0u) << c.moved;
    }
    EXPECT_TRUE(console().Contains(LogLevel::Info, "Click VIP: " + vip->name()));
}

TEST_F(VipTapTest, APressOverTheUiIsNotATap) {
    At(2, ECustomerType::VIP);
    world->CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    engine::EventSystem::SetRaycaster([](const engine::Vector2& p) {
        std::vector<engine::RaycastResult> hits;
        // The middle of the screen has y 667, above 600, so the press lands on the pretended UI
        // although a VIP stands on the ray.
        if (p.y > 600) hits.push_back({engine::Ref<engine::SceneObject>(engine::World::Current().FindObject("Camera")), {}, p, {}});
        return hits;
    });
    Mouse({0, 0}, false);
    Mouse(centre, true);
    Mouse(centre, false);
    EXPECT_EQ(Clicks(), 0u);
    // The raycaster is static and would otherwise stay in force for later tests.
    engine::EventSystem::SetRaycaster(nullptr);
}

}  // namespace
