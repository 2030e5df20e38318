// The unlock notice view on its real template: taps wait for the opening animation, a closed notice shows
// the next one from inside its own button handler, the drink's icon, and a view shown without a notice.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/app/app_facade.h"
#include "game/app/views/unlock_mediator.h"
#include "game/app/views/unlock_view.h"
#include "game/idle/idle_mgr.h"
#include "game/idle/product_info.h"
#include "tests/game/app/views/bar_views_fixture.h"

namespace {

// Tests run against one static mediator record, so Open() and View() look it up afresh instead of
// holding a view that a closing notice would replace.
class UnlockViewTest : public BarViewsFixture {
  protected:
    // Fills in just the icon path, since the tests here read nothing else of a drink; the other
    // fields keep their defaults.
    static ProductInfo Drink(const char* icon) {
        ProductInfo info;
        info._iconPath = icon;
        return info;
    }
    IdleMgr& Bar() {
        SaveBar(1);
        IdleMgr& idle = world->CreateObject("IdleMgr").AddComponent<IdleMgr>();
        idle.Begin(1);
        return idle;
    }
    static bool Open() { return Game::AppFacade::Instance().HasMediator(UnlockMediator::NameMediator); }
    static Game::UnlockView& View() {
        // Needs an open notice: the cast result is dereferenced unchecked, so tests assert Open()
        // before they come here.
        return *std::dynamic_pointer_cast<Game::UnlockView>(UnlockMediator::s_view->view);
    }
    // An unbound image also counts as inactive, so false alone doesn't show that the element was
    // found.
    static bool Active(const engine::Ref<engine::Image>& image) { return image && image->object().activeSelf(); }
};

TEST_F(UnlockViewTest, ANoticeChainRunsFromEachTapToAnEmptyQueue) {
    IdleMgr& idle = Bar();
    const ProductInfo beer = Drink("Icons/beer");
    const ProductInfo royal = Drink("Icons/royal");
    // True asks for a second notice after the drink's own. With royal pushed as false there are
    // three to show: beer, the slot, royal.
    idle.PushUnlockInfo(&beer, true);  // a drink, then a slot
    idle.PushUnlockInfo(&royal, false);
    idle.PopUnlockInfo();
    Step(1);
    ASSERT_TRUE(Open());
    EXPECT_FALSE(Logged("can't not find"));
    EXPECT_TRUE(Active(View().m_img_vipbg));
    EXPECT_FALSE(Active(View().m_img_maxbg));
    ASSERT_NE(View().m_img_item->sprite(), nullptr);
    EXPECT_EQ(View().m_img_item->sprite()->name(), "beer");

    // Taps during the opening animation do nothing.
    View().m_btn_accept->SimulateClick();
    EXPECT_EQ(UnlockMediator::Info()->unlockProduct->IconPath(), "Icons/beer");
    StepSeconds(0.5);
    View().m_btn_accept->SimulateClick();
    // No step runs between the click and this check, so the next notice has to be opened inside
    // the handler that closes the first.
    ASSERT_TRUE(Open());  // the next notice, at once
    ASSERT_TRUE(UnlockMediator::Info());
    EXPECT_TRUE(UnlockMediator::Info()->addMax);
    EXPECT_FALSE(Active(View().m_img_vipbg));
    EXPECT_TRUE(Active(View().m_img_maxbg));
    // The later notices also get 0.5 s, which is 25 steps of 0.02 s, before they are tapped.
    StepSeconds(0.5);
    // The slot panel has its own button; accept belongs to the drink panel, which is inactive now.
    View().m_btn_clam->SimulateClick();
    ASSERT_TRUE(UnlockMediator::Info());
    EXPECT_EQ(UnlockMediator::Info()->unlockProduct->IconPath(), "Icons/royal");
    StepSeconds(0.5);
    View().m_btn_accept->SimulateClick();
    Step(1);
    EXPECT_FALSE(Open());
    EXPECT_FALSE(UnlockMediator::Info());
    EXPECT_FALSE(UnlockMediator::s_view->uiObj);
    EXPECT_TRUE(idle.UnlockInfos().empty());
}

TEST_F(UnlockViewTest, NoNoticeLeavesAnOpenOneOpen) {
    UnlockInfo slot{std::nullopt, true};
    int closed = 0;
    UnlockMediator::ShowUnlock(&slot, [&] { ++closed; });
    Step(1);
    ASSERT_TRUE(Open());
    // Null leaves the open notice alone and this callback unused. Adding 10 keeps the two
    // callbacks apart: a final count of 1 means that the first ran once, while 11 would mean both
    // ran.
    UnlockMediator::ShowUnlock(nullptr, [&] { closed += 10; });
    Step(1);
    EXPECT_TRUE(Open());
    EXPECT_TRUE(UnlockMediator::Info()->addMax);
    StepSeconds(0.5);
    View().m_btn_clam->SimulateClick();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Open());
}

TEST_F(UnlockViewTest, AMissingIconKeepsTheImageAndIsLogged) {
    UnlockInfo info{Drink("Icons/nothing_here"), false};
    UnlockMediator::ShowUnlock(&info, {});
    Step(1);
    ASSERT_TRUE(Open());
    EXPECT_TRUE(Active(View().m_img_vipbg));
    EXPECT_EQ(View().m_img_item->sprite(), nullptr);  // the template's image has no sprite
    // The log names the last part of the icon path, without its folder.
    EXPECT_TRUE(Logged("找不到图片：nothing_here"));
}

TEST_F(UnlockViewTest, ShownWithoutANoticeBothPanelsStayHidden) {
    // Bypasses ShowUnlock, so the view opens with no notice to choose a panel by.
    ui().ShowUI(UnlockMediator::s_view, {}, {}, true);
    Step(1);
    ASSERT_TRUE(Open());
    EXPECT_FALSE(Active(View().m_img_vipbg));
    EXPECT_FALSE(Active(View().m_img_maxbg));
    // Waits out the opening animation, so that the taps below are ignored because of the hidden
    // panels and not because of the animation.
    StepSeconds(0.5);
    View().m_btn_accept->SimulateClick();  // inactive panel: not clickable
    View().m_btn_clam->SimulateClick();
    EXPECT_TRUE(Open());
}

}  // namespace
