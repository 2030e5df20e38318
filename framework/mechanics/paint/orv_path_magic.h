#pragma once
// OrvPathMagic: a smooth path through its waypoints (cubic Bezier segments shaped by the waypoints'
// tangents), which moves `target` along it. A path position is one number: segment i of m covers
// [i/m, (i+1)/m), with m = n - 1 segments, or n with `loop`.
//
//   path.waypoints.resize(3);                              // positions, tangents, durations set per waypoint
//   path.target = mover.transform();
//   path.waypointChanged.Add([](int segment) { ... });
//   path.Play();                    // one linear value tween per waypoint, timed by their durations
//   path.DoUpdate();                // or: velocity mode, one step per call
//
// Contracts:
// - Positions, rotations and velocities follow the waypoints in the path's local frame; UpdateTarget takes
//   them to world space through this transform. With no waypoints the position is zero, the rotation
//   identity, the velocity 1, and GetWaypointFromPos gives 0 and raises no event.
// - Entering segment i raises waypointChanged(i), then waypoint i's `reached`, once; staying raises nothing.
// - Play with two or more waypoints kills a sequence left from an earlier Play, builds one tween per
//   waypoint stepping 1/(n - 1) (also with `loop`, so a looping path goes round after n - 1 legs) and plays
//   it once. With fewer it only places the target (at the single waypoint, if there is one), builds no
//   sequence and leaves isPlaying false.
// - Tween playback that reaches the end of an open path stops and leaves the target on the last waypoint,
//   raising that waypoint's events if they were not raised yet. Velocity mode puts it back at position 0.
// - The frame getters each replace their own list with a new one and refill all three from 100 samples:
//   lists handed out earlier by the other getters change with them.
// - Start plays when autoStart is set; OnDestroy kills the sequence.
#include <memory>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/core/authored_event.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "framework/mechanics/paint/waypoint.h"

class OrvPathMagic : public engine::Component {
  public:
    using VectorList = std::shared_ptr<std::vector<engine::Vector3>>;
    static constexpr int kSampleCount = 100;

    std::vector<Waypoint> waypoints;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> globalLookAt;
    bool loop = false;
    bool autoStart = true;
    float velocityBias = 1;
    float currentPos = 0;
    bool isPlaying = false;
    engine::IntEvent waypointChanged;
    int _lastPassedWayponint = 0;
    engine::tween::Sequence seq;
    VectorList normalList = std::make_shared<std::vector<engine::Vector3>>();
    VectorList tangentList = std::make_shared<std::vector<engine::Vector3>>();
    VectorList bitangentList = std::make_shared<std::vector<engine::Vector3>>();

    engine::Vector3 computePositionAtPos(float pos) const;
    engine::Quaternion computeRotationAtPos(float pos) const;
    float computeVelocityAtPos(float pos) const;
    int GetWaypointFromPos(float pos) const;
    int GetCurrentWaypoint() const { return GetWaypointFromPos(currentPos); }
    engine::Quaternion GetWaypointRotation(int index) const;
    std::vector<engine::Vector3> GetWaypointPos() const;
    VectorList GetNormal();
    VectorList GetTangent();
    VectorList GetBitangent();

    void Play();
    void Stop();
    void Pause();
    void Resume();
    void Rewind();
    void DoUpdate(float prog);
    void DoUpdate();
    void UpdateTarget(const engine::Vector3& position, const engine::Quaternion& rotation);

    void Start() override;
    void OnDestroy() override;

  private:
    int SegmentCount() const;
    // Segment i, its end waypoint j and the fraction t inside it, for a path of two or more waypoints.
    void Locate(float pos, int& i, int& j, float& t) const;
    void PassWaypoint(int index);
    void RefillFrames();
};
