// The economy hooks the floor calls, the writes of the bar record, the unlock chain and the two modes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/virtual_camera.h"
#include "game/idle/product_item.h"
#include "tests/game/idle/idle_fixture.h"

namespace {

// Every test here starts with a counting store, a recording floor and a recording product manager.
// They are installed in the constructor, after IdleFixture's constructor has cleared the statics,
// because that reset would remove them again.
class IdleHooksTest : public IdleFixture {
  protected:
    IdleHooksTest() {
        auto owned = std::make_unique<CountingStore>();
        // Taken before the move, since ownership passes to Preferences; the raw pointer is good
        // only while that store stays installed.
        store = owned.get();
        engine::Preferences::Install(std::move(owned));
        floor = InstallFloor();
        AddProductMgr();
    }
    // Yields a non-null pointer for hooks that only test it or hand it to the floor. It points at
    // an int, so nothing may read through it; RecordingFloor ignores its arguments.
    template <class T>
    T* Some() {
        return reinterpret_cast<T*>(&tag);
    }
    // Null data stands for the starting drink, which has no saved item behind it.
    ProductItem& Drink(std::shared_ptr<IdleData::ItemData> data) {
        ProductItem& drink = Make("drink").AddComponent<ProductItem>();
        drink.Data = std::move(data);
        return drink;
    }
    // Counts writes of bar 1's record, the id BegunIdle uses by default.
    int Writes() const { return store->SetsOf("sd_idle_1"); }

