#include "game/app/game_data.h"

#include <any>
#include <string>

#include "engine/core/console.h"
#include "engine/platform/preferences.h"
#include "framework/core/cross_ctx_evt_manager.h"

namespace {

constexpr const char* kCurMoneyKey = "curMoney";

mpz_class ParseMoney(const std::string& text) {
    mpz_class value;
    // mpz's reader takes a leading minus and refuses anything else that is not decimal digits.
    if (text.empty() || value.set_str(text, 10) != 0) {
        if (!text.empty()) {
            engine::Console().Warning("GameData: \"curMoney\" holds '" + text + "', not a decimal number; read as 0");
        }
        return 0;
    }
    return value;
}

}  // namespace

GameData& GameData::Instance() {
    static GameData instance;
    return instance;
}

void GameData::ResetForTests() {
    Instance()._curMoney.reset();
}

const mpz_class& GameData::GetCurMoney() {
    if (!_curMoney) _curMoney = ParseMoney(engine::Preferences::GetString(kCurMoneyKey, "0"));
    return *_curMoney;
}

mpz_class GameData::SetCurMoney(const mpz_class& money) {
    _curMoney = money;
    engine::Preferences::SetString(kCurMoneyKey, money.get_str(10));
    Lum::CrossCtxEvtManager::PubEvt("moneyChangeNotify", std::any{});
    return money;
}

mpz_class GameData::AddCurMoney(const mpz_class& money) {
    return SetCurMoney(GetCurMoney() + money);
}
