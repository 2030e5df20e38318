#pragma once
// CameraFacing: after every frame's updates, turns its object to the main camera's orientation (looking
// along the camera's forward, with the camera's up), so overhead displays face the view.
#include "engine/core/component.h"

class CameraFacing : public engine::Component {
  public:
    void LateUpdate() override;
};
