// The order road on the packed sample bar: a waiter hired through the waiter area's button walks the
// navigation mesh from the counter to a chair of table 1 and serves a seated customer stand-in; hires,
// prices and restores from the bar's configuration; a few minutes of serving with two waiters.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "apps/nightbar/start_up/compose_runtime.h"
#include "engine/animation/animation.h"
#include "engine/bundles/bundle_file.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scenes.h"
#include "engine/ui/ui.h"
#include "framework/assets/asset_bundle_manager.h"
#include "framework/assets/assets_testing.h"
#include "framework/core/core_testing.h"
#include "framework/core/path_helper.h"
#include "game/app/game_data.h"
#include "game/app/game_sound_mgr.h"
#include "game/floor/building_mgr.h"
#include "game/floor/customer.h"
#include "game/floor/drinks_chair.h"
#include "game/floor/drinks_table.h"
#include "game/floor/employee_mgr.h"
#include "game/floor/liquor_counter.h"
#include "game/floor/waiter.h"
#include "game/floor/waiter_area.h"
#include "game/idle/i_bar_floor.h"
#include "game/idle/idle_configuration.h"
#include "game/idle/idle_data.h"
#include "game/idle/idle_mgr.h"
#include "game/idle/product_item.h"
#include "tests/apps/pack_content.h"
#include "tests/engine/temp_folder.h"

