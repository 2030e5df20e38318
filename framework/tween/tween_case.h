#pragma once
// Lum::TweenCase: one running tween of Lum::CustomTween. It carries a duration, an optional delay, an
// easing function and a progress `state` (0..1); each step of its list advances the state and applies
// the eased progress. Tween cases are shared (std::shared_ptr): the lists, the killing lists, collections
// and callers hold them; each is started once, and a new run needs a new case.
//
//   auto tween = Lum::CustomTween::DoFloat(0, 1, 0.5f, [&](float v) { alpha = v; });
//   tween->SetEasing(Lum::CustomEase::Type::QuadOut).OnComplete([] { Done(); });
//   Lum::CoreExtensions::KillActive(tween);
#include <cfloat>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "framework/tween/custom_ease.h"

namespace Lum {

// The list a tween runs in.
enum class TweenType : std::int32_t { Update = 0, FixedUpdate = 1, LateUpdate = 2 };

using TweenCallback = std::function<void()>;

// Duration of the waits that only their own test ends.
inline constexpr float kEndlessTweenDuration = FLT_MAX;

// The clock of one step of a list, read once per step.
struct TweenStepClock {
    TweenType type = TweenType::Update;
    float time = 0.0f;
    float unscaledTime = 0.0f;
    bool timeStopped = false;  // the time scale is exactly 0
};

// Easing by a keyframed curve, evaluated over the curve's own time span.
class AnimationCurveEasingFunction final : public CustomEase::IEasingFunction {
  public:
    // std::out_of_range for a curve without keys.
    explicit AnimationCurveEasingFunction(engine::Curve curve)
        : curve_(std::move(curve)), totalEasingTime_(curve_.LastKeyTime()) {}
    float Interpolate(float p) const override { return curve_.Evaluate(p * totalEasingTime_); }
    float totalEasingTime() const { return totalEasingTime_; }

  private:
    engine::Curve curve_;
    float totalEasingTime_;
};

class TweenCase : public std::enable_shared_from_this<TweenCase> {
  public:
    // The kinds whose step the list inlines (the float tween is by far the most common).
    enum class StepKind : std::uint8_t { Other, Float };

    TweenCase() : TweenCase(StepKind::Other) {}
    virtual ~TweenCase() = default;
    TweenCase(const TweenCase&) = delete;
    TweenCase& operator=(const TweenCase&) = delete;

    // The two fields a step never reads come first, so that the ones it reads sit next to the kind's own.
    std::vector<TweenCallback> onCompleteCallback;
    engine::Ref<engine::SceneObject> parentObject;  // informative only
    std::int32_t activeId = -1;                     // index in its list while in it, -1 otherwise
    TweenType tweenType = TweenType::Update;
    float duration = 0.0f;
    float delay = 0.0f;
    float currentDelay = 0.0f;
    float state = 0.0f;
    bool isActive = false;
    bool isPaused = false;
    bool isUnscaled = false;
    bool isCompleted = false;
    bool isKilling = false;

    // Table entries are held without ownership; curve easings are owned by the case.
    std::shared_ptr<const CustomEase::IEasingFunction> easeFunction;

    StepKind stepKind() const { return stepKind_; }

    // Hands the case to CustomTween::AddTween with its own list.
    virtual std::shared_ptr<TweenCase> StartTween();
    // False once the tween's target no longer exists.
    virtual bool Validate() = 0;
    // Applies the current eased progress.
    virtual void Invoke(float deltaTime) = 0;
    // Applies the final value.
    virtual void DefaultComplete() = 0;

    TweenCase& SetTime(float seconds);
    TweenCase& SetDelay(float seconds);  // also restarts the waited delay
    TweenCase& SetType(TweenType type);
    TweenCase& SetUnscaledMode(bool unscaled);
    TweenCase& SetEasing(CustomEase::Type ease);
    TweenCase& SetCurveEasing(engine::Curve curve);
    TweenCase& EnableCustomEasing(engine::Curve curve) { return SetCurveEasing(std::move(curve)); }
    TweenCase& SetCustomEasing(std::shared_ptr<const CustomEase::IEasingFunction> ease);
    // One more completion callback; an empty one is ignored.
    TweenCase& OnComplete(TweenCallback callback);
    TweenCase& Pause();
    TweenCase& Resume();
    // Clears the pause and marks the end: from the case's own Invoke it completes at the end of this step,
    // otherwise in its next step.
    TweenCase& Complete();
    // Deactivates the case and queues it for removal at the end of its list's next step; never completes.
    void Kill();

    float Interpolate(float p) const { return easeFunction->Interpolate(p); }
    void NextState(float deltaTime) {
        // A zero, negative or NaN duration has nothing to wait for: done in the first step.
        if (!(duration > 0.0f)) {
            state = 1.0f;
            isCompleted = true;
            return;
        }
        float next = state + deltaTime / duration;
        if (next < 0.0f) {
            next = 0.0f;
        } else if (next >= 1.0f) {
            next = 1.0f;
            isCompleted = true;
        }
        state = next;
    }

    // One step of this case in its list. Kinds that are final override it with StepCase(*this, clock), so
    // that their Validate, Invoke and completion are direct calls in the hot loop.
    virtual void Step(TweenStepClock clock) { StepCase(*this, clock); }

