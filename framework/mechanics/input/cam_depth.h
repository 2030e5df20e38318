#pragma once
// CamDepth: switches the depth bit (value 1) of the camera on its object on or off when enabled; the
// other depth texture bits stay as they are. A missing camera is a console error.
#include "engine/core/component.h"

class CamDepth : public engine::Component {
  public:
    bool RenderDepth = true;

    void OnEnable() override { SetCameraDepth(); }
    void SetCameraDepth();
};
