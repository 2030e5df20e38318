#pragma once
// OrvUIStrench: when created, sizes its UI rectangle so that a picture of the design aspect ratio covers
// the whole screen. The design size is the GameApp's, 750 x 1334 without one.
#include "engine/core/component.h"
#include "engine/math/vector2.h"

class OrvUIStrench : public engine::Component {
  public:
    void Awake() override;

    // The cover size for a design size and the screen's size.
    static engine::Vector2 CoverSize(float designWidth, float designHeight, int screenWidth,
                                     int screenHeight);
};
