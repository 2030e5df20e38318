/*
 * Turns the game's progress into analytics reports and passes them to the listed channels. The
 * mission, VIP, optional and mini-level methods update the manager's fields, build an argument map
 * from them and end in LevelStart, LevelComplete, LevelFailed or CustomEvent, which all go through
 * FanOut. StartMission and OptionalMissionStarted reset the mini-level numbering, so they belong
 * before the mini levels they contain. The mission id, the started marks and the gold balance come
 * from preferences, so they carry over between runs.
 */
#include "game/sdk/analysis_manager.h"

#include <stdexcept>

#include "engine/core/console.h"
#include "engine/platform/preferences.h"
#include "framework/core/log.h"
#include "framework/core/string_format.h"
#include "game/sdk/lanternby_analysis.h"

namespace {

// An absent text becomes an empty std::any, so the key still stands in the report and a channel
// can tell "no value" from "no key".
std::any Text(const std::optional<std::string>& value) {
    return value ? std::any(*value) : std::any();
}

std::string MissionStartKey(int missionId) {
    return Lum::StringFormat("MissionStartType_{0}", missionId);
}

// A key that must be present and hold a text or nothing.
std::optional<std::string> RequiredText(const AnalysisArgs& args, const char* key) {
    const auto it = args.find(key);
    if (it == args.end()) throw std::invalid_argument(std::string("StartMission: args has no \"") + key + "\"");
    if (!it->second.has_value()) return std::nullopt;
    // any_cast needs the exact type: a value stored from a string literal is a const char*, not a
    // std::string, and ends in the throw below.
    if (const auto* text = std::any_cast<std::string>(&it->second)) return *text;
    throw std::invalid_argument(std::string("StartMission: \"") + key + "\" is not a text");
}

}  // namespace

template <class Call>
void AnalysisManager::FanOut(Call&& call) {
    // A copy: a channel may change the list while it is walked.
    const std::vector<engine::Ref<BaseAnalysis>> channels = analysesList;
    for (const auto& channel : channels) {
        if (BaseAnalysis* target = channel.Get()) call(*target);
    }
}

void AnalysisManager::Init() {
    FanOut([](BaseAnalysis& c) { c.Init(); });
}
void AnalysisManager::TrackEvt(const std::string& evt) {
    FanOut([&](BaseAnalysis& c) { c.Track(evt); });
}
void AnalysisManager::TrackWithArgs(const std::string& evt, const AnalysisArgs& args) {
    FanOut([&](BaseAnalysis& c) { c.TrackWithArgs(evt, args); });
}
void AnalysisManager::LevelStart(int level, const AnalysisArgs& args) {
    FanOut([&](BaseAnalysis& c) { c.LevelStart(level, args); });
}
void AnalysisManager::LevelComplete(int level, const AnalysisArgs& args) {
    FanOut([&](BaseAnalysis& c) { c.LevelComplete(level, args); });
}
void AnalysisManager::LevelFailed(int level, const AnalysisArgs& args) {
    FanOut([&](BaseAnalysis& c) { c.LevelFailed(level, args); });
}
void AnalysisManager::RewardVideoEnd(const AnalysisArgs& args) {
    FanOut([&](BaseAnalysis& c) { c.RewardVideoEnd(args); });
}
void AnalysisManager::TkUser(const std::string&, const AnalysisArgs&) {}
void AnalysisManager::RecordToLanternby(const std::string& className, EnumSameClassType sameCalssType,
                                        const std::optional<AnalysisArgs>& args) {
    FanOut([&](BaseAnalysis& c) {
        // The cast picks out LanternbyAnalysis and classes derived from it; the other channels
        // never see this record.
        if (dynamic_cast<LanternbyAnalysis*>(&c)) c.RecordToLanternby(className, sameCalssType, args);
    });
}
void AnalysisManager::PaypalHomepage() {
    FanOut([](BaseAnalysis& c) { c.PaypalHomepage(); });
}
void AnalysisManager::PaypalImpression() {
    FanOut([](BaseAnalysis& c) { c.PaypalImpression(); });
}
void AnalysisManager::PaypalPayPalClick() {
    FanOut([](BaseAnalysis& c) { c.PaypalPayPalClick(); });
}
void AnalysisManager::PaypalRewardSuccess() {
    FanOut([](BaseAnalysis& c) { c.PaypalRewardSuccess(); });
}
void AnalysisManager::PaypalImpressionFree() {
    FanOut([](BaseAnalysis& c) { c.PaypalImpressionFree(); });
}
void AnalysisManager::PaypalPayPalClickFree() {
    FanOut([](BaseAnalysis& c) { c.PaypalPayPalClickFree(); });
}
void AnalysisManager::PaypalRewardSuccessFree() {
    FanOut([](BaseAnalysis& c) { c.PaypalRewardSuccessFree(); });
}
void AnalysisManager::CustomEvent(const std::string& e, const AnalysisArgs& args) {
    FanOut([&](BaseAnalysis& c) { c.CustomEvent(e, args); });
}

