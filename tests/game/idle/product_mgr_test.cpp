// The product manager: the shelf refill table, the mode (Enter, Exit, the fly camera), a drink made from the
// shelf to the counter, the special-drink refusal, the projection into the UI camera and the tutorial
// sequence, on the packed content's drink template with the real pool and UI root.
#include "game/idle/product_mgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/tween.h"
#include "engine/core/layers.h"
#include "engine/platform/memory_preference_store.h"
#include "engine/platform/preferences.h"
#include "engine/ui/rect_transform.h"
#include "framework/app/game_tutorial_mgr.h"
#include "framework/app/pool_manager.h"
#include "framework/core/coordinate_helper.h"
#include "framework/core/cross_ctx_evt_manager.h"
#include "game/app/game_tutorial_type.h"
#include "game/idle/product_item.h"
#include "game/idle/product_point.h"
#include "tests/framework/app/ui_fixture.h"
#include "tests/game/idle/idle_fixture.h"

namespace {

using engine::Vector3;
using Type = ProductInfo::EProductType;

// One entry of a bar's drink list: the template to load and whether the drink counts as special.
// Its position in the list becomes the index that the tests compare.
struct Kind {
    const char* path;
    Type type;
};

// Sets up a bar from separate parts. A test calls Idle first for the bar's data and configuration,
// then Manager for the shelf, the points and the manager, and then Begin itself. The floor is a
// recorder that writes into log.
class ProductMgrTest : public UIFixture {
  protected:
    ProductMgrTest() {
        // The idle state is global, so it is reset here and again after the world is gone, to keep
        // one test from seeing what another left.
        ResetIdleState();
        RegisterGameIdleTypes(engine::TypeRegistry::Global());
        // The numbers 10 and 11 are used only if the names have none yet, so layers already set
        // are left as they are.
        if (engine::Layers::Number(ProductItem::LAYER_NAME) < 0) engine::Layers::SetName(10, ProductItem::LAYER_NAME);
        if (engine::Layers::Number(ProductItem::LAYER_FLY) < 0) engine::Layers::SetName(11, ProductItem::LAYER_FLY);
        engine::tween::Init({});
        // Saves go to memory, where the counter test can read the bar's record back as a string.
        engine::Preferences::Install(std::make_unique<engine::MemoryPreferenceStore>());
        IBarFloor::Install(std::make_shared<RecordingFloor>(log));
        world->CreateObject("Pool").AddComponent<Lum::PoolManager>();
        // The event goes into the same log as the floor's calls, so a test can check its count and
        // its place among them.
        Lum::CrossCtxEvtManager::AddEvtListener("showShopTutorial", Lum::EvtObjCallback([this](const std::any&) {
                                                    log->push_back("showShopTutorial");
                                                }));
    }
    ~ProductMgrTest() override {
        // The world goes first, while the global state its components may still use on destruction
        // exists; only then is that state reset.
        world.reset();
        ResetIdleState();
    }
    void TearDown() override {
        // TearDown runs before the destructor and so while the world still exists. The pointer is
        // null after the refill table, which releases its configurations itself.
        if (config) world->ReleaseOwned(*config);
    }

