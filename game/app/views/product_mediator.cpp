/*
 * Keeps the production window's balance and extra-slot button in step with the money, and handles
 * its three buttons. InitData registers the event handlers and WinClose removes them; BindUIData
 * draws the first state with the same refresh methods that later run on each money event. Prices
 * and balances are read anew from the managers each time and not stored here, so a refresh needs
 * no arguments.
 */
#include "game/app/views/product_mediator.h"

#include <cfloat>
#include <cstdint>
#include <utility>

#include "engine/animation/animation.h"
#include "engine/animation/tween.h"
#include "engine/core/console.h"
#include "framework/app/game_tutorial_mgr.h"
#include "framework/app/game_util.h"
#include "framework/app/ui_manager.h"
#include "game/app/audio_type.h"
#include "game/app/game_data.h"
#include "game/app/game_shake_mgr.h"
#include "game/app/game_sound_mgr.h"
#include "game/app/views/product_calls.h"
#include "game/app/views/product_view.h"
#include "game/idle/idle_mgr.h"
#include "game/idle/product_mgr.h"

namespace {

constexpr const char* kShopTutorial = "ClickShopButton";

// The price of the next extra slot; 0 or less when there is none to buy (or no bar here).
std::int32_t NextSlotPrice() {
    const IdleMgr* idle = IdleMgr::Instance();
    // Zero stands for no price, so callers need one test, price > 0, for both a missing manager
    // and nothing to buy.
    if (idle == nullptr || !idle->Data) return 0;
    return idle->GetAddMaxPrice(idle->Data->AddMaxCount);
}

}  // namespace

ProductMediator::ProductMediator(engine::Ref<engine::SceneObject> window)
    : Game::GameMediator(NameMediator, std::move(window)) {}

void ProductMediator::InitData() {
    const std::weak_ptr<ProductMediator> self = weak_from_this();
    m_listeners.Add("moneyChangeNotify", self, &ProductMediator::OnMoneyChange);
    m_listeners.Add("showShopTutorial", self, &ProductMediator::OnShowShopTutorial);
    m_listeners.Add("playShopShake", self, &ProductMediator::OnPlayShopShake);
    m_listeners.Add("showIdleButtons", self, &ProductMediator::OnShowIdleButtons);
}

void ProductMediator::WinClose() { m_listeners.RemoveAll(); }

void ProductMediator::BindUIData() {
    RefreshGoldUI();
    RefreshMaxBtn();
    const std::weak_ptr<ProductMediator> weak = weak_from_this();
    // The fly point is handed over after a delay, and the window may be closed by then. The
    // callback therefore holds the mediator weakly and also checks the view, its window object and
    // a pending destroy before it reads the transform.
    engine::tween::DelayedCall(
        kFlyPointDelay,
        [weak] {
            const auto self = weak.lock();
            if (!self || !self->view) return;
            const engine::Ref<engine::SceneObject>& window = self->view->gameObject;
            if (!window || window->IsPendingDestroy()) return;
            ProductMgr* products = ProductMgr::Instance();
            if (products == nullptr) return;
            Game::ProductCalls::SetFlyPoint(
                *products, self->view->m_fly_point ? engine::Ref<engine::Transform>(self->view->m_fly_point->transform())
                                                   : engine::Ref<engine::Transform>());
        },
        true);
}

void ProductMediator::BindUIEvent() {
    if (!view) return;
    Game::BindClick(view->m_btn_set, weak_from_this(), &ProductMediator::OnClickSetting);
    Game::BindClick(view->m_btn_max, weak_from_this(), &ProductMediator::OnClickMax);
    Game::BindClick(view->m_btn_shop, weak_from_this(), &ProductMediator::OnClickShop);
}

void ProductMediator::RefreshGoldUI() {
    if (view && view->m_lbl_gold)
        view->m_lbl_gold->SetText(GameUtil::FormatCurrencyNum(GameData::Instance().GetCurMoney()));
}

