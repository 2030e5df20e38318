#include "game/sdk/analysis_mgr.h"

#include "engine/core/console.h"
#include "framework/core/cross_ctx_evt_manager.h"

namespace {

Lum::EvtObjCallback Handler(AnalysisMgr* self) {
    return Lum::EvtObjCallback(self, &AnalysisMgr::SetAnalysisHttp);
}

bool Has(const AnalysisMgr::Args& args, const char* key) {
    return args && args->contains(key);
}

AnalysisMgr::Args Only(const AnalysisMgr::Args& args, std::initializer_list<const char*> keys) {
    std::map<std::string, std::any> kept;
    for (const char* key : keys)
        if (auto it = args->find(key); it != args->end()) kept.emplace(key, it->second);
    return kept;
}

}  // namespace

void AnalysisMgr::AddEvtListenerEvent() {
    Lum::CrossCtxEvtManager::RemoveEvtListener(SET_ANALYSIS_HTTP, Handler(this));
    Lum::CrossCtxEvtManager::AddEvtListener(SET_ANALYSIS_HTTP, Handler(this));
}

void AnalysisMgr::SetAnalysisHttp(const std::any& data) {
    if (!data.has_value()) {
        m_analysisHttp.clear();
    } else if (const auto* text = std::any_cast<std::string>(&data)) {
        m_analysisHttp = *text;
    } else {
        engine::Console().Error("AnalysisMgr.SetAnalysisHttp: the address must be a text");
    }
}

void AnalysisMgr::VersionUpdateProxy(const Args& args) {
    if (!Has(args, "parama"))
        RecordDataToServer("VersionUpdateProxy", EnumSameClassType::kOne, args);
    else
        RecordDataToServer("VersionUpdateProxy", EnumSameClassType::kTwo, Only(args, {"parama", "paramb"}));
}

void AnalysisMgr::UpdateBaseMediator(const Args& args) {
    if (!Has(args, "parama"))
        RecordDataToServer("UpdateBaseMediator", EnumSameClassType::kOne, args);
    else
        RecordDataToServer("UpdateBaseMediator", EnumSameClassType::kTwo, Only(args, {"parama"}));
}

void AnalysisMgr::RecordDataToServer(const std::string& className, EnumSameClassType kind, const Args& args) {
    m_records.push_back({className, kind, args});
}

void AnalysisMgr::OnDestroy() {
    Lum::CrossCtxEvtManager::RemoveEvtListener(SET_ANALYSIS_HTTP, Handler(this));
    SingletonMonoBehaviorAutoCreateNoDestroy<AnalysisMgr>::OnDestroy();
}
