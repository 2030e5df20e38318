#pragma once
// TouchCustomPinch: zooms its target by moving one world coordinate (axis) by the fingers' pinch ratio
// while at least minFingersCnt fingers that did not start over UI are down. No limits; zoomSpeed is not
// read; a coordinate of 0 stays 0.
#include "engine/core/component.h"
#include "engine/core/multicast.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/touch_gestures.h"
#include "framework/app/e_axis.h"

class TouchCustomPinch : public engine::Component {
  public:
    int minFingersCnt = 2;
    engine::Ref<engine::Transform> target;
    EAxis axis = EAxis::kY;
    float m_currentZoom = 0;
    float zoomSpeed = 1;

    void Start() override;
    void OnDestroy() override;
    void OnFingers(const std::vector<engine::TouchFinger>& fingers);

  private:
    engine::CallbackToken token_;
};
