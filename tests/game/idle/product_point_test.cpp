// The production point: taps by state, buying in order with exactly the price, making and finishing in and
// out of production mode, picking and the flight's layers, and the progress bar's thresholds.
#include "game/idle/product_point.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/core/layers.h"
#include "engine/platform/memory_preference_store.h"
#include "engine/platform/haptics.h"
#include "framework/app/game_util.h"
#include "game/app/game_shake_mgr.h"
#include "game/app/game_data.h"
#include "game/idle/product_item.h"
#include "tests/game/idle/idle_fixture.h"

namespace {

// Builds a production point by hand and records its events in the shared log. The tests therefore
// check both the state and the exact order in which the callbacks ran.
class ProductPointTest : public IdleFixture {
  protected:
    ProductPointTest() {
        engine::tween::Init({});
        Lum::CoreTesting::ResetSingletonComponent<GameShakeMgr>();
        // The first test compares the whole list of played haptics, so the list has to start
        // empty.
        engine::Haptics::Reset();
        engine::Preferences::Install(std::make_unique<engine::MemoryPreferenceStore>());
        // A negative number means the layer has no name yet. The flight can only be recognised by
        // layer once this name has a number, and an existing assignment is left alone.
        if (engine::Layers::Number(ProductItem::LAYER_FLY) < 0) engine::Layers::SetName(11, ProductItem::LAYER_FLY);
        products = &AddProductMgr();
        engine::SceneObject& root = Make("Point0");
        // The root stays inactive until every reference below is wired, so whatever the component
        // does on activation finds its parts in place.
        root.SetActive(false);
        point = &root.AddComponent<ProductPoint>();
        point->modelPoint = engine::Ref<engine::Transform>(&Make("model", &root.transform()).transform());
        point->itemPoint = engine::Ref<engine::Transform>(&Make("item", &root.transform()).transform());
        engine::SceneObject& bg = Make("barbg", &root.transform());
        point->imgBarbg = engine::Ref<engine::Image>(&bg.AddComponent<engine::Image>());
        // The bar is a child of its background, so hiding the background hides the bar with it.
        point->imgBar = engine::Ref<engine::Image>(&Make("bar", &bg.transform()).AddComponent<engine::Image>());
        point->btnPoint = engine::Ref<engine::Button>(&Make("btn", &root.transform()).AddComponent<engine::Button>());
        point->txtLock = engine::Ref<engine::Text>(&Make("lock", &root.transform()).AddComponent<engine::Text>());
        point->fxFlashStar = engine::Ref<engine::SceneObject>(&Make("star", &root.transform()));
        // A machine without cup or bottle: it waits the making time and reports the steps it cannot play.
        point->productMachine =
            engine::Ref<ProductMachine>(&Make("machine", &root.transform()).AddComponent<ProductMachine>());
        root.SetActive(true);
        point->OnBeginProduct.Add([this](ProductPoint&) { log->push_back("beginProduct"); });
        point->OnBeginPick.Add([this](ProductPoint&, ProductItem*) { log->push_back("beginPick"); });
        point->OnBeginFly.Add([this](ProductPoint&, ProductItem*) { log->push_back("beginFly"); });
        point->OnEndProduct.Add([this](ProductPoint&, ProductItem*) { log->push_back("endProduct"); });
    }
    // Makes a loose drink with a child called "model" and half a second of making time. It has no
    // parent until the point accepts it.
    ProductItem& Drink() {
        engine::SceneObject& drink = Make("drink");
        Make("model", &drink.transform());
        ProductItem& item = drink.AddComponent<ProductItem>();
        item.Info._productDuration = 0.5f;
        return item;
    }
    // Each frame advances the world by 0.05 s, so Frames(20) is one second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(0.05);
    }

    RecordingProductMgr* products = nullptr;
    ProductPoint* point = nullptr;
};

