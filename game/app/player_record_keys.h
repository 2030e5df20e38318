#pragma once
// The preference keys of the player record (docs/formats/player-record.md lists each with its stored form,
// default and event).
#include <string>

namespace player_record {

inline constexpr const char* kCurLv = "curLv";
inline constexpr const char* kLoop = "loop";
inline constexpr const char* kCurCurrency = "curCurrency";
inline constexpr const char* kCurShape = "curShape";
inline constexpr const char* kUnlockShapes = "unlockShapes";
inline constexpr const char* kLocalPreference = "localPreference";
inline constexpr const char* kAdSwitch = "adSwitch";
inline constexpr const char* kNickName = "nickName";
inline constexpr const char* kAiName = "aiName";
inline constexpr const char* kCurSmallLv = "curSmallLv";
inline constexpr const char* kCurId = "curId";
inline constexpr const char* kPic = "pic";
inline constexpr const char* kSkinId = "skinId";
inline constexpr const char* kCurSkinId = "curSkinId";
inline constexpr const char* kSkinIdAd = "skinIdAd";
inline constexpr const char* kLucky = "lucky";
inline constexpr const char* kLuckySkinLevel = "luckySkinLevel";
inline constexpr const char* kLuckyOrder = "luckyOrder";
inline constexpr const char* kChestOrder = "chestOrder";
inline constexpr const char* kRoundFlag = "roundFlag";
inline constexpr const char* kLevelId = "levelId";
inline constexpr const char* kCurMoney = "curMoney";

// A stored text that cannot be read: a console warning naming the key (and why), and the text kept under
// "<key>.unreadable".
void KeepUnreadable(const char* key, const std::string& text, const std::string& why);

}  // namespace player_record
