#pragma once
// OrvRingMarker: a timing gauge. StartRun turns the pointer (activer) by a random angle; then the marker
// turns `speed` degrees a frame towards it, for ever, and the pointer's first image is red while the
// marker is inside the zone (the marker's angular width, centred on the pointer), green otherwise. The
// zone's bounds are brought fully into (-180, 180] before the test, so a zone across 180 degrees holds.
#include <functional>

#include "engine/animation/tween.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

class OrvRingMarker : public engine::Component {
  public:
    engine::Ref<engine::Transform> marker;
    engine::Ref<engine::Transform> activer;
    engine::Ref<engine::Transform> ringer;
    bool m_canStartMarker = false;
    float m_destAngle = 0;
    float speed = 5;
    int nagtive = 1;
    float m_markerAngle = 0;
    engine::Ref<engine::Transform> handle3d;
    std::function<void(const engine::Vector3&)> m_handle3dUpdateAction;

    void BindHandle3d(std::function<void(const engine::Vector3&)> action) { m_handle3dUpdateAction = std::move(action); }
    void Init();
    int RandomDegree(float maxAngle);
    void StartRun(float maxAngle);
    // The marker's angle a lies in the zone [lo, hi] of normalised bounds (wrapping past 180 when lo > hi).
    static bool InZone(float a, float destAngle, float width);

    void Update() override;
    void OnDestroy() override;

  private:
    void ChooseDirection();
    engine::tween::Tween ringTween_;
    engine::tween::Tween turnTween_;
};
