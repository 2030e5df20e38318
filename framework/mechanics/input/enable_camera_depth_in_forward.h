#pragma once
// EnableCameraDepthInForward: at start, a camera rendering no depth texture (mode 0) renders depth (1);
// any other mode stays. A missing camera is a console error.
#include "engine/core/component.h"

class EnableCameraDepthInForward : public engine::Component {
  public:
    void Start() override { Set(); }
    void Set();
};
