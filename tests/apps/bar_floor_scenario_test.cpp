// The bar that plays: the packed sample bar bar_01, loaded from the bundle "Level" with the runner's
// composition and stepped headless for five minutes of game time under a script (a drink every 2.5 s, a
// VIP every 20 s, one tap on a waiting VIP, 20 s outside the bar view), its invariants checked after every
// frame; then drained, and run again to show it repeats.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "apps/nightbar/start_up/compose_runtime.h"
#include "engine/bundles/bundle_file.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "engine/ui/input.h"
#include "framework/app/game_tutorial_mgr.h"
#include "framework/app/pool_manager.h"
#include "framework/assets/asset.h"
#include "framework/assets/asset_bundle_manager.h"
#include "framework/core/core_testing.h"
#include "framework/core/path_helper.h"
#include "game/floor/building_mgr.h"
#include "game/floor/curtain.h"
#include "game/floor/customer.h"
#include "game/floor/customer_mgr.h"
#include "game/floor/customer_ui.h"
#include "game/floor/dance_floor.h"
#include "game/floor/dance_seat.h"
#include "game/floor/drinks_chair.h"
#include "game/floor/drinks_table.h"
#include "game/floor/employee_mgr.h"
#include "game/floor/liquor_counter.h"
#include "game/floor/waiter.h"
#include "game/idle/i_bar_floor.h"
#include "game/idle/idle_mgr.h"
#include "game/idle/money_heap.h"
#include "game/idle/product_item.h"
#include "game/idle/product_mgr.h"
#include "game/idle/time_counter.h"
#include "tests/apps/pack_content.h"
#include "tests/engine/temp_folder.h"

namespace {

// Step length in seconds. The frame counts below multiply by 30, so they hold only while this
// stays one thirtieth.
constexpr double kDt = 1.0 / 30;
// Five minutes of 60 seconds at 30 steps each: 9000 frames.
constexpr int kScriptFrames = 5 * 60 * 30;
// Upper bound of the drain, 3600 frames or 120 s of game time; the drain loop breaks off earlier
// once the bar is empty.
constexpr int kDrainFrames = 120 * 30;

// One state change of one customer. It holds the name and not the pointer, because addresses
// differ between two runs while names, frames and states can be compared. The defaulted operator
// lets whole records be compared with EXPECT_EQ.
struct Entry {
    int frame;
    std::string name;
    ECustomerState state;
    bool operator==(const Entry&) const = default;
};

// What one run saw.
struct Outcome {
    // Ordered by frame, and within a frame by the customers' order under their manager, so
    // equality also covers the order of events.
    std::vector<Entry> record;
    // Growth of the money heaps between the start of the script and the end of the drain, read
    // from the heaps themselves.
    std::int64_t heaps = 0;
    // What the heaps should have gained, added up from observed state changes and not from the
    // heaps, so that the two sums check each other.
    std::int64_t paid = 0;
    int drinksPaid = 0, dancesPaid = 0, handedOver = 0, passersGone = 0, vipTimedOut = 0, emojis = 0;
    bool tapped = false;
    int curtainOpened = 0, curtainClosed = 0;
    bool drained = false;
};

// Packs the content once for the suite and lets Play build a fresh world on it as often as a test
// needs.
class BarFloorScenarioTest : public ::testing::Test {
  protected:
    // Packing is done per suite, not per run, since each run works on the same packed folder.
    static void SetUpTestSuite() {
        content_ = new engine::testing::TempFolder();
        PackRealContent(content_->path());
    }
    static void TearDownTestSuite() {
        delete content_;
        content_ = nullptr;
    }

    // Play runs several times in one process, so the state held outside the world (singletons,
    // pools, open bundles, the scene list, the application paths) must go back to its start.
    // Anything left over would make the second run differ from the first.
    static void ResetProcess() {
        Lum::CoreTesting::ResetAll();
        Lum::CoreTesting::ResetSingletonComponent<Lum::PoolManager>();
        Lum::CoreTesting::ResetSingletonComponent<GameTutorialMgr>();
        engine::BundleFile::UnloadAll(true);
        engine::Scenes::Reset();
        engine::Application::Reset();
    }

