/*
 * Samples a waypoint path and moves a target along it in one of two ways. Play builds a tween
 * sequence that feeds DoUpdate(prog), while a caller of DoUpdate() advances currentPos by a speed
 * read from the path. Both sample position and rotation in local space, pass them to UpdateTarget
 * and then report the segment through PassWaypoint. Both also do nothing while isPlaying is false,
 * so Play, Pause, Resume and Stop keep that flag in step with the sequence.
 */
#include "framework/mechanics/paint/orv_path_magic.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/math/scalar_math.h"
#include "framework/mechanics/paint/math_utils.h"

using engine::Quaternion;
using engine::Vector3;

// A loop adds the closing segment from the last waypoint back to the first: four waypoints give 3
// segments when open and 4 when looped.
int OrvPathMagic::SegmentCount() const {
    const int n = static_cast<int>(waypoints.size());
    return loop ? n : n - 1;
}

int OrvPathMagic::GetWaypointFromPos(float pos) const {
    const int n = static_cast<int>(waypoints.size());
    if (n == 0) return 0;  // k mod 0 would divide by zero
    // An open path with one waypoint has no segments, so the division below would be by zero.
    if (n == 1) return 0;
    const float segment = 1.0f / static_cast<float>(SegmentCount());
    // Floor and the wrap below also handle positions before the start. With four looped waypoints
    // the segment is 0.25, so pos -0.1 gives k = -1 and then index 3.
    const int k = engine::math::FloorToInt(pos / segment);
    int i = k % n;
    if (i < 0) i += n;
    return i;
}

void OrvPathMagic::Locate(float pos, int& i, int& j, float& t) const {
    const int n = static_cast<int>(waypoints.size());
    i = GetWaypointFromPos(pos);
    j = (i + 1) % n;
    const float segment = 1.0f / static_cast<float>(SegmentCount());
    t = (pos - segment * static_cast<float>(i)) / segment;
}

Vector3 OrvPathMagic::computePositionAtPos(float pos) const {
    if (waypoints.empty()) return Vector3::zero;
    if (waypoints.size() == 1) return waypoints[0].position;
    int i, j;
    float t;
    Locate(pos, i, j, t);
    const Waypoint& a = waypoints[i];
    const Waypoint& b = waypoints[j];
    // Tangents are stored as offsets from their waypoint, so they are added to it to become
    // control points.
    return MathUtils::Vector3Bezier(a.position, a.position + a.outTangent, b.position + b.inTangent, b.position, t);
}

Quaternion OrvPathMagic::GetWaypointRotation(int index) const {
    const int n = static_cast<int>(waypoints.size());
    if (n == 0) return Quaternion::identity;
    // Callers pass neighbours such as i - 1 and i + 2 without checking them, so the index wraps at
    // both ends: with four waypoints, -1 becomes 3 and 5 becomes 1.
    if (index < 0) index += n;
    index %= n;
    if (index < 0) index += n;
    const Waypoint& w = waypoints[index];
    // A look target overrides the authored rotation. It is brought into the path's local frame
    // first, because w.position is local.
    if (const engine::Transform* look = w.lookAt.Get())
        return Quaternion::LookRotation(transform().InverseTransformPoint(look->position()) - w.position,
                                        Vector3::up);
    return Quaternion::Euler(w.rotation);
}

Quaternion OrvPathMagic::computeRotationAtPos(float pos) const {
    // The global look target takes precedence over the waypoint rotations and is aimed at from the
    // sampled point, not from a waypoint.
    if (const engine::Transform* look = globalLookAt.Get())
        return Quaternion::LookRotation(transform().InverseTransformPoint(look->position()) - computePositionAtPos(pos),
                                        Vector3::up);
    if (waypoints.empty()) return Quaternion::identity;
    if (waypoints.size() == 1) return GetWaypointRotation(0);
    int i, j;
    float t;
    Locate(pos, i, j, t);
    return MathUtils::QuaternionBezier(GetWaypointRotation(i), GetWaypointRotation(i - 1), GetWaypointRotation(i + 1),
                                       GetWaypointRotation(i + 2), t);
}

float OrvPathMagic::computeVelocityAtPos(float pos) const {
    if (waypoints.empty()) return 1;
    if (waypoints.size() == 1) return waypoints[0].duration;
    int i, j;
    float t;
    Locate(pos, i, j, t);
    // Here the durations act as speeds: DoUpdate() multiplies its step by this value, so a larger
    // one moves the target faster. Doubling each end value levels the curve off at the waypoints.
    const float di = waypoints[i].duration, dj = waypoints[j].duration;
    return MathUtils::FloatBezier(di, di, dj, dj, t);
}

std::vector<Vector3> OrvPathMagic::GetWaypointPos() const {
    std::vector<Vector3> samples;
    samples.reserve(kSampleCount);
    // Samples run from 0 to 0.99, so position 1 itself is not among them.
    for (int i = 0; i < kSampleCount; ++i)
        samples.push_back(computePositionAtPos(static_cast<float>(i) / static_cast<float>(kSampleCount)));
    return samples;
}

void OrvPathMagic::RefillFrames() {
    if (!normalList) normalList = std::make_shared<std::vector<Vector3>>();
    if (!tangentList) tangentList = std::make_shared<std::vector<Vector3>>();
    if (!bitangentList) bitangentList = std::make_shared<std::vector<Vector3>>();
    MathUtils::CalcVectors(GetWaypointPos(), *normalList, *tangentList, *bitangentList);
}

