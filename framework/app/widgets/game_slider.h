#pragma once
// GameSlider: the engine's slider with no change (see GameButton).
#include "engine/ui/slider.h"

class GameSlider : public engine::Slider {};
