/*
 * Checks the result window: the photo it is given as data, the victory sound at each focus and the
 * next button. Tests show the window through the UI manager with the record in ResultMediator,
 * then read the view back from that record. The next button only publishes "TryNext"; closing the
 * window is left to whoever listens, and this may happen while the tap is still running.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

#include "engine/render/render_records.h"
#include "framework/app/ui_manager.h"
#include "game/app/views/game_views.h"
#include "game/app/views/result_mediator.h"
#include "game/app/views/result_view.h"
#include "tests/game/app/views/level_view_fixture.h"

namespace {

class ResultViewTest : public LevelViewsFixture {
  protected:
    static std::shared_ptr<Game::ResultView> View() {
        return std::dynamic_pointer_cast<Game::ResultView>(ResultMediator::s_view->view);
    }
    // Null stands for an empty photo but also for a missing view or image element, so a null
    // result alone does not prove that the window was built.
    static engine::Texture* Photo() {
        auto view = View();
        return view && view->m_img_photo ? view->m_img_photo->texture() : nullptr;
    }
};

// Finding the view and its mediator first gives the null photo below its meaning: the element
// exists and is empty.
TEST_F(ResultViewTest, FindsItsElementsAndWithNoDataShowsAnEmptyPhoto) {
    ui().ShowUI(ResultMediator::s_view);
    auto view = View();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(Logged("can't not find"));
    EXPECT_NE(std::dynamic_pointer_cast<ResultMediator>(
                  Game::AppFacade::Instance().RetrieveMediator(ResultMediator::NameMediator)),
              nullptr);
    EXPECT_EQ(Photo(), nullptr);
    EXPECT_TRUE(Open(ResultMediator::s_view));
}

// Only a live texture handle is shown; anything else leaves the photo empty.
TEST_F(ResultViewTest, ThePhotoIsTheTextureHandedAsData) {
    auto texture = std::make_unique<engine::Texture2D>("photo", 4, 4);
    auto dead = std::make_unique<engine::Texture2D>("dead", 2, 2);
    world->RegisterOwned(*texture);
    world->RegisterOwned(*dead);
    const engine::Ref<engine::Texture> live(*texture);
    const engine::Ref<engine::Texture> gone(*dead);
    // Ends the texture's life for the world while the unique_ptr still holds the object. The
    // handle must therefore count as dead by its registration, not by freed memory.
    world->ReleaseOwned(*dead);
    const struct {
        const char* name;
        std::any data;
        engine::Texture* shown;
    } cases[] = {
        {"live", live, texture.get()},
        {"destroyed", gone, nullptr},
        {"plain pointer", static_cast<engine::Texture*>(texture.get()), nullptr},
        {"text", std::string("photo"), nullptr},
        {"none", std::any{}, nullptr},
    };
    // Closing after each case makes the next one open afresh with its own data, so the live
    // texture of the first row cannot linger into the rows that expect none.
    for (const auto& c : cases) {
        ui().ShowUI(ResultMediator::s_view, {}, c.data);
        EXPECT_EQ(Photo(), c.shown) << c.name;
        ui().CloseUI(ResultMediator::s_view);
    }
    // Taken back from the world before the unique_ptr destroys it at the end of the test.
    world->ReleaseOwned(*texture);
}

TEST_F(ResultViewTest, VictoryPlaysAtEachFocus) {
    ui().ShowUI(ResultMediator::s_view);
    EXPECT_EQ(Playing("victory1"), 1);
    ui().ShowUI(ResultMediator::s_view);  // shown again while open: focus again
    // The first sound is still playing, so a second focus raises the count to 2 instead of
    // restarting it.
    EXPECT_EQ(Playing("victory1"), 2);
}

TEST_F(ResultViewTest, NextPlaysTheButtonSoundAndPublishesTryNextZero) {
    Record({"TryNext"}, false);
    ui().ShowUI(ResultMediator::s_view);
    View()->m_btn_next->SimulateClick();
    EXPECT_EQ(Playing("button"), 1);
    ASSERT_EQ(Count("TryNext"), 1);
    // The body must hold exactly an int; any_cast throws for another type and so fails the test.
    EXPECT_EQ(std::any_cast<int>(published[0].second), 0);
    EXPECT_TRUE(Open(ResultMediator::s_view));  // the scene flow closes it, not the view
}

// A listener that closes every view while "TryNext" is published (as the scene flow does) leaves the
// mediator alive until the tap returns.
TEST_F(ResultViewTest, NextMayCloseItsOwnWindowFromTheTap) {
    Lum::EvtObjCallback closeAll([this](const std::any&) { ui().CloseAll(); });
    GameCtxEvtManager::AddEvtListener("TryNext", closeAll);
    gameListeners.emplace_back("TryNext", closeAll);
    ui().ShowUI(ResultMediator::s_view);
    View()->m_btn_next->SimulateClick();
    // No frame is stepped after the click, so the window and its mediator went away during the tap
    // itself.
    EXPECT_FALSE(Open(ResultMediator::s_view));
    EXPECT_FALSE(Game::AppFacade::Instance().HasMediator(ResultMediator::NameMediator));
}

}  // namespace
