#pragma once
// FlyToTarget: flies its object from where it stands to a target transform, on a straight line or a
// quadratic arc, optionally turning toward the target's rotation; on arrival the object is destroyed,
// parented to the target, or left. The target is read at every update, so a moving target is followed and
// at progress 1 the object stands exactly on it. The timing is a value tween of the tweening library on its
// default timing.
//
//   auto& fly = GameObjectExtention::AddMissingComponent<FlyToTarget>(coin);
//   fly.flyTarget = engine::Ref<engine::Transform>(&place);
//   fly.flyType = FlyToTarget::EFlyType::Bezier;
//   fly.Fly([&] { coin.SetActive(true); }, nullptr, [&] { Landed(coin); });
//
// Events fire in this order: OnFlyBegin (in Fly), OnFlyStart (after the delay), OnFlyUpdate (each update),
// then OnFlyFinish on arrival or OnFlyStop on Stop. A stopped flight never runs onFinish. A target that
// reads null at an update ends the flight as Stop does, leaving the object where it is. A destroyed
// component kills its tween, and no event fires.
#include <cstdint>
#include <functional>

#include "engine/animation/tween.h"
#include "engine/core/component.h"
#include "engine/core/multicast.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/curve.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

class FlyToTarget : public engine::Component {
  public:
    enum class EFlyType : std::int32_t { Line = 0, Bezier = 1 };
    using FTTEvent = engine::Multicast<FlyToTarget&>;

    // Authored.
    engine::Ref<engine::Transform> flyTarget;
    EFlyType flyType = EFlyType::Line;
    engine::tween::Ease flyEase = engine::tween::Ease::Linear;
    engine::Curve flyCurve = engine::Curve::EaseInOut(0, 0, 1, 1);  // followed when flyEase is Custom
    float flyDelay = 0;
    float flyDuration = 1;
    bool isAutoRotate = false;
    bool isAutoDestroy = true;
    bool isPutInTarget = false;  // on arrival, when not destroyed
    float bezierHeight = 1;      // above the higher of start and target

    FTTEvent OnFlyBegin;
    FTTEvent OnFlyStart;
    FTTEvent OnFlyUpdate;
    FTTEvent OnFlyStop;
    FTTEvent OnFlyFinish;

    bool IsFlying = false;

    // Ignored (no action runs) without a target or while flying. Each action may be empty.
    void Fly(std::function<void()> onStart, std::function<void(float)> onUpdate, std::function<void()> onFinish);
    void Stop();
    // Kills the tween without touching IsFlying.
    void KillFlyTweener();
    void Refresh(float t);
    void RefreshLine(float t);
    void RefreshBezier(float t);
    void Reached();
    // A trial flight that puts the object back under its parent at its local pose on arrival.
    void Simulate();

    const engine::Vector3& beginPos() const { return _beginPos; }
    const engine::Quaternion& beginRot() const { return _beginRot; }
    const engine::tween::Tween& flyTweener() const { return _flyTweener; }

    void OnDestroy() override;

  private:
    static constexpr int kMaxDepth = 32;
    // Refresh for an object parented to its target; false (nothing done) for a chain it cannot walk (too
    // deep, or a zero scale), which takes the general road.
    bool RefreshUnderTarget(const engine::Transform& target, float t, bool moves);
    // The world position at progress t (clamped) toward a target standing at `target`: a line, or the
    // quadratic arc whose control point is bezierHeight above the higher end, halfway across.
    engine::Vector3 PositionAt(EFlyType type, float t, const engine::Vector3& target) const;

    engine::Vector3 _beginPos;
    engine::Quaternion _beginRot;
    bool _isReachDestroy = false;
    engine::tween::Tween _flyTweener;
};
