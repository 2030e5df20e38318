#pragma once
// ExplodeObjects: scatters objects outward from itself as if they burst apart. Each object gets an
// ExplodeWrapper with a flight target on a randomised direction and distance that depend on where it
// stands in this object's local frame, a decaying spin (fastest near the centre) and a start delay of
// flyInterval × its list index.
//
//   exploder.Explode(pieces, nullptr, nullptr, [](ExplodeWrapper& w) { w.object().SetActive(false); });
//
// Contracts:
// - Per object, three draws from the World's Random, in order: the elevation offset (offsetAngleRange), the
//   azimuth offset (rotAngleRange) and the distance. A range's smaller number is its lower bound.
// - An entry that reads null is skipped; the others keep their list index for the delay.
// - explodeRadius <= 0 (or not finite), or an object at a non-finite position: one console error naming the
//   operation, nothing is scattered and no callback runs.
#include <vector>

#include "engine/animation/tween.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector2.h"
#include "game/idle/explode_wrapper.h"

class ExplodeObjects : public engine::Component {
  public:
    float explodeRadius = 1;
    float explodeMinAngle = 15;
    float explodeMaxAngle = 75;
    engine::Vector2 offsetAngleRange{-15, 15};
    engine::Vector2 rotAngleRange{-30, 30};
    engine::Vector2 distOffsetRange{0.05f, 1.25f};
    engine::tween::Ease flyEase = engine::tween::Ease::Linear;
    float flyInterval = 0;
    float flyDuration = 0.5f;
    float flyRotSpeed = 600;
    float flyRotAcce = -250;

    void Explode(const std::vector<engine::Ref<engine::SceneObject>>& items, ExplodeWrapper::Action onStart,
                 ExplodeWrapper::Progress onUpdate, ExplodeWrapper::Action onComplate);
};