void ProductMediator::RefreshMaxBtn() {
    if (!view || !view->m_btn_max) return;
    const std::int32_t price = NextSlotPrice();
    // The button shows only when the slot can be paid for: at a price of 500 it is hidden with 499
    // and shown with exactly 500.
    const bool show = price > 0 && GameData::Instance().GetCurMoney() >= price;
    view->m_btn_max->object().SetActive(show);
    if (show && view->m_lbl_max_cost) view->m_lbl_max_cost->SetText("$" + GameUtil::FormatCurrencyNum(price));
}

void ProductMediator::OnClickSetting() {
    GameData::Instance().AudioEffectButton();
    Game::UIManager::Instance().ShowUI(Game::GameViews::s_settingView);
}

void ProductMediator::OnClickMax() {
    GameData::Instance().AudioEffectButton();
    // Price and balance are checked again at the click, since either may have changed after the
    // button was last refreshed.
    const std::int32_t price = NextSlotPrice();
    if (price <= 0 || GameData::Instance().GetCurMoney() < price) return;
    GameShakeMgr::Instance()->Shake(2, false);
    // The price is above zero here, so negating it cannot overflow.
    GameData::Instance().AddCurMoney(mpz_class(-price));
    if (IdleMgr* idle = IdleMgr::Instance()) idle->OnAddProductMax();
    // Runs after the purchase, so that the button is judged by the reduced balance and the idle
    // manager's current slot count.
    RefreshMaxBtn();
}

void ProductMediator::OnClickShop() {
    ProductMgr* products = ProductMgr::Instance();
    // Checked before anything closes, so without a manager the player stays in this view instead
    // of losing it with production still running.
    if (products == nullptr) {
        engine::Console().Warning("ProductMediator: no product manager here; production is not left");
        return;
    }
    GameTutorialMgr* tutorials = GameTutorialMgr::Instance();
    // Hidden only while its object is actually showing; a tutorial that is absent or inactive is
    // left alone.
    if (const GameTutorialItem* item = tutorials->GetTutorial(kShopTutorial);
        item != nullptr && item->gameObject() != nullptr && item->gameObject()->activeSelf())
        tutorials->HideTutorial(kShopTutorial, false, -1, true);
    GameSoundMgr::Instance()->PlayAudio(AudioType::ClickShopBtn, 1, false, FLT_MAX);
    Game::UIManager::Instance().CloseUI(s_view);
    Game::UIManager::Instance().ShowUI(Game::GameViews::s_idleView, {}, {}, true);
    // Fetched again instead of reusing the pointer above, because the views were closed and opened
    // in between.
    if (ProductMgr* mgr = ProductMgr::Instance()) Game::ProductCalls::Exit(*mgr);
}

void ProductMediator::OnMoneyChange(const std::any&) {
    // The event's body is ignored and the balance is read from GameData, so the publisher need not
    // send the amount.
    RefreshGoldUI();
    RefreshMaxBtn();
}

void ProductMediator::OnShowShopTutorial(const std::any&) {
    GameTutorialMgr::Instance()->ShowTutorial(kShopTutorial, ETutorialHideType::None, true, -1,
                                              "ClickProductPoint2");
}

void ProductMediator::OnPlayShopShake(const std::any&) {
    // Without the view, the button or an animator on it, the event passes without effect.
    if (!view || !view->m_btn_shop) return;
    if (engine::Animator* animator = view->m_btn_shop->object().GetComponent<engine::Animator>())
        animator->CrossFade("btn_shop_shake", 0.1f, 0, 0.0f);
}

void ProductMediator::OnShowIdleButtons(const std::any& data) {
    // Needs an exact bool. Only the shop button follows this event; the extra-slot button stays
    // under RefreshMaxBtn.
    const bool* show = std::any_cast<bool>(&data);
    if (show == nullptr || !view || !view->m_btn_shop) return;
    view->m_btn_shop->object().SetActive(*show);
}