TEST_F(ProductPointTest, ATapDoesWhatItsStateSays) {
    // With a price of 0 Begin goes straight to Idle, with no purchase in between.
    point->unlockMoney = 0;
    point->Begin(0);
    EXPECT_EQ(point->State, ProductPoint::EStata::Idle);
    // In Idle a tap only raises the event. Production starts when somebody answers it by calling
    // Product with a drink.
    point->OnClickPoint();
    EXPECT_EQ(*log, (std::vector<std::string>{"beginProduct"}));
    ProductItem& drink = Drink();
    ASSERT_TRUE(point->Product(&drink));
    EXPECT_EQ(point->State, ProductPoint::EStata::Product);
    EXPECT_EQ(engine::Haptics::played(), std::vector<engine::HapticPreset>{engine::HapticPreset::Selection});
    point->OnClickPoint();
    EXPECT_TRUE(console().Contains(engine::LogLevel::Warning, "当前正在生产..."));
    ProductItem& other = Drink();
    // A refused drink is left untouched: the call returns false, logs an error and does not attach
    // the drink to the point.
    EXPECT_FALSE(point->Product(&other));
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "需要等空闲状态才能进入生产！！"));
    EXPECT_EQ(other.transform().parent(), nullptr);
    EXPECT_EQ(drink.transform().parent(), point->itemPoint.Get());
    // One second covers the drink's 0.5 s of making time with room to spare.
    Frames(20);
    // Production mode is off: the drink only waits.
    EXPECT_EQ(point->State, ProductPoint::EStata::Pick);
    EXPECT_TRUE(drink.IsFinished);
    EXPECT_TRUE(point->fxFlashStar->activeSelf());
    // This tap starts the flight, which gives a second haptic and switches the button off until
    // the point is Idle again.
    point->OnClickPoint();
    EXPECT_EQ(point->State, ProductPoint::EStata::Fly);
    EXPECT_EQ(engine::Haptics::played(), (std::vector<engine::HapticPreset>{engine::HapticPreset::Selection,
                                                                            engine::HapticPreset::LightImpact}));
    EXPECT_FALSE(point->btnPoint->enabled());
    point->OnClickPoint();  // nothing during the flight
    EXPECT_EQ(point->State, ProductPoint::EStata::Fly);
    bool flying = false;
    // The loop ends as soon as the point leaves Fly and is capped at 40 frames, or 2 s, so a
    // flight that hangs fails the test instead of blocking it. The fly layer is temporary, hence
    // the look at every frame; after landing it would be too late.
    for (int i = 0; i < 40 && point->State == ProductPoint::EStata::Fly; ++i) {
        Frames(1);
        flying |= drink.object().layer() == engine::Layers::Number(ProductItem::LAYER_FLY);
    }
    EXPECT_TRUE(flying);
    EXPECT_EQ(point->State, ProductPoint::EStata::Idle);
    // This fixture names only the fly layer itself. If the drink's normal layer has no number, the
    // drink is expected on layer 0.
    EXPECT_EQ(drink.object().layer(), engine::Layers::Number(ProductItem::LAYER_NAME) < 0 ? 0 : engine::Layers::Number(ProductItem::LAYER_NAME));
    EXPECT_TRUE(point->btnPoint->enabled());
    // Landing hides the drink at its root and leaves the model's own flag on, so the model shows
    // again once the root is activated.
    EXPECT_TRUE(drink.Model->object().activeSelf());
    EXPECT_FALSE(drink.object().activeSelf());
    // The taps during production and flight left no entry, so each event appears exactly once.
    EXPECT_EQ(*log, (std::vector<std::string>{"beginProduct", "beginPick", "beginFly", "endProduct"}));
}

TEST_F(ProductPointTest, BuyingWithExactlyThePriceLeavesNothingAndTooLittleBuysNothing) {
    // The price must be set before Begin, which uses it to choose between Lock and Idle.
    point->unlockMoney = 200;
    point->Begin(1);
    ASSERT_EQ(point->State, ProductPoint::EStata::Lock);
    EXPECT_FALSE(point->modelPoint->object().activeSelf());
    EXPECT_EQ(point->txtLock->text(), "$" + GameUtil::FormatCurrencyNum(200));
    // One below the price is the nearest failing case: the point stays locked and the 199 is not
    // touched.
    GameData::Instance().SetCurMoney(199);
    point->OnClickPoint();
    EXPECT_EQ(point->State, ProductPoint::EStata::Lock);
    EXPECT_EQ(GameData::Instance().GetCurMoney(), 199);
    GameData::Instance().SetCurMoney(200);
    // Having exactly the price is enough: 200 - 200 leaves 0, and the model hidden by the lock
    // appears.
    point->OnClickPoint();
    EXPECT_EQ(point->State, ProductPoint::EStata::Idle);
    EXPECT_EQ(GameData::Instance().GetCurMoney(), 0);
    EXPECT_TRUE(point->modelPoint->object().activeSelf());
    point->Begin(5);  // a second Begin is ignored
    EXPECT_EQ(point->UnlockIndex, 1);
}

// The background's limit lies between 0.999, still shown, and 0.9995, already hidden. Progress
// that stops a rounding error short of 1 thus counts as complete.
TEST_F(ProductPointTest, TheBarBackgroundHidesFromJustBelowOne) {
    point->Begin(0);
    for (auto [progress, shown] : {std::pair{1.0f, false}, std::pair{0.9995f, false}, std::pair{0.999f, true},
                                   std::pair{0.0f, true}}) {
        point->RefreshProductBar(progress);
        EXPECT_EQ(point->imgBarbg->object().activeSelf(), shown) << progress;
    }
    // Progress above 1 ends as a full bar, not as an overfilled one.
    point->RefreshProductBar(2);
    EXPECT_EQ(point->imgBar->fillAmount(), 1.0f);
}

}  // namespace
