#pragma once
// ActorAttributes: the tunable values of an actor, a component beside it. Walking actors take their move
// and turn speeds from their navigation agent when they are created.
//
//   attributes.moveInput = {0, 1};
//   if (attributes.IfInputMoving()) ...            // |x| or |y|, widened to double, above 0.1
#include <string>

#include "engine/core/component.h"
#include "engine/math/vector2.h"

class ActorAttributes : public engine::Component {
  public:
    std::string idleAnim = "idle";
    std::string moveAnim = "move";
    engine::Vector2 moveInput;
    float _moveSpeed = 3;          // world units per second
    float _rotateSpeed = 120;      // degrees per second
    float _moveSpeedCof = 1;       // playback speed of the walking animation
    float _moveSpeedSmoothing = 9; // per second

    virtual float MoveSpeed() const { return _moveSpeed; }
    virtual void SetMoveSpeed(float value) { _moveSpeed = value; }
    virtual float RotateSpeed() const { return _rotateSpeed; }
    virtual void SetRotateSpeed(float value) { _rotateSpeed = value; }
    virtual float MoveSpeedCof() const { return _moveSpeedCof; }
    virtual void SetMoveSpeedCof(float value) { _moveSpeedCof = value; }
    virtual float MoveSpeedSmoothing() const { return _moveSpeedSmoothing; }
    virtual void SetMoveSpeedSmoothing(float value) { _moveSpeedSmoothing = value; }
    // The 32-bit float nearest to 0.1 lies above the double 0.1, so an input of 0.1f counts as movement.
    virtual bool IfInputMoving() const;
};

// The base of the buildings' attributes.
class BuildingAttributes : public ActorAttributes {};

// The base of the employees' attributes.
class EmployeeAttributes : public ActorAttributes {};

class PlayerAttributes : public ActorAttributes {};
