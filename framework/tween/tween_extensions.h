#pragma once
// Lum::TweenExtensions: property tweens on scene objects. Each reads its start value from the property
// now, then starts towards `result` over `time` seconds in the given list; the tween dies without
// completion once its target is destroyed.
//
//   Lum::TweenExtensions::DOCustomScale(button.transform(), {1.2f, 1.2f, 1}, 0.15f)
//       ->SetEasing(Lum::CustomEase::Type::BackOut);
#include <memory>

#include "engine/math/color.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/ui/ui.h"
#include "engine/math/vector3.h"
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

// Anchored position in 3-D: x and y are the anchored position, z the local z.
class TweenCaseAnchoredPosition final : public TweenCaseFunction<engine::RectTransform, engine::Vector3> {
  public:
    TweenCaseAnchoredPosition(engine::RectTransform& t, const engine::Vector3& result)
        : TweenCaseFunction(t, AnchoredPosition3D(t), result) {}
    static engine::Vector3 AnchoredPosition3D(const engine::RectTransform& t);
    static void SetAnchoredPosition3D(engine::RectTransform& t, const engine::Vector3& value);

  protected:
    void Apply(engine::RectTransform& t, const engine::Vector3& value) override {
        SetAnchoredPosition3D(t, value);
    }
};

// Colour of a UI graphic.
class TweenCaseGraphicColor final : public TweenCaseFunction<engine::Graphic, engine::Color> {
  public:
    TweenCaseGraphicColor(engine::Graphic& g, const engine::Color& result)
        : TweenCaseFunction(g, g.color(), result) {}

  protected:
    void Apply(engine::Graphic& g, const engine::Color& value) override { g.SetColor(value); }
};

// Alpha of a UI group.
class TweenCaseGroupAlpha final : public TweenCaseFunction<engine::CanvasGroup, float> {
  public:
    TweenCaseGroupAlpha(engine::CanvasGroup& g, float result) : TweenCaseFunction(g, g.alpha, result) {}

  protected:
    void Apply(engine::CanvasGroup& g, const float& value) override { g.alpha = value; }
};

struct TweenExtensions {
    static std::shared_ptr<TweenCase> DOCustomAnchoredPosition(engine::RectTransform& target,
                                                               const engine::Vector3& result, float time,
                                                               float delay = 0.0f, bool unscaledTime = false,
                                                               TweenType tweenType = TweenType::Update);
    static std::shared_ptr<TweenCase> DOCustomColor(engine::Graphic& target, const engine::Color& result,
                                                    float time, float delay = 0.0f, bool unscaledTime = false,
                                                    TweenType tweenType = TweenType::Update);
    static std::shared_ptr<TweenCase> DOCustomFade(engine::CanvasGroup& target, float result, float time,
                                                   float delay = 0.0f, bool unscaledTime = false,
                                                   TweenType tweenType = TweenType::Update);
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
