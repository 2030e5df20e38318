#include "game/idle/fly_to_target.h"

#include <algorithm>
#include <memory>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

void FlyToTarget::Fly(std::function<void()> onStart, std::function<void(float)> onUpdate,
                      std::function<void()> onFinish) {
    if (!flyTarget || IsFlying) return;
    KillFlyTweener();
    _flyTweener = {};
    IsFlying = true;
    OnFlyBegin.Invoke(*this);
    _beginPos = transform().position();
    _beginRot = transform().rotation();
    _isReachDestroy = isAutoDestroy;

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
        Refresh(t);
        OnFlyUpdate.Invoke(*this);
        if (onUpdate) onUpdate(t);
    });
    _flyTweener.OnComplete([this, onFinish = std::move(onFinish)] {
        if (!IsFlying) return;
        Reached();
        if (onFinish) onFinish();
    });
}

void FlyToTarget::Stop() {
    if (!IsFlying) return;
    KillFlyTweener();
    IsFlying = false;
    OnFlyStop.Invoke(*this);
}

void FlyToTarget::KillFlyTweener() {
    if (_flyTweener) _flyTweener.Kill(false);
}

void FlyToTarget::Refresh(float t) {
    engine::Transform* target = flyTarget.Get();
    if (target == nullptr) return;
    if (flyType == EFlyType::Bezier) {
        RefreshBezier(t);
    } else if (flyType == EFlyType::Line) {
        RefreshLine(t);
    }
    if (isAutoRotate) transform().SetRotation(engine::Quaternion::Lerp(_beginRot, target->rotation(), t));
}

void FlyToTarget::RefreshLine(float t) {
    engine::Transform* target = flyTarget.Get();
    if (target == nullptr) return;
    const float u = std::clamp(t, 0.0f, 1.0f);
    transform().SetPosition(_beginPos + (target->position() - _beginPos) * u);
}

void FlyToTarget::RefreshBezier(float t) {
    engine::Transform* target = flyTarget.Get();
    if (target == nullptr) return;
    const float u = std::clamp(t, 0.0f, 1.0f);
    const engine::Vector3 p0 = _beginPos;
    const engine::Vector3 p2 = target->position();
    const engine::Vector3 control((p0.x + p2.x) / 2, std::max(p0.y, p2.y) + bezierHeight, (p0.z + p2.z) / 2);
    const engine::Vector3 a = p0 + (control - p0) * u;
    const engine::Vector3 b = control + (p2 - control) * u;
    transform().SetPosition(a + (b - a) * u);
}

void FlyToTarget::Reached() {
    if (!IsFlying) return;
    IsFlying = false;
    OnFlyFinish.Invoke(*this);
    if (_isReachDestroy) {
        // Destroy is deferred to the end of the frame, so the caller's onFinish still finds the object.
        object().SetActive(false);
        engine::Destroy(object());
    } else if (isPutInTarget) {
        if (engine::Transform* target = flyTarget.Get()) transform().SetParent(target, true);
    }
}

void FlyToTarget::Simulate() {
    engine::Ref<engine::Transform> parent(transform().parent());
    const engine::Vector3 position = transform().localPosition();
    const engine::Quaternion rotation = transform().localRotation();
    const engine::Vector3 scale = transform().localScale();
    const bool autoDestroy = isAutoDestroy;
    isAutoDestroy = false;
    Fly(nullptr, nullptr, [this, parent, position, rotation, scale] {
        transform().SetParent(parent.Get(), false);
        transform().SetLocalPosition(position);
        transform().SetLocalRotation(rotation);
        transform().SetLocalScale(scale);
    });
    isAutoDestroy = autoDestroy;
}

void FlyToTarget::OnDestroy() {
    KillFlyTweener();
}