    CountingStore* store = nullptr;
    std::shared_ptr<RecordingFloor> floor;
    int tag = 0;
};

TEST_F(IdleHooksTest, EachHookChangesTheRecordAndWritesItOnceUnlessItsInputIsIgnored) {
    IdleConfiguration& config = MakeConfiguration();
    // One row per hook call: act runs it, check inspects the record, writes is the expected number
    // of saves and calls the exact log. Rows with ignored input expect 0 writes and an empty log.
    struct Case {
        const char* name;
        std::function<void(IdleMgr&)> act;
        std::function<void(const IdleData&)> check;
        int writes;
        std::vector<std::string> calls;  // into the floor and the product manager
    };
    // Shared by the action and its check, so that the check can compare pointers and not just
    // values.
    auto held = std::make_shared<IdleData::ItemData>(IdleData::ItemData{1, false});
    const Case cases[] = {
        {"table money", [](IdleMgr& idle) { idle.OnTableMoneyChanged(3, 250); },
         [](const IdleData& data) { EXPECT_EQ(data.GetOwnDrinksTable(3)->money, 250); }, 1, {}},
        {"dance seat money (id 0) still writes", [](IdleMgr& idle) { idle.OnTableMoneyChanged(0, 100); },
         [](const IdleData& data) { EXPECT_TRUE(data.OwnTableDatas().empty()); }, 1, {}},
        {"collection", [](IdleMgr& idle) { idle.OnTableMoneyReward(nullptr, 2, 10); },
         [](const IdleData& data) { EXPECT_EQ(data.Exp, 10); }, 1, {"refill"}},
        {"table bought", [this](IdleMgr& idle) { idle.OnDrinksTableUnlocked(Some<DrinksTable>()); },
         [](const IdleData& data) { EXPECT_EQ(data.GetOwnDrinksTable(7)->money, 0); }, 1, {}},
        {"no table", [](IdleMgr& idle) { idle.OnDrinksTableUnlocked(nullptr); },
         [](const IdleData& data) { EXPECT_TRUE(data.OwnTableDatas().empty()); }, 0, {}},
        {"waiter hired", [this](IdleMgr& idle) { idle.OnWaiterEmployed(Some<Waiter>()); },
         [](const IdleData& data) { EXPECT_EQ(data.EmployWaiterIndex, 1); }, 1, {}},
        {"no waiter", [](IdleMgr& idle) { idle.OnWaiterEmployed(nullptr); },
         [](const IdleData& data) { EXPECT_EQ(data.EmployWaiterIndex, 0); }, 0, {}},
        {"customer leaves with a saved drink",
         [this, held](IdleMgr& idle) {
             // Two items with equal contents go in and the customer holds the first. The check
             // then wants one item left that is not held, which passes only if removal goes by
             // identity.
             idle.Data->AddOwnProductItem(held);
             idle.Data->AddOwnProductItem(std::make_shared<IdleData::ItemData>(*held));  // equal, another
             floor->drink = &Drink(held);
             idle.OnCustomerLeave(Some<Customer>());
         },
         [held](const IdleData& data) {
             ASSERT_EQ(data.OwnItemDatas().size(), 1u);
             EXPECT_NE(data.OwnItemDatas()[0], held);
             EXPECT_TRUE(data.IsFirstUsed);
         },
         1, {"refill"}},
        {"customer leaves with the starting drink",
         [this](IdleMgr& idle) {
             // Cleared explicitly so that the check proves the hook set it. Null data means there
             // is no saved item to remove, so no refill is expected either.
             idle.Data->IsFirstUsed = false;
             floor->drink = &Drink(nullptr);
             idle.OnCustomerLeave(Some<Customer>());
         },
         [](const IdleData& data) { EXPECT_TRUE(data.IsFirstUsed); }, 1, {}},
        {"customer leaves without a drink",
         [this](IdleMgr& idle) {
             // The floor is shared by all rows and still holds the previous row's drink, so it has
             // to be emptied here.
             floor->drink = nullptr;
             idle.OnCustomerLeave(Some<Customer>());
         },
         [](const IdleData&) {}, 0, {}},
        {"no customer", [](IdleMgr& idle) { idle.OnCustomerLeave(nullptr); }, [](const IdleData&) {}, 0, {}},
        {"extra slot bought", [](IdleMgr& idle) { idle.OnAddProductMax(); },
         [](const IdleData& data) { EXPECT_EQ(data.AddMaxCount, 1); }, 1, {"refill"}},
        {"special point bought", [](IdleMgr& idle) { idle.OnProductPointUnlocked(true, 4); },
         [](const IdleData& data) {
             // Two lists are kept apart: 2 is the index of the royal, the drink opened by the
             // first special point, while 4 is the id of the point bought.
             EXPECT_EQ(data.UnlockProductIndices(), std::vector<std::int32_t>{2});
             EXPECT_EQ(data.UnlockPointIndices(), std::vector<std::int32_t>{4});
         },
         1, {"refill"}},
        {"normal point bought", [](IdleMgr& idle) { idle.OnProductPointUnlocked(false, 1); },
         [](const IdleData& data) {
             // A normal point records only itself; no drink opens, so there is no refill.
             EXPECT_TRUE(data.UnlockProductIndices().empty());
             EXPECT_EQ(data.UnlockPointIndices(), std::vector<std::int32_t>{1});
         },
         1, {}},
        {"drink made, counter found", [this](IdleMgr& idle) { idle.OnItemProducted(&Drink(nullptr)); },
         [](const IdleData&) {}, 1, {"queue"}},
        {"no drink made", [](IdleMgr& idle) { idle.OnItemProducted(nullptr); }, [](const IdleData&) {}, 0, {}},
    };
    // The rows share store, floor and log, so each pass empties them and builds a new manager on a
    // new record. Otherwise saves or table money from one row would count in the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Preferences::DeleteAll();
        // Cleared separately, because DeleteAll empties the stored values but leaves the counters
        // alone.
        store->sets.clear();
        IdleMgr& idle = BegunIdle(config);
        log->clear();
        c.act(idle);
        c.check(*idle.Data);
        EXPECT_EQ(Writes(), c.writes);
        // Comparing the stored text with the record as it is now shows that the save came after
        // the change, not before it.
        if (c.writes == 1) {
            EXPECT_EQ(engine::Preferences::GetString("sd_idle_1"), idle.Data->ToJson());
        }
        EXPECT_EQ(*log, c.calls);
        engine::Destroy(idle.object());
        // Lets the destruction finish before the next row adds its own IdleMgr.
        Step();
    }
}

