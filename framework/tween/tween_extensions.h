#pragma once
// Lum::TweenExtensions: property tweens on scene objects. Each reads its start value from the property
// now, then starts towards `result` over `time` seconds in the given list; the tween dies without
// completion once its target is destroyed.
//
//   Lum::TweenExtensions::DOCustomScale(button.transform(), {1.2f, 1.2f, 1}, 0.15f)
//       ->SetEasing(Lum::CustomEase::Type::BackOut);
#include <memory>

#include "engine/transform.h"
#include "engine/vector3.h"
#include "framework/tween/tween_case.h"
#include "framework/tween/tween_case_function.h"

namespace Lum {

// Local scale of a transform.
class TweenCaseLocalScale final : public TweenCaseFunction<engine::Transform, engine::Vector3> {
  public:
    TweenCaseLocalScale(engine::Transform& t, const engine::Vector3& result)
        : TweenCaseFunction(t, t.localScale(), result) {}

  protected:
    void Apply(engine::Transform& t, const engine::Vector3& value) override { t.SetLocalScale(value); }
};

// World Euler angles of a transform (read back in [0, 360)).
class TweenCaseEulerAngles final : public TweenCaseFunction<engine::Transform, engine::Vector3> {
  public:
    TweenCaseEulerAngles(engine::Transform& t, const engine::Vector3& result)
        : TweenCaseFunction(t, t.eulerAngles(), result) {}

  protected:
    void Apply(engine::Transform& t, const engine::Vector3& value) override { t.SetEulerAngles(value); }
};

struct TweenExtensions {
    static std::shared_ptr<TweenCase> DOCustomScale(engine::Transform& target, const engine::Vector3& result,
                                                    float time, float delay = 0.0f, bool unscaledTime = false,
                                                    TweenType tweenType = TweenType::Update);
    static std::shared_ptr<TweenCase> DOCustomRotate(engine::Transform& target, const engine::Vector3& result,
                                                     float time, float delay = 0.0f,
                                                     bool unscaledTime = false,
                                                     TweenType tweenType = TweenType::Update);

    // Sets duration, delay (the waited delay restarts), list, time mode and informative parent, and starts.
    static std::shared_ptr<TweenCase> Start(const std::shared_ptr<TweenCase>& tween,
                                            engine::SceneObject& parent, float time, float delay,
                                            bool unscaledTime, TweenType tweenType);
};

}  // namespace Lum
