/*
 * Returns the application shell's static state and its singleton components to a starting point
 * between tests. Some classes, such as MonoIniter and UIRoot2d, hold both kinds of state and
 * therefore appear twice, first for the statics and then for the component. A new class with
 * static state or a singleton component needs its own line here.
 */
#include "framework/app/app_testing.h"

#include "framework/app/service_origin.h"

#include "framework/app/app_hooks.h"
#include "framework/app/facade.h"
#include "framework/app/game_app.h"
#include "framework/app/mono_initer.h"
#include "framework/app/performance_util.h"
#include "framework/app/request_core.h"
#include "framework/app/shader_mgr.h"
#include "framework/app/camera_group.h"
#include "framework/app/loading_manager.h"
#include "framework/app/shake_mgr.h"
#include "framework/app/swipe_mgr.h"
#include "framework/app/taptic_mgr.h"
#include "framework/app/ui.h"
#include "framework/app/ui_manager.h"
#include "framework/app/ui_root2d.h"
#include "framework/app/view_binder.h"
#include "framework/core/core_testing.h"
#include "framework/net/download_manager.h"
#include "framework/net/reachability.h"

void AppTesting::ResetAll() {
    Facade::ResetForTests();
    // Hooks are emptied here, so a fixture installs its fakes after ResetAll, not before.
    AppHooks::ResetForTests();
    ServiceOrigin::Reset();
    // AppFacade fills the request key, server flag and product id while it initialises, so a test
    // that needs them must bring the facade up again after this call.
    Game::RequestCore::ResetForTests();
    PerformanceUtil::ResetForTests();
    Game::UIManager::ResetForTests();
    UI::ResetForTests();
    MonoIniter::ResetForTests();
    Lum::CoreTesting::ResetSingletonComponent<MonoIniter>();
    Lum::CoreTesting::ResetSingletonComponent<Lum::GameApp>();
    Lum::CoreTesting::ResetSingletonComponent<Lum::DownloadManager>();
    Lum::CoreTesting::ResetSingletonComponent<Lum::Reachability>();
    Lum::UIRoot2d::ResetForTests();
    Lum::CoreTesting::ResetSingletonComponent<Lum::UIRoot2d>();
    Lum::ViewBinder::ResetForTests();
    Lum::CoreTesting::ResetSingletonComponent<Lum::ShaderMgr>();
    Lum::CoreTesting::ResetSingletonComponent<CameraGroup>();
    Lum::CoreTesting::ResetSingletonComponent<Lum::LoadingManager>();
    Lum::CoreTesting::ResetSingletonComponent<ShakeMgr>();
    Lum::CoreTesting::ResetSingletonComponent<Lum::SwipeMgr>();
    Lum::TapticMgr::ResetNative();
}
