#pragma once
// TouchCustomDrag: moves its target against the world movement of the fingers' centre while at least
// minFingersCnt fingers that did not start over UI are down, so the scene follows the fingers.
#include "engine/core/component.h"
#include "engine/core/multicast.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/screen_depth.h"
#include "engine/ui/touch_gestures.h"

class TouchCustomDrag : public engine::Component {
  public:
    int minFingersCnt = 2;
    engine::Ref<engine::Transform> target;
    float dragSpeed = 1;
    // Automatic, the default raycast layers, distance 0; Start sets the distance to 20.
    engine::ScreenDepth m_screenDepth;

    void Start() override;
    void OnDestroy() override;
    void OnFingers(const std::vector<engine::TouchFinger>& fingers);

  private:
    engine::CallbackToken token_;
};

// How many of the fingers did not start over UI.
int FingersOffUi(const std::vector<engine::TouchFinger>& fingers);
