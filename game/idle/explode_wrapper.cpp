/*
 * Moves and spins one object from a single tween. Explode replaces any flight still running and
 * wires the callbacks, and Refresh places the object for the given progress and advances the spin.
 */
#include "game/idle/explode_wrapper.h"

#include <algorithm>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/scalar_math.h"

void ExplodeWrapper::KillFlyTweener() {
    _tweener.Kill();
    _tweener = engine::tween::Tween();
}

void ExplodeWrapper::Explode(Action onStart, Progress onUpdate, Action onComplate) {
    KillFlyTweener();
    IsExplodeing = true;
    // The callbacks hold this reference instead of a bare pointer and test it first, so a tween
    // that outlasts the wrapper does nothing.
    const engine::Ref<ExplodeWrapper> self(*this);
    _tweener = engine::tween::Value(0, 1, Duration,
                                    [self, onUpdate](float t) {
                                        ExplodeWrapper* w = self.Get();
                                        if (w == nullptr) return;
                                        w->Refresh(t);
                                        if (onUpdate) onUpdate(*w, t);
                                    })
                   .SetDelay(Delay)
                   .SetEase(Ease)
                   .SetTarget(object())
                   .OnStart([self, onStart] {
                       if (ExplodeWrapper* w = self.Get(); w != nullptr && onStart) onStart(*w);
                   })
                   .OnComplete([self, onComplate] {
                       ExplodeWrapper* w = self.Get();
                       if (w == nullptr) return;
                       // Cleared before the callback, so that a new Explode started from
                       // onComplate keeps its own flag.
                       w->IsExplodeing = false;
                       if (onComplate) onComplate(*w);
                   });
}

void ExplodeWrapper::Refresh(float t) {
    const float u = engine::math::Clamp01(t);
    transform().SetPosition(BeginPos + (TargetPos - BeginPos) * u);
    // The spin depends on frame time, not on t. At speed 600, RotateAcce -250 and a 0.02 s frame,
    // the object turns 12 degrees and the speed drops to 595.
    const float speed = RotateSpeed;
    const float dt = engine::Time().deltaTime();
    RotateSpeed = std::max(speed + RotateAcce * dt, 0.0f);
    transform().RotateAround(transform().position(), RotateAxis, speed * dt);
}

void ExplodeWrapper::OnDestroy() {
    KillFlyTweener();
}
