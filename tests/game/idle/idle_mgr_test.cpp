/*
 * Exercises the idle manager on small scenes built in place: choosing way points, finding
 * children, splitting resource paths, customers leaving, unlocked products, the start sequence,
 * money records and tutorial anchors. A test makes its objects, adds the manager with AddIdle,
 * drives one entry point, and then reads the results from return values, the shared IdleData, the
 * fixture's log or the captured console. Order matters in two places: way points must exist under
 * their root before AddIdle runs, and a test of recorded money or drinks must give the manager its
 * Data before the call that writes to it.
 */
#include "game/idle/idle_mgr.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "framework/app/game_tutorial_mgr.h"
#include "game/idle/money_heap.h"
#include "game/idle/product_item.h"
#include "tests/game/idle/idle_fixture.h"

namespace {

class IdleMgrTest : public IdleFixture {
  protected:
    // A stand-in customer, table or waiter: the recording floor answers for it.
    template <class T>
    T* Some() {
        // The address serves purely as a non-null identity. No T lives there, so the pointer may
        // be handed on or compared, but reading a member through it would be undefined behaviour.
        return reinterpret_cast<T*>(&tag);
    }
    int tag = 0;
};

// From (0.1, 0, 0) the distances are 0.1 to A, 4.9 to B and about 5 to C. A drops out as the
// nearest and B as the excluded point, so C is the one candidate left whatever the random draws
// are. Forty rounds make a wrong pick by chance very unlikely to slip through.
TEST_F(IdleMgrTest, RandomWayPositionSkipsTheExcludedAndTheNearestPoint) {
    engine::SceneObject& root = Make("Way Points");
    Make("A", &root.transform(), {0, 0, 0});
    engine::SceneObject& b = Make("B", &root.transform(), {5, 0, 0});
    engine::SceneObject& c = Make("C", &root.transform(), {0, 0, 5});
    IdleMgr& idle = AddIdle(&root.transform());
    ASSERT_EQ(idle.WayPoints().size(), 3u);
    for (int i = 0; i < 40; ++i) {
        engine::Transform* point = nullptr;
        engine::Vector3 position;
        idle.RandomWayPosition({0.1f, 0, 0}, &b.transform(), point, position);
        ASSERT_EQ(point, &c.transform());
        // The spot is scattered around the chosen point, up to the way radius away. The small
        // extra allows for float rounding when the offset has full length.
        EXPECT_LE(engine::Vector3::Distance(position, c.transform().position()), idle._wayRadius + 1e-5f);
    }
}

TEST_F(IdleMgrTest, RandomWayPositionWithTwoPointsGivesTheFartherOrNone) {
    engine::SceneObject& root = Make("Way Points");
    engine::SceneObject& a = Make("A", &root.transform(), {0, 0, 0});
    engine::SceneObject& b = Make("B", &root.transform(), {5, 0, 0});
    IdleMgr& idle = AddIdle(&root.transform());
    engine::Transform* point = nullptr;
    engine::Vector3 position{1, 1, 1};
    // With nothing excluded, the nearest point is still dropped, which leaves B.
    idle.RandomWayPosition({0.1f, 0, 0}, nullptr, point, position);
    EXPECT_EQ(point, &b.transform());
    // Excluding B leaves A, and A drops out as the nearest, so no candidate remains. Both outputs
    // are written in that case too: point still held B from the call before and must come back
    // null, and position must come back zero.
    idle.RandomWayPosition({0.1f, 0, 0}, &b.transform(), point, position);
    EXPECT_EQ(point, nullptr);
    EXPECT_EQ(position, engine::Vector3::zero);
    (void)a;
}

TEST_F(IdleMgrTest, MissingOrEmptyWayRootIsReported) {
    // The error is already logged while the manager is being added, before anyone asks for a
    // position.
    AddIdle(nullptr);
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "未配置路点位置！"));
}

// The nested cup sits under the first child, the other cup directly under the root. A
// breadth-first search would return the direct child, so the expected result pins the order. The
// starting transform is not a candidate itself, and a null start gives null.
TEST_F(IdleMgrTest, FindChildSearchesDepthFirst) {
    engine::SceneObject& root = Make("root");
    engine::SceneObject& first = Make("first", &root.transform());
    engine::SceneObject& deep = Make("cup", &first.transform());
    Make("cup", &root.transform());
    EXPECT_EQ(IdleMgr::FindChild(&root.transform(), "cup"), &deep.transform());
    EXPECT_EQ(IdleMgr::FindChild(&root.transform(), "root"), nullptr);
    EXPECT_EQ(IdleMgr::FindChild(nullptr, "cup"), nullptr);
}

