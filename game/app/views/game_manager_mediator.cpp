/*
 * Connects the panel's buttons and input fields to the player's data. The bind methods fill in the
 * current level, show the advertising switch and attach click handlers, and those handlers parse
 * text and write through GameData. Jumping to a level also publishes "TryAgain", which GameManager
 * answers by loading the scene.
 */
#include "game/app/views/game_manager_mediator.h"

#include <fmt/format.h>

#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <gmpxx.h>

#include "framework/app/ui_manager.h"
#include "framework/core/game_ctx_evt_manager.h"
#include "framework/core/integer_parse.h"
#include "framework/core/log.h"
#include "game/app/game_data.h"
#include "game/app/views/game_manager_view.h"
#include "game/app/views/setting_mediator.h"

namespace {

// A missing field reads as empty text, which the parsers refuse like any other non-integer.
std::string TextOf(const engine::Ref<engine::InputField>& field) {
    return field ? field->text() : std::string();
}

// The field's integer as a big integer, or none when the text is not one.
std::optional<mpz_class> BigIntegerOf(std::string_view text) {
    if (!Lum::IsIntegerText(text)) return std::nullopt;
    std::string digits(Lum::TrimBlanks(text));
    // GMP's set_str takes a leading minus but not a plus, so "+250" is cut to "250" while "-250"
    // goes in unchanged.
    if (!digits.empty() && digits.front() == '+') digits.erase(0, 1);
    mpz_class value;
    if (value.set_str(digits, 10) != 0) return std::nullopt;
    return value;
}

void WarnField(const char* field, const std::string& text, const char* outcome) {
    Log::Warn(fmt::format("GameManagerMediator: the {} field \"{}\" is not an integer; {}", field, text, outcome));
}

}  // namespace

BaseGameManagerMediator::BaseGameManagerMediator(engine::Ref<engine::SceneObject> window)
    : Game::GameMediator(NameMediator, std::move(window)) {}

void BaseGameManagerMediator::BindClick(const engine::Ref<engine::Button>& button,
                                        void (BaseGameManagerMediator::*handler)()) {
    if (!button) return;
    // The listener holds a weak pointer, so the button does not keep the mediator alive, and a
    // click after it is gone does nothing. This needs a mediator owned by a shared_ptr; otherwise
    // the weak pointer is empty.
    std::weak_ptr<BaseGameManagerMediator> weak = weak_from_this();
    button->onClick.Add([weak, handler] {
        if (auto self = weak.lock()) ((*self).*handler)();
    });
}

void BaseGameManagerMediator::InitData() {
    if (view && view->m_InputFieldLevel)
        view->m_InputFieldLevel->SetText(std::to_string(GameData::Instance().GetCurId()));
}

void BaseGameManagerMediator::BindUIData() {
    if (view && view->m_btn_ad)
        OpenClose(&view->m_btn_ad->object().transform(), GameData::Instance().GetAdSwitch() == 1);
}

void BaseGameManagerMediator::BindUIEvent() {
    if (!view) return;
    BindClick(view->m_btn_close, &BaseGameManagerMediator::CloseUI);
    BindClick(view->m_btn_account_up, &BaseGameManagerMediator::UpAccount);
    BindClick(view->m_btn_level_up, &BaseGameManagerMediator::IntoLevel);
    BindClick(view->m_btn_ad, &BaseGameManagerMediator::AdSwitchClick);
}

void BaseGameManagerMediator::OpenClose(engine::Transform* trans, bool bl) {
    BaseSettingMediator::OpenClose(trans, bl);  // the two panels' switches are built alike
}

void BaseGameManagerMediator::CloseUI() {
    Game::UIManager::Instance().CloseUI(s_view);
}

void BaseGameManagerMediator::UpAccount() {
    if (!view) return;
    const std::string coinsText = TextOf(view->m_InputFieldCoins);
    const std::optional<mpz_class> coins = BigIntegerOf(coinsText);
    if (!coins) {
        WarnField("coins", coinsText, "nothing added");
        return;
    }
    GameData::Instance().AddCurMoney(*coins);
    // The coins stay added whatever the diamond field holds.
    const std::string diamondText = TextOf(view->m_InputFieldDiamond);
    const std::optional<std::int32_t> diamonds = Lum::TryParseInt32(diamondText);
    if (!diamonds) {
        WarnField("diamond", diamondText, "no diamonds added");
        return;
    }
    // The coins already went in through AddCurMoney, so only the second amount is filled here.
    GameData::Instance().AddCurrency(Currency{0, *diamonds});
}

void BaseGameManagerMediator::IntoLevel() {
    if (!view) return;
    const std::string levelText = TextOf(view->m_InputFieldLevel);
    const std::optional<std::int32_t> level = Lum::TryParseInt32(levelText);
    if (!level) {
        WarnField("level", levelText, "the level is kept");
        return;
    }
    // Typed values of -3, 0 and 1 all become level 1, while 2 and above are kept. The id must be
    // stored before the event goes out, because TryAgain takes its level from GameData and ignores
    // the value sent along.
    GameData::Instance().SetCurId(*level < 2 ? 1 : *level);
    GameCtxEvtManager::PubEvt("TryAgain", std::any(0));
}

void BaseGameManagerMediator::AdSwitchClick() {
    const std::int32_t old = GameData::Instance().GetAdSwitch();
    // An old value of 0 or below becomes 1 and a positive one becomes 0. The picture below is set
    // from the same test on old, so it matches the value just written.
    GameData::Instance().SetAdSwitch(old <= 0 ? 1 : 0);
    if (view && view->m_btn_ad) OpenClose(&view->m_btn_ad->object().transform(), old <= 0);
}
