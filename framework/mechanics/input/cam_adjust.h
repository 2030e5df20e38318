#pragma once
// CamAdjust: at start, widens the camera on its object for screens relatively taller than the design size
// of Lum::GameApp: h = nearbyint(SCREEN_WIDTH / width x height) (halves to even), and the orthographic
// size, or else the field of view itself, is multiplied by h / SCREEN_HEIGHT, once. Wider screens change
// nothing. No GameApp, or a screen of zero width or height: nothing changes. A missing camera is a
// console error.
#include "engine/core/component.h"

class CamAdjust : public engine::Component {
  public:
    void Start() override { UpdateCameraVision(); }
    void UpdateCameraVision();
};
