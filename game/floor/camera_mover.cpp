/*
 * Moves the camera rig in two stages: DragStep turns pointer movement into a clamped target on z,
 * and FollowStep brings the rig to that target and reports each move. _isReached links the two: a
 * drag clears it, and arriving, resetting or disabling sets it. InitMover has to run first, since
 * the limits are measured from the position it stores.
 */
#include "game/floor/camera_mover.h"

#include <algorithm>

#include "engine/core/console.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/input.h"
#include "framework/core/coordinate_helper.h"
#include "framework/core/game_input_manager.h"

namespace {
constexpr float kReachDistance = 0.001f;
constexpr float kPerPixelDistance = 10.0f;
}  // namespace

void CameraMover::InitMover(std::function<void()> onCameraMoved) {
    _isInited = true;
    _initPosition = transform().position();
    if (engine::Camera* main = engine::Camera::main()) {
        // Measured once, so a later change of camera or screen size has no effect on drags until
        // InitMover runs again.
        _unitsPerPixel = Lum::CoordinateHelper::UnitsHeightPerPixel(*main, kPerPixelDistance);
    } else {
        engine::Console().Error("CameraMover: no main camera; the bar view cannot be dragged");
        _unitsPerPixel = 0;
    }
    _onCameraMoved = std::move(onCameraMoved);
    ResetMover();
}

void CameraMover::ResetMover() {
    if (!_isInited) return;
    transform().SetPosition(_initPosition);
    // The target goes back too, or the next drag would continue from the old one.
    _tarPosition = _initPosition;
    if (_onCameraMoved) _onCameraMoved();
    _isReached = true;
}

void CameraMover::Update() {
    if (!_isInited) return;
    DragStep();
    FollowStep();
}

void CameraMover::DragStep() {
    const engine::Vector3 pointer = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0) && !Lum::GameInputManager::IsTouchedUI()) {
        _isTouching = true;
        _touchPos = pointer;
        return;
    }
    if (!_isTouching) return;
    if (!engine::Input::GetMouseButton(0)) {
        _isTouching = false;
        return;
    }
    // _touchPos is left alone here, so the distance covered before the touch counts as moved is
    // applied in full afterwards.
    if (!Lum::GameInputManager::IsTouchMoved()) return;
    // Dragging up moves the view towards -z.
    _tarPosition.z = std::clamp(_tarPosition.z - (pointer.y - _touchPos.y) * _unitsPerPixel,
                                _initPosition.z - _maxBackwardDist, _initPosition.z + _maxForwardDist);
    // Updated even when the target is clamped, so reversing responds at once: from 0 with limits
    // of 1 and 0.01 units per pixel, 150 pixels up gives -1, and 30 back gives -0.7.
    _touchPos = pointer;
    _isReached = false;
}

void CameraMover::FollowStep() {
    if (_isReached) return;
    engine::Transform& rig = transform();
    const engine::Vector3 position = rig.position();
    if (engine::Vector3::Distance(position, _tarPosition) < kReachDistance) {
        rig.SetPosition(_tarPosition);
        _isReached = true;
    } else {
        // At speed 5 a 0.02 s frame covers 0.1 of the way; the clamp stops frames longer than 0.2
        // s from overshooting.
        const float fraction = std::clamp(_followLerpSpeed * engine::Time().deltaTime(), 0.0f, 1.0f);
        rig.SetPosition(engine::Vector3::Lerp(position, _tarPosition, fraction));
    }
    if (_onCameraMoved) _onCameraMoved();
}

void CameraMover::OnDisable() {
    // Taking the current position as target keeps the rig from sliding on when it is enabled
    // again.
    _tarPosition = transform().position();
    _isReached = true;
    _isTouching = false;
}
