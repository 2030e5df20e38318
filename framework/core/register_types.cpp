/*
 * Enters the framework's components in the engine's type registry, each under a string name, some
 * with a base type and a set of named fields bound to member pointers. The engine's own types are
 * registered first, and the framework's follow in the same registry.
 */
#include "framework/core/register_types.h"

#include "engine/ui/event_trigger.h"
#include "engine/all/register_types.h"
#include "framework/core/avatar_render_texture_script.h"
#include "framework/core/c_renderer_order.h"
#include "framework/core/dynamic_event_helper.h"
#include "framework/core/event_listener.h"
#include "framework/core/event_trigger_listener.h"
#include "framework/core/in_game_log.h"
#include "framework/core/nav_agent_locomotion.h"
#include "framework/core/nav_agent_move.h"
#include "framework/core/safe_area_camera.h"
#include "framework/core/safe_area_mgr.h"
#include "framework/core/update_info.h"
#include "framework/core/virtual_light.h"

namespace Lum {

void RegisterCoreTypes(engine::TypeRegistry& types) {
    engine::RegisterTypes(types);  // the engine's EventTrigger, the relays' base
    // The three relays name EventTrigger as their base, which ties them to the engine type
    // registered above.
    types.Component<DynamicEventHelper>("DynamicEventHelper").Base<engine::EventTrigger>();
    types.Component<EventTriggerListener>("EventTriggerListener").Base<engine::EventTrigger>();
    types.Component<EventListener>("EventListener").Base<engine::EventTrigger>();
    // The registered name is a separate string from the C++ class name: the two navigation
    // components carry the "Lum." prefix, the others are entered without one. Renaming a class
    // therefore leaves its registered name as it was.
    types.Component<NavAgentMove>("Lum.NavAgentMove").Field("cam", &NavAgentMove::cam);
    types.Component<NavAgentLocomotion>("Lum.NavAgentLocomotion");
    types.Component<VirtualLight>("VirtualLight")
        .Field("virtualLightTarget", &VirtualLight::virtualLightTarget);
    types.Component<AvatarRenderTextureScript>("AvatarRenderTextureScript")
        .Field("AvatarRenderGO", &AvatarRenderTextureScript::AvatarRenderGO)
        .Field("ModelGO", &AvatarRenderTextureScript::ModelGO)
        .Field("CanRotModel", &AvatarRenderTextureScript::CanRotModel)
        .Field("SpeedX", &AvatarRenderTextureScript::SpeedX);
    // Only members listed through Field are given to the registry here, so a new member needs its
    // own entry.
    types.Component<SafeAreaMgr>("SafeAreaMgr")
        .Field("isTopEnable", &SafeAreaMgr::isTopEnable)
        .Field("topOffset", &SafeAreaMgr::topOffset)
        .Field("isBottomEnable", &SafeAreaMgr::isBottomEnable)
        .Field("bottomOffset", &SafeAreaMgr::bottomOffset);
    types.Component<SafeAreaCamera>("SafeAreaCamera");
    types.Component<UpdateInfo>("UpdateInfo");
    types.Component<InGameLog>("InGameLog");
    types.Component<CRendererOrder>("CRendererOrder")
        .Field("order", &CRendererOrder::order)
        .Field("isUI", &CRendererOrder::isUI);
}

}  // namespace Lum
