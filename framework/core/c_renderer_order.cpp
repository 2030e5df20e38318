/*
 * Writes order to the object's canvas or to its renderers, as isUI selects; Init may run
 * repeatedly, since it adds only missing components.
 */
#include "framework/core/c_renderer_order.h"

#include "engine/render/renderer.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui.h"

void CRendererOrder::Init() {
    engine::SceneObject& go = object();
    if (isUI) {
        engine::Canvas* canvas = go.GetComponent<engine::Canvas>();
        if (canvas == nullptr) canvas = &go.AddComponent<engine::Canvas>();
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(order);
        if (go.GetComponent<engine::GraphicRaycaster>() == nullptr)
            go.AddComponent<engine::GraphicRaycaster>();
        return;
    }
    // Covers the renderers present now; ones added later keep their own order until Init runs
    // again.
    for (engine::Renderer* renderer : go.GetComponentsInChildren<engine::Renderer>(true))
        renderer->sortingOrder = order;
}
