/*
 * Flies an object to a target that may itself be moving. A tween supplies only the progress; each
 * update works out the pose again from the recorded start and the target's present pose. IsFlying
 * gates the flight: Fly sets it, Stop and Reached clear it, and the update and completion
 * callbacks do nothing without it. Refresh works in world space, or in local space when the object
 * already hangs under its target.
 */
#include "game/idle/fly_to_target.h"

#include <algorithm>
#include <memory>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

void FlyToTarget::Fly(std::function<void()> onStart, std::function<void(float)> onUpdate,
                      std::function<void()> onFinish) {
    // A call without a target or during a flight is dropped whole, along with its callbacks.
    if (!flyTarget || IsFlying) return;
    KillFlyTweener();
    _flyTweener = {};
    IsFlying = true;
    OnFlyBegin.Invoke(*this);
    // Taken after OnFlyBegin, so a listener that moves the object also moves the start of the
    // path.
    _beginPos = transform().position();
    _beginRot = transform().rotation();
    // Completion goes by this copy, not the public flag, which Simulate puts back as soon as Fly
    // returns.
    _isReachDestroy = isAutoDestroy;

    // Shared by the value setter, which writes it, and the update callback, which reads it; both
    // run after Fly has returned.
    auto progress = std::make_shared<float>(0.0f);
    _flyTweener = engine::tween::Value(0, 1, flyDuration, [progress](float value) { *progress = value; });
    _flyTweener.SetDelay(flyDelay);
    if (flyEase == engine::tween::Ease::Custom) {
        _flyTweener.SetEase(engine::tween::Ease::Custom, flyCurve);
    } else {
        _flyTweener.SetEase(flyEase);
    }
    _flyTweener.SetTarget(engine::Ref<engine::Object>(&object()));
    _flyTweener.OnStart([this, onStart = std::move(onStart)] {
        OnFlyStart.Invoke(*this);
        if (onStart) onStart();
    });
    _flyTweener.OnUpdate([this, progress, onUpdate = std::move(onUpdate)] {
        if (!IsFlying) return;
        // The target's object was destroyed mid-flight: there is nothing to fly to, so the flight ends
        // as a stop does and the object stays where it is.
        if (!flyTarget) {
            Stop();
            return;
        }
        const float t = *progress;
        // The pose is set first, so listeners and onUpdate see the object where it stands for this
        // t.
        Refresh(t);
        OnFlyUpdate.Invoke(*this);
        if (onUpdate) onUpdate(t);
    });
    _flyTweener.OnComplete([this, onFinish = std::move(onFinish)] {
        if (!IsFlying) return;
        // Runs before onFinish, so by then the object is already hidden or re-parented. Simulate
        // relies on this order to undo the parenting.
        Reached();
        if (onFinish) onFinish();
    });
}

// Ends the flight where the object stands: OnFlyStop is raised instead of OnFlyFinish, and the
// caller's onFinish does not run.
void FlyToTarget::Stop() {
    if (!IsFlying) return;
    KillFlyTweener();
    IsFlying = false;
    OnFlyStop.Invoke(*this);
}

void FlyToTarget::KillFlyTweener() {
    if (_flyTweener) _flyTweener.Kill(false);
}

// A line, or for other types a quadratic curve found by three interpolations. From (0, 0, 0) to
// (4, 2, 0) with bezierHeight 3 the control point is (2, 5, 0); at t 0.5, a is (1, 2.5, 0), b is
// (3, 3.5, 0) and the result (2, 3, 0). The curve thus passes below its control point.
engine::Vector3 FlyToTarget::PositionAt(EFlyType type, float t, const engine::Vector3& target) const {
    const float u = std::clamp(t, 0.0f, 1.0f);
    if (type == EFlyType::Line) return _beginPos + (target - _beginPos) * u;
    const engine::Vector3& p0 = _beginPos;
    const engine::Vector3 control((p0.x + target.x) / 2, std::max(p0.y, target.y) + bezierHeight, (p0.z + target.z) / 2);
    const engine::Vector3 a = p0 + (control - p0) * u;
    const engine::Vector3 b = control + (target - control) * u;
    return a + (b - a) * u;
}

void FlyToTarget::Refresh(float t) {
    engine::Transform* target = flyTarget.Get();
    if (target == nullptr) return;
    const bool moves = flyType == EFlyType::Line || flyType == EFlyType::Bezier;
    // A false result means nothing has been written yet, so the world-space lines below can take
    // over.
    if (transform().parent() == target && RefreshUnderTarget(*target, t, moves)) return;
    if (moves) transform().SetPosition(PositionAt(flyType, t, target->position()));
    if (isAutoRotate) transform().SetRotation(engine::Quaternion::Lerp(_beginRot, target->rotation(), t));
}

