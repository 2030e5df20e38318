#pragma once
// HotfixApp_Reflect: the application that would create objects of loaded hot-update code. This build loads
// no code at run time, so no code image is ever loaded and every call gives none. Code loading, if it is
// ever added, must verify the image before anything of it runs.
#include "framework/net/hotfix_app.h"

class HotfixApp_Reflect : public HotfixApp {};