namespace {

using engine::NavMesh;
using engine::Vector3;

// One second of bar time is 30 of these steps, so a limit written as 30 * 30 below means 30
// seconds, or 900 frames.
constexpr double kFrame = 1.0 / 30.0;

// Distance on the floor plane: agents stand on the navigation mesh's surface, a little above y 0.
float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Each test gets freshly packed content, the loaded bar scene and an economy whose data and
// configuration are set by hand. The bar itself has not begun when SetUp returns, so a test can
// change the saved data first and then call BeginBar.
class SampleBarServeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal assertion inside a helper only leaves that helper; the wrapper makes SetUp stop
        // as well when packing fails.
        ASSERT_NO_FATAL_FAILURE(PackRealContent(out.path()));
        // Scenes, framework singletons, preferences and game data are process-wide, so they are
        // reset before the world is filled and again in TearDown. Otherwise one test's money or
        // hires could reach the next.
        engine::Scenes::Reset();
        Lum::CoreTesting::ResetAll();
        Lum::AssetsTesting::ResetAll();
        engine::Preferences::Install(nullptr);
        GameData::ResetForTests();
        engine::Application::SetDataPath(out / "Data");
        engine::Application::SetStreamingAssetsPath(out / "StreamingAssets");
        ASSERT_TRUE(Nightbar::ComposeRuntime(out / "Data/resources.orv"));
        const std::string folder = out / "StreamingAssets/AssetBundles/StandaloneWindows";
        Lum::PathHelper::Init(Lum::EnumI18nType::kDefault);
        Lum::PathHelper::AddSearchPath(folder + "/", true);
        engine::SceneObject& app = world.CreateObject("App");
        world.MarkPersistent(app);
        app.AddComponent<Lum::AssetBundleManager>();
        ASSERT_TRUE(Lum::AssetBundleManager::Initialize());
        // The references are kept in a member, so the bundles stay held for the whole test and not
        // just for this loop.
        for (const char* name : {"base.orv", "level.orv"}) {
            bundles.push_back(engine::BundleFile::Open(folder + "/" + name, 7));
            ASSERT_TRUE(bundles.back()) << name;
        }
        engine::Scenes::Load("bar_01", engine::LoadSceneMode::Additive);
        // The managers are looked up only after the world has stepped once with the scene loaded;
        // a null here ends the set-up.
        world.Step(kFrame);
        idle = IdleMgr::Instance();
        ASSERT_NE(idle, nullptr);
        configurationHandle = Lum::AssetBundleManager::LoadResource<IdleConfiguration>("Configurations", "idle_001");
        ASSERT_TRUE(configurationHandle);
        configuration = engine::RefCast<IdleConfiguration>(configurationHandle->asset());
        ASSERT_TRUE(configuration);
        configuration->Init();
        // New data means no hires and no extra tables. Tests about restoring write their counts
        // into this object before BeginBar.
        idle->Data = std::make_shared<IdleData>();
        idle->Configuration = configuration;
        area = BuildingMgr::Instance()->GetBuildingByType<WaiterArea>(EBuildingType::WaiterArea);
        counter = BuildingMgr::Instance()->GetBuildingByType<LiquorCounter>(EBuildingType::LiquorCounter);
        ASSERT_NE(area, nullptr);
        ASSERT_NE(counter, nullptr);
    }
    void TearDown() override {
        // The handle to the configuration asset goes before the bundles are unloaded, and the
        // unloading comes before the scene and framework resets.
        configurationHandle.reset();
        engine::BundleFile::UnloadAll(true);
        engine::Scenes::Reset();
        Lum::AssetsTesting::ResetAll();
        Lum::CoreTesting::ResetAll();
        GameData::ResetForTests();
        engine::Preferences::Install(nullptr);
        engine::Application::Reset();
    }

    // The bar begins as the economy begins it once the loading view has closed.
    void BeginBar() {
        // The flag is raised before the buildings begin, so whatever they do in Begin already sees
        // a bar that is running.
        idle->IsBegan = true;
        BuildingMgr::Instance()->Begin();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    // Steps until `done` holds, at most `limit` frames; the frames it took.
    template <class F>
    int StepUntil(F done, int limit) {
        // The condition is tested before each step, so one that already holds gives 0 and no frame
        // passes. It is tested once more after the last step: a result equal to the limit is still
        // a success, and only -1 means that time ran out. Callers therefore check for 0 or more.
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            Step();
        }
        return done() ? limit : -1;
    }
    // The list is asked for anew on each call, so a StepUntil condition notices waiters who are
    // created while it steps.
    std::vector<Waiter*> Waiters() { return EmployeeMgr::Instance()->GetEmployeesByType<Waiter>(EEmployeeType::Waiter); }
    DrinksTable* Table(int id) {
        for (DrinksTable* t : BuildingMgr::Instance()->GetBuildingsByType<DrinksTable>(EBuildingType::DrinksTable))
            if (t->Attributes()->ID() == id) return t;
        // An unknown ID gives null, which callers must check before they use the table.
        return nullptr;
    }
    std::string AreaLabel() { return area->Attributes()->txtMoney->text(); }
    void Hire() { area->Attributes()->btnEmploy->SimulateClick(); }

    // A customer stand-in: the customer shell with its attributes and a "cup", seated at once.
    Customer& StandIn(const Vector3& at) {
        engine::SceneObject& object = world.CreateObject("Guest");
        object.transform().SetPosition(at);
        // The guest counts as having arrived at once, so a test needs neither a walk nor the
        // customer manager to get an order going.
        object.AddComponent<CustomerAttributes>().IsReachChair = true;
        engine::SceneObject& model = world.CreateObject("Model", &object.transform());
        model.AddComponent<engine::MeshAnimationPlayer>().clips = {{"drink", 1, true}, {"sit", 1, true}};
        // The name matters: the serve test expects the drink to end up under the child found by
        // the name "cup".
        world.CreateObject("cup", &model.transform()).transform().SetLocalPosition({0, 1, 0.3f});
        // The Customer is added last, when its attributes, its model with the clips and the cup
        // are already in place.
        return object.AddComponent<Customer>();
    }
    ProductItem* Drink() { return &world.CreateObject("beer").AddComponent<ProductItem>(); }

    // Members are destroyed in reverse order of declaration, so the folder, declared first,
    // outlives the world and the bundles opened from it.
    engine::testing::TempFolder out;
    engine::World world;
    std::vector<engine::Ref<engine::BundleFile>> bundles;
    std::shared_ptr<Lum::Asset> configurationHandle;
    engine::Ref<IdleConfiguration> configuration;
    IdleMgr* idle = nullptr;
    WaiterArea* area = nullptr;
    LiquorCounter* counter = nullptr;
};

// The money is chosen to pay for exactly three hires: 1000 - 100 - 300 leaves 600, and the third
// waiter costs those 600. The label shows the price of the next hire, so it moves on with each
// click until none is left.
TEST_F(SampleBarServeTest, HiresMoveThePriceOnUntilMaxHidesTheArea) {
    ASSERT_EQ(configuration->WaiterInfos().size(), 3u);
    BeginBar();
    EXPECT_FALSE(area->Visible) << "no hire yet: hidden until the player leaves production";
    IBarFloor::Current().SetWaiterAreaVisible(true);
    EXPECT_EQ(AreaLabel(), "$100");
    GameData::Instance().SetCurMoney(1000);
    const Vector3 spawn = area->Attributes()->waiterPoint->position();
    Hire();
    EXPECT_EQ(AreaLabel(), "$300");
    Hire();
    EXPECT_EQ(AreaLabel(), "$600");
    EXPECT_EQ(GameData::Instance().GetCurMoney(), 600);
    EXPECT_EQ(idle->Data->EmployWaiterIndex, 2);
    Hire();
    EXPECT_EQ(GameData::Instance().GetCurMoney(), 0);
    EXPECT_EQ(AreaLabel(), "MAX");
    EXPECT_FALSE(area->object().activeSelf());
    const std::vector<Waiter*> waiters = Waiters();
    ASSERT_EQ(waiters.size(), 3u);
    // No frame has run since the hires, so the first waiter has not walked yet and must still
    // stand on the spawn point.
    EXPECT_LT(Flat(waiters[0]->transform().position(), spawn), 1e-3f);
    EXPECT_EQ(waiters[2]->object().GetComponent<engine::NavAgent>()->avoidancePriority, 72);
    for (Waiter* waiter : waiters) EXPECT_EQ(waiter->name(), "EmployeeMgr");
}

