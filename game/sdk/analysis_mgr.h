#pragma once
// AnalysisMgr: the game's own analytics channel. It learns its endpoint from the cross-context event
// "SetAnalysisHttp" and records the framework's reports (version check, update window). Records are kept
// in order; posting them is the analytics poster's job.
//
//   AnalysisMgr::Instance()->AddEvtListenerEvent();
//   AnalysisMgr::Instance()->VersionUpdateProxy(std::nullopt);
#include <any>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/singleton_mono_behavior_auto_create_no_destroy.h"
#include "game/sdk/enum_same_class_type.h"

class AnalysisMgr : public SingletonMonoBehaviorAutoCreateNoDestroy<AnalysisMgr> {
  public:
    using Args = std::optional<std::map<std::string, std::any>>;

    static inline const std::string SET_ANALYSIS_HTTP = "SetAnalysisHttp";

    struct Record {
        std::string className;
        EnumSameClassType kind = EnumSameClassType::kOne;
        Args args;
    };

    // Leaves exactly one "SetAnalysisHttp" subscription however often it is called.
    void AddEvtListenerEvent();
    // A text body (or none) becomes the endpoint; another type is an error and changes nothing.
    void SetAnalysisHttp(const std::any& data);

    void VersionUpdateProxy(const Args& args);
    void UpdateBaseMediator(const Args& args);
    void RecordDataToServer(const std::string& className, EnumSameClassType kind, const Args& args);

    const std::string& analysisHttp() const { return m_analysisHttp; }
    const std::vector<Record>& records() const { return m_records; }

    void OnDestroy() override;

  private:
    std::string m_analysisHttp;
    std::vector<Record> m_records;
};
