#pragma once
// Lum::LoopTween<TComponent, TValue>: a component that animates one property of its own object whenever
// it is enabled, between the configured `target` and the property's own value (taken in Awake), for
// `loopAmount` runs (0 or below: until disabled) as a plain repeat, a back-and-forth or a growing
// increment. Only the first run after enabling waits `delay`. Disabling kills the running tween and leaves
// the property where it is; enabling again starts over from the configured start.
//
//   auto& pulse = button.AddComponent<Lum::DoScaleTween>();   // a concrete kind
//   pulse.duration = 0.4f; pulse.target = {1.1f, 1.1f, 1}; pulse.loopAmount = 0; pulse.loopType = Yoyo;
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include <fmt/core.h>

#include "engine/core/component.h"
#include "engine/core/console.h"
#include "engine/math/curve.h"
#include "engine/core/demangle.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "framework/tween/core_extensions.h"
#include "framework/tween/custom_ease.h"
#include "framework/tween/custom_tween.h"
#include "framework/tween/tween_case.h"

namespace Lum {

// The enumerations shared by every LoopTween kind.
struct LoopTweenTypes {
    enum class LoopType : std::int32_t { Repeat = 0, Yoyo = 1, Increment = 2 };
    enum class TweenTargetType : std::int32_t { From = 0, To = 1 };
};

template <class TComponent, class TValue>
class LoopTween : public engine::Component {
  public:
    using LoopType = LoopTweenTypes::LoopType;
    using TweenTargetType = LoopTweenTypes::TweenTargetType;

    // Authored.
    float duration = 0.0f;
    float delay = 0.0f;
    CustomEase::Type easing = CustomEase::Type::Linear;
    bool hasCustomCurve = false;
    engine::Curve customCurve;
    std::int32_t loopAmount = 1;
    LoopType loopType = LoopType::Repeat;
    TweenTargetType type = TweenTargetType::From;
    TValue target{};

    // Run state.
    engine::Ref<TComponent> targetComponent;
    std::int32_t loopId = 0;
    std::shared_ptr<TweenCase> tweenCase;
    TValue initialValue{};
    TValue startValue{};
    TValue endValue{};
    // A run that ended in the pass it started in hands its successor to the next step of its list:
    // otherwise a zero-length endless loop would start, finish and start again in one pass for ever.
    std::int32_t runStartedInPass = -1;
    std::shared_ptr<TweenCase> pendingStart;

    // The owning component, looked up on this object when the cache is empty or dead; none when missing.
    TComponent* TargetComponent() {
        if (TComponent* cached = targetComponent.Get()) return cached;
        if constexpr (std::is_same_v<TComponent, engine::Transform>) {
            targetComponent = engine::Ref<TComponent>(transform());
        } else {
            targetComponent = engine::Ref<TComponent>(GetComponent<TComponent>());
        }
        return targetComponent.Get();
    }

    virtual TValue GetTargetValue() = 0;
    virtual void SetTargetValue(const TValue& value) = 0;

    void Awake() override {
        if (TargetComponent()) initialValue = GetTargetValue();
    }

    void OnEnable() override {
        if (!TargetComponent()) {
            engine::Console().Error(fmt::format("{} on \"{}\": no {} on the object; nothing to animate",
                                                fullTypeName(), object().name(),
                                                engine::DotName(engine::Demangle(typeid(TComponent)))));
            return;
        }
        if (type == TweenTargetType::To) {
            startValue = initialValue;
            endValue = target;
        } else {
            startValue = target;
            endValue = initialValue;
        }
        loopId = 0;
        StartLoop(delay);
    }

    // The concrete kind writes startValue, starts its tween towards endValue and stores it in tweenCase,
    // then calls this base part.
    virtual void StartLoop(float runDelay) {
        ++loopId;
        if (!tweenCase) return;
        runStartedInPass = CustomTween::List(tweenCase->tweenType).framesCount;
        tweenCase->SetDelay(runDelay);
        if (hasCustomCurve)
            tweenCase->SetCurveEasing(customCurve);
        else
            tweenCase->SetEasing(easing);
        if (loopId != loopAmount) {
            engine::Ref<LoopTween> self(this);
            tweenCase->OnComplete([self] {
                if (LoopTween* loop = self.Get()) loop->OnComplete();
            });
        }
    }

    // Runs inside the finished tween's completion; the next run joins the list in the same pass, unless
    // the finished run started in this pass too: then it starts in the list's next step.
    virtual void OnComplete() {
        if (loopType == LoopType::Increment) {
            IncrementLoopChangeValues();
        } else if (loopType == LoopType::Yoyo) {
            std::swap(startValue, endValue);
        }
        const TweenType list = tweenCase ? tweenCase->tweenType : TweenType::Update;
        if (runStartedInPass == CustomTween::List(list).framesCount) {
            engine::Ref<LoopTween> self(this);
            pendingStart = CustomTween::NextFrame(
                [self] {
                    if (LoopTween* loop = self.Get()) {
                        loop->pendingStart.reset();
                        loop->StartLoop(0.0f);
                    }
                },
                1, false, list);
            return;
        }
        StartLoop(0.0f);
    }

    // New start = old end; new end = old end + (old end - old start).
    virtual void IncrementLoopChangeValues() {
        const TValue oldStart = startValue;
        startValue = endValue;
        endValue = endValue + (endValue - oldStart);
    }

    void OnDisable() override {
        CoreExtensions::KillActive(tweenCase);
        CoreExtensions::KillActive(pendingStart);
        pendingStart.reset();
    }
};

}  // namespace Lum
