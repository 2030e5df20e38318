#pragma once
// Lum::GameApp: the application object of the scene "init". It carries the UI design size (portrait
// pixels) that the screen-stretch widgets read, and its Start runs the start-up sequence.
#include "framework/core/singleton_mono_behavior.h"

namespace Lum {

class GameApp : public SingletonMonoBehavior<GameApp> {
  public:
    float SCREEN_WIDTH = 750;
    float SCREEN_HEIGHT = 1334;

    // Gets the start-up component (creating it) and runs the start-up sequence.
    void Start() override;

    // Not full screen; nothing in the game calls it.
    void SetResolution(int width, int height);
};

}  // namespace Lum