    Outcome Play(std::uint32_t seed);

    static engine::testing::TempFolder* content_;
    // Screen position of the tap, worked out once when the tap begins and reused for its three
    // frames, so that press and release land on the same point.
    engine::Vector2 tapAt_;
};

engine::testing::TempFolder* BarFloorScenarioTest::content_ = nullptr;

// The invariants of one frame; failures name the frame.
void CheckInvariants(int frame) {
    // An ASSERT here leaves only this function; the frame loops in Play notice the failure through
    // HasFailure and end the run.
    BuildingMgr* buildings = BuildingMgr::Instance();
    CustomerMgr* customers = CustomerMgr::Instance();
    std::set<const Waiter*> serving;
    for (const auto& ref : buildings->DrinkingChairs()) {
        DrinksChair* chair = ref.Get();
        ASSERT_NE(chair, nullptr) << frame;
        ASSERT_TRUE(chair->DrinksCustomer) << frame << " " << chair->name();
        // The link must hold both ways: the chair names the guest and the guest names the same
        // chair. A guest who moved on without clearing the old chair fails here.
        EXPECT_EQ(chair->DrinksCustomer->Attributes()->DrinksChair.Get(), chair) << frame << " " << chair->name();
        // A chair may have no waiter yet. When it has one, the waiter must point back to it, and
        // the set refuses a second insertion of the same waiter.
        if (Waiter* waiter = chair->DrinksWaiter.Get()) {
            EXPECT_EQ(waiter->Attributes()->DrinksChair.Get(), chair) << frame;
            EXPECT_TRUE(serving.insert(waiter).second) << frame << " a waiter serves two chairs";
        }
    }
    for (const auto& ref : buildings->DancingSeats()) {
        DanceSeat* seat = ref.Get();
        ASSERT_NE(seat, nullptr) << frame;
        ASSERT_TRUE(seat->DanceCustomer) << frame;
        EXPECT_EQ(seat->DanceCustomer->Attributes()->DanceSeat.Get(), seat) << frame << " " << seat->name();
    }
    // No counter place is reserved twice: each reserved place is exactly one chair's order.
    LiquorCounter* counter = buildings->GetBuildingByType<LiquorCounter>(EBuildingType::LiquorCounter);
    // Counts for each counter place how many chairs have ordered it. Two chairs with the same
    // place give a count of 2 and fail.
    std::map<const LiquorPoint*, int> orders;
    for (DrinksTable* table : buildings->GetBuildingsByType<DrinksTable>(EBuildingType::DrinksTable))
        for (int i = 0; i < table->Attributes()->GetChairCount(); ++i)
            if (const LiquorPointPtr& order = table->Attributes()->GetDrinksChiar(i)->OrderLiquorPoint) ++orders[order.get()];
    for (const auto& [place, count] : orders) EXPECT_EQ(count, 1) << frame;
    // The opposite direction: a place marked as ordered must appear in the map, which catches a
    // reservation that outlived its chair's order.
    if (counter)
        for (const LiquorPointPtr& place : counter->LiquorPoints())
            if (place->order) {
                EXPECT_EQ(orders.count(place.get()), 1u) << frame << " a reserved place no chair ordered";
            }
    // Every held queue place's guest holds exactly that place.
    std::set<const Customer*> holders;
    // Both queues share one set of holders, so a guest who stands in the normal and the VIP queue
    // at once is caught as well as one who holds two places of the same queue.
    for (const auto* queue : {&customers->_norWaitPoints, &customers->_vipWaitPoints})
        for (const WaitPointPtr& place : *queue) {
            Customer* holder = place->customer.Get();
            if (!holder) continue;
            // The guest refers to its place weakly; an expired reference locks to null and so
            // fails the comparison.
            EXPECT_EQ(holder->Attributes()->EnterWaitPoint.lock(), place) << frame << " " << holder->name();
            EXPECT_TRUE(holders.insert(holder).second) << frame << " " << holder->name() << " holds two places";
        }
}

// Plays the whole script for one seed and returns what was seen. It stops at the first frame with
// a failure and then returns a partly filled Outcome, so callers must check HasFailure before they
// compare results.
Outcome BarFloorScenarioTest::Play(std::uint32_t seed) {
    Outcome run;
    ResetProcess();
    engine::World world;
    // Seeded before the scene loads, so that random draws made while loading also come from the
    // seed.
    world.random().Seed(seed);
    const std::string out = content_->path();
    engine::Application::SetDataPath(out + "/Data");
    engine::Application::SetStreamingAssetsPath(out + "/StreamingAssets");
    // EXPECT and not ASSERT, here and below, because a fatal assertion returns without a value and
    // cannot stand in a function that returns an Outcome.
    EXPECT_TRUE(Nightbar::ComposeRuntime(out + "/Data/resources.orv"));
    Lum::PathHelper::Init(Lum::EnumI18nType::kDefault);
    Lum::PathHelper::AddSearchPath(out + "/StreamingAssets/AssetBundles/StandaloneWindows/", true);
    engine::SceneObject& app = world.CreateObject("App");
    // The object that carries the bundle manager is marked persistent before the scene is loaded
    // through that manager.
    world.MarkPersistent(app);
    app.AddComponent<Lum::AssetBundleManager>();
    EXPECT_TRUE(Lum::AssetBundleManager::Initialize());
    Lum::AssetBundleManager::Instance()->LoadScene("Level", "bar_01", false);
    // Loading may need some frames. The loop steps up to ten times and ends as soon as the
    // customer manager exists; the null check below reports a bar that never came.
    for (int i = 0; i < 10 && !CustomerMgr::Instance(); ++i) world.Step(kDt);
    CustomerMgr* customers = CustomerMgr::Instance();
    IdleMgr* idle = IdleMgr::Instance();
    BuildingMgr* buildings = BuildingMgr::Instance();
    if (!customers || !idle || !buildings) {
        ADD_FAILURE() << "bar_01 did not load";
        return run;
    }
    // The bar's state: two tables owned, two waiters hired, level 2 (the added price 20), the bar view.
    idle->Data = std::make_shared<IdleData>();
    idle->Data->SetOwnDrinksTable(1, 0);
    idle->Data->SetOwnDrinksTable(2, 0);
    idle->Data->EmployWaiterIndex = 2;
    idle->Data->IsFirstEnter = false;
    std::shared_ptr<Lum::Asset> config = Lum::AssetBundleManager::LoadResource<IdleConfiguration>("Configurations", "idle_001");
    EXPECT_TRUE(config);
    idle->Configuration = config ? engine::RefCast<IdleConfiguration>(config->asset()) : nullptr;
    if (idle->Configuration) idle->Configuration->Init();
    // This amount is added to each drink's price when observe works out the expected payment, so
    // both sides read the same field.
    idle->UpgradeAddPrice = 20;
    idle->_activeSceneType = IdleMgr::ESceneType::Idle;
    // The economy's own order.
    IBarFloor::Current().BeginBuildings();
    // Products begin after the buildings and before the customers; keep these three calls in this
    // order.
    if (ProductMgr* products = ProductMgr::Instance()) products->Begin();
    IBarFloor::Current().BeginCustomers();

    // The fallback of 100 only avoids a null access: a missing configuration has already failed an
    // expectation, and the run ends after its first frame.
    const std::int32_t reward = idle->Configuration ? idle->Configuration->DanceReward() : 100;
    // Adds up the heaps of the drinks tables and of the dance floor's seats. A table or seat
    // without a heap counts as nothing.
    auto heapTotal = [&] {
        std::int64_t total = 0;
        for (DrinksTable* table : buildings->GetBuildingsByType<DrinksTable>(EBuildingType::DrinksTable))
            if (MoneyHeap* heap = table->Attributes()->moneyHeap.Get()) total += heap->TotalPrice();
        if (DanceFloor* floor = buildings->GetBuildingByType<DanceFloor>(EBuildingType::DanceFloor))
            for (int i = 0; i < floor->Attributes()->GetSeatCount(); ++i)
                if (MoneyHeap* heap = floor->Attributes()->GetDanceSeat(i)->moneyHeap.Get()) total += heap->TotalPrice();
        return total;
    };
    // Taken after the buildings, products and customers have begun, so money that is already in
    // the heaps by then is not mistaken for a payment.
    const std::int64_t heapsAtStart = heapTotal();

    // The door's curtain: open once a role has stood in the doorway for 0.5 s and a frame, closed once it
    // has stood empty as long.
    Curtain* curtain = world.FindComponent<Curtain>();
    EXPECT_NE(curtain, nullptr);
    // 0.5 s divided by one thirtieth is 15 frames, plus one makes 16. The curtain is therefore
    // checked on the 17th frame of an unbroken stretch.
    const int settle = static_cast<int>(0.5 / kDt) + 1;
    int occupiedFor = 0, emptyFor = 0;
    auto watchCurtain = [&](int frame) {
        if (!curtain) return;
        const bool occupied = !curtain->_stayRoles.empty();
        // One of the two counters is zero on any frame, so a role entering or leaving restarts the
        // wait for the other state.
        occupiedFor = occupied ? occupiedFor + 1 : 0;
        emptyFor = occupied ? 0 : emptyFor + 1;
        // Equality, not "at least", checks and counts each long stay once. A role that passes
        // through in fewer than 17 frames checks nothing.
        if (occupiedFor == settle + 1) {
            EXPECT_EQ(curtain->_curState, Curtain::EStata::Opened) << frame;
            ++run.curtainOpened;
        }
        // The empty doorway before the first opening is left out, so a counted closing follows an
        // opening that was seen.
        if (emptyFor == settle + 1 && run.curtainOpened > 0) {
            EXPECT_EQ(curtain->_curState, Curtain::EStata::Closed) << frame;
            ++run.curtainClosed;
        }
    };

    // State of each active customer on the previous frame. Entries are erased when the customer is
    // deactivated, so a reused object starts again from None.
    std::map<const Customer*, ECustomerState> last;
    // Keeps the last price seen while the guest drank, since the payment is worked out on the
    // frame after the guest has left that state.
    std::map<const Customer*, std::int64_t> drinkPrice;
    std::map<const Customer*, float> seatedFor, vipPatience;
    // Highest number of instances in use at once, by prefab name; the pool's size is held against
    // it after the drain.
    std::map<std::string, int> mostOut;
    // Both times start from the engine's clock as it stands now, because loading the scene has
    // already advanced it.
    float nextDrink = engine::Time().time() + 2.5f, nextVip = engine::Time().time() + 20;
    const float begun = engine::Time().time();
    int tapFrame = -1;
    Customer* tappedVip = nullptr;
    WaitPointPtr tappedPlace;

    // Reads the world after a step, compares each active customer with its last known state and
    // turns the differences into the record, the expected payments and the counters.
    auto observe = [&](int frame) {
        const bool inIdle = idle->IsInIdle();
        for (int i = 0; i < customers->transform().childCount(); ++i) {
            Customer* customer = customers->transform().GetChild(i).object().GetComponent<Customer>();
            if (!customer || !customer->object().activeSelf()) continue;
            const ECustomerState state = customer->CurrentState();
            CustomerAttributes& a = *customer->Attributes();
            // A customer not met before counts as coming from None, so its first real state is
            // recorded too.
            const ECustomerState before = last.count(customer) ? last[customer] : ECustomerState::None;
            if (state != before) {
                run.record.push_back({frame, customer->name(), state});
                // Leaving straight from Drinking means a paid drink: a drink priced 30 adds 30 +
                // 20 = 50 to the expected sum.
                if (before == ECustomerState::Drinking && state == ECustomerState::Leave) {
                    ++run.drinksPaid;
                    run.paid += drinkPrice[customer] + idle->UpgradeAddPrice;
                }
                // A dance is paid whether the dancer leaves or goes on to a chair. The second case
                // also counts as handed over, and its drink is paid separately later.
                if (before == ECustomerState::Dancing &&
                    (state == ECustomerState::Leave || state == ECustomerState::Drinking)) {
                    ++run.dancesPaid;
                    run.paid += reward;
                    if (state == ECustomerState::Drinking) ++run.handedOver;
                }
                // A VIP that leaves from the queue ran out of patience. The measured wait may
                // exceed the limit by one step, as time is sampled per frame, and by a small
                // margin for rounding.
                if (state == ECustomerState::Leave && before == ECustomerState::EnterWaiting && a.IsVip()) {
                    ++run.vipTimedOut;
                    EXPECT_LE(vipPatience[customer], a.vipWaitDuration + kDt + 1e-3) << frame << " " << customer->name();
                }
                if (a.IsVip()) {
                    EXPECT_TRUE(state != ECustomerState::Drinking && state != ECustomerState::Dancing) << frame;
                }
            }
            if (state == ECustomerState::Drinking) {
                // Refreshed on each drinking frame while the guest has an item; without one, the
                // last known price stays.
                if (ProductItem* drink = a.DrinkItem.Get()) drinkPrice[customer] = drink->Info.ProductPrice();
                // The time counts only once the guest has reached the chair and returns to zero
                // while it is still walking there.
                seatedFor[customer] = a.IsReachChair ? seatedFor[customer] + static_cast<float>(kDt) : 0;
                EXPECT_LE(seatedFor[customer], 60.0f) << frame << " " << customer->name() << " seated too long";
            }
            if (a.IsVip() && state == ECustomerState::EnterWaiting) {
                // A countdown that still equals its full duration has not begun, so the measured
                // patience restarts. After that it grows only in the bar view, which keeps the 20
                // s spent elsewhere out of the sum.
                if (a.IsVipWaiting && a.VipWaitTime == a.vipWaitDuration) vipPatience[customer] = 0;
                else if (a.IsVipWaiting && inIdle) vipPatience[customer] += static_cast<float>(kDt);
            }
            // Stored last, because the checks above need the state of the frame before.
            last[customer] = state;
        }
        // Passers-by gone back to the pool.
        for (auto it = last.begin(); it != last.end();) {
            // The customer object is read after it has left the bar; this relies on the pool
            // deactivating objects and not destroying them.
            const Customer* customer = it->first;
            if (!customer->object().activeSelf()) {
                // Only a customer whose last state was a departing one, and who has the
                // passers-by's name, adds to the count.
                if (it->second == ECustomerState::Leave || it->second == ECustomerState::WalkPass ||
                    it->second == ECustomerState::Disappear)
                    if (customer->name() == "customer_xxx") ++run.passersGone;
                // erase returns the next entry, so the loop must not advance the iterator itself
                // in this branch.
                it = last.erase(it);
            } else {
                ++it;
            }
        }
        // A prefab has no pool to find until one is made for it, hence the null check.
        for (const auto& [name, prefab] : customers->_prefabs)
            if (const auto* pool = Lum::PoolManager::Instance()->FindPool(prefab))
                mostOut[name] = std::max(mostOut[name], pool->CountUsedItems());
    };

    for (int frame = 0; frame < kScriptFrames; ++frame) {
        const float now = engine::Time().time();
        // The due time moves on by a fixed 2.5 s and not from the current time, so the lateness of
        // one frame does not add up over the script.
        if (now >= nextDrink) {
            nextDrink += 2.5f;
            if (ProductMgr* products = ProductMgr::Instance()) idle->OnItemProducted(products->CreateProductItem("Drinks/beer"));
        }
        if (now >= nextVip) {
            nextVip += 20;
            customers->CreateVipCustomer();
        }
        // Between 100 and 120 s the product view is active. VIP patience should stand still then,
        // which the measurement in observe checks.
        idle->_activeSceneType = (now - begun >= 100 && now - begun < 120) ? IdleMgr::ESceneType::Product
                                                                           : IdleMgr::ESceneType::Idle;
        // One tap, press and release, on the first VIP that waits in the bar view.
        engine::InputSnapshot input;
        // tappedVip doubles as the flag that the tap was used. More than 3 must remain on the
        // countdown, so the VIP cannot time out during the three frames of the tap.
        if (!tappedVip && idle->IsInIdle())
            if (Customer* vip = customers->GetVipCustomer(); vip && vip->Attributes()->IsVipWaiting &&
                                                              vip->Attributes()->VipWaitTime > 3)
                if (engine::Camera* camera = engine::Camera::main()) {
                    tappedVip = vip;
                    tappedPlace = vip->Attributes()->EnterWaitPoint.lock();
                    tapFrame = frame;
                    // Aims one unit above the VIP's origin and projects that point to the screen.
                    const engine::Vector3 screen = camera->WorldToScreen(vip->transform().position() + engine::Vector3(0, 1, 0));
                    tapAt_ = {screen.x, screen.y};
                }
        // Frame 0 places the pointer with the button up, frame 1 presses and frame 2 releases. The
        // snapshot must be set before the step that reads it.
        if (tapFrame >= 0 && frame - tapFrame <= 2) {
            input.mousePosition = tapAt_;
            input.mouseButtons[0] = frame - tapFrame == 1;
            engine::Input::SetSnapshot(input);
        }
        world.Step(kDt);
        // Checked after the step that saw the release. The tap must have been logged, yet the VIP
        // keeps its state and its queue place.
        if (tapFrame >= 0 && frame == tapFrame + 2) {
            run.tapped = world.console().Contains(engine::LogLevel::Info, "Click VIP: " + tappedVip->name());
            EXPECT_EQ(tappedVip->CurrentState(), ECustomerState::EnterWaiting) << "the tap leaves it in its place";
            EXPECT_EQ(tappedVip->Attributes()->EnterWaitPoint.lock(), tappedPlace);
        }
        observe(frame);
        watchCurtain(frame);
        CheckInvariants(frame);
        // Ends the run at the first bad frame, so that one broken link is not reported again for
        // thousands of frames.
        if (::testing::Test::HasFailure()) return run;
    }
    // Drain: no more spawning, drinks still fed, the after-frame poll still running.
    customers->_norBornInterval = customers->_norEnterInterval = 1e9f;
    // Frame numbers continue from the script's, which keeps the record's frames ascending. No VIPs
    // are created here, but drinks must go on or waiting guests could not finish.
    for (int frame = kScriptFrames; frame < kScriptFrames + kDrainFrames; ++frame) {
        const float now = engine::Time().time();
        if (now >= nextDrink) {
            nextDrink += 2.5f;
            if (ProductMgr* products = ProductMgr::Instance()) idle->OnItemProducted(products->CreateProductItem("Drinks/beer"));
        }
        world.Step(kDt);
        observe(frame);
        watchCurtain(frame);
        CheckInvariants(frame);
        if (::testing::Test::HasFailure()) return run;
        // The manager's list alone is not enough: last also holds the active customers under the
        // manager, and both must be empty before the bar counts as drained.
        if (customers->_customers.empty() && last.empty()) {
            run.drained = true;
            break;
        }
    }
    // Read after the drain, so that payments of the last guests are included.
    run.heaps = heapTotal() - heapsAtStart;
    // The door's counter names the guests who passed.
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Info, "customer_000 Enter Area"));
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Info, "customer_000 Exit Area"));
    EXPECT_TRUE(run.drained) << customers->_customers.size() << " guests still in the bar";
    EXPECT_TRUE(customers->_customers.empty());
    EXPECT_TRUE(buildings->DrinkingChairs().empty());
    EXPECT_TRUE(buildings->DancingSeats().empty());
    for (const auto* queue : {&customers->_norWaitPoints, &customers->_vipWaitPoints})
        for (const WaitPointPtr& place : *queue) EXPECT_FALSE(place->customer);
    for (DrinksTable* table : buildings->GetBuildingsByType<DrinksTable>(EBuildingType::DrinksTable))
        for (int i = 0; i < table->Attributes()->GetChairCount(); ++i)
            EXPECT_FALSE(table->Attributes()->GetDrinksChiar(i)->DrinksCustomer);
    for (const auto& [name, prefab] : customers->_prefabs) {
        const auto* pool = Lum::PoolManager::Instance()->FindPool(prefab);
        if (!pool) continue;
        EXPECT_EQ(pool->CountUsedItems(), 0) << name;
        // If at most six customers of a prefab were ever out together, its pool may hold at most
        // six. Making a new one while another lay unused would push the total above the peak.
        EXPECT_LE(pool->Count(), mostOut[name]) << name << ": customers are reused, not made anew";
    }
    // Every emoji back in its pool.
    std::shared_ptr<Lum::Asset> ui = Lum::AssetBundleManager::LoadResource<engine::SceneObject>("Role", "customer_ui");
    // The prototype is loaded only for its list of emoji prefabs, which are the keys under which
    // the pools are found.
    if (const auto prototype = ui ? engine::RefCast<engine::SceneObject>(ui->asset()) : nullptr)
        for (const auto& emoji : prototype->GetComponent<CustomerUI>()->emojiPrefabs)
            if (const auto* pool = Lum::PoolManager::Instance()->FindPool(emoji)) {
                // Adds the pools' sizes, so a total above zero shows that emojis were created
                // during the run.
                run.emojis += pool->Count();
                EXPECT_EQ(pool->CountUsedItems(), 0) << emoji->name();
            }
    return run;
}

