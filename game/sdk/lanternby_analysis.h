#pragma once
// LanternbyAnalysis: the maker's own analytics channel. It counts itself ready at once, forwards the
// fan-out's class-keyed reports to the poster (AnalysisMgr) on mobile builds while `toggle` is on, and
// offers the static reports of levels, login, rewarded and interstitial ads and the minor system.
//
//   LanternbyAnalysis::StartLevel("3", "1");   // actionId 30001, moduleId 30000, parama 3, paramb 1, ...
//
// "Level id" in the reports is LevelId when it is 1 or more, else the big level given.
#include <optional>
#include <string>

#include "game/sdk/base_analysis.h"
#include "game/sdk/level_random_type.h"

class LanternbyAnalysis : public BaseAnalysis {
  public:
    static inline int LevelId = 0;  // the configured id of the current level, set by the player record
    LevelRandomType IsRandomLevel = LevelRandomType::kRandom;

    void Init() override;
    void RecordToLanternby(const std::string& calssName, EnumSameClassType sameCalssType,
                           const std::optional<AnalysisArgs>& args) override;

    static void LoginInit();
    static void LoginClick(const std::string& bigLv, const std::string& smaLv);
    static void StartLevel(const std::string& bigLv, const std::string& smaLv);
    static void FinishLevel(const std::string& bigLv, const std::string& smaLv, const std::string& success);
    static void AdRewardIn(const std::string& bigLv, const std::string& smaLv, const std::string& pageType,
                           const std::string& btnType);
    static void AdRewardClick(const std::string& bigLv, const std::string& smaLv, const std::string& pageType,
                              const std::string& btnType);
    static void KvtRewardAdDone(const std::string& bigLv, const std::string& smaLv, const std::string& pageType,
                                const std::string& btnType);
    static void KvtInterstitialAdDone(const std::string& bigLv, const std::string& smaLv,
                                      const std::string& pageType, const std::string& btnType);
    static void InMinorSystem(const std::string& systemID, const std::string& wall, const std::string& floor,
                              const std::string& interior);

    static void ResetForTests() { LevelId = 0; }
};
