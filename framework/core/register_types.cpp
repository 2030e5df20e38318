#include "framework/core/register_types.h"

#include "engine/event_trigger.h"
#include "engine/register_types.h"
#include "framework/core/c_renderer_order.h"
#include "framework/core/dynamic_event_helper.h"
#include "framework/core/event_trigger_listener.h"

namespace Lum {

void RegisterCoreTypes(engine::TypeRegistry& types) {
    engine::RegisterTypes(types);  // the engine's EventTrigger, the relays' base
    types.Component<DynamicEventHelper>("DynamicEventHelper").Base<engine::EventTrigger>();
    types.Component<EventTriggerListener>("EventTriggerListener").Base<engine::EventTrigger>();
    types.Component<CRendererOrder>("CRendererOrder")
        .Field("order", &CRendererOrder::order)
        .Field("isUI", &CRendererOrder::isUI);
}

}  // namespace Lum
