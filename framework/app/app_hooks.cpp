/*
 * Holds the single hook set; a reset assigns over it, so references from Get stay valid.
 */
#include "framework/app/app_hooks.h"

AppHooks& AppHooks::Get() {
    static AppHooks hooks;
    return hooks;
}

void AppHooks::ResetForTests() {
    Get() = AppHooks{};
}