    // The idle manager on bar 1 at level 1 with these drink kinds (all unlocked from the start).
    IdleMgr& Idle(const std::vector<Kind>& kinds, int addMax = 0, int upgradeAddMax = 0) {
        config = std::make_unique<IdleConfiguration>();
        config->SetName("idle_001");
        config->AddUpgradeInfo();
        for (const Kind& kind : kinds) {
            ProductInfo info;
            info._resPath = kind.path;
            info._productType = kind.type;
            info._productPrice = 100;
            info._productDuration = 0.2f;
            config->_productInfos.push_back(info);
        }
        config->Init();
        world->RegisterOwned(*config);
        engine::SceneObject& ways = world->CreateObject("Ways");
        world->CreateObject("Way", &ways.transform());
        engine::SceneObject& host = world->CreateObject("IdleMgr");
        // The object stays inactive until _wayRoot is set, so the component does not wake up
        // without it. The shelf, the points and the manager are built in the same way.
        host.SetActive(false);
        IdleMgr& idle = host.AddComponent<IdleMgr>();
        idle._wayRoot = engine::Ref<engine::Transform>(&ways.transform());
        host.SetActive(true);
        idle.ID = 1;
        // Bar 1 is also the number in the key sd_idle_1, under which the counter test looks for
        // the saved drinks.
        idle.Data = std::make_shared<IdleData>();
        idle.Data->Init(1);
        idle.Data->AddMaxCount = addMax;
        idle.Configuration = engine::Ref<IdleConfiguration>(config.get());
        idle.UpgradeAddMax = upgradeAddMax;
        idle.UpgradeAddPrice = 20;
        return idle;
    }
    // Points (the last `special` of them special, every one free) and the shelf, then the manager.
    ProductMgr& Manager(int points = 2, int special = 0) {
        engine::SceneObject& shelfObj = world->CreateObject("Shelf");
        shelfObj.SetActive(false);
        shelf = &shelfObj.AddComponent<ProductSelector>();
        shelfObj.SetActive(true);
        engine::SceneObject& root = world->CreateObject("Points");
        for (int i = 0; i < points; ++i) {
            engine::SceneObject& host = world->CreateObject("Point" + std::to_string(i), &root.transform());
            // Points stand 2 apart from x -1 on, so the usual two are at -1 and 1.
            host.transform().SetPosition(Vector3(static_cast<float>(i) * 2 - 1, 0, 4));
            host.SetActive(false);
            ProductPoint& point = host.AddComponent<ProductPoint>();
            point.itemPoint = engine::Ref<engine::Transform>(&world->CreateObject("item", &host.transform()).transform());
            // The special points come last. With two points and one special, 0 >= 1 fails for
            // point 0 and 1 >= 1 holds for point 1.
            point.isSpecialPoint = i >= points - special;
            // Picking and flying take 0.1 s each, so the ten frames of 0.05 s that the tests wait
            // cover both.
            point.pickDuration = 0.1f;
            point.flyDuration = 0.1f;
            host.SetActive(true);
        }
        // The manager comes last because it is given the shelf and the root of the points before
        // it wakes up.
        engine::SceneObject& host = world->CreateObject("ProductMgr");
        host.SetActive(false);
        ProductMgr& mgr = host.AddComponent<ProductMgr>();
        mgr.pointRoot = engine::Ref<engine::Transform>(&root.transform());
        mgr._productSelector = engine::Ref<ProductSelector>(shelf);
        host.SetActive(true);
        return mgr;
    }
    ProductPoint& Point(ProductMgr& mgr, int i) { return *mgr.ProductPoints()[static_cast<std::size_t>(i)]; }
    // A hand-made drink with a model that carries a shake animator.
    ProductItem& Drink(int index, Type type) {
        engine::SceneObject& drink = world->CreateObject("drink");
        engine::SceneObject& model = world->CreateObject("model", &drink.transform());
        // It has no controller, which is enough to see whether the shake has enabled it.
        model.AddComponent<engine::Animator>();
        ProductItem& item = drink.AddComponent<ProductItem>();
        item.Info._productType = type;
        item.Info.Index = index;
        // The record has to name the same kind as Info.Index. The false says that the drink fills
        // its kind's own slot and not an extra one.
        item.Data = std::make_shared<IdleData::ItemData>(IdleData::ItemData{index, false});
        return item;
    }
    std::vector<int> ShelfKinds() const {
        std::vector<int> kinds;
        for (int i = 0; i < shelf->GetCount(); ++i) kinds.push_back(shelf->GetItem(i)->Info.Index);
        return kinds;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(0.05);
    }
    // A hand under a rect of the UI root, registered under `type`.
    void Hand(const std::string& type) {
        engine::SceneObject& panel = world->CreateObject("Panel" + type, &uiRoot->transform());
        panel.AddComponent<engine::RectTransform>();
        engine::SceneObject& hand = world->CreateObject(type, &panel.transform());
        hand.AddComponent<engine::RectTransform>();
        // Hands start hidden, so Shown can only become true when the tutorial manager shows them.
        hand.SetActive(false);
        auto item = std::make_unique<GameTutorialItem>();
        item->_gameObject = engine::Ref<engine::SceneObject>(&hand);
        item->_tutorialType = type;
        // The manager receives a plain pointer. The object stays in hands for the rest of the
        // test, and its address does not change when the unique_ptr moves or the vector grows.
        GameTutorialMgr::Instance()->RegisterTutorial(item.get());
        hands.push_back(std::move(item));
    }
    bool Shown(const std::string& type) {
        GameTutorialItem* item = GameTutorialMgr::Instance()->GetTutorial(type);
        // Also false when nothing is registered under the type or when the hand's object is gone.
        return item && item->gameObject() && item->gameObject()->activeSelf();
    }
    static bool Finished(const char* type) { return GameTutorialMgr::Instance()->IsFinished(type); }

