#include "framework/app/register_app_types.h"

#include "framework/app/alert_view.h"
#include "framework/app/drag_relayer.h"
#include "framework/app/game_app.h"
#include "framework/app/game_tutorial_mgr.h"
#include "framework/app/game_view.h"
#include "framework/app/init_loader.h"
#include "framework/app/mono_initer.h"
#include "framework/app/pool_manager.h"
#include "framework/app/shader_mgr.h"
#include "framework/app/sound_mgr.h"
#include "framework/app/toast_view.h"
#include "framework/app/ui_root2d.h"
#include "framework/app/update_version_clear_prefs.h"
#include "framework/app/update_view.h"
#include "framework/assets/asset_bundle_manager.h"
#include "framework/assets/i_enumerator_tool.h"
#include "framework/net/register_net_types.h"

namespace Lum {

void RegisterAppTypes(engine::TypeRegistry& types) {
    RegisterNetTypes(types);
    types.Component<AssetBundleManager>("Lum.AssetBundleManager");
    types.Component<IEnumeratorTool>("Lum.IEnumeratorTool");
    types.Component<MonoIniter>("MonoIniter").Field("currOrientation", &MonoIniter::currOrientation);
    types.Component<GameApp>("Lum.GameApp")
        .Field("SCREEN_WIDTH", &GameApp::SCREEN_WIDTH)
        .Field("SCREEN_HEIGHT", &GameApp::SCREEN_HEIGHT);
    types.Component<InitLoader>("InitLoader");
    types.Component<UpdateVersionClearPrefs>("UpdateVersionClearPrefs");
    types.Component<PoolManager>("Lum.PoolManager").Field("root", &PoolManager::root);
    types.Record<GameTutorialItem>("GameTutorialItem")
        .Field("_gameObject", &GameTutorialItem::_gameObject)
        .Field("_tutorialType", &GameTutorialItem::_tutorialType)
        .Field("_defHideType", &GameTutorialItem::_defHideType)
        .Field("_defWaitDuration", &GameTutorialItem::_defWaitDuration);
    types.Component<GameTutorialMgr>("GameTutorialMgr");
    types.Component<GameTutorialGroup>("GameTutorialGroup")
        .Field("_tutorials", &GameTutorialGroup::_tutorials);
    types.Component<DragRelayer>("DragRelayer")
        .Field("Interval", &DragRelayer::Interval)
        .Field("begin", &DragRelayer::begin)
        .Field("ended", &DragRelayer::ended)
        .Field("offset", &DragRelayer::offset);
    types.Component<SoundMgr>("SoundMgr");
    types.Component<ShaderMgr>("Lum.ShaderMgr").Field("m_shaderList", &ShaderMgr::m_shaderList);
    types.Component<UIRoot2d>("Lum.UIRoot2d").Field("uiCam", &UIRoot2d::uiCam);
    types.Class<GameView>("Lum.GameView");
    types.Class<ToastView>("ToastView").Base<GameView>();
    types.Class<AlertView>("AlertView").Base<GameView>();
    types.Class<UpdateView>("UpdateView").Base<GameView>();
}

}  // namespace Lum