// The counters must be above zero because a script that never reached a case would pass the
// per-frame checks without testing it.
TEST_F(BarFloorScenarioTest, TheBarPlaysKeepsItsInvariantsDrainsAndRepeats) {
    const Outcome first = Play(7);
    ASSERT_FALSE(HasFailure());
    // Compares two separate accounts: the heaps' own totals and the sum worked out from the
    // customers' state changes.
    EXPECT_EQ(first.heaps, first.paid) << "the heaps grew by exactly what was paid";
    EXPECT_GT(first.passersGone, 0);
    EXPECT_GT(first.drinksPaid, 0);
    EXPECT_GT(first.dancesPaid, 0);
    EXPECT_GT(first.handedOver, 0) << "a dancer handed a chair then drank";
    EXPECT_GT(first.vipTimedOut, 0);
    EXPECT_TRUE(first.tapped);
    EXPECT_GT(first.emojis, 0);
    EXPECT_GT(first.curtainOpened, 0);
    EXPECT_GT(first.curtainClosed, 0);

    // The same seed must give the same changes on the same frames; any dependence on addresses or
    // leftover state shows up here.
    const Outcome again = Play(7);
    EXPECT_EQ(again.record, first.record);
    EXPECT_EQ(again.heaps, first.heaps);
    // A different seed must change the record, otherwise the comparison above would prove nothing
    // about the random source.
    const Outcome other = Play(8);
    EXPECT_NE(other.record, first.record);
    // Leaves no singletons, bundles or paths behind for tests that run later in the same process.
    ResetProcess();
}

}  // namespace
