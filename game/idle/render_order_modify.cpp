/*
 * Assigns render queues to materials through state shared by all components. Start passes the
 * renderer's materials to Modify, which skips those already in s_modifies and counts up s_orders
 * for Auto. Set must therefore come before Start.
 */
#include "game/idle/render_order_modify.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/render/render_records.h"
#include "engine/render/renderer.h"

std::map<int, RenderOrderModify::ModifyItem> RenderOrderModify::s_modifies;
std::array<std::int32_t, 10> RenderOrderModify::s_orders = [] {
    std::array<std::int32_t, 10> orders{};
    orders.fill(kFirstOrder);
    return orders;
}();

void RenderOrderModify::Set(EMode mode, bool instance) {
    Set(mode, 2000, instance);
}

void RenderOrderModify::Set(EMode mode, std::int32_t order, bool instance) {
    if (isModified_) return;
    _mode = mode;
    _renderOrder = order;
    _instance = instance;
}

void RenderOrderModify::Modify(engine::Material* material, EMode mode, std::int32_t order, bool instance) {
    if (material == nullptr || s_modifies.contains(material->instanceId())) return;
    std::int32_t queue = 0;
    if (mode == EMode::Custom) {
        queue = std::max(order, 1);
    } else {
        const std::int32_t authored = material->renderQueue;
        // An authored 2450 falls in bucket 4 and, as the first there, gets 4 * 500 + 51 = 2051.
        const std::int32_t bucket = authored < -499 ? 0 : std::min(authored / 500, 9);
        queue = bucket * 500 + ++s_orders[static_cast<std::size_t>(std::max(bucket, 0))];
    }
    material->renderQueue = queue;
    material->enableInstancing = instance;
    s_modifies[material->instanceId()] = ModifyItem{queue};
}

// Materials keep the queues they were given; a later Modify starts from those, and 2051 still
// falls in bucket 4.
void RenderOrderModify::Clear() {
    s_modifies.clear();
    s_orders.fill(kFirstOrder);
}

void RenderOrderModify::Start() {
    if (engine::Renderer* renderer = object().GetComponent<engine::Renderer>()) {
        for (const auto& material : renderer->sharedMaterials) Modify(material.Get(), _mode, _renderOrder, _instance);
    }
    isModified_ = true;
}