TEST_F(IdleHooksTest, AMadeDrinkWithoutACounterIsReportedUnderTheManagersName) {
    IdleMgr& idle = BegunIdle(MakeConfiguration());
    floor->hasCounter = false;
    ProductItem& drink = Drink(nullptr);
    idle.OnItemProducted(&drink);
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "IdleMgr 生产完成，未找到领带柜台！"));
    // The drink stays active although nothing took it, and the record is still written once.
    EXPECT_TRUE(drink.object().activeSelf());
    EXPECT_EQ(Writes(), 1);
}

TEST_F(IdleHooksTest, ASecondSpecialPointFindsNoFurtherDrink) {
    IdleMgr& idle = BegunIdle(MakeConfiguration());
    // The first call opens the royal, index 2, and records point 0. The lookup then has no special
    // drink left and gives null, so the second call adds no drink, and point 0 is not listed
    // twice.
    idle.OnProductPointUnlocked(true, 0);
    EXPECT_EQ(idle.GetFirstSpecialPointProductInfo(), nullptr);
    idle.OnProductPointUnlocked(true, 0);
    EXPECT_EQ(idle.Data->UnlockProductIndices(), std::vector<std::int32_t>{2});
    EXPECT_EQ(idle.Data->UnlockPointIndices(), std::vector<std::int32_t>{0});
}

TEST_F(IdleHooksTest, UnlockedDrinksAreTheConfigurationsOwnRecords) {
    IdleConfiguration& config = MakeConfiguration();
    IdleMgr& idle = BegunIdle(config);
    // Collects the indices of the open drinks and checks on the way that each entry is the
    // configuration's own object and not a copy, by comparing addresses.
    auto indices = [&] {
        std::vector<int> out;
        for (const ProductInfo& info : idle.GetUnlockedProcutInfos()) {
            EXPECT_EQ(&info, &config.ProductInfos()[static_cast<std::size_t>(info.Index)]);
            out.push_back(info.Index);
        }
        return out;
    };
    EXPECT_EQ(indices(), std::vector<int>{0});
    // The list is worked out from the current level at each call: level 2 adds the mojito, and
    // going back to level 1 takes it away again.
    idle.Data->Level = 2;
    EXPECT_EQ(indices(), (std::vector<int>{0, 1}));
    idle.Data->Level = 1;
    idle.Data->SetProductUnlocked(2);
    EXPECT_EQ(indices(), (std::vector<int>{0, 2}));
    idle.Data->SetProductUnlocked(1);  // a recorded index opens a level drink early
    EXPECT_EQ(indices(), (std::vector<int>{0, 1, 2}));
    // Matches the exact unlock level: 2 finds the mojito, while 3 finds nothing even though the
    // mojito is open by then.
    EXPECT_EQ(idle.GetIdleLevelProductInfo(2), &config.ProductInfos()[1]);
    EXPECT_EQ(idle.GetIdleLevelProductInfo(3), nullptr);
}

TEST_F(IdleHooksTest, UnlockNoticesShowOneAfterAnother) {
    IdleConfiguration& config = MakeConfiguration();
    IdleMgr& idle = BegunIdle(config);
    std::vector<std::string> shown;
    std::function<void()> close;
    // Plays the part of the view: it notes what was shown and keeps the closing callback, so the
    // test decides when a notice closes.
    IdleHooks::Get().showUnlock = [&](const UnlockInfo& info, std::function<void()> onClosed) {
        shown.push_back(info.unlockProduct ? info.unlockProduct->ResPath() : std::string(info.addMax ? "slot" : "?"));
        close = std::move(onClosed);
    };
    idle.PopUnlockInfo();
    EXPECT_TRUE(shown.empty()) << "an empty queue shows nothing";
    // A drink together with a slot becomes two notices, the drink first. The next push has neither
    // and adds nothing, which is why the queue holds 2.
    idle.PushUnlockInfo(&config.ProductInfos()[1], true);
    idle.PushUnlockInfo(nullptr, false);
    ASSERT_EQ(idle.UnlockInfos().size(), 2u);
    idle.PopUnlockInfo();
    EXPECT_EQ(shown, std::vector<std::string>{"Drinks/mojito"});
    // Closing a notice brings up the next one; the second close finds the queue empty and shows
    // nothing.
    close();
    EXPECT_EQ(shown, (std::vector<std::string>{"Drinks/mojito", "slot"}));
    close();
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_TRUE(idle.UnlockInfos().empty());

    // A notice outlives the bar: its drink is a copy, and closing it reaches no destroyed manager.
    idle.PushUnlockInfo(&config.ProductInfos()[2], false);
    // Leaves a second notice waiting, so that closing the first would have something to fetch from
    // the manager.
    idle.PushUnlockInfo(&config.ProductInfos()[1], false);
    UnlockInfo kept;
    IdleHooks::Get().showUnlock = [&](const UnlockInfo& info, std::function<void()> onClosed) {
        // Copied because the reference is only promised for the duration of the call, while the
        // test reads it after the manager is gone.
        kept = info;
        close = std::move(onClosed);
    };
    idle.PopUnlockInfo();
    engine::Destroy(idle.object());
    Step();
    close();
    ASSERT_TRUE(kept.unlockProduct);
    EXPECT_EQ(kept.unlockProduct->ResPath(), "Drinks/royal");
}