float AnalysisManager::InitProgress() const {
    if (analysesList.empty()) return 1.0f;
    // The casts keep the fraction: 1 report from 4 entries gives 0.25, where integer division
    // would give 0. The count is shared by all managers but the length is this manager's own, so
    // the result can exceed 1.
    return static_cast<float>(s_initCompleteCnt) / static_cast<float>(analysesList.size());
}

LevelRandomType AnalysisManager::ToggleLevelRandom(bool) const {
    LevelRandomType result = LevelRandomType::kRandom;
    for (const auto& channel : analysesList) {
        // A null entry fails the cast and is passed over. With several matching channels the last
        // one in the list decides; with none the answer stays kRandom. The argument plays no part.
        if (auto* lanternby = dynamic_cast<LanternbyAnalysis*>(channel.Get())) result = lanternby->IsRandomLevel;
    }
    return result;
}

int AnalysisManager::MissionId() {
    // The preference is read only while no positive id is held, such as after a restart before
    // StartMission. If it holds 0 too, the next call reads it again.
    if (m_missionId <= 0) m_missionId = engine::Preferences::GetInt(MISSION_KEY, 0);
    return m_missionId;
}

int AnalysisManager::GetGoldNum() const {
    const std::string stored = engine::Preferences::GetString("curCurrency", "");
    if (stored.empty()) return 0;
    const nlohmann::json json = nlohmann::json::parse(stored);
    // Only a missing "gold" gives 0. A document that is not a JSON object, or a "gold" that is not
    // a number, makes value() throw.
    return json.value("gold", 0);
}

std::string AnalysisManager::GetMissionStartType(int missionId) const {
    return engine::Preferences::GetInt(MissionStartKey(missionId), 0) == 1 ? "retry" : "new";
}

void AnalysisManager::StartMission(int missionId, const AnalysisArgs& args) {
    m_missionId = missionId;
    // Both texts are read before either is stored, so a missing or wrongly typed key leaves the
    // previous mission's type and name in place.
    std::optional<std::string> startedType = RequiredText(args, "missionStartedType");
    std::optional<std::string> name = RequiredText(args, "missionName");
    m_missionStartedType = std::move(startedType);
    m_missionName = std::move(name);
    engine::Preferences::SetInt(MISSION_KEY, missionId);
    // Mini levels number from 1 within each mission: the next AdvanceMiniLevel raises this 0 to 1.
    s_miniMissionId = 0;
    _miniMissionIdMax = 0;
    _miniMissionStartType.clear();
    LevelStart(m_missionId, args);
    // Marked only after the report, so a channel that asks GetMissionStartType during a first
    // LevelStart still gets "new"; from here on the same mission answers "retry", also in later
    // runs.
    SetMissionStartType(m_missionId);
}

void AnalysisManager::SetMissionStartType(int missionId) {
    engine::Preferences::SetInt(MissionStartKey(missionId), 1);
}

// Type and name are those kept by the last StartMission, empty values if there was none, while the
// balance is read afresh. GetGoldNum may throw, and then no end report goes out.
AnalysisArgs AnalysisManager::MissionEndArgs() {
    AnalysisArgs args;
    args["missionStartedType"] = Text(m_missionStartedType);
    args["balance"] = GetGoldNum();
    args["missionName"] = Text(m_missionName);
    args["missionType"] = std::string("regular");
    return args;
}

void AnalysisManager::FinishMission() {
    const AnalysisArgs args = MissionEndArgs();
    LevelComplete(m_missionId, args);
}

void AnalysisManager::FailMission() {
    const AnalysisArgs args = MissionEndArgs();
    LevelFailed(m_missionId, args);
}

void AnalysisManager::StartVIP(int vipId) {
    s_vipId = vipId;
    // From here until FinishVIP, StartMiniLevel and FinishMiniLevel send nothing. The mission id
    // reported is that of the regular mission, which a VIP level leaves unchanged.
    s_isVipLevel = true;
    AnalysisArgs args;
    args["lastMissionID"] = MissionId();
    CustomEvent("VIPLevelStarted", args);
}

void AnalysisManager::FinishVIP() {
    s_isVipLevel = false;
    AnalysisArgs args;
    args["lastMissionID"] = MissionId();
    CustomEvent("VIPLevelCompleted", args);
}

