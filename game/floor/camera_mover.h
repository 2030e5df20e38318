#pragma once
// CameraMover: slides the bar camera rig along world z under a vertical one-finger (or mouse) drag, within
// limits around where it was initialised, and lets the rig follow the dragged target smoothly.
//
//   mover.InitMover([] { ReanchorTutorials(); });   // the economy, when the bar begins
//   mover.enabled(false);                            // production mode: settles where it stands
//
// Each frame, while enabled and initialised: the drag step (mouse button 0 and its position, which the
// touches drive on the phone kinds; a press over UI starts nothing), then the follow step, which closes
// clamp(_followLerpSpeed x deltaTime, 0, 1) of the remaining way, or snaps onto the target when strictly
// closer than 0.001, and calls _onCameraMoved after either. At rest nothing is called.
#include <functional>

#include "engine/core/component.h"
#include "engine/math/vector3.h"

class CameraMover : public engine::Component {
  public:
    float _maxForwardDist = 1;
    float _maxBackwardDist = 1;
    float _followLerpSpeed = 5;
    bool _isInited = false;
    engine::Vector3 _initPosition;
    float _unitsPerPixel = 0;
    engine::Vector3 _tarPosition;
    bool _isReached = false;
    bool _isTouching = false;
    engine::Vector3 _touchPos;
    std::function<void()> _onCameraMoved;

    // Without a main camera: a console error, and drags move nothing (_unitsPerPixel 0).
    void InitMover(std::function<void()> onCameraMoved);
    // Before InitMover: nothing.
    void ResetMover();

    void Update() override;
    void OnDisable() override;

  private:
    void DragStep();
    void FollowStep();
};
