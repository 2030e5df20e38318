/*
 * Turns login, level, ad and minor-system moments into records of string pairs, each with an
 * actionId and a moduleId, and hands them to AnalysisMgr::SendDataToServer. The static reports go
 * out whatever the toggle or platform; RecordToLanternby alone checks those. LevelId is shared
 * static state read while a record is built, so it must be set before the report that should carry
 * it.
 */
#include "game/sdk/lanternby_analysis.h"

#include <initializer_list>
#include <utility>

#include "engine/core/console.h"
#include "framework/app/game_util.h"
#include "framework/net/http_params.h"
#include "game/sdk/analysis_manager.h"
#include "game/sdk/analysis_mgr.h"

namespace {

// With bigLv "3", a LevelId of 12 gives "12", while 0 or a negative id gives "3".
std::string LevelIdOr(const std::string& bigLv) {
    return LanternbyAnalysis::LevelId >= 1 ? std::to_string(LanternbyAnalysis::LevelId) : bigLv;
}

// Each call builds a fresh record, because SendDataToServer adds the device pairs to the map it is
// given and throws if one is already there.
void Send(std::initializer_list<std::pair<const char*, std::string>> pairs) {
    Lum::HttpParams record;
    for (const auto& [key, value] : pairs) record[key] = value;
    AnalysisMgr::Instance()->SendDataToServer(record);
}

// Shared by the rewarded and interstitial reports, which differ only in actionId. Here parame
// carries the button type, not the level id as in the other ad reports.
void AdDone(const char* actionId, const std::string& bigLv, const std::string& smaLv, const std::string& pageType,
            const std::string& btnType) {
    engine::Console().Info("插屏广告 " + pageType + "播放结束");
    Send({{"actionId", actionId},
          {"moduleId", "2000"},
          {"parama", bigLv},
          {"paramb", smaLv},
          {"paramc", "1"},
          {"paramd", pageType},
          {"parame", btnType}});
}

}  // namespace

void LanternbyAnalysis::Init() {
    // Each call adds one, so a second Init would count this channel twice.
    AnalysisManager::s_initCompleteCnt += 1;
}

void LanternbyAnalysis::RecordToLanternby(const std::string& calssName, EnumSameClassType sameCalssType,
                                          const std::optional<AnalysisArgs>& args) {
    // Reports are dropped here before the poster is asked for, so AnalysisMgr needs no platform
    // check of its own for this path.
    if (!toggle || !GameUtil::IsMobile()) return;
    AnalysisMgr::Instance()->RecordDataToServer(calssName, sameCalssType, args);
}

void LanternbyAnalysis::LoginInit() {
    Send({{"actionId", "1005"}, {"moduleId", "1000"}});
}

void LanternbyAnalysis::LoginClick(const std::string& bigLv, const std::string& smaLv) {
    // parama keeps the big level as given even when a configured id exists: with LevelId 12,
    // LoginClick("3", "1") sends parama 3, paramb 1 and parame 12.
    Send({{"actionId", "1006"}, {"moduleId", "1000"}, {"parama", bigLv}, {"paramb", smaLv}, {"parame", LevelIdOr(bigLv)}});
}

void LanternbyAnalysis::StartLevel(const std::string& bigLv, const std::string& smaLv) {
    Send({{"actionId", "30001"},
          {"moduleId", "30000"},
          {"parama", bigLv},
          {"paramb", smaLv},
          {"paramc", "1"},
          {"parame", LevelIdOr(bigLv)}});
}

// The result goes unchecked into paramc, the slot where StartLevel sends a fixed "1".
void LanternbyAnalysis::FinishLevel(const std::string& bigLv, const std::string& smaLv, const std::string& success) {
    Send({{"actionId", "30002"},
          {"moduleId", "30000"},
          {"parama", bigLv},
          {"paramb", smaLv},
          {"paramc", success},
          {"parame", LevelIdOr(bigLv)}});
}

// The button type is accepted but not sent, so paramd holds the page type alone.
void LanternbyAnalysis::AdRewardIn(const std::string& bigLv, const std::string& smaLv, const std::string& pageType,
                                   const std::string&) {
    Send({{"actionId", "2001"},
          {"moduleId", "2000"},
          {"parama", bigLv},
          {"paramb", smaLv},
          {"paramd", pageType},
          {"parame", LevelIdOr(bigLv)}});
}

void LanternbyAnalysis::AdRewardClick(const std::string& bigLv, const std::string& smaLv,
                                      const std::string& pageType, const std::string& btnType) {
    // Page and button share paramd because parame already holds the level id: "shop" and "free"
    // become "shop-free".
    Send({{"actionId", "2002"},
          {"moduleId", "2000"},
          {"parama", bigLv},
          {"paramb", smaLv},
          {"paramd", pageType + "-" + btnType},
          {"parame", LevelIdOr(bigLv)}});
}

void LanternbyAnalysis::KvtRewardAdDone(const std::string& bigLv, const std::string& smaLv,
                                        const std::string& pageType, const std::string& btnType) {
    AdDone("2004", bigLv, smaLv, pageType, btnType);
}

void LanternbyAnalysis::KvtInterstitialAdDone(const std::string& bigLv, const std::string& smaLv,
                                              const std::string& pageType, const std::string& btnType) {
    AdDone("2005", bigLv, smaLv, pageType, btnType);
}

// The four parameters describe the system and its wall, floor and interior, so LevelId plays no
// part in this record.
void LanternbyAnalysis::InMinorSystem(const std::string& systemID, const std::string& wall, const std::string& floor,
                                      const std::string& interior) {
    Send({{"actionId", "6001"},
          {"moduleId", "6000"},
          {"parama", systemID},
          {"paramb", wall},
          {"paramc", floor},
          {"paramd", interior}});
}
