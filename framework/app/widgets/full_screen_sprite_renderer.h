#pragma once
// FullScreenSpriteRenderer: before its first frame, scales its sprite renderer's object so the sprite
// covers the main orthographic camera's whole view, keeping its proportions (the longer side overflows;
// z scale 0). Without a camera or a sprite, or with a zero size or scale: a console error, scale unchanged.
#include "engine/core/component.h"

class FullScreenSpriteRenderer : public engine::Component {
  public:
    void Start() override;
};
