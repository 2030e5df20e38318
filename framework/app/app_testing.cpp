#include "framework/app/app_testing.h"

#include "framework/app/app_hooks.h"
#include "framework/app/facade.h"
#include "framework/app/performance_util.h"
#include "framework/app/request_core.h"
#include "framework/app/ui.h"
#include "framework/app/ui_manager.h"

void AppTesting::ResetAll() {
    Facade::ResetForTests();
    AppHooks::ResetForTests();
    Game::RequestCore::ResetForTests();
    PerformanceUtil::ResetForTests();
    Game::UIManager::ResetForTests();
    UI::ResetForTests();
}
