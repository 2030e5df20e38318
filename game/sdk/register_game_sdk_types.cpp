#include "game/sdk/register_game_sdk_types.h"

#include "framework/app/app_hooks.h"
#include "game/sdk/analysis_mgr.h"

void RegisterGameSdkTypes(engine::TypeRegistry& types) {
    types.Component<AnalysisMgr>("AnalysisMgr");
    AppHooks& hooks = AppHooks::Get();
    hooks.versionUpdateProxy = [](const AppHooks::AnalysisArgs& args) {
        AnalysisMgr::Instance()->VersionUpdateProxy(args);
    };
    hooks.updateBaseMediator = [](const AppHooks::AnalysisArgs& args) {
        AnalysisMgr::Instance()->UpdateBaseMediator(args);
    };
    hooks.addEvtListenerEvent = [] { AnalysisMgr::Instance()->AddEvtListenerEvent(); };
}
