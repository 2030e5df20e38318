// The shelf: layout and slides, re-selection on removal, taps, drags and the spring-back, on the packed
// content's drink template with the real pool.
#include "game/idle/product_selector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/layers.h"
#include "engine/render/camera.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "engine/platform/haptics.h"
#include "framework/app/pool_manager.h"
#include "game/app/game_shake_mgr.h"
#include "game/idle/product_mgr.h"
#include "game/idle/register_game_idle_types.h"
#include "tests/framework/app/ui_fixture.h"

namespace {

using engine::Vector3;

// Runs the shelf with a real pool and product manager, and drives it through simulated mouse input
// seen by a camera overhead.
class ProductSelectorTest : public UIFixture {
  protected:
    ProductSelectorTest() {
        RegisterGameIdleTypes(engine::TypeRegistry::Global());
        // The game's layer table names these at start-up.
        if (engine::Layers::Number(ProductItem::LAYER_NAME) < 0) engine::Layers::SetName(10, ProductItem::LAYER_NAME);
        // The singletons are reset before this test's own manager is created, so Instance() cannot
        // lead to one from an earlier test.
        Lum::CoreTesting::ResetSingletonComponent<ProductMgr>();
        Lum::CoreTesting::ResetSingletonComponent<GameShakeMgr>();
        engine::Haptics::Reset();
        world->CreateObject("Pool").AddComponent<Lum::PoolManager>();
        world->CreateObject("ProductMgr").AddComponent<ProductMgr>();
        engine::SceneObject& shelfObj = world->CreateObject("Shelf");
        shelfObj.SetActive(false);
        shelf = &shelfObj.AddComponent<ProductSelector>();
        shelf->itemSpace = 0.5f;
        // A width of 5 centred on the shelf puts the left edge at -5 / 2 = -2.5, the container
        // position the tests expect.
        shelf->dragSize = {5, 2};
        shelf->isDragMove = true;
        shelfObj.SetActive(true);
        shelf->OnSelectChanged.Add([this](ProductItem* item) { selected.push_back(item); });
        // Looking straight down from above, the camera maps the shelf's x and z plane onto the
        // screen, so a world point can be turned into a mouse position.
        sceneCamera->transform().SetPosition(Vector3(0, 10, 0));
        sceneCamera->transform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
        info._resPath = "Drinks/beer";
    }
    ~ProductSelectorTest() override { Lum::CoreTesting::ResetSingletonComponent<ProductMgr>(); }

    ProductItem* Add() { return shelf->AddItem(info, nullptr); }
    // The position is local, so scrolling the container does not change it; only the layout does.
    float X(int i) const { return shelf->GetItem(i)->transform().localPosition().x; }
    // Puts the mouse over a world point and runs one frame. A press, a move and a release
    // therefore need one call each. The parameter hides the member of the same name, hence
    // this->world.
    void Mouse(const Vector3& world, bool down) {
        engine::InputSnapshot s;
        const Vector3 screen = sceneCamera->WorldToScreen(world);
        s.mousePosition = {screen.x, screen.y};
        s.mouseButtons[0] = down;
        engine::Input::SetSnapshot(s);
        this->world->Step(kDt);
    }
    static constexpr double kDt = 1.0 / 30;

