#pragma once
// GameData: the player record of this game on the shared base: the level counter and the level id chosen
// from it, the balance (a big integer, stored as decimal text under "curMoney"), names, skin and lucky-draw
// counters. Each value is written the moment it changes.
//
//   GameData::Instance().AddCurMoney(-price);          // saves, publishes "moneyChangeNotify" (no body)
//   if (GameData::Instance().GetCurMoney() >= price) ...
//   int levelId = GameData::Instance().GetConfigId(false);   // 10000 + a level number of the level table
//
// Instance() creates the record on first use and loads it once. No lower bound is kept on the balance:
// callers check affordability before spending. A stored balance that is not a decimal integer reads as 0
// (a warning names the key and the text, which is kept under "curMoney.unreadable"). Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gmpxx.h>

#include "engine/core/clock.h"
#include "game/app/base_game_data.h"

class GameData : public BaseGameData {
  public:
    static constexpr const char* NICK_NAME_CHANGE_NOTIFY = "nickNameChangeNotify";
    static constexpr const char* POINTER_VAL_CHANGE_NOTIFY = "arcMoveDegress";
    static constexpr const char* DEFAULT_NAME = "YOU";
    static constexpr const char* MONEY_CHANGE_NOTIFY = "moneyChangeNotify";

    const std::string FIRST_RUN_GAME = "firstRunGame";

    static GameData& Instance();
    // Forgets the instance: the next Instance() loads the record again, as a new run would. Test fixtures.
    static void ResetForTests();

    void Init() override;

    const std::string& GetPic() const { return _pic; }
    const std::string& GetNickName() const { return _nickName; }
    const std::string& GetAiName() const { return _aiName; }
    std::int32_t GetCurrSmallLv() const { return _curSmallLv; }
    std::int32_t GetCurId() const { return _curId; }
    const std::string& GetSkinId() const { return _skinId; }
    const std::string& GetCurSkinId() const { return _curSkinId; }
    const std::string& GetSkinIdAd() const { return _skinIdAd; }
    std::int32_t GetLucky() const { return _lucky; }
    std::int32_t GetLuckySkinLevel() const { return _luckySkinLevel; }
    std::int32_t GetLuckyOrder() const { return _luckyOrder; }
    std::int32_t GetChestOrder() const { return _chestOrder; }
    const mpz_class& GetCurMoney() const { return _curMoney; }

    void SetPic(const std::string& pic);
    void SetNickName(const std::string& name);
    void SetAiName(const std::string& name);
    void SetCurrSmallLv(std::int32_t smallLv);
    void SetCurId(std::int32_t id);
    void SetSkinId(const std::string& strId);
    void SetCurSkinId(const std::string& strId);
    void SetSkinIdAd(const std::string& strId);
    void SetLucky(std::int32_t lucky);
    void SetLuckySkinLevel(std::int32_t luckySkinLevel);
    void SetLuckyOrder(std::int32_t luckyOrder);
    void SetChestOrder(std::int32_t chestOrder);

    // Sets the balance, writes "curMoney", publishes "moneyChangeNotify" (no body); returns the balance.
    const mpz_class& SetCurMoney(const mpz_class& money);
    // A negative amount spends.
    const mpz_class& AddCurMoney(const mpz_class& money);

    // The number of rows of the level table (0 when the database failed), kept in m_max.
    int GetMax();
    // The level id to load: 10000 + a level number in 1..rows. In order the counter cycles over the rows;
    // past the last level (and from then on, once the round flag is saved) a random repeat draws a new
    // number when `next`, else keeps the saved one. A kept number outside 1..rows is replaced by the
    // in-order one and saved. With no rows: a console error, no key written, 0.
    int GetConfigId(bool next);

    // False when "firstRunGame" exists; otherwise writes it ("true") and is true.
    bool IsFirstRunGame();
    // The framework sound "button", once.
    void AudioEffectButton();

    void SetCurrentWin(std::int32_t win) { _currentObtain = win; }
    std::int32_t GetCurrentWin() const { return _currentObtain; }
    bool IsStarted() const { return m_isStarted; }
    void SetIsStarted(bool started) { m_isStarted = started; }
    void RecordBeginTime();
    void RecordOverTime();
    // Seconds from the begin time to the over time; 0 until both are recorded.
    double GetIntervalTime() const;

    std::int32_t RoundFlag() const { return m_roundFlag; }
    std::int32_t ConfigId() const { return m_configId; }

  private:
    void SaveCurMoney();

    bool m_isStarted = false;
    std::optional<engine::UtcTime> m_beginTime;
    std::optional<engine::UtcTime> m_overTime;
    std::int32_t m_baseId = 10000;
    std::int32_t m_roundFlag = 0;
    std::int32_t m_configId = 1;
    std::string _pic;
    std::string _nickName;
    std::int32_t _currentObtain = 0;
    std::string _aiName;
    std::int32_t _curSmallLv = 1;
    std::int32_t _curId = 1;
    std::int32_t m_max = 0;
    std::string _skinId;
    std::string _curSkinId = "0|0|0|0";
    std::string _skinIdAd;
    std::int32_t _lucky = 0;
    std::int32_t _luckySkinLevel = 1;
    std::int32_t _luckyOrder = 1;
    std::int32_t _chestOrder = 2;
    mpz_class _curMoney;
    std::vector<char> _moneyText;

    static std::unique_ptr<GameData> m_s_instance;
};
