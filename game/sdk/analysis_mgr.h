#pragma once
// AnalysisMgr: the poster of the maker's analytics records. It learns its endpoint from the cross-context
// event "SetAnalysisHttp", completes each record with the six device pairs, logs it as JSON on PIM and posts
// it (HttpDefaultRequest::StartPost: the pairs travel in the query). A failed post is logged and dropped;
// nothing is retried or queued, and a record sent before the address is known fails as HttpBadUrl.
//
//   AnalysisMgr::Instance()->AddEvtListenerEvent();
//   AnalysisMgr::Instance()->RecordDataToServer("UpdateBaseMediator", EnumSameClassType::kTwo, args);
#include <any>
#include <optional>
#include <string>

#include "framework/app/analysis_args.h"
#include "framework/core/singleton_mono_behavior_auto_create_no_destroy.h"
#include "framework/net/http_params.h"
#include "game/sdk/enum_same_class_type.h"

class AnalysisMgr : public SingletonMonoBehaviorAutoCreateNoDestroy<AnalysisMgr> {
  public:
    using Args = std::optional<AnalysisArgs>;

    static inline const std::string SET_ANALYSIS_HTTP = "SetAnalysisHttp";

    // Leaves exactly one "SetAnalysisHttp" subscription however often it is called.
    void AddEvtListenerEvent();
    // A text body (or none) becomes the endpoint; another type is an error line and changes nothing.
    void SetAnalysisHttp(const std::any& data);

    // Adds "udid", "platform", "deviceModel", "systemVersion", "gamekey" and "version" and posts. A map that
    // already holds one of them (a map handed in twice) throws std::invalid_argument; nothing is posted.
    void SendDataToServer(Lum::HttpParams& paramDic);
    // The class's action and module ids, then "parama" to "paramd" of args formatted with "{0}".
    void RecordDataToServer(const std::string& className, EnumSameClassType sameCalssType, const Args& args);
    void StartChallenge(const std::string& actionId, const std::string& status, int level, int smallLevel);
    // "" leaves a parameter out.
    void AnalysisServerData(const std::string& moduleId, const std::string& actionId, const std::string& parama,
                            const std::string& paramb, const std::string& paramc, const std::string& paramd,
                            const std::string& parame, const std::string& paramf);
    static std::string CombinedString(const std::string& str, const std::string& param);

    void EnterGameCommand(const Args& args);
    void UpdateBaseMediator(const Args& args);
    // With "parama", "paramb" is required (std::invalid_argument without it).
    void VersionUpdateProxy(const Args& args);

    const std::string& analysisHttp() const { return m_analysisHttp; }

    void OnDestroy() override;

  private:
    std::string m_analysisHttp;
};