// Slashes and backslashes both separate, dir is just the last folder before the name, and one
// extension is cut at the last dot. So "Assets/Res/Drinks/royal.cup.prefab" gives "Drinks" and
// "royal.cup", keeping the inner dot.
TEST_F(IdleMgrTest, SplitResDirAndNameFromPath) {
    struct Case {
        const char* path;
        const char* dir;
        const char* name;
    } cases[] = {
        {"", "", ""},
        {"Drinks/beer", "Drinks", "beer"},
        {"Assets\\Res\\Waiter\\waiter_01.prefab", "Waiter", "waiter_01"},
        {"beer.template", "", "beer"},
        {"Drinks/beer", "Drinks", "beer"},
        {"Assets/Res/Drinks/royal.cup.prefab", "Drinks", "royal.cup"},
        {"Drinks\\Icons/royal", "Icons", "royal"},
        {"/beer", "", "beer"},
    };
    for (const Case& c : cases) {
        // Both strings start non-empty, so a case that expects an empty result also proves that
        // the output was overwritten.
        std::string dir = "x", name = "y";
        IdleMgr::SplitResDirAndNameFromPath(c.path, dir, name);
        EXPECT_EQ(dir, c.dir) << c.path;
        EXPECT_EQ(name, c.name) << c.path;
    }
}

TEST_F(IdleMgrTest, PlayCameraEffectWithoutTemplateOrCameraGivesNone) {
    EXPECT_EQ(IdleMgr::PlayCameraEffect("fx_star", {}, -1, 2), nullptr);
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "特效预制件加载失败：fx_star"));
    engine::SceneObject& prefab = Make("fx_local");
    // The overload that takes a template directly skips loading, so this call gets as far as
    // looking for the camera and fails there. The error names the template object.
    EXPECT_EQ(IdleMgr::PlayCameraEffect(engine::Ref<engine::SceneObject>(&prefab), {}, -1, 2), nullptr);
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "no main camera for fx_local"));
    EXPECT_EQ(IdleMgr::PlayCameraEffect(engine::Ref<engine::SceneObject>(), {}, -1, 2), nullptr);
}

// Both records are equal in value, so comparing by value would remove the first one. The drink
// holds the second pointer, and the first must survive: removal goes by identity.
TEST_F(IdleMgrTest, CustomerLeaveRemovesTheVeryRecordItHolds) {
    auto floor = InstallFloor();
    IdleMgr& idle = AddIdle();
    idle.Data = std::make_shared<IdleData>();
    auto first = std::make_shared<IdleData::ItemData>();
    auto second = std::make_shared<IdleData::ItemData>();  // equal in value, another drink
    idle.Data->AddItemData(first);
    idle.Data->AddItemData(second);
    ProductItem& drink = Make("beer").AddComponent<ProductItem>();
    drink.Data = second;
    floor->drink = &drink;
    idle.OnCustomerLeave(Some<Customer>());
    ASSERT_EQ(idle.Data->OwnItemDatas().size(), 1u);
    EXPECT_EQ(idle.Data->OwnItemDatas()[0], first);

    // The free first drink carries no record: the first-used flag is set.
    idle.Data->IsFirstUsed = false;
    // A drink without a record leaves the list at one entry and turns on the flag instead.
    drink.Data = nullptr;
    idle.OnCustomerLeave(Some<Customer>());
    EXPECT_TRUE(idle.Data->IsFirstUsed);
    EXPECT_EQ(idle.Data->OwnItemDatas().size(), 1u);
}

// Each product opens by a different rule: the first from the start, the second once Level reaches
// 3, the third when it is recorded as unlocked. The info variable is reused, so the third product
// also carries the unlock value 3, yet reaching level 3 must not open it.
TEST_F(IdleMgrTest, UnlockedProductsFollowTypeLevelAndRecord) {
    IdleMgr& idle = AddIdle();
    auto config = std::make_unique<IdleConfiguration>();  // owned here
    ProductInfo info;
    info._unlockType = ProductInfo::EUnlockType::Default;
    config->_productInfos.push_back(info);
    info._unlockType = ProductInfo::EUnlockType::IdleLevel;
    info._unlockValue = 3;
    config->_productInfos.push_back(info);
    info._unlockType = ProductInfo::EUnlockType::FirstSpecialPoint;
    config->_productInfos.push_back(info);
    config->Init();
    world->RegisterOwned(*config);
    engine::Ref<IdleConfiguration> ref(config.get());
    idle.Configuration = ref;
    idle.Data = std::make_shared<IdleData>();
    // Asks the manager afresh at each call, because level and record change between the
    // expectations.
    auto indices = [&] {
        std::vector<int> out;
        for (const ProductInfo& p : idle.GetUnlockedProcutInfos()) out.push_back(p.Index);
        return out;
    };
    EXPECT_THAT(indices(), ::testing::ElementsAre(0));
    idle.Data->Level = 3;
    EXPECT_THAT(indices(), ::testing::ElementsAre(0, 1));
    idle.Data->SetProductUnlocked(2);
    EXPECT_THAT(indices(), ::testing::ElementsAre(0, 1, 2));
    // Undoes RegisterOwned while the configuration still exists; the unique_ptr frees it at the
    // end of the test.
    world->ReleaseOwned(*config);
}

