/*
 * Loads the shared part of the player record from preferences and keeps memory, stored keys and
 * listeners in step afterwards. Structured values pass through JSON text, while plain numbers are
 * stored as integers. Init fills the fields through ReadJsonKey, which turns absent or unreadable
 * text into a default. Most setters then follow one sequence of field, key, event, so a listener
 * that reads the record or the key finds the new value.
 */
#include "game/app/base_game_data.h"

#include <any>
#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/console.h"
#include "engine/platform/preferences.h"
#include "framework/core/game_ctx_evt_manager.h"
#include "game/app/player_record_keys.h"

namespace {

using Json = nlohmann::ordered_json;

void Publish(const char* evtId, std::any body) {
    GameCtxEvtManager::PubEvt(evtId, body);
}

void WriteJson(const char* key, const Json& json) {
    engine::Preferences::SetString(key, json.dump());
}

// The stored text under key read as T; none when absent or empty, or (with the raw text kept aside and a
// warning) when it does not read as a T.
template <typename T, typename Read>
std::optional<T> ReadJsonKey(const char* key, Read read) {
    const std::string text = engine::Preferences::GetString(key, "");
    // An empty text counts as absent, so it gives the default without a warning or an
    // ".unreadable" copy.
    if (text.empty()) return std::nullopt;
    // Parsing and conversion share one try, so broken JSON and well-formed JSON of the wrong shape
    // are handled alike.
    try {
        return read(Json::parse(text));
    } catch (const std::exception& error) {
        player_record::KeepUnreadable(key, text, error.what());
        return std::nullopt;
    }
}

}  // namespace

namespace player_record {

void KeepUnreadable(const char* key, const std::string& text, const std::string& why) {
    engine::Console().Warning(std::string("player record: \"") + key + "\" cannot be read (" + why +
                              "); the default is used and the text is kept under \"" + key + ".unreadable\"");
    engine::Preferences::SetString(std::string(key) + ".unreadable", text);
}

}  // namespace player_record

void BaseGameData::Init() {
    _curLv = engine::Preferences::GetInt(player_record::kCurLv, 0);
    // Level 0, stored or from an absent key, becomes level 1 in memory only; the key is not
    // written here.
    if (_curLv == 0) _curLv = 1;
    _loop = engine::Preferences::GetInt(player_record::kLoop, 0);
    _curCurrency = ReadJsonKey<Currency>(player_record::kCurCurrency, [](const Json& json) {
                       return json.get<Currency>();
                   }).value_or(Currency{});
    _curShape = std::make_shared<UnlockShape>(ReadJsonKey<UnlockShape>(player_record::kCurShape, [](const Json& json) {
                                                  return json.get<UnlockShape>();
                                              }).value_or(UnlockShape{}));
    _unlockShapes = ReadJsonKey<UnlockShapeList>(player_record::kUnlockShapes, [](const Json& json) {
                        // Iterating a JSON object would visit its member values, so other kinds
                        // are refused explicitly. The exception is caught in ReadJsonKey, and one
                        // item that fails to convert discards the whole list in the same way.
                        if (!json.is_array()) throw std::invalid_argument("expected an array");
                        UnlockShapeList shapes;
                        for (const Json& item : json) shapes.push_back(std::make_shared<UnlockShape>(item.get<UnlockShape>()));
                        return shapes;
                    }).value_or(UnlockShapeList{});
    const auto preference = ReadJsonKey<LocalPreferenceData>(
        player_record::kLocalPreference, [](const Json& json) { return json.get<LocalPreferenceData>(); });
    // Goes through the saving method, which overwrites the key. This must come after the read
    // above, whose failure path has by then copied the unreadable text aside. The event goes out
    // before the ad switch below is loaded.
    SaveLocalPreference(std::make_shared<LocalPreferenceData>(preference.value_or(LocalPreferenceData{})));
    _adSwitch = engine::Preferences::GetInt(player_record::kAdSwitch, 1);
}

void BaseGameData::SaveLocalPreference(std::shared_ptr<LocalPreferenceData> localPreferenceData) {
    // Null is replaced by a default record, so the pointer can be dereferenced here and by readers
    // of the getter.
    if (!localPreferenceData) localPreferenceData = std::make_shared<LocalPreferenceData>();
    _localPreferenceData = std::move(localPreferenceData);
    WriteJson(player_record::kLocalPreference, Json(*_localPreferenceData));
    Publish(LOCAL_PREFERENCE_NOTIFY, _localPreferenceData);
}

void BaseGameData::SetCurrLv(std::int32_t lv) {
    _curLv = lv;
    engine::Preferences::SetInt(player_record::kCurLv, lv);
    Publish(LV_CHANGE_NOTIFY, lv);
}

void BaseGameData::SetLoop(std::int32_t loop) {
    _loop = loop;
    engine::Preferences::SetInt(player_record::kLoop, loop);
}

void BaseGameData::SetAdSwitch(std::int32_t adSwitchValue) {
    _adSwitch = adSwitchValue;
    engine::Preferences::SetInt(player_record::kAdSwitch, adSwitchValue);
}

void BaseGameData::SetCurrencyShape(std::shared_ptr<UnlockShape> unlockShape) {
    // As with the preference record, null means a default shape, which keeps _curShape non-null
    // for the dereference below.
    if (!unlockShape) unlockShape = std::make_shared<UnlockShape>();
    _curShape = std::move(unlockShape);
    WriteJson(player_record::kCurShape, Json(*_curShape));
    Publish(SHAPE_CHANGE_NOTIFY, _curShape);
}

// The comparison is inclusive: a balance of 50 is enough for 50 but not for 51. It only tests;
// spending is a separate AddCurrency call with negative fields.
bool BaseGameData::CheckCurrencyEnough(ECurrencyType kCurrencyType, std::int32_t cnt) const {
    switch (kCurrencyType) {
        case ECurrencyType::kGold: return _curCurrency.gold >= cnt;
        case ECurrencyType::kDiamonds: return _curCurrency.diamond >= cnt;
    }
    return false;
}

Currency BaseGameData::AddCurrency(const Currency& currency) {
    // The stored fields are 32-bit: sums wrap as two's complement instead of overflowing a signed int.
    const auto wrap = [](std::int32_t a, std::int32_t b) {
        // Unsigned addition wraps by definition, where signed overflow would be undefined:
        // 2147483647 + 1 gives -2147483648.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
    };
    _curCurrency = Currency{wrap(_curCurrency.gold, currency.gold), wrap(_curCurrency.diamond, currency.diamond)};
    WriteJson(player_record::kCurCurrency, Json(_curCurrency));
    Publish(CURRENCY_CHANGE_NOTIFY, _curCurrency);
    return _curCurrency;
}

bool BaseGameData::AddUnlockShape(std::shared_ptr<UnlockShape> unlockShape) {
    // Keeps null out of the list, because writing it dereferences every entry.
    if (!unlockShape) return false;
    // Shared pointers compare by address, not by content: a second object with the same fields is
    // still added, and shapes loaded by Init are new objects that match no pointer made earlier.
    if (std::find(_unlockShapes.begin(), _unlockShapes.end(), unlockShape) != _unlockShapes.end()) return false;
    _unlockShapes.push_back(std::move(unlockShape));
    // The key holds the entire list, so each addition serialises all entries again, in the order
    // they were added.
    Json list = Json::array();
    for (const auto& shape : _unlockShapes) list.push_back(Json(*shape));
    WriteJson(player_record::kUnlockShapes, list);
    Publish(UNLOCK_SHAPE_NOTIFY, _unlockShapes);
    return true;
}
