#pragma once
// GameButton: the framework's own button, the engine's with no change, so that
// scenes can name a framework type.
#include "engine/ui/ui.h"

class GameButton : public engine::Button {};