    std::unique_ptr<IdleConfiguration> config;
    ProductSelector* shelf = nullptr;
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::vector<std::unique_ptr<GameTutorialItem>> hands;
};

constexpr const char* kBeer = "Drinks/beer";
constexpr const char* kMissing = "Drinks/missing";

TEST_F(ProductMgrTest, TheRefillGivesEachFreeKindOneDrinkThenTheSlotsUnderTheBowRule) {
    // One refill: what is in the bar before it, and the shelf expected after it. The drinks of
    // their own slot are compared exactly and in order. The extra ones are drawn at random, so
    // only their number, flags and limits are checked.
    struct Case {
        const char* name;
        std::vector<Kind> kinds;
        int addMax, upgradeAddMax, specialPoints;
        int atPoint;                          // the kind of a drink being made at point 0, or -1
        std::vector<IdleData::ItemData> own;  // made drinks not yet served
        std::vector<int> own_kinds;           // the drinks of their own slot, in order
        int extras;                           // random drinks after them, each flagged add
    };
    const Kind n{kBeer, Type::Normal};
    const Kind s{kBeer, Type::Special};
    const Kind x{kMissing, Type::Normal};
    // Extra slots are addMax + upgradeAddMax, so 1 and 1 give two drinks after the three kinds.
    // Specials on the shelf and at the points together may number one more than the special
    // points: for s, s, n without such a point, kind 0 is taken, kind 1 passed over and kind 2
    // taken. A made drink flagged true uses up one of the extra slots, so two slots leave one.
    const Case cases[] = {
        {"three kinds, nothing in use", {n, n, s}, 0, 0, 0, -1, {}, {0, 1, 2}, 0},
        {"a bought slot and a granted one", {n, n, s}, 1, 1, 0, -1, {}, {0, 1, 2}, 2},
        {"one special at most without a special point", {s, s, n}, 0, 0, 0, -1, {}, {0, 2}, 0},
        {"a special point allows a second", {s, s, n}, 0, 0, 1, -1, {}, {0, 1, 2}, 0},
        {"a special at a point uses the only bow", {s, s, n}, 0, 0, 0, 0, {}, {2}, 0},
        {"a drink being made keeps its kind's slot", {n, n}, 0, 0, 0, 0, {}, {1}, 0},
        {"a made drink keeps its kind's slot", {n, n}, 0, 0, 0, -1, {{1, false}}, {0}, 0},
        {"a made extra drink keeps its extra slot", {n, n}, 2, 0, 0, -1, {{1, true}}, {0, 1}, 1},
        {"a made special does not lower bow", {s, s}, 0, 0, 0, -1, {{0, false}}, {1}, 0},
        {"a kind that fails to load is skipped by the draw", {x, n}, 0, 3, 0, -1, {}, {1}, 3},
        {"nothing left to draw ends the refill", {x}, 0, 3, 0, -1, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IdleMgr& idle = Idle(c.kinds, c.addMax, c.upgradeAddMax);
        // The made drinks are recorded before the manager begins and refills, so their slots
        // already count as taken.
        for (const auto& record : c.own) idle.Data->AddOwnProductItem(std::make_shared<IdleData::ItemData>(record));
        ProductMgr& mgr = Manager(2, c.specialPoints);
        mgr.Begin();
        // The drink goes to the point between Begin and the refill, so the refill meets a kind
        // that is in use. It is made by hand and does not come from the shelf.
        if (c.atPoint >= 0) {
            ProductItem& made = Drink(c.atPoint, c.kinds[static_cast<std::size_t>(c.atPoint)].type);
            ASSERT_TRUE(Point(mgr, 0).Product(&made));
        }
        mgr.AddProducts();

        std::vector<int> kinds = ShelfKinds();
        // This has to stop the test on a mismatch, because the next line cuts the list at the size
        // of own_kinds and would otherwise read past its end.
        ASSERT_EQ(kinds.size(), c.own_kinds.size() + static_cast<std::size_t>(c.extras));
        EXPECT_EQ(std::vector<int>(kinds.begin(), kinds.begin() + static_cast<long>(c.own_kinds.size())), c.own_kinds);
        // A special drink at the point counts against the limit as well, so it is included before
        // the shelf is counted.
        int specials = c.atPoint >= 0 && c.kinds[static_cast<std::size_t>(c.atPoint)].type == Type::Special ? 1 : 0;
        for (int i = 0; i < shelf->GetCount(); ++i) {
            ProductItem* drink = shelf->GetItem(i);
            ASSERT_NE(drink->Data, nullptr);
            EXPECT_EQ(drink->Data->index, drink->Info.Index);
            // Extra drinks come after those of their own slot, so the position alone tells what
            // the flag must be. With three kinds, positions 0 to 2 are false and 3 onwards true.
            EXPECT_EQ(drink->Data->add, i >= static_cast<int>(c.own_kinds.size()));
            EXPECT_NE(drink->Info._resPath, kMissing);
            specials += drink->Info.ProductType() == Type::Special ? 1 : 0;
        }
        // With no special point one special is allowed, and with one special point two. This also
        // holds the random extras to the limit.
        EXPECT_LE(specials, c.specialPoints + 1);
        // The comparison also covers the case with an empty shelf, where focus and first item must
        // agree on there being none.
        EXPECT_EQ(shelf->focusItem(), shelf->GetItem(0));
        // Both cases with the missing template list it first, so looking at kind 0 is enough to
        // know that the load error must have been reported.
        if (c.kinds[0].path == std::string(kMissing)) {
            EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "生产物品加载失败：Drinks/missing"));
        }

        // A second refill with nothing changed adds nothing.
        mgr.AddProducts();
        EXPECT_EQ(ShelfKinds(), kinds);
        // Everything is destroyed at once, since the next case builds objects of the same names
        // and a new idle manager. The configuration is released from the world before it is
        // deleted, so no pointer to it stays behind.
        engine::DestroyImmediate(mgr.object());
        engine::DestroyImmediate(shelf->object());
        engine::DestroyImmediate(*world->FindObject("Points"));
        engine::DestroyImmediate(idle.object());
        world->ReleaseOwned(*config);
        config.reset();
    }
}

