#pragma once
// AnalysisManager: the one object the game reports to. It composes each report from the game's state and a
// few preferences and hands it to every channel of analysesList, in order (entries that read null are
// skipped; a channel's exception ends the walk and reaches the caller). It also counts the channels' ready
// reports, on which the game's start waits.
//
//   SdkCenter::Instance()->analysisMgr->StartMission(3, args);   // args: missionStartedType, balance, missionName
//   if (AnalysisManager::InitProgress(...) >= 1) ...
//
// Only s_initCompleteCnt is class-wide; every other s_ field belongs to its manager.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "framework/app/analysis_args.h"
#include "game/sdk/base_analysis.h"
#include "game/sdk/currency_type.h"
#include "game/sdk/level_random_type.h"

class AnalysisManager : public engine::Component {
  public:
    static inline const std::string MISSION_KEY = "qor_mission_id";

    std::vector<engine::Ref<BaseAnalysis>> analysesList;

    static inline int s_initCompleteCnt = 0;  // ready reports received; never reset in a run
    static void ResetForTests() { s_initCompleteCnt = 0; }

    // Fan-out.
    void Init();
    void TrackEvt(const std::string& evt);
    void TrackWithArgs(const std::string& evt, const AnalysisArgs& args);
    void LevelStart(int level, const AnalysisArgs& args);
    void LevelComplete(int level, const AnalysisArgs& args);
    void LevelFailed(int level, const AnalysisArgs& args);
    void RewardVideoEnd(const AnalysisArgs& args);
    void TkUser(const std::string& method, const AnalysisArgs& args);
    void RecordToLanternby(const std::string& className, EnumSameClassType sameCalssType,
                           const std::optional<AnalysisArgs>& args);
    void PaypalHomepage();
    void PaypalImpression();
    void PaypalPayPalClick();
    void PaypalRewardSuccess();
    void PaypalImpressionFree();
    void PaypalPayPalClickFree();
    void PaypalRewardSuccessFree();
    void CustomEvent(const std::string& e, const AnalysisArgs& args);

    // Ready reports over the list's length, missing entries included; 1 for an empty list (nothing to
    // wait for).
    float InitProgress() const;
    LevelRandomType ToggleLevelRandom(bool toggle) const;
    int MissionId();
    int LastMissionId() { return MissionId(); }
    int MiniMissionId() const { return s_miniMissionId; }
    void MiniMissionId(int id) { s_miniMissionId = id; }
    const std::string& MiniMissionName() const { return s_miniMissionName; }
    int VipId() const { return s_vipId; }
    // "gold" of the JSON under "curCurrency", 0 when absent; invalid JSON throws.
    int GetGoldNum() const;
    std::string GetMissionStartType(int missionId) const;

    // Composed reports.
    // args must hold "missionStartedType" and "missionName" (a text or absent); else std::invalid_argument.
    void StartMission(int missionId, const AnalysisArgs& args);
    void SetMissionStartType(int missionId);
    void FinishMission();
    void FailMission();
    void StartVIP(int vipId);
    void FinishVIP();
    void StartMiniLevel(const std::string& minisionName);
    void StartMiniLevel(int miniMissionId, const std::string& miniMissionName, int goldNum);
    void FinishMiniLevel();
    void BackMiniLevel();
    void OptionalMissionStarted(const std::string& levelType, const std::string& levelName);
    void OptionalLevelCompleted();
    void OptionalStartMiniLevel(const std::string& minisionName);
    void OptionalStartMiniLevel(int miniMissionId, const std::string& miniMissionName, int goldNum);
    void OptionalFinishMiniLevel();

    int m_missionId = 0;
    std::optional<std::string> m_missionStartedType;
    std::optional<std::string> m_missionName;
    int s_miniMissionId = 1;
    std::string s_miniMissionName = "step";
    int s_vipId = 0;
    bool s_isVipLevel = false;
    int _miniMissionIdMax = 0;
    std::string _miniMissionStartType;
    std::optional<std::string> s_levelName;
    std::optional<std::string> s_levelType;

  private:
    template <class Call>
    void FanOut(Call&& call);
    AnalysisArgs MissionEndArgs();
    AnalysisArgs MiniLevelStartArgs(int goldNum);
    AnalysisArgs MiniLevelFinishArgs();
    AnalysisArgs OptionalLevelArgs();
    void AdvanceMiniLevel(const std::string& minisionName, const char* logText, bool optional);
};

// The readiness rule of the game's start: the manager's progress, or 1 with one warning line when there is
// no manager to ask.
float AnalysisReadiness(AnalysisManager* manager);
