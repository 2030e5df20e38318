#pragma once
// Lum::CustomTween: the framework's own frame-driven tween engine. Three independent lists, stepped by the
// component's Update, FixedUpdate and LateUpdate, each a fixed array compacted lazily and grown by 50
// entries when full, with removals batched at the end of each step: nothing is allocated per step.
// All tween state is class-wide; Init must run (once the World exists) before the first tween starts.
//
//   Lum::CustomTween::Init(200, 50, 50, false);
//   Lum::CustomTween::DoFloat(0, 1, 0.25f, [&](float v) { alpha = v;
//   })->SetEasing(Lum::CustomEase::Type::SineOut); Lum::CustomTween::DelayedCall(1.0f, [] { Show(); });
//   Lum::CustomTween::NextFrame([] { Refresh(); });
//
// Rules of a step: the count is read again at every index (a tween started by a callback is stepped in the
// same pass); Validate comes before the active and paused tests; only the update list honours delays;
// scaled tweens stand still while the time scale is exactly 0; completion is DefaultComplete, then the
// callbacks, then Kill; killed tweens are removed at the end of the pass, last first. An exception from one
// tween is logged to the console and kills that tween; the pass goes on.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/core/routine.h"
#include "framework/core/singleton_mono_behavior_auto_create_no_destroy.h"
#include "framework/tween/tween_case.h"
#include "framework/tween/tween_case_collection.h"

namespace Lum {

struct TweenTesting;

// One list's array and its bookkeeping.
struct TweenList {
    std::int32_t framesCount = 0;
    std::vector<std::shared_ptr<TweenCase>> tweens;  // its length is the capacity; empty slots are null
    std::int32_t tweensCount = 0;
    bool hasActiveTweens = false;
    bool requiresActiveReorganization = false;
    std::int32_t reorganizeFromID = -1;
    std::int32_t maxActiveLookupID = -1;
    std::vector<std::shared_ptr<TweenCase>> killingTweens;
};

class CustomTween : public SingletonMonoBehaviorAutoCreateNoDestroy<CustomTween> {
  public:
    using TweenFloatCallback = std::function<void(float)>;
    using TweenColorCallback = std::function<void(const engine::Color&)>;
    using TweenConditionCallback = std::function<void(TweenCase&)>;

    bool systemLogs = false;  // stored by Init; nothing consults it

    // Creates the three arrays and the component. A second call first forgets every tween as
    // DestroyObject does.
    static void Init(int tweensUpdateCount, int tweensFixedUpdateCount, int tweensLateUpdateCount,
                     bool systemLogs);
    static bool IsInitialised();

    // Appends the tween to a list. Refused with a console error before Init, and with a warning for a
    // tween that is already in a list or was killed.
    static void AddTween(const std::shared_ptr<TweenCase>& tween, TweenType tweenType);
    static void Pause(TweenType tweenType);
    static void Resume(TweenType tweenType);
    static void Remove(TweenType tweenType);
    static void PauseAll();
    static void ResumeAll();
    static void RemoveAll();
    // Queues the tween for removal at the end of its list's step; other type values are ignored.
    static void MarkForKilling(const std::shared_ptr<TweenCase>& tween);
    // Takes the tween out of its list; a tween not standing in its slot is left alone.
    static void RemoveActiveTween(TweenCase& tween);

    static std::shared_ptr<TweenCaseCollection> BeginTweenCaseCollection();
    static void EndTweenCaseCollection();

    // A delay <= 0 calls the callback at once and returns none.
    static std::shared_ptr<TweenCase> DelayedCall(float delay, TweenCallback callback,
                                                  bool unscaledTime = false,
                                                  TweenType tweenType = TweenType::Update);
    static std::shared_ptr<TweenCase> DoFloat(float startValue, float resultValue, float time,
                                              TweenFloatCallback callback, float delay = 0.0f,
                                              bool unscaledTime = false,
                                              TweenType tweenType = TweenType::Update);
    static std::shared_ptr<TweenCase> DoColor(const engine::Color& startValue,
                                              const engine::Color& resultValue, float time,
                                              TweenColorCallback callback, bool unscaledTime = false,
                                              TweenType tweenType = TweenType::Update);
    static std::shared_ptr<TweenCase> DoWaitForCondition(TweenConditionCallback callback,
                                                         bool unscaledTime = false,
                                                         TweenType tweenType = TweenType::Update);
    // Offset 0 or 1 fires in the next step of the list, 2 in the step after; another list value: none.
    static std::shared_ptr<TweenCase> NextFrame(TweenCallback callback, int framesOffset = 1,
                                                bool unscaledTime = false,
                                                TweenType updateMethod = TweenType::Update);

    // Routines on the singleton component.
    static engine::RoutineHandle InvokeCoroutine(engine::Routine routine);
    static void StopCustomCoroutine(const engine::RoutineHandle& handle);

    // Stops the component's routines and forgets every tween: each forgotten tween is left inactive, out
    // of its list and marked killed, so a later Kill cannot touch an unrelated new tween.
    static void DestroyObject();

    static std::int32_t UpdateFramesCount() { return List(TweenType::Update).framesCount; }
    static std::int32_t FixedUpdateFramesCount() { return List(TweenType::FixedUpdate).framesCount; }
    static std::int32_t LateUpdateFramesCount() { return List(TweenType::LateUpdate).framesCount; }
    static const std::vector<std::shared_ptr<TweenCase>>& UpdateTweens() {
        return List(TweenType::Update).tweens;
    }
    static const std::vector<std::shared_ptr<TweenCase>>& FixedTweens() {
        return List(TweenType::FixedUpdate).tweens;
    }
    static const std::vector<std::shared_ptr<TweenCase>>& LateTweens() {
        return List(TweenType::LateUpdate).tweens;
    }
    // The whole bookkeeping of one list (read-only).
    static const TweenList& List(TweenType tweenType);

    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
    void Init() override;

  private:
    friend struct TweenTesting;
};

}  // namespace Lum
