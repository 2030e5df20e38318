/*
 * Extends the shared player record with this game's own values and chooses which level to load.
 * Instance creates the single object and Init fills it from preferences, the base part first;
 * setters then update the field and its key together. Balance changes funnel through SaveCurMoney,
 * which stores the text and announces the change. GetConfigId combines the level counter, the
 * table size and the saved round flag into a level id, and saves the number when it is drawn or
 * repaired.
 */
#include "game/app/game_data.h"

#include <any>
#include <chrono>
#include <string>

#include "engine/core/console.h"
#include "engine/core/world.h"
#include "engine/platform/preferences.h"
#include "framework/app/game_util.h"
#include "framework/app/sound_mgr.h"
#include "framework/core/config_pool.h"
#include "framework/core/cross_ctx_evt_manager.h"
#include "framework/core/game_ctx_evt_manager.h"
#include "framework/core/integer_parse.h"
#include "game/app/game_data_hooks.h"
#include "game/app/level_config.h"
#include "game/app/player_record_keys.h"

namespace {

using engine::Preferences;

// Strictly decimal: blanks around, an optional sign, digits. Anything else is unreadable.
std::optional<mpz_class> ParseMoney(const std::string& text) {
    if (!Lum::IsIntegerText(text)) return std::nullopt;
    std::string digits(Lum::TrimBlanks(text));
    // GMP's set_str accepts a leading minus but rejects a plus, so "+25" is passed on as "25".
    if (digits.front() == '+') digits.erase(0, 1);
    mpz_class value;
    // The explicit base 10 keeps leading zeros decimal: "010" reads as 10, whereas base 0 would
    // take it as octal.
    if (value.set_str(digits, 10) != 0) return std::nullopt;
    return value;
}

engine::UtcTime Now() {
    return engine::World::Current().clock().UtcNow();
}

}  // namespace

std::unique_ptr<GameData> GameData::m_s_instance;

GameData& GameData::Instance() {
    if (!m_s_instance) {
        // The pointer is set before Init runs, so code reached during loading that calls
        // Instance() gets this same object, still partly loaded, instead of starting a second
        // load.
        m_s_instance.reset(new GameData());
        m_s_instance->Init();
    }
    return *m_s_instance;
}

void GameData::ResetForTests() {
    m_s_instance.reset();
}

void GameData::Init() {
    // The base part comes first and already publishes the local preference event, at which point
    // the fields below still hold their initial values.
    BaseGameData::Init();
    _pic = Preferences::GetString(player_record::kPic, "");
    _nickName = Preferences::GetString(player_record::kNickName, "");
    _aiName = Preferences::GetString(player_record::kAiName, "");
    _curSmallLv = Preferences::GetInt(player_record::kCurSmallLv, 1);
    _curId = Preferences::GetInt(player_record::kCurId, 1);
    _skinId = Preferences::GetString(player_record::kSkinId, "");
    _curSkinId = Preferences::GetString(player_record::kCurSkinId, "0|0|0|0");
    _skinIdAd = Preferences::GetString(player_record::kSkinIdAd, "");
    _lucky = Preferences::GetInt(player_record::kLucky, 0);
    _luckySkinLevel = Preferences::GetInt(player_record::kLuckySkinLevel, 1);
    _luckyOrder = Preferences::GetInt(player_record::kLuckyOrder, 1);
    _chestOrder = Preferences::GetInt(player_record::kChestOrder, 2);
    m_roundFlag = Preferences::GetInt(player_record::kRoundFlag, 0);
    // The default 0 lies outside the valid 1..rows range and so marks "never saved"; GetConfigId
    // replaces it when it would otherwise be kept.
    m_configId = Preferences::GetInt(player_record::kLevelId, 0);
    // An absent key yields "0", which parses normally, so a new player causes no warning.
    const std::string money = Preferences::GetString(player_record::kCurMoney, "0");
    if (auto parsed = ParseMoney(money)) {
        _curMoney = *parsed;
    } else {
        _curMoney = 0;
        // Only the copy is written here; the balance key keeps its old text until the next
        // SaveCurMoney.
        player_record::KeepUnreadable(player_record::kCurMoney, money, "'" + money + "' is not a decimal integer");
    }
}

void GameData::SetPic(const std::string& pic) {
    _pic = pic;
    Preferences::SetString(player_record::kPic, pic);
}

void GameData::SetNickName(const std::string& name) {
    _nickName = name;
    Preferences::SetString(player_record::kNickName, name);
    GameCtxEvtManager::PubEvt(NICK_NAME_CHANGE_NOTIFY, std::any(name));
}

void GameData::SetAiName(const std::string& name) {
    _aiName = name;
    Preferences::SetString(player_record::kAiName, name);
}

void GameData::SetCurrSmallLv(std::int32_t smallLv) {
    _curSmallLv = smallLv;
    Preferences::SetInt(player_record::kCurSmallLv, smallLv);
    GameCtxEvtManager::PubEvt(SLV_CHANGE_NOTIFY, std::any(smallLv));
}

void GameData::SetCurId(std::int32_t id) {
    _curId = id;
    Preferences::SetInt(player_record::kCurId, id);
}

void GameData::SetSkinId(const std::string& strId) {
    _skinId = strId;
    Preferences::SetString(player_record::kSkinId, strId);
}

void GameData::SetCurSkinId(const std::string& strId) {
    _curSkinId = strId;
    Preferences::SetString(player_record::kCurSkinId, strId);
}