TEST_F(ProductMgrTest, TheFlyCameraCopiesTheUICameraOneDepthAboveAndShowsOnlyInProductionMode) {
    Idle({{kBeer, Type::Normal}});
    ProductMgr& mgr = Manager();
    engine::Camera* uiCam = Lum::UIRoot2d::Instance()->uiCam.Get();
    ASSERT_NE(uiCam, nullptr);
    engine::Camera* fly = mgr.FlyCamera();
    ASSERT_NE(fly, nullptr);
    EXPECT_EQ(fly->object().name(), "FlyCamera");
    EXPECT_EQ(fly->transform().parent(), &uiCam->transform());
    EXPECT_EQ(fly->transform().localPosition(), Vector3::zero);
    // The higher depth makes this camera draw after the UI, so a flying drink appears in front of
    // it. Its mask holds only the fly layer, which keeps other objects from being drawn twice.
    EXPECT_EQ(fly->depth, uiCam->depth + 1);
    EXPECT_EQ(fly->orthographic, uiCam->orthographic);
    EXPECT_EQ(fly->cullingMask, engine::Layers::Mask({ProductItem::LAYER_FLY}));
    EXPECT_FALSE(fly->object().activeSelf());
    mgr.Begin();
    mgr.Enter();
    EXPECT_TRUE(fly->object().activeSelf());
    EXPECT_TRUE(IdleMgr::Instance()->IsInProduct());
    mgr.Exit();
    EXPECT_FALSE(fly->object().activeSelf());
    EXPECT_TRUE(IdleMgr::Instance()->IsInIdle());
    // The UI root outlives the bar: the camera goes with the manager.
    engine::Ref<engine::Camera> kept(fly);
    engine::DestroyImmediate(mgr.object());
    world->Step(0.02);
    EXPECT_FALSE(kept);
}