OrvPathMagic::VectorList OrvPathMagic::GetNormal() {
    normalList = std::make_shared<std::vector<Vector3>>();
    RefillFrames();
    return normalList;
}

OrvPathMagic::VectorList OrvPathMagic::GetTangent() {
    tangentList = std::make_shared<std::vector<Vector3>>();
    RefillFrames();
    return tangentList;
}

OrvPathMagic::VectorList OrvPathMagic::GetBitangent() {
    bitangentList = std::make_shared<std::vector<Vector3>>();
    RefillFrames();
    return bitangentList;
}

void OrvPathMagic::UpdateTarget(const Vector3& position, const Quaternion& rotation) {
    engine::Transform* moved = target.Get();
    if (moved == nullptr) return;
    moved->SetPosition(transform().TransformPoint(position));
    // The path's world rotation goes on the left, so the sampled rotation is applied within the
    // path's frame.
    moved->SetRotation(transform().rotation() * rotation);
}

void OrvPathMagic::PassWaypoint(int index) {
    if (waypoints.empty() || index == _lastPassedWayponint) return;
    // Recorded before the events are raised, so a listener that causes another update in the same
    // segment does not raise them again.
    _lastPassedWayponint = index;
    waypointChanged.Invoke(index);
    // A copy: a listener may change the list it lives in.
    if (index >= 0 && index < static_cast<int>(waypoints.size())) {
        const engine::VoidEvent reached = waypoints[index].reached;
        reached.Invoke();
    }
}

void OrvPathMagic::Play() {
    // A sequence left running would keep moving the target alongside the new one.
    seq.Kill();
    seq = engine::tween::Sequence();
    const int n = static_cast<int>(waypoints.size());
    if (n < 2) {
        // The tween step would be 1/0: place the target and play nothing.
        isPlaying = false;
        if (n == 1) UpdateTarget(computePositionAtPos(0), computeRotationAtPos(0));
        return;
    }
    isPlaying = true;
    seq = engine::tween::NewSequence();
    const engine::Ref<OrvPathMagic> self(*this);
    float from = 0;
    for (int k = 0; k < n; ++k) {
        // There are n legs of 1/(n - 1), so the last one runs past 1. Three waypoints give 0 to
        // 0.5, 0.5 to 1 and 1 to 1.5, and DoUpdate(prog) either wraps the excess or stops there.
        const float to = from + 1.0f / static_cast<float>(n - 1);
        seq.Append(engine::tween::Value(from, to, waypoints[k].duration,
                                        [self](float v) {
                                            if (OrvPathMagic* path = self.Get()) path->DoUpdate(v);
                                        })
                       .SetEase(engine::tween::Ease::Linear)
                       .SetTarget(object()));
        from = to;
    }
}

void OrvPathMagic::DoUpdate(float prog) {
    if (!isPlaying) return;
    if (prog >= 1) {
        if (loop) {
            prog -= 1;
        } else {
            // Stop puts the target at position 0, so the last waypoint has to be applied after it.
            Stop();
            // The end of an open path: rest on the last waypoint rather than beyond it.
            const int last = static_cast<int>(waypoints.size()) - 1;
            if (last < 0) return;
            UpdateTarget(waypoints[last].position, GetWaypointRotation(last));
            PassWaypoint(last);
            return;
        }
    } else if (prog <= 0) {
        if (loop)
            prog += 1;
        else
            Stop();
    }
    UpdateTarget(computePositionAtPos(prog), computeRotationAtPos(prog));
    PassWaypoint(GetWaypointFromPos(prog));
}

void OrvPathMagic::DoUpdate() {
    if (!isPlaying) return;
    const float v = computeVelocityAtPos(currentPos);
    const float dt = engine::Time().deltaTime();
    // fmod keeps the step shorter than a full lap (1.3 becomes 0.3), so a single wrap below is
    // enough when currentPos starts in range. A negative velocityBias travels backwards.
    currentPos += std::fmod(velocityBias * 0.5f * v * dt, 1.0f);
    if (currentPos >= 1) {
        if (loop)
            currentPos -= 1;
        else
            Stop();
    } else if (currentPos <= 0) {
        if (loop)
            currentPos += 1;
        else
            Stop();
    }
    UpdateTarget(computePositionAtPos(currentPos), computeRotationAtPos(currentPos));
    PassWaypoint(GetWaypointFromPos(currentPos));
}

void OrvPathMagic::Stop() {
    seq.Pause();
    isPlaying = false;
    currentPos = 0;
    UpdateTarget(computePositionAtPos(0), computeRotationAtPos(0));
}

void OrvPathMagic::Pause() {
    seq.Pause();
    isPlaying = false;
}

void OrvPathMagic::Resume() {
    // Raised before the sequence plays, since updates arriving while it is false are dropped.
    isPlaying = true;
    seq.Play();
}

// Affects velocity mode alone: the tween sequence keeps its place, and the target does not move
// until the next step.
void OrvPathMagic::Rewind() {
    currentPos = 0;
}

void OrvPathMagic::Start() {
    isPlaying = autoStart;
    if (autoStart) Play();
}

void OrvPathMagic::OnDestroy() {
    seq.Kill();
}