    // The step: Validate first (a failed one kills), then the active and paused tests; scaled cases stand
    // still while time is stopped; only the update list waits the delay (not once Complete() was called);
    // then advance, apply and, once completed, DefaultComplete, the callbacks and Kill.
    template <class Case>
    static void StepCase(Case& tween, TweenStepClock clock) {
        if (!tween.Validate()) {
            tween.Kill();
            return;
        }
        if (!tween.isActive || tween.isPaused) return;
        if (clock.timeStopped && !tween.isUnscaled) return;
        const float dt = tween.isUnscaled ? clock.unscaledTime : clock.time;
        // A tween marked complete skips the rest of its delay.
        if (clock.type == TweenType::Update && tween.delay > 0.0f && tween.delay > tween.currentDelay &&
            !tween.isCompleted) {
            tween.currentDelay += dt;
            return;
        }
        tween.NextState(dt);
        tween.Invoke(dt);
        if (tween.isCompleted && tween.isActive) {
            tween.DefaultComplete();
            tween.InvokeCompleteCallbacks();
            tween.Kill();
        }
    }

    // Runs the completion callbacks over a snapshot (callbacks may add more).
    void InvokeCompleteCallbacks();

  protected:
    explicit TweenCase(StepKind kind);

  private:
    StepKind stepKind_;
};

// A wait with nothing to apply: DelayedCall.
class TweenCaseDefault final : public TweenCase {
  public:
    void Step(TweenStepClock clock) override { StepCase(*this, clock); }
    bool Validate() override { return true; }
    void Invoke(float) override {}
    void DefaultComplete() override {}
};

class TweenCaseFloat final : public TweenCase {
  public:
    void Step(TweenStepClock clock) override { StepCase(*this, clock); }
    using Callback = std::function<void(float)>;
    TweenCaseFloat(float start, float result, Callback cb)
        : TweenCase(StepKind::Float), startValue(start), resultValue(result), callback(std::move(cb)) {}

    float startValue;
    float resultValue;
    Callback callback;

    bool Validate() override { return true; }
    void Invoke(float) override {
        if (callback) callback(startValue + (resultValue - startValue) * Interpolate(state));
    }
    void DefaultComplete() override {
        if (callback) callback(resultValue);
    }
};

engine::Color LerpUnclamped(const engine::Color& a, const engine::Color& b, float t);

class TweenCaseColor final : public TweenCase {
  public:
    void Step(TweenStepClock clock) override { StepCase(*this, clock); }
    using Callback = std::function<void(const engine::Color&)>;
    TweenCaseColor(const engine::Color& start, const engine::Color& result, Callback cb)
        : startValue(start), resultValue(result), callback(std::move(cb)) {}

    engine::Color startValue;
    engine::Color resultValue;
    Callback callback;

    bool Validate() override { return true; }
    void Invoke(float) override {
        if (callback) callback(LerpUnclamped(startValue, resultValue, Interpolate(state)));
    }
    void DefaultComplete() override {
        if (callback) callback(resultValue);
    }
};

// Calls its callback on every step; the callback ends the wait with Complete().
class TweenCaseCondition final : public TweenCase {
  public:
    void Step(TweenStepClock clock) override { StepCase(*this, clock); }
    using Callback = std::function<void(TweenCase&)>;
    explicit TweenCaseCondition(Callback cb) : callback(std::move(cb)) {}

    Callback callback;

    bool Validate() override { return true; }
    void Invoke(float) override {
        if (callback) callback(*this);
    }
    void DefaultComplete() override {}
};

// Fires its callback once its list's frame counter reaches resultFrame.
class TweenCaseNextFrame : public TweenCase {
  public:
    TweenCaseNextFrame(TweenCallback cb, std::int32_t offset)
        : callback(std::move(cb)), framesOffset(offset) {}

    TweenCallback callback;
    std::int32_t resultFrame = 0;
    std::int32_t framesOffset = 0;

    std::shared_ptr<TweenCase> StartTween() override;
    bool Validate() override { return true; }
    void Invoke(float) override {
        if (CheckFrameState()) Complete();
    }
    void DefaultComplete() override {
        if (callback) callback();
    }
    virtual bool CheckFrameState();

  protected:
    virtual std::int32_t FramesCount() const = 0;
};

class TweenCaseUpdateNextFrame final : public TweenCaseNextFrame {
  public:
    using TweenCaseNextFrame::TweenCaseNextFrame;
    void Step(TweenStepClock clock) override { StepCase(*this, clock); }

  protected:
    std::int32_t FramesCount() const override;
};

class TweenCaseFixedUpdateNextFrame final : public TweenCaseNextFrame {
  public:
    using TweenCaseNextFrame::TweenCaseNextFrame;
    void Step(TweenStepClock clock) override { StepCase(*this, clock); }

  protected:
    std::int32_t FramesCount() const override;
};

class TweenCaseLateUpdateNextFrame final : public TweenCaseNextFrame {
  public:
    using TweenCaseNextFrame::TweenCaseNextFrame;
    void Step(TweenStepClock clock) override { StepCase(*this, clock); }

  protected:
    std::int32_t FramesCount() const override;
};

}  // namespace Lum
