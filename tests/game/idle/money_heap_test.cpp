/*
 * Drives money piles through payment, coin flight, landing and collection, and checks the money
 * total, the coin records and the pool count at each stage. A fixture builds each heap in code
 * around one shared coin template, and tests move time on with Step, so a check before a Step sees
 * coins that have not left yet. The total follows payments at once, while coins, records and
 * places catch up as flights end. The pool, haptics, input and tweens are global, so the fixture
 * resets what would carry over between tests. A derived fixture adds a camera and mouse presses
 * for collecting by tap.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/tween.h"
#include "engine/physics/collider.h"
#include "engine/platform/haptics.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_raycast.h"
#include "framework/app/pool_manager.h"
#include "game/app/game_shake_mgr.h"
#include "game/app/game_sound_mgr.h"
#include "game/app/register_game_app_types.h"
#include "game/idle/fly_to_target.h"
#include "game/idle/item_heap.h"
#include "game/idle/money_heap.h"
#include "tests/game/idle/idle_fixture.h"

namespace {

// Used both as the object's layer and as bit 9 of the pick mask (1 << 9 = 512); the two must agree
// or a heap's own collider would not match its mask.
constexpr int kHeapLayer = 9;

// Extends the idle fixture with a coin template and a heap builder. Heaps from one test share the
// template and the singleton pool, so Out() counts the coins of all of them together.
class MoneyHeapTest : public IdleFixture {
  protected:
    MoneyHeapTest() {
        RegisterGameAppTypes(engine::TypeRegistry::Global());
        engine::tween::Init({});
        engine::Haptics::Reset();
        // Singletons outlive a test, so the shake and sound state left by an earlier one is
        // cleared before any heap uses them.
        Lum::CoreTesting::ResetSingletonComponent<GameShakeMgr>();
        Lum::CoreTesting::ResetSingletonComponent<GameSoundMgr>();
        coin = &Make("coin");
        // The template stays hidden. Its 0.5 scale differs from the usual 1, so a coin that lost
        // the template's scale would show up in the checks.
        coin->SetActive(false);
        coin->AddComponent<engine::Animator>();
        coin->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    }
    ~MoneyHeapTest() override {
        // This body runs before the base fixture's destructor, so tweens stop before the base
        // tears down what it holds.
        engine::tween::KillAll();
        engine::Haptics::Reset();
        engine::Input::Reset();
    }

    // A heap at `at` with `places` places, its own tap collider on the heap layer.
    MoneyHeap& MakeHeap(const std::string& name, int places, int overlay, MoneyHeap::EBornMode mode,
                        engine::Vector3 at = {}) {
        engine::SceneObject& object = Make(name, nullptr, at);
        // Kept inactive until the collider, places and fields are in place, so that activation on
        // the last step sees a fully wired heap.
        object.SetActive(false);
        object.SetLayer(kHeapLayer);
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.size = {1, 1, 1};
        engine::SceneObject& root = Make("Points", &object.transform());
        // Places are named from 1 and stand 0.1 apart along x: node 0 is "p1" at the heap's
        // position, node 2 is "p3" at x + 0.2.
        for (int i = 0; i < places; ++i) Make("p" + std::to_string(i + 1), &root.transform(), at + engine::Vector3(0.1f * i, 0, 0));
        engine::SceneObject& born = Make("Born", &object.transform(), at + engine::Vector3(0, 1, -1));
        ItemHeap& items = object.AddComponent<ItemHeap>();
        items._pointRoot = engine::Ref<engine::Transform>(&root.transform());
        // The number of last places that overflow coins share; 0 means that a full pile takes no
        // further coin.
        items._overlayCount = overlay;
        MoneyHeap& heap = object.AddComponent<MoneyHeap>();
        heap._moneyPrefab = engine::Ref<engine::SceneObject>(coin);
        heap._bornPoint = engine::Ref<engine::Transform>(&born.transform());
        heap._bornMode = mode;
        heap._pickMask = 1 << kHeapLayer;
        object.SetActive(true);
        return heap;
    }
    static int Out() { return Lum::PoolManager::Instance()->SpawnedCount(); }

    engine::SceneObject* coin = nullptr;
};

// One payment with a unit of 10 and the number of coins it should spawn in the given mode.
struct CoinCase {
    MoneyHeap::EBornMode mode;
    std::int64_t price;
    int coins;
};

TEST_F(MoneyHeapTest, APaymentSpawnsCoinsByUnitUpToTheCapDepartingApart) {
    // In Multi mode the count is price / unit, held between 1 and 30: 120 / 10 gives 12, 5 / 10
    // rounds down to 0 and is raised to 1, 1000 / 10 = 100 is cut to 30. Single mode gives one
    // coin whatever the price.
    const CoinCase cases[] = {{MoneyHeap::EBornMode::Multi, 120, 12},
                              {MoneyHeap::EBornMode::Multi, 5, 1},
                              {MoneyHeap::EBornMode::Multi, 1000, 30},
                              {MoneyHeap::EBornMode::Single, 1000, 1}};
    int index = 0;
    for (const CoinCase& c : cases) {
        // Each case gets a fresh heap, so the record count comes from a single payment.
        MoneyHeap& heap = MakeHeap("heap" + std::to_string(index++), 30, 6, c.mode);
        // The arguments are the table id, the money to restore and the unit, here 10 per coin.
        heap.Init(0, 0, 10);
        EXPECT_EQ(heap.MoneyScale(), engine::Vector3(0.5f, 0.5f, 0.5f));
        heap.AddMoney(c.price);
        EXPECT_EQ(heap.TotalPrice(), c.price);
        // Fatal on purpose: the loop below indexes the records up to the expected count.
        ASSERT_EQ(static_cast<int>(heap.BornInfos().size()), c.coins) << c.price;
        for (int k = 0; k < c.coins; ++k) {
            const MoneyHeap::BornInfo& info = heap.BornInfos()[static_cast<std::size_t>(k)];
            // Departures are 0.1 seconds apart, so the twelfth coin (k = 11) waits 1.1 seconds.
            EXPECT_NEAR(info.fly->flyDelay, 0.1f * k, 1e-6f);
            EXPECT_EQ(info.fly->flyType, FlyToTarget::EFlyType::Bezier);
            EXPECT_FALSE(info.coin->activeSelf());  // shown when its flight starts
            EXPECT_EQ(info.coin->transform().localScale(), engine::Vector3(0.5f, 0.5f, 0.5f));
            EXPECT_FALSE(info.coin->GetComponent<engine::Animator>()->enabled());
        }
    }
}

TEST_F(MoneyHeapTest, CoinsLandOnThePileAndSingleCoinsStartTheirAnimation) {
    MoneyHeap& heap = MakeHeap("heap", 4, 0, MoneyHeap::EBornMode::Single);
    // No Init comes first: a heap accepts payments without one.
    heap.AddMoney(50);
    // A copy, so it stays usable even if the heap's record list changes during the steps below.
    const MoneyHeap::BornInfo info = heap.BornInfos()[0];
    // The only coin has delay 0, so one frame is enough to start its flight and show it.
    Step(1);
    EXPECT_TRUE(info.coin->activeSelf());
    Step(30);
    EXPECT_FALSE(info.fly->IsFlying);
    EXPECT_EQ(info.coin->transform().position(), heap.ItemHeap()->GetNode(0)->point->position());
    EXPECT_TRUE(info.coin->GetComponent<engine::Animator>()->enabled());
}

TEST_F(MoneyHeapTest, OverflowCoinsCycleOverTheLastPlacesAndGoBackToThePoolOnLanding) {
    MoneyHeap& heap = MakeHeap("heap", 4, 2, MoneyHeap::EBornMode::Single);
    // Four places and eight payments: coins 0 to 3 fill the pile and coins 4 to 7 overflow. Places
    // are assigned at payment, which is why they can be read before any Step.
    for (int i = 0; i < 8; ++i) heap.AddMoney(10);
    std::vector<std::string> places;
    for (int i = 4; i < 8; ++i) places.push_back(heap.ItemHeap()->GetNode(i)->point->object().name());
    // With two shared places, coin i goes to place 2 + (i - 4) % 2, counted from 0: coin 4 to p3,
    // coin 5 to p4, coin 6 to p3 again.
    EXPECT_EQ(places, (std::vector<std::string>{"p3", "p4", "p3", "p4"}));
    EXPECT_EQ(Out(), 8);
    Step(40);
    EXPECT_EQ(Out(), 4);
    EXPECT_EQ(heap.BornInfos().size(), 4u);  // the pooled coins' records went with them
    // The item count and the total keep all eight payments; only the coin objects and their
    // records shrink to four.
    EXPECT_EQ(heap.ItemHeap()->ItemCount, 8);
    EXPECT_EQ(heap.TotalPrice(), 80);
}

TEST_F(MoneyHeapTest, CollectingPlaysTheSoundForcesTheHapticAndPoolsEveryCoin) {
    IdleConfiguration& config = MakeConfiguration();
    IdleMgr& idle = BegunIdle(config);
    std::vector<std::string> rewards;
    // The reward travels as std::any holding an int64; any_cast throws if the sender puts in
    // another integer type.
    Lum::CrossCtxEvtManager::AddEvtListener("idleReward", Lum::EvtObjCallback([&](const std::any& body) {
                                                rewards.push_back(std::to_string(std::any_cast<std::int64_t>(body)));
                                            }));
    // Indexed by the AudioType value, so the table has to be longer than the PickMoney entry's
    // index.
    std::vector<std::vector<std::string>> sounds(16);
    sounds[static_cast<int>(AudioType::PickMoney)] = {"coin_pick"};
    GameSoundMgr::Instance()->SetSounds(sounds);
    MoneyHeap& heap = MakeHeap("heap", 6, 3, MoneyHeap::EBornMode::Multi);
    heap.Init(7, 0, 10);
    heap.AddMoney(90);  // nine coins, three on overflow places
    // Paying the heap also updates the saved money of the table passed to Init.
    EXPECT_EQ(idle.Data->GetOwnDrinksTable(7)->money, 90);
    // Stopping midway makes the collection handle both resting and flying coins in a single call.
    Step(12);  // some landed, some in the air
    GameShakeMgr::Instance()->Shake(4, false);  // a pulse right before: the collection's is forced
    heap.PickMoney();
    EXPECT_EQ(GameSoundMgr::Instance()->CurAudioName(), "coin_pick");
    EXPECT_EQ(engine::Haptics::played().back(), engine::HapticPreset::Selection);
    // One pulse from the Shake above and one from the collection.
    EXPECT_EQ(engine::Haptics::played().size(), 2u);
    EXPECT_EQ(Out(), 0);
    EXPECT_TRUE(heap.BornInfos().empty());
    EXPECT_EQ(heap.ItemHeap()->ItemCount, 0);
    EXPECT_EQ(heap.TotalPrice(), 0);
    // One event carries the whole sum, not one event per coin.
    EXPECT_EQ(rewards, (std::vector<std::string>{"90"}));
    EXPECT_EQ(idle.Data->GetOwnDrinksTable(7)->money, 0);
    EXPECT_EQ(idle.RewardPoint.Get(), &heap.transform());
    Step(40);  // no stopped coin lands later
    EXPECT_EQ(Out(), 0);
    heap.PickMoney();  // empty: nothing
    EXPECT_EQ(rewards.size(), 1u);
}

TEST_F(MoneyHeapTest, TwoHeapsSharingThePoolNeverStopEachOthersCoins) {
    // One place that is also the shared one: the first coin settles there and the second is
    // overflow on the same spot.
    MoneyHeap& first = MakeHeap("first", 1, 1, MoneyHeap::EBornMode::Single);
    MoneyHeap& second = MakeHeap("second", 2, 0, MoneyHeap::EBornMode::Single, {5, 0, 0});
    first.AddMoney(10);
    first.AddMoney(10);  // an overflow coin: back in the pool when it lands
    Step(40);
    ASSERT_EQ(first.BornInfos().size(), 1u);
    second.AddMoney(10);  // may reuse the pooled overflow coin
    const MoneyHeap::BornInfo flying = second.BornInfos()[0];
    Step(5);
    first.PickMoney();
    // If the first heap still held a record of the coin it had returned to the pool, collecting
    // would stop that same object now flying for the second heap.
    EXPECT_TRUE(flying.fly->IsFlying);
    Step(40);
    EXPECT_TRUE(flying.coin->GetComponent<engine::Animator>()->enabled());
    // The first heap's settled coin has gone back to the pool, so the one left belongs to the
    // second heap.
    EXPECT_EQ(Out(), 1);
}

TEST_F(MoneyHeapTest, APileWithoutRoomPoolsTheCoinAndStillCountsTheMoney) {
    MoneyHeap& heap = MakeHeap("heap", 2, 0, MoneyHeap::EBornMode::Single);
    // With no shared places, payments three to five find no room. Their coins are pooled at once,
    // before any Step, yet the total grows by 10 each time.
    for (int i = 0; i < 5; ++i) heap.AddMoney(10);
    EXPECT_EQ(heap.TotalPrice(), 50);
    EXPECT_EQ(heap.BornInfos().size(), 2u);
    EXPECT_EQ(Out(), 2);
}

TEST_F(MoneyHeapTest, InitUnitsAndRefusedPayments) {
    MoneyHeap& heap = MakeHeap("heap", 4, 0, MoneyHeap::EBornMode::Multi);
    // Pairs of requested and resulting unit: anything below 1 becomes 1, which keeps price / unit
    // from dividing by zero.
    for (const auto& [unit, expected] : {std::pair{0, 1}, {1, 1}, {-3, 1}, {2, 2}, {25, 25}}) {
        heap.Init(3, 0, unit);
        EXPECT_EQ(heap.Unit(), expected) << unit;
    }
    console().Clear();
    heap.AddMoney(0);
    heap.AddMoney(-5);
    EXPECT_EQ(heap.TotalPrice(), 0);
    // One line per refused payment, counted from the Clear above.
    EXPECT_EQ(console().Lines().size(), 2u);
    EXPECT_TRUE(console().Contains(engine::LogLevel::Warning, "增加的金币值需要大于0"));
    EXPECT_EQ(Out(), 0);
}

TEST_F(MoneyHeapTest, RestoredMoneyIsAddedAtTheFirstFrameOrAtOnceWhenInitComesLater) {
    IdleConfiguration& config = MakeConfiguration();
    BegunIdle(config);
    MoneyHeap& early = MakeHeap("early", 10, 0, MoneyHeap::EBornMode::Multi);
    // Init before the heap's first frame only remembers the 40; the total stays 0 until the Step,
    // which then spawns 40 / 10 = 4 coins.
    early.Init(1, 40, 10);
    EXPECT_EQ(early.TotalPrice(), 0);
    Step();
    EXPECT_EQ(early.TotalPrice(), 40);
    EXPECT_EQ(early.BornInfos().size(), 4u);

    MoneyHeap& late = MakeHeap("late", 10, 0, MoneyHeap::EBornMode::Multi);
    Step(3);  // the table begins long after the heap's first frame
    late.Init(2, 30, 10);
    EXPECT_EQ(late.TotalPrice(), 30);
    // Reaches 40 and not 70: the restored 30 is added once and a later payment does not bring it
    // in again.
    late.AddMoney(10);
    EXPECT_EQ(late.TotalPrice(), 40);
}

TEST_F(MoneyHeapTest, AHeapMissingItsPartsCountsPaymentsAndSpawnsNothing) {
    engine::SceneObject& bare = Make("bare");
    // A lone component with no ItemHeap, coin template or born point; each missing part has its
    // own error.
    MoneyHeap& heap = bare.AddComponent<MoneyHeap>();
    console().Clear();
    heap.AddMoney(10);
    heap.AddMoney(10);
    EXPECT_EQ(heap.TotalPrice(), 20);
    EXPECT_EQ(Out(), 0);
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "bare: no ItemHeap"));
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "bare: _moneyPrefab"));
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "bare: _bornPoint"));
    EXPECT_EQ(console().Lines().size(), 3u);  // once, not per payment
    heap.PickMoney();
    EXPECT_EQ(heap.TotalPrice(), 0);
}

// Taps: a camera looking down on two heaps; a mouse press at a heap's screen point.
class MoneyHeapTapTest : public MoneyHeapTest {
  protected:
    // The camera stands at height 10, pitched 90 degrees to look straight down, so heaps apart in
    // x or z land on different screen points.
    MoneyHeapTapTest() {
        engine::SceneObject& eye = Make("Camera", nullptr, {0, 10, 0});
        eye.SetTag("MainCamera");
        eye.transform().SetEulerAngles({90, 0, 0});
        camera = &eye.AddComponent<engine::Camera>();
    }
    // Projects a world point to the screen, holds the button for one frame and releases it for the
    // next. The release frame is needed so that the following Press is a new press and not a held
    // button.
    void Press(const engine::Vector3& world) {
        const engine::Vector3 screen = camera->WorldToScreen(world);
        engine::InputSnapshot down;
        down.mousePosition = {screen.x, screen.y};
        down.mouseButtons[0] = true;
        engine::Input::SetSnapshot(down);
        Step();
        engine::InputSnapshot up;
        up.mousePosition = {screen.x, screen.y};
        engine::Input::SetSnapshot(up);
        Step();
    }
    engine::Camera* camera = nullptr;
};

TEST_F(MoneyHeapTapTest, OnlyATapOnTheHeapsOwnColliderInABegunIdleBarCollects) {
    IdleConfiguration& config = MakeConfiguration();
    IdleMgr& idle = BegunIdle(config);
    MoneyHeap& heap = MakeHeap("heap", 6, 6, MoneyHeap::EBornMode::Single, {-3, 0, 0});
    MoneyHeap& other = MakeHeap("other", 6, 6, MoneyHeap::EBornMode::Single, {3, 0, 0});
    MoneyHeap& empty = MakeHeap("empty", 6, 6, MoneyHeap::EBornMode::Single, {0, 0, 3});
    heap.AddMoney(10);
    Step();

    Press({3, 0, 0});  // another heap's collider (it holds nothing)
    EXPECT_EQ(heap.TotalPrice(), 10);
    Press({0, 0, 3});  // an empty heap: nothing
    EXPECT_EQ(empty.TotalPrice(), 0);

    // Each refusal changes one condition and then restores it, so the final press differs from the
    // failed ones only in that condition.
    idle.IsBegan = false;  // before the bar began
    Press({-3, 0, 0});
    EXPECT_EQ(heap.TotalPrice(), 10);
    idle.IsBegan = true;
    idle._activeSceneType = IdleMgr::ESceneType::Product;  // outside idle mode
    Press({-3, 0, 0});
    EXPECT_EQ(heap.TotalPrice(), 10);
    idle._activeSceneType = IdleMgr::ESceneType::Idle;

    // A press over the UI.
    Make("EventSystem").AddComponent<engine::EventSystem>();
    engine::SceneObject& canvas = Make("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::GraphicRaycaster>();
    engine::SceneObject& panel = Make("Panel", &canvas.transform());
    auto& rect = panel.AddComponent<engine::RectTransform>();
    // Anchors from corner to corner with zero size delta stretch the image over the whole canvas,
    // so it lies over the heap's screen point.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    panel.AddComponent<engine::Image>();
    Press({-3, 0, 0});
    EXPECT_EQ(heap.TotalPrice(), 10);
    panel.SetActive(false);

    // The same press as before, now with nothing in the way.
    Press({-3, 0, 0});
    EXPECT_EQ(heap.TotalPrice(), 0);
    EXPECT_EQ(other.TotalPrice(), 0);
    // Collecting also grants experience: the money collected, 10, times the configured factor.
    EXPECT_EQ(idle.Data->Exp, 10 * config.ExpParams());
}

TEST_F(MoneyHeapTest, TheFirstEntryIntoABarSetsTheBalanceThroughThePlayerRecord) {
    InstallFloor();
    AddProductMgr();
    IdleConfiguration& config = MakeConfiguration();
    IdleMgr& idle = BegunIdle(config);
    ASSERT_TRUE(idle.Data->IsFirstEnter);
    // A non-zero start tells the two outcomes apart: setting gives 150, adding would give 159.
    GameData::Instance().SetCurMoney(9);
    idle.DoRealBegin();
    EXPECT_EQ(engine::Preferences::GetString("curMoney"), "150");  // a set, not an addition
    EXPECT_EQ(GameData::Instance().GetCurMoney(), 150);
}

}  // namespace

