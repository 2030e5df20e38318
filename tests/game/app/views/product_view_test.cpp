// The product view on its real template: the extra shelf slot for sale, the shop button back to the bar,
// the fly point handed over after the layout settled, the shop shake and the idle buttons' switch.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <tuple>

#include "engine/animation/animation.h"
#include "framework/app/app_facade.h"
#include "framework/core/cross_ctx_evt_manager.h"
#include "game/app/game_data.h"
#include "game/app/views/idle_mediator.h"
#include "game/app/views/product_mediator.h"
#include "game/app/views/product_view.h"
#include "game/idle/idle_mgr.h"
#include "game/idle/product_mgr.h"
#include "tests/game/app/views/bar_views_fixture.h"

namespace {

class ProductViewTest : public BarViewsFixture {
  protected:
    // Bar 1 begun at `level` with `addMax` slots bought.
    IdleMgr& Bar(std::int32_t level, std::int32_t addMax = 0) {
        // The record is saved before Begin, so that the bar starts from this level and slot count.
        SaveBar(level, 0, addMax);
        IdleMgr& idle = world->CreateObject("IdleMgr").AddComponent<IdleMgr>();
        idle.Begin(1);
        return idle;
    }
    // Shows the window and lets one frame pass. The reference belongs to the view held by the
    // record, so a test that closes the window calls this again rather than keep the old one.
    Game::ProductView& Open() {
        ui().ShowUI(ProductMediator::s_view, {}, {}, true);
        Step(1);
        return *std::dynamic_pointer_cast<Game::ProductView>(ProductMediator::s_view->view);
    }
};

TEST_F(ProductViewTest, FindsEveryElement) {
    Open();
    EXPECT_TRUE(Game::AppFacade::Instance().HasMediator(ProductMediator::NameMediator));
    EXPECT_FALSE(Logged("can't not find"));
}

// (level, slots bought, balance, shown)
class MaxButtonTest : public ProductViewTest,
                      public ::testing::WithParamInterface<std::tuple<int, int, int, bool>> {};

// The next slot costs 200 and the comparison is inclusive: at level 2 with none bought, 199 hides
// the button and 200 shows it. A balance of 100000 does not help when the level offers no slot or
// the offered one is already bought.
TEST_P(MaxButtonTest, ShownOnlyWhileTheNextSlotIsAffordable) {
    const auto [level, bought, balance, shown] = GetParam();
    Bar(level, bought);
    // Set before opening, so the button's state comes from the opening itself and not from a later
    // money event.
    GameData::Instance().SetCurMoney(balance);
    Game::ProductView& view = Open();
    EXPECT_EQ(view.m_btn_max->object().activeSelf(), shown);
    if (shown) {
        EXPECT_EQ(view.m_lbl_max_cost->text(), "$200");
    }
}

INSTANTIATE_TEST_SUITE_P(Table, MaxButtonTest,
                         ::testing::Values(std::make_tuple(1, 0, 100000, false),  // nothing offered yet
                                           std::make_tuple(2, 1, 100000, false),  // every offered slot bought
                                           std::make_tuple(2, 0, 199, false), std::make_tuple(2, 0, 200, true),
                                           std::make_tuple(2, 0, 5000, true)));

// 200 minus the price of 200 leaves 0. The purchase has to reach the balance, the bar's saved
// count and the gold label, and hide the button, all within the click, since no frame is stepped.
TEST_F(ProductViewTest, BuyingAtExactlyThePriceLeavesNothingAndCountsTheSlot) {
    IdleMgr& idle = Bar(2);
    GameData::Instance().SetCurMoney(200);
    Game::ProductView& view = Open();
    view.m_btn_max->SimulateClick();
    EXPECT_EQ(GameData::Instance().GetCurMoney(), 0);
    EXPECT_EQ(idle.Data->AddMaxCount, 1);
    EXPECT_EQ(view.m_lbl_gold->text(), "0");
    EXPECT_FALSE(view.m_btn_max->object().activeSelf());
    view.m_btn_max->SimulateClick();  // hidden: not clickable, and nothing to buy anyway
    EXPECT_EQ(idle.Data->AddMaxCount, 1);
}

// The first half closes the window before the delay ends and waits well past it, so a pending
// hand-over that ignored the close would overwrite the marker. The second half keeps the window
// open and brackets the delay: still unset after 0.06 s, set 0.1 s later.
TEST_F(ProductViewTest, TheFlyPointIsHandedOnlyToAWindowStillOpenAfterTheDelay) {
    ProductMgr& products = world->CreateObject("ProductMgr").AddComponent<ProductMgr>();
    // A marker that no laid-out element is expected to hold, so a change shows that the hand-over
    // happened.
    const engine::Vector3 unset(-99, -99, -99);
    products._flyPosition = unset;
    Open();
    ui().CloseUI(ProductMediator::s_view);
    StepSeconds(0.3);
    EXPECT_EQ(products.FlyPosition(), unset);

    Game::ProductView& view = Open();
    StepSeconds(0.06);
    EXPECT_EQ(products.FlyPosition(), unset);
    StepSeconds(0.1);
    EXPECT_EQ(products.FlyPosition(), view.m_fly_point->transform().position());
}

// Leaving production sees the product view closed and the idle view open.
class OrderProducts : public ProductMgr {
  public:
    // Both flags are written inside Exit, so they record the state at that moment and not after
    // the click has returned.
    bool left = false;
    bool viewsSwapped = false;
    void Exit() override {
        left = true;
        // True only if the product mediator is already gone and the idle mediator already
        // registered; leaving production before swapping the views would make it false.
        viewsSwapped = !Game::AppFacade::Instance().HasMediator(ProductMediator::NameMediator) &&
                       Game::AppFacade::Instance().HasMediator(IdleMediator::NameMediator);
        // The base still has to run, so that production is really left and not just observed.
        ProductMgr::Exit();
    }
};

TEST_F(ProductViewTest, TheShopButtonClosesTheViewOpensTheBarThenLeavesProduction) {
    auto& products = world->CreateObject("ProductMgr").AddComponent<OrderProducts>();
    // Set by hand, because the test never enters production; the click must bring it back to
    // false.
    products.IsEnter = true;
    Game::ProductView& view = Open();
    view.m_btn_shop->SimulateClick();
    EXPECT_TRUE(products.left);
    EXPECT_TRUE(products.viewsSwapped);
    EXPECT_FALSE(products.IsEnter);
    Step(1);
    EXPECT_FALSE(ProductMediator::s_view->uiObj);
    EXPECT_TRUE(IdleMediator::s_view->uiObj);
}

// With no ProductMgr in the world the button has nothing to leave, so it logs a warning and keeps
// the view open instead of swapping half way.
TEST_F(ProductViewTest, TheShopButtonWithoutAProductManagerWarnsAndStays) {
    Game::ProductView& view = Open();
    view.m_btn_shop->SimulateClick();
    EXPECT_TRUE(console().Contains(engine::LogLevel::Warning, "production is not left"));
    EXPECT_TRUE(Game::AppFacade::Instance().HasMediator(ProductMediator::NameMediator));
}

TEST_F(ProductViewTest, ShakeIdleButtonsAndMoneyEvents) {
    Bar(2);
    Game::ProductView& view = Open();
    const auto* animator = view.m_btn_shop->object().GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    Lum::CrossCtxEvtManager::PubEvt("playShopShake", std::any{});
    // Stops the test here when no call was recorded, since back() on an empty list is undefined.
    ASSERT_FALSE(animator->calls().empty());
    EXPECT_EQ(animator->calls().back(),
              (engine::AnimatorCall{engine::AnimatorCall::Kind::CrossFade, "btn_shop_shake", 0.1f}));

    // The event carries a bool that sets the shop button's visibility directly, hence one
    // publication each way.
    Lum::CrossCtxEvtManager::PubEvt("showIdleButtons", std::any(false));
    EXPECT_FALSE(view.m_btn_shop->object().activeSelf());
    Lum::CrossCtxEvtManager::PubEvt("showIdleButtons", std::any(true));
    EXPECT_TRUE(view.m_btn_shop->object().activeSelf());

    // Level 2 offers a slot, so only the balance hides the button here. Raising it to 250 passes
    // the price of 200, and the open view must update both label and button from the event alone.
    EXPECT_FALSE(view.m_btn_max->object().activeSelf());
    GameData::Instance().SetCurMoney(250);  // publishes "moneyChangeNotify" with no body
    EXPECT_EQ(view.m_lbl_gold->text(), "250");
    EXPECT_TRUE(view.m_btn_max->object().activeSelf());
}

}  // namespace