    ProductSelector* shelf = nullptr;
    ProductInfo info;
    std::vector<ProductItem*> selected;
};

TEST_F(ProductSelectorTest, DrinksLieFromTheLeftEdgeAndASlideEndsExactlyOnTheSlots) {
    for (int i = 0; i < 3; ++i) ASSERT_NE(Add(), nullptr);
    EXPECT_FLOAT_EQ(shelf->container()->localPosition().x, -2.5f);
    EXPECT_FLOAT_EQ(X(0), 0.5f);
    EXPECT_FLOAT_EQ(X(1), 2.0f);
    EXPECT_FLOAT_EQ(X(2), 3.5f);
    EXPECT_FLOAT_EQ(shelf->xtail(), 4.0f);
    // Widths 1, 2 and 1 with a gap of 0.5.
    shelf->GetItem(1)->SizeInSelector = 2;
    // Progress 1 is the end of a slide, so the row takes its final slots without a frame. The
    // second centre is 1 + 0.5 + 2 / 2 = 2.5.
    shelf->UpdateMove(1);
    EXPECT_FLOAT_EQ(X(0), 0.5f);
    EXPECT_FLOAT_EQ(X(1), 2.5f);
    EXPECT_FLOAT_EQ(X(2), 4.5f);
    EXPECT_FLOAT_EQ(shelf->xtail(), 5.0f);

    // Widths 2 and 1 remain, so the slots are 2 / 2 = 1 and 2 + 0.5 + 0.5 = 3. The slide has to
    // reach them within 20 frames, about 0.67 s.
    shelf->RemoveItem(shelf->GetItem(0), true);
    EXPECT_TRUE(shelf->isMoving());
    for (int i = 0; i < 20 && shelf->isMoving(); ++i) world->Step(kDt);
    EXPECT_FALSE(shelf->isMoving());
    EXPECT_FLOAT_EQ(X(0), 1.0f);
    EXPECT_FLOAT_EQ(X(1), 3.0f);
    // A slide of zero length must still land on its slot, within a single step.
    shelf->moveDuration = 0;
    shelf->RemoveItem(shelf->GetItem(0), true);
    world->Step(kDt);
    EXPECT_FALSE(shelf->isMoving());
    EXPECT_FLOAT_EQ(X(0), 0.5f);
}

TEST_F(ProductSelectorTest, RemovingTheSelectedDrinkSelectsTheOneInItsPlace) {
    struct Case {
        int count, removed, expected;  // expected -1: none
    };
    // Removing the middle of three selects the drink that moves up to index 1. Removing the last
    // has no successor, so the new last one, also index 1, is selected. Removing the only drink
    // leaves no selection.
    for (const Case c : {Case{3, 1, 1}, Case{3, 2, 1}, Case{1, 0, -1}}) {
        shelf->Clear();
        world->Step(kDt);
        // The pointers are kept here because a removed drink can no longer be reached through
        // GetItem, yet still has to be handed back to the manager.
        std::vector<ProductItem*> items;
        for (int i = 0; i < c.count; ++i) items.push_back(Add());
        shelf->Select(c.removed);
        shelf->RemoveItem(items[static_cast<std::size_t>(c.removed)], false);
        EXPECT_EQ(shelf->focusItem(), c.expected < 0 ? nullptr : shelf->GetItem(c.expected)) << c.count << c.removed;
        ProductMgr::Instance()->ReleaseProductItem(items[static_cast<std::size_t>(c.removed)]);
    }
    // Only new errors matter, so the count is compared with the one taken here and not with zero.
    const std::size_t errors = console().Count(engine::LogLevel::Error);
    shelf->RemoveItem(Add(), false);
    shelf->RemoveItem(shelf->GetItem(0), false);
    shelf->RemoveItem(shelf->GetItem(0), false);  // none: nothing
    EXPECT_EQ(console().Count(engine::LogLevel::Error), errors);
}

TEST_F(ProductSelectorTest, ATapSelectsOnceAndADragOnADrinkDoesNotScroll) {
    Add();
    ProductItem* second = Add();
    // Adding drinks raises no selection event: the list checked below holds only the tapped drink.
    const Vector3 at = second->transform().position();
    Mouse(at, true);
    Mouse(at, false);
    ASSERT_EQ(selected, (std::vector<ProductItem*>{second}));
    EXPECT_EQ(engine::Haptics::played(), std::vector<engine::HapticPreset>{engine::HapticPreset::Selection});
    Mouse(at, true);
    Mouse(at, false);
    EXPECT_EQ(selected.size(), 1u) << "re-selecting raises no event";
    // A drag begun on a drink: no scroll, still selects.
    ProductItem* first = shelf->GetItem(0);
    const float containerX = shelf->container()->localPosition().x;
    // The drag covers one unit, the same distance that does scroll the shelf when it starts beside
    // the drinks.
    Mouse(first->transform().position(), true);
    Mouse(first->transform().position() + Vector3(1, 0, 0), true);
    Mouse(first->transform().position() + Vector3(1, 0, 0), false);
    EXPECT_FLOAT_EQ(shelf->container()->localPosition().x, containerX);
    EXPECT_EQ(shelf->focusItem(), first);
}

TEST_F(ProductSelectorTest, APressOverTheUIIsIgnored) {
    ProductItem* drink = Add();
    ASSERT_TRUE(uiRoot);
    engine::SceneObject& cover = world->CreateObject("Cover", &uiRoot->transform());
    auto& rect = cover.AddComponent<engine::RectTransform>();
    // Anchors from 0 to 1 with no extra size stretch the cover over its whole parent, so it lies
    // above the drink wherever that appears on screen.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    cover.AddComponent<engine::Image>();
    Mouse(drink->transform().position(), true);
    Mouse(drink->transform().position(), false);
    EXPECT_TRUE(selected.empty());
    EXPECT_TRUE(engine::Haptics::played().empty());
    // The same tap works once the cover is gone, which shows that the cover alone had blocked it.
    cover.SetActive(false);
    Mouse(drink->transform().position(), true);
    Mouse(drink->transform().position(), false);
    EXPECT_EQ(selected, std::vector<ProductItem*>{drink});
}

TEST_F(ProductSelectorTest, AShortRowSpringsBackToExactlyTheLeftEdge) {
    Add();
    // With a drag area of 5 by 2, x may run to 2.5 and z to 1, so this point is inside. The single
    // drink ends at -2.5 + 1 = -1.5, well to the left.
    const Vector3 empty(1.5f, 0, 0.5f);  // on the drag area, off the drink
    Mouse(empty, true);
    Mouse(empty + Vector3(1, 0, 0), true);
    Mouse(empty + Vector3(1, 0, 0), false);
    EXPECT_GT(shelf->container()->localPosition().x, -2.5f);
    // The cap of 300 frames is 10 s; a return that only crept towards the edge without finishing
    // would fail the check after it.
    for (int i = 0; i < 300 && shelf->isBack(); ++i) world->Step(kDt);
    EXPECT_FALSE(shelf->isBack());
    // Compared exactly, without float tolerance: the end of the return must set the edge position
    // itself.
    EXPECT_EQ(shelf->container()->localPosition().x, -2.5f);
    EXPECT_TRUE(selected.empty());
}

}  // namespace
