/*
 * Enters the application layer's classes in the registry passed in, together with the network
 * layer's. An entry ties a text name to a C++ type, and a chained Field ties a text name to a
 * member pointer. The compiler checks the types and member pointers but not the strings: renaming
 * a member in its class breaks the build here, while a changed string still compiles and no longer
 * matches data or lookups that use the old text.
 */
#include "framework/app/register_app_types.h"

#include "framework/app/alert_view.h"
#include "framework/app/alter.h"
#include "framework/app/camera_group.h"
#include "framework/app/loading_manager.h"
#include "framework/app/shake_mgr.h"
#include "framework/app/slider_tip_mgr.h"
#include "framework/app/swipe_mgr.h"
#include "framework/app/tip_mgr.h"
#include "framework/app/ui_currency_collect.h"
#include "framework/app/drag_relayer.h"
#include "framework/app/game_app.h"
#include "framework/app/game_tutorial_mgr.h"
#include "framework/app/game_view.h"
#include "framework/app/init_loader.h"
#include "framework/app/mono_initer.h"
#include "framework/app/pool_manager.h"
#include "framework/app/screenshot_manager.h"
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

// Member pointers are taken from outside the classes, so a field listed here has to be accessible
// to this function, in practice public. A namespace prefix is part of the name and is typed by
// hand, with a dot: Lum::PoolManager is "Lum.PoolManager", while the global MonoIniter has none.
void RegisterAppTypes(engine::TypeRegistry& types) {
    // Goes into the same registry, so callers need no separate call for the network types.
    RegisterNetTypes(types);
    types.Component<AssetBundleManager>("Lum.AssetBundleManager");
    types.Component<IEnumeratorTool>("Lum.IEnumeratorTool");
    // Exposed by name so that a scene value can replace the Portrait default.
    types.Component<MonoIniter>("MonoIniter").Field("currOrientation", &MonoIniter::currOrientation);
    // OrvUIStrench reads these two as its design size, so values set through them change how large
    // its rectangles become.
    types.Component<GameApp>("Lum.GameApp")
        .Field("SCREEN_WIDTH", &GameApp::SCREEN_WIDTH)
        .Field("SCREEN_HEIGHT", &GameApp::SCREEN_HEIGHT);
    // Without a Field the type is known by name, but this entry makes none of its members settable
    // by name.
    types.Component<InitLoader>("InitLoader");
    types.Component<UpdateVersionClearPrefs>("UpdateVersionClearPrefs");
    // PoolManager::Init assigns root its own transform, so a value set before Init runs is
    // replaced.
    types.Component<PoolManager>("Lum.PoolManager").Field("root", &PoolManager::root);
    // The leading underscore belongs to the field names: "tutorialType" would be a different name
    // from "_tutorialType".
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
    // A capture fails with a logged error while zone is unset; takeshotSound may stay empty, and
    // the capture is then silent.
    types.Component<ScreenshotManager>("Lum.ScreenshotManager")
        .Field("zone", &ScreenshotManager::zone)
        .Field("takeshotSound", &ScreenshotManager::takeshotSound);
    types.Component<ShaderMgr>("Lum.ShaderMgr").Field("m_shaderList", &ShaderMgr::m_shaderList);
    types.Component<CameraGroup>("CameraGroup").Field("gameCamera", &CameraGroup::gameCamera);
    types.Component<LoadingManager>("Lum.LoadingManager");
    types.Component<ShakeMgr>("ShakeMgr")
        .Field("m_curTime", &ShakeMgr::m_curTime)
        .Field("gap", &ShakeMgr::gap)
        .Field("canShake", &ShakeMgr::canShake)
        .Field("isShake", &ShakeMgr::isShake);
    types.Component<TipMgr>("TipMgr")
        .Field("preObj", &TipMgr::preObj)
        .Field("pooledAmount", &TipMgr::pooledAmount)
        .Field("lifeTime", &TipMgr::lifeTime)
        .Field("yEndValue", &TipMgr::yEndValue)
        .Field("duration", &TipMgr::duration)
        .Field("root", &TipMgr::root)
        .Field("minGap", &TipMgr::minGap)
        .Field("debugMode", &TipMgr::debugMode)
        .Field("easeType", &TipMgr::easeType);
    // Names such as duration and minGap recur from TipMgr, but the two entries are not linked: a
    // field added to one has to be added to the other separately. The left2Right and right2Left
    // fields come in pairs, so a change to one direction usually concerns both.
    types.Component<SliderTipMgr>("SliderTipMgr")
        .Field("left2RightPreObj", &SliderTipMgr::left2RightPreObj)
        .Field("right2LeftPreObj", &SliderTipMgr::right2LeftPreObj)
        .Field("pooledAmount", &SliderTipMgr::pooledAmount)
        .Field("xEndValue", &SliderTipMgr::xEndValue)
        .Field("duration", &SliderTipMgr::duration)
        .Field("lifeTime", &SliderTipMgr::lifeTime)
        .Field("root", &SliderTipMgr::root)
        .Field("left2RightPoses", &SliderTipMgr::left2RightPoses)
        .Field("right2LeftPoses", &SliderTipMgr::right2LeftPoses)
        .Field("minGap", &SliderTipMgr::minGap)
        .Field("debugMode", &SliderTipMgr::debugMode)
        .Field("easeType", &SliderTipMgr::easeType);
    // A member left out of this chain still compiles but cannot be reached by name through the
    // entry, which is easy to miss in a list this long.
    types.Component<UICurrencyCollect>("UICurrencyCollect")
        .Field("maxIcon", &UICurrencyCollect::maxIcon)
        .Field("minIcon", &UICurrencyCollect::minIcon)
        .Field("maxCurrency", &UICurrencyCollect::maxCurrency)
        .Field("range", &UICurrencyCollect::range)
        .Field("timeToStop", &UICurrencyCollect::timeToStop)
        .Field("minTimeToCollect", &UICurrencyCollect::minTimeToCollect)
        .Field("maxTimeToCollect", &UICurrencyCollect::maxTimeToCollect)
        .Field("randomBezierFac", &UICurrencyCollect::randomBezierFac)
        .Field("prefab", &UICurrencyCollect::prefab)
        .Field("flyCurve", &UICurrencyCollect::flyCurve)
        .Field("currencyExpType", &UICurrencyCollect::currencyExpType)
        .Field("expCurve", &UICurrencyCollect::expCurve)
        .Field("sizeCurve", &UICurrencyCollect::sizeCurve)
        .Field("expTime", &UICurrencyCollect::expTime)
        .Field("flyType", &UICurrencyCollect::flyType)
        .Field("endScale", &UICurrencyCollect::endScale)
        .Field("cnt", &UICurrencyCollect::cnt)
        .Field("startTarget", &UICurrencyCollect::startTarget)
        .Field("collectTarget", &UICurrencyCollect::collectTarget);
    types.Component<Alter>("Alter");
    types.Component<SwipeMgr>("Lum.SwipeMgr")
        .Field("detectSwipeOnlyAfterRelease", &SwipeMgr::detectSwipeOnlyAfterRelease)
        .Field("threshold", &SwipeMgr::threshold);
    types.Component<UIRoot2d>("Lum.UIRoot2d").Field("uiCam", &UIRoot2d::uiCam);
    // Entered with Class, not Component, and ahead of the three views that name it as their base.
    types.Class<GameView>("Lum.GameView");
    // Base states the inheritance explicitly, since C++ offers the registry no way to discover it.
    // A new view without it would be registered, but not as a kind of GameView.
    types.Class<ToastView>("ToastView").Base<GameView>();
    types.Class<AlertView>("AlertView").Base<GameView>();
    types.Class<UpdateView>("UpdateView").Base<GameView>();
}

}  // namespace Lum