TEST_F(IdleHooksTest, WithoutAnUnlockViewTheNoticeIsDropped) {
    IdleConfiguration& config = MakeConfiguration();
    IdleMgr& idle = BegunIdle(config);
    // No showUnlock is set in this test, so the hook is as the reset left it. Popping must still
    // remove the notice, or it would stay in the queue.
    idle.PushUnlockInfo(&config.ProductInfos()[1], false);
    idle.PopUnlockInfo();
    EXPECT_TRUE(idle.UnlockInfos().empty());
    EXPECT_TRUE(console().Contains(engine::LogLevel::Info, "unlock notice dropped"));
}

TEST_F(IdleHooksTest, ProductionModeSwitchesTheProjectionTheMoverAndTheFloor) {
    // Both starting projections are tried because entering always turns orthographic on; only a
    // perspective start shows that leaving restores the old value.
    for (const bool startOrthographic : {false, true}) {
        SCOPED_TRACE(startOrthographic);
        engine::SceneObject& cameraObject = Make("Main Camera");
        // The manager finds its camera by the main tag, so this has to be in place before the Step
        // that runs Start.
        cameraObject.SetTag(std::string(engine::Camera::kMainTag));
        auto& camera = cameraObject.AddComponent<engine::Camera>();
        camera.orthographic = startOrthographic;
        auto& mover = Make("Rig").AddComponent<engine::VirtualCamera>();  // any component stands in
        IdleMgr& idle = AddIdle(nullptr, [&](IdleMgr& authored) { authored._camMover = &mover; });
        Step();  // Start keeps the projection
        EXPECT_EQ(idle._orthographic, startOrthographic);
        // Drops whatever starting up logged, so the checks below see only the mode changes.
        log->clear();

        idle.OnEnterProduct();
        EXPECT_TRUE(camera.orthographic);
        EXPECT_TRUE(idle.IsInProduct());
        EXPECT_FALSE(mover.enabled());
        // Entering leaves the floor alone; the waiter area and the tutorial are touched on the way
        // out, in that order.
        EXPECT_TRUE(log->empty());

        idle.OnExitProduct();
        EXPECT_EQ(camera.orthographic, startOrthographic);
        EXPECT_TRUE(idle.IsInIdle());
        EXPECT_TRUE(mover.enabled());
        EXPECT_EQ(*log, (std::vector<std::string>{"waiterArea on", "vip"}));

        engine::Destroy(idle.object());
        // Removed so that the next pass, and the bare manager after the loop, do not find this
        // camera.
        engine::Destroy(cameraObject);
        Step();
    }
    // Without a camera or a mover the steps are skipped, the camera's with an error.
    IdleMgr& bare = AddIdle();
    Step();
    bare.OnEnterProduct();
    bare.OnExitProduct();
    // The mode still changes back when there is no camera or mover to act on.
    EXPECT_TRUE(bare.IsInIdle());
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "IdleMgr.OnEnterProduct: no main camera"));
}

}  // namespace
