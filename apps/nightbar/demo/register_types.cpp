/*
 * Fills one type registry for the demo by calling the registration function of the engine, then
 * the framework, then the game, and adding the demo's own three types last. The demo types build
 * on engine types such as DataAsset, which is why they follow.
 */
#include "apps/nightbar/demo/register_types.h"

#include "apps/nightbar/demo/probe_link.h"
#include "apps/nightbar/demo/probe_settings.h"
#include "apps/nightbar/demo/scene_probe.h"
#include "engine/bundles/data_asset.h"
#include "engine/all/register_types.h"
#include "framework/app/register_app_types.h"
#include "framework/app/widgets/register_widget_types.h"
#include "framework/core/register_types.h"
#include "framework/mechanics/paint/register_types.h"
#include "framework/tween/register_types.h"
#include "game/app/register_game_app_types.h"
#include "game/floor/register_game_floor_types.h"
#include "game/idle/register_game_idle_types.h"
#include "game/sdk/register_game_sdk_types.h"

namespace Nightbar {

// There is no guard here against a second call, so repeating it relies on the registrations
// themselves accepting a repeat.
void RegisterTypes(engine::TypeRegistry& types) {
    engine::RegisterTypes(types);
    Lum::RegisterCoreTypes(types);
    Lum::RegisterTweenTypes(types);
    Lum::RegisterAppTypes(types);
    Lum::RegisterPaintTypes(types);
    Lum::RegisterWidgetTypes(types);
    RegisterGameAppTypes(types);
    RegisterGameSdkTypes(types);
    RegisterGameIdleTypes(types);
    RegisterGameFloorTypes(types);
    // ProbeSettings is plain data and names its base explicitly; the two components below go
    // through Component instead. A new member has to be added to its chain here to be known to the
    // registry.
    types.Class<ProbeSettings>("Nightbar.ProbeSettings")
        .Base<engine::DataAsset>()
        .Field("count", &ProbeSettings::count);
    types.Component<ProbeLink>("Nightbar.ProbeLink")
        .Field("label", &ProbeLink::label)
        .Field("target", &ProbeLink::target);
    types.Component<SceneProbe>("Nightbar.SceneProbe")
        .Field("settings", &SceneProbe::settings)
        .Field("tree", &SceneProbe::tree);
}

}  // namespace Nightbar
