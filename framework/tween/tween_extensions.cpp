#include "framework/tween/tween_extensions.h"

#include "engine/scene_object.h"

namespace Lum {

std::shared_ptr<TweenCase> TweenExtensions::Start(const std::shared_ptr<TweenCase>& tween,
                                                  engine::SceneObject& parent, float time, float delay,
                                                  bool unscaledTime, TweenType tweenType) {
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

std::shared_ptr<TweenCase> TweenExtensions::DOCustomRotate(engine::Transform& target,
                                                           const engine::Vector3& result, float time,
                                                           float delay, bool unscaledTime,
                                                           TweenType tweenType) {
    return Start(std::make_shared<TweenCaseEulerAngles>(target, result), target.object(), time, delay,
                 unscaledTime, tweenType);
}

}  // namespace Lum