TEST_F(SampleBarServeTest, RestoringCreatesTheConfiguredWaitersAtWayPoints) {
    // The saved count has to be set before the bar begins, because beginning is what restores the
    // waiters.
    idle->Data->EmployWaiterIndex = 2;
    BeginBar();
    // The waiters may take some frames to appear, so the test allows two seconds and does not
    // count them right after BeginBar.
    ASSERT_GE(StepUntil([&] { return Waiters().size() == 2; }, 60), 0);
    // With waiters already hired the area shows by itself; without a hire it stays hidden until
    // SetWaiterAreaVisible is called, as the hiring test checks.
    EXPECT_TRUE(area->Visible);
    EXPECT_EQ(AreaLabel(), "$600");
    for (Waiter* waiter : Waiters()) {
        // A waiter without a target point passes wherever he stands. One who has a target must be
        // within the way radius of some way point, with a millimetre allowed for rounding.
        const engine::Transform* point = waiter->Attributes()->FreeTargetPoint.Get();
        bool nearWay = false;
        for (const auto& way : idle->WayPoints())
            nearWay = nearWay || Flat(waiter->transform().position(), way->position()) <= idle->_wayRadius + 1e-3f;
        EXPECT_TRUE(nearWay || point == nullptr);
    }
    Step(3);
    for (Waiter* waiter : Waiters()) EXPECT_EQ(waiter->AI()->GetCurrentState(), EWaiterState::Free);
}

// The save says five but the configuration knows three waiters, so the count must be capped at
// three and the area must be hidden as it is after the last hire.
TEST_F(SampleBarServeTest, ASavedCountAboveTheConfiguredOneRestoresOnlyTheConfigured) {
    idle->Data->EmployWaiterIndex = 5;
    BeginBar();
    EXPECT_FALSE(area->object().activeSelf());
    StepUntil([&] { return Waiters().size() >= 3; }, 60);
    // Ten more frames give a surplus fourth waiter time to show up; without them the count could
    // be read too early.
    Step(10);
    EXPECT_EQ(Waiters().size(), 3u);
}

TEST_F(SampleBarServeTest, TwoWayPointsRestoreTheSecondWaiterAtTheSpawnPoint) {
    engine::Transform* root = idle->_wayRoot.Get();
    ASSERT_NE(root, nullptr);
    // Starting at child 2 leaves the first two way points active. InitWayPoints then has to
    // rebuild the list, which the next assertion checks before the bar begins.
    for (int i = 2; i < root->childCount(); ++i) root->GetChild(i).object().SetActive(false);
    idle->InitWayPoints();
    ASSERT_EQ(idle->WayPoints().size(), 2u);
    idle->Data->EmployWaiterIndex = 2;
    BeginBar();
    ASSERT_GE(StepUntil([&] { return Waiters().size() == 2; }, 60), 0);
    const Vector3 spawn = area->Attributes()->waiterPoint->position();
    int atSpawn = 0;
    // Each comparison adds 0 or 1, so the sum counts the waiters on the spawn point. Exactly one
    // of the two may be there.
    for (Waiter* waiter : Waiters()) atSpawn += Flat(waiter->transform().position(), spawn) < 1e-3f;
    EXPECT_EQ(atSpawn, 1);
}

