#pragma once
// engine::NavAgent: the straight-line navigation agent. Setting a destination makes a straight path at
// once; the per-frame systems move the agent along it.
//
//   auto& agent = waiter.AddComponent<engine::NavAgent>();
//   agent.speed = 2.0f;
//   agent.SetDestination(table);        // pathPending false, hasPath true, remainingDistance set now
//   world.Step(0.5);                    // moved 1 unit toward the table
//
// Contracts:
// - SetDestination(p): pathPending is false, hasPath true and remainingDistance = |p - nextPosition| in
//   that same call. ResetPath drops the path (hasPath false, remainingDistance 0, velocity zero).
// - In the per-frame systems phase (slot PerFrame) each enabled agent on an active object that has a path
//   and is not stopped moves nextPosition toward the destination by speed x scaled deltaTime; when that
//   would overshoot it lands on the destination exactly, so remainingDistance becomes exactly 0.
//   While remainingDistance <= stoppingDistance it does not move. velocity is this frame's movement /
//   deltaTime (zero when it did not move).
// - With updatePosition true the object's world position follows nextPosition (and moving the object
//   moves nextPosition); with false only nextPosition moves.
// - Warp(p) puts the agent (and, with updatePosition, the object) at p and drops the path.
// - A disabled agent (or one on an inactive object) ignores SetDestination, ResetPath and Warp with a
//   console warning.
#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace engine {

class TypeRegistry;

class NavAgent : public Component {
  public:
    static constexpr int kPerFrameOrder = 100;

    // Authored settings.
    float speed = 3.5f;
    float angularSpeed = 120.0f;  // degrees per second
    float acceleration = 8.0f;
    float radius = 0.5f;
    float stoppingDistance = 0.0f;
    bool updatePosition = true;
    bool updateRotation = true;
    bool isStopped = false;

    void Awake() override;
    void OnEnable() override;

    const Vector3& destination() const { return destination_; }
    bool SetDestination(const Vector3& target);
    bool pathPending() const { return false; }
    bool hasPath() const { return hasPath_; }
    float remainingDistance() const { return remainingDistance_; }
    const Vector3& velocity() const { return velocity_; }
    // Stored at any time; a stopped agent moves by it.
    void SetVelocity(const Vector3& velocity) { velocity_ = velocity; setVelocity_ = velocity; }
    Vector3 nextPosition() const;
    void SetNextPosition(const Vector3& position);
    void ResetPath();
    bool Warp(const Vector3& position);

    // One movement step of dt seconds (the frame system calls it with the scaled deltaTime).
    void Advance(float dt);

  private:
    bool Usable(const char* call) const;
    // Takes the object's position when it drives the object, so that moving the object moves the agent.
    void SyncFromObject();

    Vector3 destination_;
    Vector3 nextPosition_;
    Vector3 velocity_;
    Vector3 setVelocity_;
    float remainingDistance_ = 0.0f;
    bool hasPath_ = false;
};

void RegisterNavAgentTypes(TypeRegistry& types);

}  // namespace engine
