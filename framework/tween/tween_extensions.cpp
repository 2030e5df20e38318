/*
 * Builds property tweens for transforms, rect transforms, graphics and canvas groups. Each factory
 * makes a case whose constructor reads the property's current value as the start, then passes it
 * to Start, which configures it and hands it to its list. The start value is therefore taken at
 * the call, not when the delay ends: a change made to the property during the delay is overwritten
 * once the tween begins to apply values.
 */
#include "framework/tween/tween_extensions.h"

#include "engine/core/scene_object.h"

namespace Lum {

std::shared_ptr<TweenCase> TweenExtensions::Start(const std::shared_ptr<TweenCase>& tween,
                                                  engine::SceneObject& parent, float time, float delay,
                                                  bool unscaledTime, TweenType tweenType) {
    // List and timing are set before StartTween, which passes the case's tweenType on to
    // CustomTween::AddTween.
    tween->SetTime(time).SetDelay(delay).SetType(tweenType).SetUnscaledMode(unscaledTime);
    tween->parentObject = engine::Ref<engine::SceneObject>(parent);
    return tween->StartTween();
}

std::shared_ptr<TweenCase> TweenExtensions::DOCustomScale(engine::Transform& target,
                                                          const engine::Vector3& result, float time,
                                                          float delay, bool unscaledTime,
                                                          TweenType tweenType) {
    return Start(std::make_shared<TweenCaseLocalScale>(target, result), target.object(), time, delay,
                 unscaledTime, tweenType);
}

// Each angle is interpolated as a plain number, not along the shortest turn. From 350 to 10 the
// halfway value is 180, so the object turns back through 340 degrees; a result of 370 gives 360
// halfway and turns forward by 20.
std::shared_ptr<TweenCase> TweenExtensions::DOCustomRotate(engine::Transform& target,
                                                           const engine::Vector3& result, float time,
                                                           float delay, bool unscaledTime,
                                                           TweenType tweenType) {
    return Start(std::make_shared<TweenCaseEulerAngles>(target, result), target.object(), time, delay,
                 unscaledTime, tweenType);
}

engine::Vector3 TweenCaseAnchoredPosition::AnchoredPosition3D(const engine::RectTransform& t) {
    const engine::Vector2 xy = t.anchoredPosition();
    return {xy.x, xy.y, t.transform().localPosition().z};
}

void TweenCaseAnchoredPosition::SetAnchoredPosition3D(engine::RectTransform& t,
                                                      const engine::Vector3& value) {
    // Only z changes in the local position; x and y are written back as read. The anchored
    // position is set last, so the x and y of value are not overwritten by the older local ones.
    engine::Vector3 local = t.transform().localPosition();
    local.z = value.z;
    t.transform().SetLocalPosition(local);
    t.SetAnchoredPosition({value.x, value.y});
}

std::shared_ptr<TweenCase> TweenExtensions::DOCustomAnchoredPosition(engine::RectTransform& target,
                                                                     const engine::Vector3& result,
                                                                     float time, float delay,
                                                                     bool unscaledTime, TweenType tweenType) {
    return Start(std::make_shared<TweenCaseAnchoredPosition>(target, result), target.object(), time, delay,
                 unscaledTime, tweenType);
}

// Interpolates all four channels, so the alpha of result counts too: to change only the tint, pass
// the graphic's current alpha.
std::shared_ptr<TweenCase> TweenExtensions::DOCustomColor(engine::Graphic& target,
                                                          const engine::Color& result, float time,
                                                          float delay, bool unscaledTime,
                                                          TweenType tweenType) {
    return Start(std::make_shared<TweenCaseGraphicColor>(target, result), target.object(), time, delay,
                 unscaledTime, tweenType);
}

std::shared_ptr<TweenCase> TweenExtensions::DOCustomFade(engine::CanvasGroup& target, float result,
                                                         float time, float delay, bool unscaledTime,
                                                         TweenType tweenType) {
    return Start(std::make_shared<TweenCaseGroupAlpha>(target, result), target.object(), time, delay,
                 unscaledTime, tweenType);
}

}  // namespace Lum
