// CRendererOrder: a UI object sorts on its own canvas; otherwise every renderer below takes the order.
#include "framework/core/c_renderer_order.h"

#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "engine/ui/ui.h"
#include "tests/framework/core/core_fixture.h"

namespace {

class CRendererOrderTest : public CoreFixture {};

// isUI is left untouched here, so the test also relies on the UI path being the default.
TEST_F(CRendererOrderTest, UIObjectGetsAnOverridingCanvasAndOneRaycaster) {
    engine::SceneObject& parent = world->CreateObject("root");
    parent.AddComponent<engine::Canvas>().SetSortingOrder(7);
    engine::SceneObject& view = world->CreateObject("view", parent);
    // The raycaster is there before Init, so the count of 1 below proves that Init reuses it and
    // does not add a second.
    view.AddComponent<engine::GraphicRaycaster>();
    auto& sorting = view.AddComponent<CRendererOrder>();
    sorting.order = 1050;
    sorting.Init();
    auto* canvas = view.GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    // Without the override flag a nested canvas would sort with its parent and its own order would
    // have no effect.
    EXPECT_TRUE(canvas->overrideSorting());
    EXPECT_EQ(canvas->sortingOrder(), 1050);
    EXPECT_EQ(view.GetComponents<engine::GraphicRaycaster>().size(), 1u);
    // The parent's canvas must keep 7: the order goes to the object's own canvas, not to the
    // nearest one above.
    EXPECT_EQ(parent.GetComponent<engine::Canvas>()->sortingOrder(), 7);
}

TEST_F(CRendererOrderTest, RenderersOfTheObjectAndItsChildrenInactiveOnesTooTakeTheOrder) {
    engine::SceneObject& effect = world->CreateObject("effect");
    auto& own = effect.AddComponent<engine::MeshRenderer>();
    engine::SceneObject& spark = world->CreateObject("spark", effect);
    auto& child = spark.AddComponent<engine::SpriteRenderer>();
    engine::SceneObject& later = world->CreateObject("later", spark);
    auto& hidden = later.AddComponent<engine::MeshRenderer>();
    // Deactivated before Init, so a search that skips inactive objects would leave this renderer
    // at its old order.
    later.SetActive(false);
    auto& sorting = effect.AddComponent<CRendererOrder>();
    // Must be set before Init, which chooses between the canvas and the renderers by this flag.
    sorting.isUI = false;
    sorting.order = 120;
    sorting.Init();
    EXPECT_EQ(own.sortingOrder, 120);
    EXPECT_EQ(child.sortingOrder, 120);
    EXPECT_EQ(hidden.sortingOrder, 120);
    // The renderer path must not add a canvas to the object.
    EXPECT_EQ(effect.GetComponent<engine::Canvas>(), nullptr);
}

TEST_F(CRendererOrderTest, AppliesItselfBeforeTheFirstFrame) {
    engine::SceneObject& view = world->CreateObject("view");
    auto& sorting = view.AddComponent<CRendererOrder>();
    sorting.order = 55;
    // No Init call here: the component has to apply the order by itself within one step.
    Step();
    ASSERT_NE(view.GetComponent<engine::Canvas>(), nullptr);
    EXPECT_EQ(view.GetComponent<engine::Canvas>()->sortingOrder(), 55);
}

}  // namespace