void AnalysisManager::AdvanceMiniLevel(const std::string& minisionName, const char* logText, bool optional) {
    // Read before the counter moves, so a throw on bad JSON does not use up a mini-level number.
    const int gold = GetGoldNum();
    s_miniMissionId += 1;
    Log::PIM(std::string(logText) + std::to_string(s_miniMissionId));
    if (optional) {
        OptionalStartMiniLevel(s_miniMissionId, minisionName, gold);
    } else {
        StartMiniLevel(s_miniMissionId, minisionName, gold);
    }
    // The highest number reached is what MiniLevelStartArgs compares against to recognise a
    // replay. It never drops when BackMiniLevel lowers the current number.
    _miniMissionIdMax = std::max(_miniMissionIdMax, s_miniMissionId);
}

AnalysisArgs AnalysisManager::MiniLevelStartArgs(int goldNum) {
    // A number below the highest one reached counts as a replay: with a maximum of 3, number 2 is
    // "replay" and number 4 is "new". The result is kept in the field because the finish report
    // repeats it, so the caller must set s_miniMissionId first.
    _miniMissionStartType = s_miniMissionId < _miniMissionIdMax ? "replay" : "new";
    AnalysisArgs args;
    args["missionID"] = MissionId();
    args["miniMissionID"] = s_miniMissionId;
    args["miniMissionName"] = s_miniMissionName;
    args["balance"] = goldNum;
    args["miniMissionStartedType"] = _miniMissionStartType;
    return args;
}

AnalysisArgs AnalysisManager::MiniLevelFinishArgs() {
    AnalysisArgs args;
    args["missionID"] = MissionId();
    args["miniMissionID"] = s_miniMissionId;
    args["miniMissionName"] = s_miniMissionName;
    // The balance is sent as text here, while the start report carries it as an int; a channel
    // that casts the value must expect both types.
    args["balance"] = std::to_string(GetGoldNum());
    args["miniMissionStartedType"] = _miniMissionStartType;
    return args;
}

void AnalysisManager::StartMiniLevel(const std::string& minisionName) {
    AdvanceMiniLevel(minisionName, "StartMiniLevel MiniMissionId: ", false);
}

void AnalysisManager::StartMiniLevel(int miniMissionId, const std::string& miniMissionName, int goldNum) {
    if (s_isVipLevel) return;
    s_miniMissionId = miniMissionId;
    s_miniMissionName = miniMissionName;
    const AnalysisArgs args = MiniLevelStartArgs(goldNum);
    CustomEvent("miniLevelStarted", args);
}

void AnalysisManager::FinishMiniLevel() {
    if (s_isVipLevel) return;
    const AnalysisArgs args = MiniLevelFinishArgs();
    CustomEvent("miniLevelCompleted", args);
}

void AnalysisManager::BackMiniLevel() {
    // Takes off two because the next start adds one, so the net effect is one step back. From mini
    // level 3 this gives 1, the next start reports 2, and with a maximum of 3 that is a "replay".
    s_miniMissionId -= 2;
}

AnalysisArgs AnalysisManager::OptionalLevelArgs() {
    AnalysisArgs args;
    args["lastMissionID"] = MissionId();
    args["optionalLevelName"] = Text(s_levelName);
    args["optionalLevelType"] = Text(s_levelType);
    return args;
}

void AnalysisManager::OptionalMissionStarted(const std::string& levelType, const std::string& levelName) {
    s_levelType = levelType;
    s_levelName = levelName;
    s_miniMissionId = 0;
    _miniMissionIdMax = 0;
    _miniMissionStartType.clear();
    const AnalysisArgs args = OptionalLevelArgs();
    CustomEvent("optionalMissionStarted", args);
}

void AnalysisManager::OptionalLevelCompleted() {
    const AnalysisArgs args = OptionalLevelArgs();
    CustomEvent("optionalLevelCompleted", args);
}

void AnalysisManager::OptionalStartMiniLevel(const std::string& minisionName) {
    AdvanceMiniLevel(minisionName, "optionalStartMiniLevel MiniMissionId: ", true);
}

// Shares the counter and name with the regular mini levels but is not silenced during a VIP level.
void AnalysisManager::OptionalStartMiniLevel(int miniMissionId, const std::string& miniMissionName, int goldNum) {
    s_miniMissionId = miniMissionId;
    s_miniMissionName = miniMissionName;
    const AnalysisArgs args = MiniLevelStartArgs(goldNum);
    CustomEvent("optionalMiniLevelStarted", args);
}

void AnalysisManager::OptionalFinishMiniLevel() {
    const AnalysisArgs args = MiniLevelFinishArgs();
    CustomEvent("optionalMiniLevelCompleted", args);
}

float AnalysisReadiness(AnalysisManager* manager) {
    if (!manager) {
        engine::Console().Warning("analytics: no SDK centre or analytics manager; the start does not wait");
        return 1.0f;
    }
    return manager->InitProgress();
}