void GameData::SetSkinIdAd(const std::string& strId) {
    _skinIdAd = strId;
    Preferences::SetString(player_record::kSkinIdAd, strId);
}

void GameData::SetLucky(std::int32_t lucky) {
    _lucky = lucky;
    Preferences::SetInt(player_record::kLucky, lucky);
}

void GameData::SetLuckySkinLevel(std::int32_t luckySkinLevel) {
    _luckySkinLevel = luckySkinLevel;
    Preferences::SetInt(player_record::kLuckySkinLevel, luckySkinLevel);
}

void GameData::SetLuckyOrder(std::int32_t luckyOrder) {
    _luckyOrder = luckyOrder;
    Preferences::SetInt(player_record::kLuckyOrder, luckyOrder);
}

void GameData::SetChestOrder(std::int32_t chestOrder) {
    _chestOrder = chestOrder;
    Preferences::SetInt(player_record::kChestOrder, chestOrder);
}

const mpz_class& GameData::SetCurMoney(const mpz_class& money) {
    _curMoney = money;
    SaveCurMoney();
    return _curMoney;
}

const mpz_class& GameData::AddCurMoney(const mpz_class& money) {
    _curMoney += money;
    SaveCurMoney();
    return _curMoney;
}

// Shared last step of SetCurMoney and AddCurMoney; _curMoney must already hold the new balance.
void GameData::SaveCurMoney() {
    // Written into one kept buffer: the balance changes on every purchase and collection.
    _moneyText.resize(mpz_sizeinbase(_curMoney.get_mpz_t(), 10) + 2);
    // mpz_sizeinbase ignores the sign and may be one too high in base 10, so the two extra bytes
    // hold a minus and the terminator: -150 needs at most 4 + 2.
    mpz_get_str(_moneyText.data(), 10, _curMoney.get_mpz_t());
    // The view ends at the terminator, not at the buffer's size, so spare bytes are not stored.
    Preferences::SetString(player_record::kCurMoney, std::string_view(_moneyText.data()));
    // The body-less event goes to the one-argument table, where its listeners are.
    Lum::CrossCtxEvtManager::PubEvt(MONEY_CHANGE_NOTIFY, std::any{});
}

int GameData::GetMax() {
    const auto levels = ConfigPool::Get<LevelConfig>();
    // The size is asked for anew on each call, so a failed table gives 0 instead of an earlier
    // count.
    m_max = levels ? static_cast<int>(levels->datas.size()) : 0;
    return m_max;
}

int GameData::GetConfigId(bool next) {
    const int count = GetMax();
    if (count <= 0) {
        engine::Console().Error("level table is empty");
        // Returns before m_configId is touched and before the modulo below, which would divide by
        // zero.
        return 0;
    }
    // A negative counter would give a negative remainder, a level with no row.
    const int counter = _curId < 0 ? 1 : _curId;
    const int rem = counter % count;
    // Maps the remainder onto 1..count: with 30 rows, counter 30 gives 30, 31 gives 1 and 65 gives
    // 5.
    const int inOrder = rem != 0 ? rem : count;
    const auto drawOrKeep = [&] {
        // Without `next` the current number stands, so asking again for the same level does not
        // change it.
        if (!next) return;
        m_configId = GameUtil::RandomLevelNum(m_configId, count);
        // Saved at once, so the drawn level is the one kept after a restart.
        Preferences::SetInt(player_record::kLevelId, m_configId);
    };
    if (!GameDataHooks::LevelsRepeatAtRandom()) {
        // The in-order number follows from the counter and is not saved.
        m_configId = inOrder;
    } else if (_curId > count) {
        if (m_roundFlag == 0) Preferences::SetInt(player_record::kRoundFlag, 1);
        drawOrKeep();
    } else if (m_roundFlag >= 1) {
        // Reached when the loaded flag is set but the counter is within the table, for example
        // counter 25 after the table grew from 20 to 30 rows; the random repeat continues instead
        // of returning to level 25.
        drawOrKeep();
    } else {
        m_configId = inOrder;
    }
    // A kept number that names no row (never saved, or the table shrank) would be loaded on every launch.
    if (m_configId < 1 || m_configId > count) {
        // With 30 rows, a kept 40 and counter 65, this gives level 5.
        m_configId = inOrder;
        Preferences::SetInt(player_record::kLevelId, m_configId);
    }
    // Reported after the range repair, and as the bare level number: 5 here, while the caller
    // receives 10005.
    GameDataHooks::SetAnalysisLevelId(m_configId);
    return m_baseId + m_configId;
}

bool GameData::IsFirstRunGame() {
    // Asking also consumes the answer: the first call writes the key, so later calls return false.
    if (Preferences::HasKey(FIRST_RUN_GAME)) return false;
    Preferences::SetString(FIRST_RUN_GAME, "true");
    return true;
}

void GameData::AudioEffectButton() {
    SoundMgr::Instance()->PlayAudio("button", 1, false);
}

void GameData::RecordBeginTime() {
    m_beginTime = Now();
}

void GameData::RecordOverTime() {
    m_overTime = Now();
}

double GameData::GetIntervalTime() const {
    if (!m_beginTime || !m_overTime) return 0.0;
    // The sign is kept, so an over time earlier than the begin time gives a negative result.
    return std::chrono::duration<double>(*m_overTime - *m_beginTime).count();
}