TEST_F(ProductMgrTest, EnteringTwiceDoesNothingTheSecondTime) {
    Idle({{kBeer, Type::Normal}, {kBeer, Type::Normal}});
    ProductMgr& mgr = Manager();
    mgr.Begin();
    mgr.Enter();
    ASSERT_EQ(shelf->GetCount(), 2);
    EXPECT_EQ(shelf->focusItem(), shelf->GetItem(0));
    // The outline is optional in the drink's template, so its state is checked only if there is
    // one.
    EXPECT_TRUE(shelf->focusItem()->ObjOutline == nullptr || shelf->focusItem()->ObjOutline->enabled());
    // The focus moves away from the first drink, so a second Enter that selected anew would be
    // seen jumping back to item 0.
    shelf->Select(1);
    mgr.Enter();
    EXPECT_EQ(shelf->focusItem(), shelf->GetItem(1)) << "the second Enter selected nothing";
    EXPECT_EQ(mgr._template.Get(), shelf->GetItem(1));
}

TEST_F(ProductMgrTest, ADrinkGoesFromTheShelfThroughThePointToTheCounterAndIsRecorded) {
    IdleMgr& idle = Idle({{kBeer, Type::Normal}, {kBeer, Type::Normal}});
    ProductMgr& mgr = Manager();
    mgr.Begin();
    mgr.Enter();
    // Both drinks are remembered before the click, since taking the first one moves the second to
    // index 0.
    ProductItem* first = shelf->GetItem(0);
    ProductItem* second = shelf->GetItem(1);
    ProductPoint& point = Point(mgr, 0);
    point.OnClickPoint();
    EXPECT_EQ(point.Item.Get(), first);
    EXPECT_EQ(shelf->GetCount(), 1);
    EXPECT_EQ(shelf->focusItem(), second) << "its neighbour is selected";
    EXPECT_EQ(mgr._template.Get(), second);
    EXPECT_EQ(point.State, ProductPoint::EStata::Pick) << "no machine: made at once";
    // Kind 0 is now at the point and kind 1 on the shelf, so neither has a free slot and the
    // refill must add nothing.
    mgr.AddProducts();
    EXPECT_EQ(shelf->GetCount(), 1) << "the drink at the point keeps its kind's slot";

    point.OnClickPoint();
    EXPECT_EQ(point.State, ProductPoint::EStata::Fly);
    Frames(10);
    EXPECT_EQ(point.State, ProductPoint::EStata::Idle);
    ASSERT_EQ(idle.Data->OwnItemDatas().size(), 1u);
    // The very same record is compared, not an equal one: the drink's data moves from shelf to
    // counter without being copied.
    EXPECT_EQ(idle.Data->OwnItemDatas()[0], first->Data);
    EXPECT_NE(engine::Preferences::GetString("sd_idle_1").find(R"("ownItemDatas":[{"index":0,"add":false}])"),
              std::string::npos)
        << engine::Preferences::GetString("sd_idle_1");
    EXPECT_EQ(*log, (std::vector<std::string>{"queue"})) << "handed to the counter";
    // Only kind 1 is on the shelf. Kind 0 is made but not yet served, and so gets no new drink.
    EXPECT_EQ(ShelfKinds(), std::vector<int>{1}) << "the made drink still holds its kind's slot";
}

TEST_F(ProductMgrTest, ASpecialDrinkAtANormalPointShakesAndStays) {
    Idle({{kBeer, Type::Special}});
    ProductMgr& mgr = Manager(2, 1);
    mgr.Begin();
    ProductItem& drink = Drink(0, Type::Special);
    // Selects the drink directly, as the shelf would on a change, so the test needs neither Enter
    // nor a filled shelf.
    mgr.OnSelectItemChanged(&drink);
    mgr.OnPointBeginProduct(Point(mgr, 0));
    EXPECT_EQ(Point(mgr, 0).State, ProductPoint::EStata::Idle);
    // The refusal must leave the selection as it is, because the same drink is offered to the
    // special point next.
    EXPECT_EQ(mgr._template.Get(), &drink);
    EXPECT_TRUE(drink.Model->object().GetComponent<engine::Animator>()->enabled()) << "shaking";
    mgr.OnPointBeginProduct(Point(mgr, 1));
    EXPECT_EQ(Point(mgr, 1).Item.Get(), &drink) << "the special point takes it";
    EXPECT_EQ(mgr._template.Get(), nullptr);
}