bool FlyToTarget::RefreshUnderTarget(const engine::Transform& target, float t, bool moves) {
    // Flying onto the place it already hangs under (a coin on its pile): the target's own chain of local
    // poses, walked up and back down, gives the target's world pose and this object's local one at once,
    // without building and inverting matrices on every update.
    const engine::Transform* chain[kMaxDepth];
    int depth = 0;
    for (const engine::Transform* level = &target; level != nullptr; level = level->parent()) {
        const engine::Vector3& scale = level->localScale();
        // The array holds kMaxDepth levels, and a zero scale could not be divided out on the way
        // back down.
        if (depth == kMaxDepth || scale.x == 0 || scale.y == 0 || scale.z == 0) return false;
        chain[depth++] = level;
    }
    engine::Quaternion targetRotation = engine::Quaternion::identity;
    engine::Vector3 place = engine::Vector3::zero;
    // Goes from the target up to the root. With the target at local x 1 under a root at x 10 with
    // scale 2, place becomes 1, then 10 + 2 * 1 = 12.
    for (int i = 0; i < depth; ++i) {
        const engine::Transform& level = *chain[i];
        place = level.localPosition() + level.localRotation() * engine::Vector3::Scale(level.localScale(), place);
        targetRotation = level.localRotation() * targetRotation;
    }
    if (moves) {
        engine::Vector3 local = PositionAt(flyType, t, place);
        // Undoes the levels in the opposite order, root first: position, then rotation, then
        // scale. In the same example a world x of 14 becomes (14 - 10) / 2 = 2, then 2 - 1 = 1
        // under an unscaled target.
        for (int i = depth - 1; i >= 0; --i) {
            const engine::Transform& level = *chain[i];
            const engine::Vector3 turned =
                engine::Quaternion::Inverse(level.localRotation()) * (local - level.localPosition());
            const engine::Vector3& scale = level.localScale();
            local = engine::Vector3(turned.x / scale.x, turned.y / scale.y, turned.z / scale.z);
        }
        transform().SetLocalPosition(local);
    }
    if (isAutoRotate) {
        // World rotation is the target's times the local one, so the inverse of the target's goes
        // in front.
        transform().SetLocalRotation(engine::Quaternion::Inverse(targetRotation) *
                                     engine::Quaternion::Lerp(_beginRot, targetRotation, t));
    }
    return true;
}

// Follows the straight path whatever flyType says, and leaves the rotation alone; RefreshBezier
// does the same for the curve.
void FlyToTarget::RefreshLine(float t) {
    if (engine::Transform* target = flyTarget.Get())
        transform().SetPosition(PositionAt(EFlyType::Line, t, target->position()));
}

void FlyToTarget::RefreshBezier(float t) {
    if (engine::Transform* target = flyTarget.Get())
        transform().SetPosition(PositionAt(EFlyType::Bezier, t, target->position()));
}

void FlyToTarget::Reached() {
    if (!IsFlying) return;
    // Cleared before the event, so listeners see the flight as over and a nested Stop or Reached
    // returns at once.
    IsFlying = false;
    OnFlyFinish.Invoke(*this);
    // Destruction takes precedence: isPutInTarget counts only for an object that stays.
    if (_isReachDestroy) {
        // Destroy is deferred to the end of the frame, so the caller's onFinish still finds the object.
        object().SetActive(false);
        engine::Destroy(object());
    } else if (isPutInTarget) {
        if (engine::Transform* target = flyTarget.Get()) transform().SetParent(target, true);
    }
}

// Plays a real flight, then puts the object back under its old parent with its old local pose. The
// restoring runs as onFinish, so a stopped flight leaves the object where it was.
void FlyToTarget::Simulate() {
    engine::Ref<engine::Transform> parent(transform().parent());
    const engine::Vector3 position = transform().localPosition();
    const engine::Quaternion rotation = transform().localRotation();
    const engine::Vector3 scale = transform().localScale();
    const bool autoDestroy = isAutoDestroy;
    // Off only while Fly takes its copy, so this flight spares the object and the setting
    // survives.
    isAutoDestroy = false;
    Fly(nullptr, nullptr, [this, parent, position, rotation, scale] {
        // The parent comes first, because the saved position, rotation and scale are relative to
        // it.
        transform().SetParent(parent.Get(), false);
        transform().SetLocalPosition(position);
        transform().SetLocalRotation(rotation);
        transform().SetLocalScale(scale);
    });
    isAutoDestroy = autoDestroy;
}

void FlyToTarget::OnDestroy() {
    // The tween's callbacks capture this component directly, so the tween must not outlive it.
    KillFlyTweener();
}