TEST_F(IdleMgrTest, DoRealBeginRunsOnceThroughTheFloor) {
    InstallFloor();
    AddProductMgr();
    IdleMgr& idle = AddIdle();
    idle.DoRealBegin();
    // The second call must add nothing to the log. The start order is checked as well: buildings,
    // then production, then customers.
    idle.DoRealBegin();
    EXPECT_TRUE(idle.IsBegan);
    EXPECT_EQ(*log, (std::vector<std::string>{"buildings", "production", "customers"}));
}

TEST_F(IdleMgrTest, WithoutAFloorEveryCallIsAnError) {
    IdleMgr& idle = AddIdle();
    idle.DoRealBegin();
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "IBarFloor.BeginBuildings"));
}

TEST_F(IdleMgrTest, TableUnlockAndMoneyAreRecordedForPositiveIds) {
    InstallFloor();
    IdleMgr& idle = AddIdle();
    idle.Data = std::make_shared<IdleData>();
    // The table pointer carries no data, so the id 7 under which the table is recorded is the
    // recording floor's answer.
    idle.OnDrinksTableUnlocked(Some<DrinksTable>());
    ASSERT_TRUE(idle.Data->GetOwnDrinksTable(7));
    MoneyHeap& heap = Make("heap").AddComponent<MoneyHeap>();
    heap.Init(7, 0, 10);
    // Zero is refused with a warning and leaves the sum alone, so the total below is 120 + 30 =
    // 150, in the heap and in the table's record alike.
    heap.AddMoney(0);
    EXPECT_TRUE(console().Contains(engine::LogLevel::Warning, "增加的金币值需要大于0"));
    heap.AddMoney(120);
    heap.AddMoney(30);
    EXPECT_EQ(heap.TotalPrice(), 150);
    EXPECT_EQ(idle.Data->GetOwnDrinksTable(7)->money, 150);
    MoneyHeap& seat = Make("seat").AddComponent<MoneyHeap>();
    seat.AddMoney(100);  // never initialised: table id 0, not recorded
    EXPECT_EQ(idle.Data->OwnTableDatas().size(), 1u);
}

TEST_F(IdleMgrTest, HeapAddsItsRememberedMoneyWhenItStarts) {
    IdleMgr& idle = AddIdle();
    idle.Data = std::make_shared<IdleData>();
    MoneyHeap& heap = Make("heap").AddComponent<MoneyHeap>();
    // Init merely remembers the 40; the total stays 0 until the heap starts during the first step.
    // No table was unlocked here, so the record for table 3 comes from the heap adding its money.
    heap.Init(3, 40, 1);
    EXPECT_EQ(heap.TotalPrice(), 0);
    Step();
    EXPECT_EQ(heap.TotalPrice(), 40);
    EXPECT_EQ(idle.Data->GetOwnDrinksTable(3)->money, 40);
}

}  // namespace

namespace {

// Takes the two failures in turn: first there is no main camera, then there is a camera but no UI
// root. Listening is requested both times, yet a failed placement must neither move the hand nor
// leave an anchor behind for later camera moves.
TEST_F(IdleMgrTest, AnchoringWithoutACameraOrAUIRootSetsAndRecordsNothing) {
    engine::SceneObject& panel = Make("panel");
    panel.AddComponent<engine::RectTransform>();
    engine::SceneObject& hand = Make("hand", &panel.transform());
    auto& rect = hand.AddComponent<engine::RectTransform>();
    GameTutorialItem item;
    item._gameObject = &hand;
    item._tutorialType = "ClickShopButton";
    GameTutorialMgr::Instance()->RegisterTutorial(&item);
    IdleMgr::SetUITutorialPosByWorldPos("ClickShopButton", {1, 2, 3}, true);
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "no main camera for ClickShopButton"));
    engine::SceneObject& camera = Make("Main Camera");
    // The tag is what makes this the main camera; without it the second call would stop at the
    // camera error again.
    camera.SetTag(std::string(engine::Camera::kMainTag));
    camera.AddComponent<engine::Camera>();
    IdleMgr::SetUITutorialPosByWorldPos("ClickShopButton", {1, 2, 3}, true);
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "no UI root for ClickShopButton"));
    EXPECT_EQ(rect.anchoredPosition(), engine::Vector2(0, 0));
    EXPECT_TRUE(IdleMgr::TutorialAnchors().empty());
    // The manager is a singleton that was given the address of a local item, so the item has to be
    // taken out before it goes out of scope.
    GameTutorialMgr::Instance()->UnregisterTutorial(&item);
}

}  // namespace
