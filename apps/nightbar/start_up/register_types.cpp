/*
 * Passes one registry by reference through the registration functions of the engine, then the
 * framework, then the game. Each call fills the same object in place and nothing is returned, so a
 * caller reads the outcome from the registry itself. A new module joins by adding its call to this
 * list, in the group of the layer it belongs to, after the layers it builds on.
 */
#include "apps/nightbar/start_up/register_types.h"

#include "engine/all/register_types.h"
#include "framework/app/register_app_types.h"
#include "framework/app/widgets/register_widget_types.h"
#include "framework/core/register_types.h"
#include "framework/flowchart/register_flowchart_types.h"
#include "framework/mechanics/input/register_types.h"
#include "framework/mechanics/paint/register_types.h"
#include "framework/tween/register_types.h"
#include "game/app/register_game_app_types.h"
#include "game/app/views/register_game_app_views_types.h"
#include "game/floor/register_game_floor_types.h"
#include "game/idle/register_game_idle_types.h"
#include "game/sdk/register_game_sdk_types.h"

namespace Nightbar {

void RegisterTypes(engine::TypeRegistry& types) {
    engine::RegisterTypes(types);
    Lum::RegisterCoreTypes(types);
    Lum::RegisterTweenTypes(types);
    Lum::RegisterFlowchartTypes(types);
    Lum::RegisterAppTypes(types);
    Lum::RegisterMechanicsInputTypes(types);
    Lum::RegisterPaintTypes(types);
    Lum::RegisterWidgetTypes(types);
    RegisterGameAppTypes(types);
    RegisterGameSdkTypes(types);
    RegisterGameIdleTypes(types);
    RegisterGameFloorTypes(types);
    RegisterGameAppViewsTypes(types);
}

}  // namespace Nightbar
