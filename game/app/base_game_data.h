#pragma once
// BaseGameData: the part of the player record that the framework's games share. Every value lives under
// its own preference key and is written the moment it changes: set the field, write the key, publish the
// event (game-context hub) with the new value as its body.
//
//   GameData::Instance().SetCurrLv(3);                         // "curLv" = 3, then "lvChangeNotify" (int 3)
//   auto shape = std::make_shared<UnlockShape>(UnlockShape{7});
//   GameData::Instance().AddUnlockShape(shape);                // false when that very object is listed
//
// Loading (Init) reads the keys in a fixed order. A stored JSON text that cannot be read as its record is
// treated as absent: a console warning names the key, and the raw text is kept under "<key>.unreadable"
// before anything overwrites the key. Loading always writes "localPreference" once and publishes
// "localPreferenceNotify" once. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/app/player_records.h"

class BaseGameData {
  public:
    static constexpr const char* LV_CHANGE_NOTIFY = "lvChangeNotify";
    static constexpr const char* SLV_CHANGE_NOTIFY = "slvChangeNotify";
    static constexpr const char* CURRENCY_CHANGE_NOTIFY = "currencyChangeNotify";
    static constexpr const char* SHAPE_CHANGE_NOTIFY = "shapeChangeNotify";
    static constexpr const char* UNLOCK_SHAPE_NOTIFY = "unlockShapeNotify";
    static constexpr const char* LOCAL_PREFERENCE_NOTIFY = "localPreferenceNotify";

    using UnlockShapeList = std::vector<std::shared_ptr<UnlockShape>>;

    virtual ~BaseGameData() = default;
    virtual void Init();

    // Keeps the record as the live one, writes "localPreference", publishes it (the shared record).
    void SaveLocalPreference(std::shared_ptr<LocalPreferenceData> localPreferenceData);
    const std::shared_ptr<LocalPreferenceData>& GetLocalPreference() const { return _localPreferenceData; }
    std::int32_t GetCurrLv() const { return _curLv; }
    std::int32_t GetLoop() const { return _loop; }
    Currency GetCurCurrency() const { return _curCurrency; }
    const std::shared_ptr<UnlockShape>& GetCurrentShape() const { return _curShape; }
    const UnlockShapeList& GetUnlockShapeList() const { return _unlockShapes; }
    std::int32_t GetAdSwitch() const { return _adSwitch; }

    void SetCurrLv(std::int32_t lv);
    void SetLoop(std::int32_t loop);
    void SetAdSwitch(std::int32_t adSwitchValue);
    void SetCurrencyShape(std::shared_ptr<UnlockShape> unlockShape);

    // Any type other than gold and diamonds is false.
    bool CheckCurrencyEnough(ECurrencyType kCurrencyType, std::int32_t cnt) const;
    // Adds both fields (wrapping as 32-bit two's complement), writes, publishes the new record (by value).
    Currency AddCurrency(const Currency& currency);
    // False, and nothing written, when that very object is listed already; equal records are both added.
    bool AddUnlockShape(std::shared_ptr<UnlockShape> unlockShape);

  protected:
    std::int32_t _curLv = 1;
    std::int32_t _loop = 0;
    Currency _curCurrency;
    UnlockShapeList _unlockShapes;
    std::shared_ptr<UnlockShape> _curShape = std::make_shared<UnlockShape>();
    std::shared_ptr<LocalPreferenceData> _localPreferenceData = std::make_shared<LocalPreferenceData>();
    std::int32_t _adSwitch = 1;
};
