#pragma once
// engine::PathTween: an authored path that moves its own object through world-space waypoints.
//
//   "components": [{"type": "engine.PathTween", "fields": {"waypoints": [[0, 1, 0], [2, 1, 0]],
//                                                          "duration": 2, "autoPlay": false}}]
//   path.PlayForward();              // restarts from the object's wake-up position
//   if (path.isComplete()) ...
//
// Contracts:
// - The path is tween::Path over the object's position when it wakes followed by `waypoints`, at
//   resolution 10, with `pathType`, `duration` and `ease` read at each play.
// - autoPlay: plays forward when it starts. autoKill: once complete the path is spent and plays no more;
//   without it, it can play again.
// - PlayForward() and PlayBackwards() each restart the path, first to last or last to first (killing a
//   running play). isComplete() is true from the end of the latest play until the next play.
// - Destroying or disabling the component does not stop a running play; destroying the object kills it.
#include <vector>

#include "engine/animation/tween.h"
#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace engine {

class TypeRegistry;

class PathTween : public Component {
  public:
    std::vector<Vector3> waypoints;
    tween::PathType pathType = tween::PathType::CatmullRom;
    float duration = 1;
    tween::Ease ease = tween::Ease::Linear;
    bool autoPlay = true;
    bool autoKill = true;

    void PlayForward() { Play(false); }
    void PlayBackwards() { Play(true); }
    bool isComplete() const { return complete_; }
    const tween::Tween& tween() const { return tween_; }
    // The whole path: the wake-up position, then the waypoints.
    std::vector<Vector3> Points() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void Play(bool backwards);

    Vector3 origin_;
    bool awake_ = false;
    bool spent_ = false;
    bool complete_ = false;
    tween::Tween tween_;
    std::uint64_t play_ = 0;  // the latest play; an older one's completion is ignored
};

void RegisterPathTweenTypes(TypeRegistry& types);

}  // namespace engine