// Follows one drink through every hand: counter place, waiter, chair, guest's cup. The drink is
// queued before anyone is hired, which separates the chair's reservation from the waiter's work.
TEST_F(SampleBarServeTest, AHiredWaiterServesASeatedGuestOnTheMesh) {
    BeginBar();
    DrinksTable* table = Table(1);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->AI()->GetCurrentState(), EDrinksTableState::Idle);
    DrinksChair* chair = table->Attributes()->GetDrinksChiar(0);
    ASSERT_NE(chair, nullptr);
    Customer& guest = StandIn(chair->customerPoint->position());
    chair->SetDrinkCustomer(&guest);

    ProductItem* drink = Drink();
    ASSERT_TRUE(IBarFloor::Current().QueueMadeDrink(drink));
    // Two steps are needed here: after the first the drink stands on a counter place, and after
    // the second the chair has reserved that place.
    Step();
    ASSERT_TRUE(counter->HasItemAtPoints());
    Step();
    ASSERT_NE(chair->OrderLiquorPoint, nullptr) << "reserved while no waiter is hired";
    // The chair drops its own pointer when the drink is picked. This copy lets the test still look
    // at the place afterwards and see that it is empty.
    const LiquorPointPtr place = chair->OrderLiquorPoint;
    EXPECT_EQ(place->item.Get(), drink);

    // Exactly the price of the first waiter, so the balance must fall to zero.
    GameData::Instance().SetCurMoney(100);
    IBarFloor::Current().SetWaiterAreaVisible(true);
    Hire();
    ASSERT_EQ(Waiters().size(), 1u);
    Waiter* waiter = Waiters()[0];
    EXPECT_EQ(GameData::Instance().GetCurMoney(), 0);

    const auto onMesh = [&] { return NavMesh::Sample(waiter->transform().position(), 0.05f, NavMesh::kAllAreas); };
    // Once false, the flag stays false, because the && below keeps the earlier result. The
    // position is sampled before each step of both walks, so leaving the mesh for a single frame
    // is enough to fail.
    bool stayedOnMesh = true;
    const int toPick = StepUntil([&] {
        stayedOnMesh = stayedOnMesh && onMesh();
        return static_cast<bool>(waiter->Attributes()->DrinkItem);
    }, 30 * 30);
    ASSERT_GE(toPick, 0) << "the waiter never picked the drink";
    EXPECT_TRUE(stayedOnMesh);
    EXPECT_LT(Flat(waiter->transform().position(), chair->OrderPickPosition), 0.05f);
    EXPECT_FALSE(place->item) << "the place is free again";
    EXPECT_FALSE(chair->OrderLiquorPoint);

    const int toChair = StepUntil([&] {
        stayedOnMesh = stayedOnMesh && onMesh();
        return waiter->Attributes()->IsReachChair;
    }, 30 * 30);
    ASSERT_GE(toChair, 0) << "the waiter never reached the chair";
    EXPECT_TRUE(stayedOnMesh);
    EXPECT_LT(Flat(waiter->transform().position(), chair->waiterPoint->position()), 0.05f);
    const Vector3 facing = waiter->transform().forward(), wanted = chair->waiterPoint->forward();
    // The dot product of the two level directions is the cosine of the angle between them. The
    // cosine of 0.6 degrees is about 0.99995, so the waiter must have turned almost exactly to the
    // point's direction, not merely have arrived.
    EXPECT_GT(facing.x * wanted.x + facing.z * wanted.z, std::cos(0.6f * 3.14159265f / 180.0f));
    EXPECT_EQ(waiter->MeshAnimator()->currentClip(), "takeIdle");

    Step();  // the chair's step takes the drink
    ASSERT_EQ(chair->DrinkItem.Get(), drink);
    EXPECT_TRUE(chair->IsDrinkBegan);
    EXPECT_FALSE(waiter->Attributes()->DrinksChair);
    // 0.25 s is 7.5 frames, cut to 7, and 2 more make 9 frames or 0.3 s. By then the drink must
    // have reached the cup and the guest must be drinking.
    Step(static_cast<int>(0.25 / kFrame) + 2);
    EXPECT_EQ(drink->transform().parent(), IdleMgr::FindChild(&guest.transform(), "cup"));
    EXPECT_EQ(guest.Attributes()->DrinkItem.Get(), drink);
    EXPECT_EQ(guest.object().GetComponentInChildren<engine::MeshAnimationPlayer>()->currentClip(), "drink");
    EXPECT_FALSE(chair->IsDrinkCompleted);
    // This brings the time since the hand-over to about 0.3 + 4.8 = 5.1 s, and the drink must
    // still be unfinished: the 5 s do not start at the hand-over itself. The next 0.4 s lead to
    // about 5.5 s, when it must be done.
    Step(static_cast<int>(4.8 / kFrame));
    EXPECT_FALSE(chair->IsDrinkCompleted) << "the waiter's 5 s, not the chair's 1 s";
    Step(static_cast<int>(0.4 / kFrame));
    EXPECT_TRUE(chair->IsDrinkCompleted);
    // The waiter has to end with no drink and no arrival flag, ready for the next order.
    EXPECT_EQ(waiter->AI()->GetCurrentState(), EWaiterState::Free);
    EXPECT_FALSE(waiter->Attributes()->DrinkItem);
    EXPECT_FALSE(waiter->Attributes()->IsReachChair);
}

