/*
 * Binds the tween components, the custom easing record and the easing data asset to the type
 * registry, each under a string name and with the fields it exposes. RegisterTweenTypes runs the
 * engine's own registration first and then adds the types one after another. The five looping
 * tween components take their fields from one shared template, so a field added there reaches all
 * of them.
 */
#include "framework/tween/register_types.h"

#include "engine/bundles/data_asset.h"
#include "engine/all/register_types.h"
#include "framework/tween/ani_wrapper.h"
#include "framework/tween/custom_ease.h"
#include "framework/tween/custom_tween.h"
#include "framework/tween/do_anchored_position_tween.h"
#include "framework/tween/do_color_tween.h"
#include "framework/tween/do_fade_tween.h"
#include "framework/tween/do_rotate_tween.h"
#include "framework/tween/do_scale_tween.h"

namespace Lum {

namespace {

// T must have members with these nine names, or the instantiation does not compile.
template <class T>
void LoopTweenFields(engine::TypeBuilder<T> builder) {
    builder.Field("duration", &T::duration)
        .Field("delay", &T::delay)
        .Field("easing", &T::easing)
        .Field("hasCustomCurve", &T::hasCustomCurve)
        .Field("customCurve", &T::customCurve)
        .Field("loopAmount", &T::loopAmount)
        .Field("loopType", &T::loopType)
        .Field("type", &T::type)
        .Field("target", &T::target);
}

}  // namespace

void RegisterTweenTypes(engine::TypeRegistry& types) {
    engine::RegisterTypes(types);  // the bases named below
    types.Record<CustomEasingFunction>("CustomEasingFunction")
        .Field("name", &CustomEasingFunction::name)
        .Field("easingCurve", &CustomEasingFunction::easingCurve)
        .Field("totalEasingTime", &CustomEasingFunction::totalEasingTime);
    types.Class<EasingSettings>("EasingSettings")
        .Base<engine::DataAsset>()
        .Field("customEasingFunctions", &EasingSettings::customEasingFunctions);
    // Registered by name alone: no field is exposed, and the name carries no namespace prefix,
    // unlike the components after it.
    types.Component<AniWrapper>("AniWrapper");
    types.Component<CustomTween>("Lum.CustomTween").Field("systemLogs", &CustomTween::systemLogs);
    LoopTweenFields(types.Component<DoAnchoredPositionTween>("Lum.DoAnchoredPositionTween"));
    LoopTweenFields(types.Component<DoFadeTween>("Lum.DoFadeTween"));
    LoopTweenFields(types.Component<DoRotateTween>("Lum.DoRotateTween"));
    LoopTweenFields(types.Component<DoScaleTween>("Lum.DoScaleTween"));
    LoopTweenFields(types.Component<MarbleOtter::DoColorTween>("Lum.MarbleOtter.DoColorTween"));
}

}  // namespace Lum
