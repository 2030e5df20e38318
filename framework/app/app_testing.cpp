#include "framework/app/app_testing.h"

#include "framework/app/app_hooks.h"
#include "framework/app/facade.h"
#include "framework/app/request_core.h"

void AppTesting::ResetAll() {
    Facade::ResetForTests();
    AppHooks::ResetForTests();
    Game::RequestCore::ResetForTests();
}