TEST_F(ProductMgrTest, LeavingWhileADrinkFliesHidesItsModelUntilItArrives) {
    Idle({{kBeer, Type::Normal}});
    ProductMgr& mgr = Manager();
    mgr.Begin();
    mgr.Enter();
    // A hand-made drink is put straight into the point, which leaves the shelf out of this test.
    ProductItem& drink = Drink(0, Type::Normal);
    ProductPoint& point = Point(mgr, 0);
    ASSERT_TRUE(point.Product(&drink));
    point.OnClickPoint();
    ASSERT_EQ(point.State, ProductPoint::EStata::Fly);
    mgr.Exit();
    // Only the model is hidden. The drink's object stays active, and the flight has to go on to
    // its end, since the drink is still to be recorded.
    EXPECT_FALSE(drink.Model->object().activeSelf());
    Frames(10);
    EXPECT_EQ(point.State, ProductPoint::EStata::Idle);
    EXPECT_TRUE(drink.Model->object().activeSelf());
    EXPECT_EQ(IdleMgr::Instance()->Data->OwnItemDatas().size(), 1u);
}

TEST_F(ProductMgrTest, ConvertPointToUIKeepsTheScreenPointTheApparentSizeAndTheTurnToTheCamera) {
    Idle({{kBeer, Type::Normal}});
    ProductMgr& mgr = Manager();
    engine::Camera* uiCam = Lum::UIRoot2d::Instance()->uiCam.Get();
    sceneCamera->transform().SetPosition(Vector3(0, 10, -8));
    // The camera is tilted, so depth along its view differs from the world z. A conversion that
    // confused the two would fail here.
    sceneCamera->transform().SetRotation(engine::Quaternion::Euler(50, 0, 0));
    engine::SceneObject& target = world->CreateObject("FlyTarget", &uiCam->transform());
    target.transform().SetLocalPosition(Vector3(1, 2, 10));
    mgr.SetFlyPoint(&target.transform());
    EXPECT_EQ(mgr.FlyPosition(), target.transform().position());
    // The target is 10 in front of the UI camera, and this distance fixes the units per pixel used
    // for flying drinks.
    EXPECT_NEAR(mgr._flyDistance, 10, 1e-3);
    EXPECT_FLOAT_EQ(mgr._flyUnits, Lum::CoordinateHelper::UnitsWidthPerPixel(*uiCam, mgr._flyDistance));

    engine::SceneObject& parent = world->CreateObject("parent");
    // The parent is moved but not scaled or turned. World position and local position thus differ,
    // while the drink's local scale can be read as its world scale.
    parent.transform().SetPosition(Vector3(1, 0, 2));
    engine::SceneObject& drink = world->CreateObject("drink", &parent.transform());
    drink.transform().SetLocalPosition(Vector3(0.5f, 1, 1));
    drink.transform().SetLocalRotation(engine::Quaternion::Euler(0, 30, 0));
    drink.transform().SetLocalScale(Vector3(2, 2, 2));
    const Vector3 before = sceneCamera->WorldToScreen(drink.transform().position());
    // The size in pixels is the scale divided by the units one pixel covers at that depth. At 0.02
    // units per pixel a scale of 2 would be 100 pixels; if the fly distance had 0.01, the scale
    // would have to become 1 to look the same.
    const float sizeBefore = 2 / Lum::CoordinateHelper::UnitsWidthPerPixel(*sceneCamera, before.z);
    // The turn is measured relative to the scene camera and later to the UI camera. Equal values
    // mean that the drink shows the same side to the viewer.
    const engine::Quaternion turnBefore =
        engine::Quaternion::Inverse(sceneCamera->transform().rotation()) * drink.transform().rotation();

    mgr.ConvertPointToUI(drink.transform());
    EXPECT_EQ(drink.transform().parent(), &parent.transform());
    const Vector3 after = uiCam->WorldToScreen(drink.transform().position());
    EXPECT_NEAR(after.x, before.x, 1e-2);
    EXPECT_NEAR(after.y, before.y, 1e-2);
    EXPECT_NEAR(after.z, 10, 1e-3);
    const float sizeAfter = drink.transform().localScale().x / mgr._flyUnits;
    EXPECT_NEAR(sizeAfter / sizeBefore, 1, 1e-4);
    const engine::Quaternion turnAfter =
        engine::Quaternion::Inverse(uiCam->transform().rotation()) * drink.transform().rotation();
    EXPECT_NEAR(engine::Quaternion::Angle(turnAfter, turnBefore), 0, 1e-2);
}

