/*
 * Turns the object's position and its waypoints into one point list for tween::Path and tracks the
 * end of the move. Awake fixes the first point and Start may begin a play. Each play takes a new
 * number that its completion callback compares with the latest, so a replaced play changes
 * nothing.
 */
#include "engine/animation/path_tween.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"

namespace engine {

std::vector<Vector3> PathTween::Points() const {
    std::vector<Vector3> points;
    points.reserve(waypoints.size() + 1);
    // After Awake the first point stays put, so a replay does not start from where the last play
    // left the object.
    points.push_back(awake_ ? origin_ : transform().position());
    points.insert(points.end(), waypoints.begin(), waypoints.end());
    return points;
}

void PathTween::Awake() {
    origin_ = transform().position();
    awake_ = true;
}

void PathTween::Start() {
    if (autoPlay) PlayForward();
}

void PathTween::OnDestroy() {
    // A running play may outlive the component; its completion must not reach it.
    ++play_;
}

void PathTween::Play(bool backwards) {
    if (spent_) return;
    // Killed without completing, so the replaced play's OnComplete does not run.
    tween_.Kill();
    std::vector<Vector3> points = Points();
    if (backwards) std::reverse(points.begin(), points.end());
    complete_ = false;
    const std::uint64_t play = ++play_;
    Ref<PathTween> self(*this);
    tween_ = tween::Path(transform(), std::move(points), duration, pathType, 10);
    tween_.SetEase(ease).OnComplete([self, play] {
        PathTween* path = self.Get();
        if (path == nullptr || path->play_ != play) return;
        path->complete_ = true;
        if (path->autoKill) path->spent_ = true;
    });
}

void RegisterPathTweenTypes(TypeRegistry& types) {
    types.Component<PathTween>("engine.PathTween")
        .Field("waypoints", &PathTween::waypoints)
        .Field("pathType", &PathTween::pathType)
        .Field("duration", &PathTween::duration)
        .Field("ease", &PathTween::ease)
        .Field("autoPlay", &PathTween::autoPlay)
        .Field("autoKill", &PathTween::autoKill);
}

}  // namespace engine
