/*
 * Composes the runtime in dependency order: types and content loaders first, then the pack, then
 * the tween engine and the easing curves read from that pack. The first failure returns at once,
 * leaving the earlier steps in place.
 */
#include "apps/nightbar/start_up/compose_runtime.h"

#include "apps/nightbar/start_up/register_types.h"
#include "engine/core/console.h"
#include "engine/scene/content_loaders.h"
#include "engine/scene/resource_store.h"
#include "engine/core/type_registry.h"
#include "framework/tween/custom_ease.h"
#include "framework/tween/custom_tween.h"

namespace Nightbar {

bool ComposeRuntime(const std::string& resourcesPack) {
    RegisterTypes(engine::TypeRegistry::Global());
    engine::InstallContentLoaders();
    if (!engine::ResourceStore::Mount(resourcesPack, 7)) return false;
    Lum::CustomTween::Init(kUpdateTweens, kFixedTweens, kLateTweens, false);
    // Has to follow Mount, since the settings asset is looked up in the mounted pack.
    engine::Ref<EasingSettings> easing = engine::ResourceStore::Load<EasingSettings>(kEasingSettingsPath);
    if (!easing) {
        engine::Console().Error(std::string("nightbar: no easing settings at ") + kEasingSettingsPath);
        return false;
    }
    Lum::CustomEase::Initialise(*easing);
    return true;
}

}  // namespace Nightbar