TEST_F(ProductMgrTest, TheTutorialsLeadFromThePointToThePickAndOnToTheShop) {
    // The hands are registered before the manager enters, so that each step finds something to
    // show.
    for (const char* type : {GameTutorialType::ClickProductPoint, GameTutorialType::ClickProductPoint2,
                             GameTutorialType::ClickPickProduct})
        Hand(type);
    Idle({{kBeer, Type::Normal}, {kBeer, Type::Normal}});
    ProductMgr& mgr = Manager();
    mgr.Begin();
    mgr.Enter();
    Frames(1);
    EXPECT_FALSE(Shown(GameTutorialType::ClickProductPoint)) << "two frames first";
    Frames(1);
    EXPECT_TRUE(Shown(GameTutorialType::ClickProductPoint));
    // Leaving hides the step without finishing it; entering again shows it again.
    mgr.Exit();
    EXPECT_FALSE(Shown(GameTutorialType::ClickProductPoint));
    EXPECT_FALSE(Finished(GameTutorialType::ClickProductPoint));
    mgr.Enter();
    Frames(2);
    EXPECT_TRUE(Shown(GameTutorialType::ClickProductPoint));
    ProductPoint& point = Point(mgr, 0);
    // The first click starts a drink, which finishes the first step. Without a machine it is ready
    // at once, so the pick step must show in the same call, without a frame in between.
    point.OnClickPoint();
    EXPECT_TRUE(Finished(GameTutorialType::ClickProductPoint));
    EXPECT_FALSE(Shown(GameTutorialType::ClickProductPoint));
    EXPECT_TRUE(Shown(GameTutorialType::ClickPickProduct)) << "the drink waits to be picked";
    // The second click sends the drink off and ends the pick step, but the next hand must wait
    // until the flight has arrived.
    point.OnClickPoint();
    EXPECT_TRUE(Finished(GameTutorialType::ClickPickProduct));
    EXPECT_FALSE(Shown(GameTutorialType::ClickPickProduct));
    Frames(10);
    EXPECT_TRUE(Shown(GameTutorialType::ClickProductPoint2)) << "shown on arrival";
    EXPECT_TRUE(log->empty() || std::find(log->begin(), log->end(), "showShopTutorial") == log->end());
    // The third click starts the second drink. It ends the last of the three steps, and only then
    // may the shop's event be sent, and just once.
    point.OnClickPoint();
    EXPECT_TRUE(Finished(GameTutorialType::ClickProductPoint2));
    EXPECT_FALSE(Shown(GameTutorialType::ClickProductPoint2));
    EXPECT_EQ(std::count(log->begin(), log->end(), "showShopTutorial"), 1);
    EXPECT_EQ(console().Count(engine::LogLevel::Error), 0u);
}

TEST_F(ProductMgrTest, WithoutTheProductViewsHandsTheStepsStillFinishInOrder) {
    Idle({{kBeer, Type::Normal}, {kBeer, Type::Normal}});
    ProductMgr& mgr = Manager();
    mgr.Begin();
    mgr.Enter();
    // One frame more than the two that the first step waits, so it has begun even though no hand
    // can be shown for it.
    Frames(3);
    ProductPoint& point = Point(mgr, 0);
    // The same three clicks as with hands: start a drink, send it off and, after it has arrived,
    // start the next one.
    point.OnClickPoint();
    point.OnClickPoint();
    Frames(10);
    EXPECT_TRUE(log->empty() || log->back() != "showShopTutorial");
    point.OnClickPoint();
    EXPECT_EQ(std::count(log->begin(), log->end(), "showShopTutorial"), 1);
    for (const char* type : {GameTutorialType::ClickProductPoint, GameTutorialType::ClickPickProduct,
                             GameTutorialType::ClickProductPoint2})
        EXPECT_TRUE(Finished(type)) << type;
    EXPECT_EQ(console().Count(engine::LogLevel::Error), 0u);
    // Unregistered hands are an allowed state, so they must leave neither errors nor warnings with
    // this word in the console.
    EXPECT_EQ(console().Count(engine::LogLevel::Warning, "引导"), 0u);
}

}  // namespace
