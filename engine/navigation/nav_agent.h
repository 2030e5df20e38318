#pragma once
// engine::NavAgent: a walker on the world's active NavMesh. It plans inside SetDestination and moves in
// the per-frame systems phase (slot PerFrame) on the scaled deltaTime, steering with the pieces of
// Detour's crowd: a path corridor, a local wall boundary, velocity-sampling avoidance and a proximity grid.
//
//   auto& agent = waiter.AddComponent<engine::NavAgent>();   // attaches to the mesh in OnEnable
//   agent.speed = 2.0f;
//   if (agent.SetDestination(table)) ...                      // planned now: remainingDistance is set
//   world.Step(0.5);                                          // walked along the mesh
//
// Contracts:
// 1. Enabling attaches the agent to the nearest polygon of any area within the mesh's query extents
//    (with updatePosition the object moves onto it). None: isOnMesh() false, one console warning, then a
//    silent retry every step. areaMask limits where paths go, not where the agent stands. Disabling drops
//    the path and the velocity and takes the agent out of the others' avoidance.
// 2. SetDestination(p) on an active, enabled, attached agent plans in the call: pathPending() false,
//    hasPath() true, pathStatus() set, destination() the projected end, remainingDistance() the length
//    along the corners, isStopped false. Invalid: false with a warning, hasPath() false, pathStatus()
//    Invalid, remainingDistance() +infinity. Disabled or unattached: a warning, nothing else.
// 3. A following agent heads for its next corner at speed; its velocity changes by at most acceleration x
//    dt per step and, with brakesAtEnd, its speed stays at or below sqrt(2 x acceleration x remaining). It
//    moves along the surface and never leaves it. A step that would cover the remaining distance lands on
//    the end exactly (remainingDistance() 0). At remainingDistance() <= stoppingDistance it stays put with
//    velocity zero. remainingDistance() and velocity() (this step's movement / dt) update every step;
//    nothing moves at dt 0. With updatePosition the object always stands on the surface.
// 4. A stopped agent keeps its path but moves by the velocity last given with SetVelocity, sliding along
//    the mesh's edges. SetVelocity on a following agent replaces its velocity; on a disabled one it is
//    only stored.
// 5. With updateRotation the object's yaw turns towards the movement at angularSpeed while faster than
//    0.1; without it the rotation is left alone.
// 6. Warp(p) attaches at p and drops the path; off the mesh: false with a warning, nothing changes.
// 7. Every step each following agent avoids every active NavObstacle and the agents within 8 radii whose
//    avoidancePriority is lower or equal (quality None: it avoids nobody; others still avoid it). Within
//    twice its radius of its path's end it walks straight to the end. Agents never push each other. All
//    plan from the positions and velocities at the start of the step, then all move.
// 8. The same scene stepped with the same dt gives bit-identical positions.
// 9. When the active mesh is built again or removed, every agent attaches again at its position at its
//    next step and plans again to its destination.
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/math/vector3.h"
#include "engine/navigation/nav_mesh.h"

namespace engine {

class TypeRegistry;

class NavAgent : public Component {
  public:
    enum class ObstacleAvoidanceType : std::int32_t { None = 0, Low = 1, Medium = 2, Good = 3, High = 4 };

    static constexpr int kPerFrameOrder = 100;
    // How far, in radii, an agent looks for others to avoid.
    static constexpr float kQueryRangeRadii = 8.0f;

    // Authored settings; each takes effect at the next step.
    float speed = 3.5f;
    float angularSpeed = 120.0f;  // degrees per second
    float acceleration = 8.0f;
    bool brakesAtEnd = true;
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    int avoidancePriority = 50;  // 0-99, lower is more important
    ObstacleAvoidanceType avoidanceQuality = ObstacleAvoidanceType::Good;
    int areaMask = NavMesh::kAllAreas;
    bool updatePosition = true;
    bool updateRotation = true;
    bool isStopped = false;

    NavAgent();
    ~NavAgent() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    const Vector3& destination() const { return destination_; }
    bool SetDestination(const Vector3& target);
    bool pathPending() const { return false; }
    bool hasPath() const { return hasPath_; }
    NavPathStatus pathStatus() const { return pathStatus_; }
    float remainingDistance() const { return remainingDistance_; }
    const Vector3& velocity() const { return velocity_; }
    void SetVelocity(const Vector3& velocity);
    // Where the agent stands on the mesh (the object's position while it is not attached).
    Vector3 nextPosition() const;
    bool isOnMesh() const;
    bool Warp(const Vector3& position);
    void ResetPath();

    // One step of every active agent of the current world (the frame system calls it).
    static void StepAll(float dt);

  private:
    struct Steering;

    bool Usable(const char* call) const;
    bool Attach(const Vector3& position, bool warn);
    bool Plan(const Vector3& target, bool warn);
    void Prepare(const NavMesh* mesh, std::uint64_t serial);
    void UpdateRemaining();
    void PlaceObject();

    std::unique_ptr<Steering> steering_;
    Vector3 destination_;
    Vector3 target_;  // as asked, for planning again after a mesh change
    Vector3 position_;
    Vector3 velocity_;
    Vector3 setVelocity_;
    float remainingDistance_ = 0.0f;
    NavPathStatus pathStatus_ = NavPathStatus::Invalid;
    bool hasPath_ = false;
    bool attached_ = false;
    bool warned_ = false;
    std::uint64_t meshSerial_ = 0;
};

void RegisterNavAgentTypes(TypeRegistry& types);

}  // namespace engine
