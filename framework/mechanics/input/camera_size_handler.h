#pragma once
// CameraSizeHandler: at start, sizes `cam` so that exactly `width` world units fit across the screen
// (orthographic size = width / screen width x screen height / 2), then, with keepBottomPos, moves its own
// object down by height / 2 - size, so the bottom edge stays where a view `height` units tall has it.
// A missing cam is a console error; a screen of zero width or height changes nothing.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"

class CameraSizeHandler : public engine::Component {
  public:
    engine::Ref<engine::Camera> cam;
    float height = 0.0f;
    float width = 0.0f;
    bool keepBottomPos = true;
    engine::Ref<engine::Transform> thisTransform;
    float posDiff = 0.0f;
    engine::Vector3 targetPos;

    void Start() override;
    void UpdateCameraSize();
    void UpdatePosition();
};