TEST_F(SampleBarServeTest, MinutesOfServingWithTwoWaitersAndFourChairs) {
    // Table 2 has to be owned before the bar begins; together with table 1 it gives the four
    // chairs.
    idle->Data->SetOwnDrinksTable(2, 0);
    BeginBar();
    std::vector<DrinksChair*> chairs;
    for (int id : {1, 2})
        for (int i = 0; i < 2; ++i) chairs.push_back(Table(id)->Attributes()->GetDrinksChiar(i));
    for (DrinksChair* chair : chairs) ASSERT_NE(chair, nullptr);
    // Pays for exactly two hires, 100 + 300.
    GameData::Instance().SetCurMoney(400);
    IBarFloor::Current().SetWaiterAreaVisible(true);
    Hire();
    Hire();
    ASSERT_EQ(Waiters().size(), 2u);

    // A missing chair reads as 0 in these maps, so no chair needs an entry beforehand.
    std::map<DrinksChair*, int> seatings, served;
    std::map<DrinksChair*, int> freeFor;  // frames a chair has stood empty
    const int frames = 180 * 30;
    const int drinkEvery = 45;  // 1.5 s
    // Guests are seated during the first 5400 frames, three minutes. The 1800 frames after that
    // seat nobody new and let the remaining guests be served, so that the two counts can match at
    // the end.
    for (int frame = 0; frame < frames + 60 * 30; ++frame) {
        const bool seating = frame < frames;
        if (seating && frame % drinkEvery == 0) IBarFloor::Current().QueueMadeDrink(Drink());
        if (!seating && frame % drinkEvery == 0 && counter->LiquorPoints().size() > 0) {
            bool waiting = false;
            // After the seating time a new drink is made only while some guest is still waiting
            // for one.
            for (DrinksChair* chair : chairs) waiting = waiting || (chair->DrinksCustomer && !chair->IsDrinkCompleted);
            if (waiting) IBarFloor::Current().QueueMadeDrink(Drink());
        }
        for (DrinksChair* chair : chairs) {
            if (chair->DrinksCustomer && chair->IsDrinkCompleted) {
                ++served[chair];
                Customer* guest = chair->DrinksCustomer.Get();
                // The chair lets go of the guest before the guest and the drink are destroyed, so
                // it does not keep pointing at a customer who is being removed.
                chair->SetDrinkCustomer(nullptr);
                if (ProductItem* done = guest->Attributes()->DrinkItem.Get()) engine::Destroy(done->object());
                engine::Destroy(guest->object());
                freeFor[chair] = 0;
            } else if (!chair->DrinksCustomer && seating && ++freeFor[chair] > 30) {
                // The count rises only while the chair is empty and guests are still being seated,
                // so a new one sits down on the 31st such frame. It keeps its value while the
                // chair is taken and returns to 0 when the guest leaves.
                chair->SetDrinkCustomer(&StandIn(chair->customerPoint->position()));
                ++seatings[chair];
            }
        }
        Step();
        // Rebuilt after every step: a place may be reserved by one chair only, and a waiter may
        // serve one chair only. The insertion reports false for a repeated entry, which is the
        // failure looked for.
        std::set<const LiquorPoint*> reserved;
        std::set<const Waiter*> serving;
        for (DrinksChair* chair : chairs) {
            if (chair->OrderLiquorPoint) {
                EXPECT_TRUE(reserved.insert(chair->OrderLiquorPoint.get()).second) << frame;
            }
            if (chair->DrinksWaiter) {
                EXPECT_TRUE(serving.insert(chair->DrinksWaiter.Get()).second) << frame;
            }
        }
        for (Waiter* waiter : Waiters())
            if (DrinksChair* mine = waiter->Attributes()->DrinksChair.Get()) {
                // The chair may have no waiter while the waiter still names the chair, but it must
                // never name a different waiter.
                EXPECT_TRUE(mine->DrinksWaiter.Get() == waiter || !mine->DrinksWaiter) << frame;
            }
        // Stops at the first bad frame; otherwise the same broken state would be reported again
        // for thousands of frames.
        if (::testing::Test::HasFailure()) break;
    }
    int total = 0;
    for (DrinksChair* chair : chairs) {
        EXPECT_EQ(served[chair], seatings[chair]) << "every seated guest is served";
        EXPECT_GE(served[chair], 3);
        total += served[chair];
    }
    // Three servings at each chair would give only 12, so this asks for more from the bar as a
    // whole.
    EXPECT_GE(total, 20);
}

}  // namespace
