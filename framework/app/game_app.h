#pragma once
// Lum::GameApp: the application object of the scene "init". It carries the UI design size (portrait
// pixels) that the screen-stretch widgets read.
#include "framework/core/singleton_mono_behavior.h"

namespace Lum {

class GameApp : public SingletonMonoBehavior<GameApp> {
  public:
    float SCREEN_WIDTH = 750;
    float SCREEN_HEIGHT = 1334;

    // Not full screen; nothing in the game calls it.
    void SetResolution(int width, int height);
};

}  // namespace Lum
