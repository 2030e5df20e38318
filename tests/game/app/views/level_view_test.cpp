/*
 * Opens the level window, drives it with published events and simulated taps, and checks what it
 * shows, publishes and reports. Events go through the cross-context hub to the mediator, which
 * changes the view at once, so most checks follow a publication without stepping a frame. The item
 * list needs an order: "showUIList" empties it, then the rows are set, then the count is raised,
 * which builds the items. Frames are stepped only for the win effect's lifetime and after a window
 * has closed.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/render/render_records.h"
#include "framework/app/ui_manager.h"
#include "framework/app/view_binder.h"
#include "game/app/game_data.h"
#include "game/app/views/default_item.h"
#include "game/app/views/game_views.h"
#include "game/app/views/level_mediator.h"
#include "game/app/views/level_view.h"
#include "game/app/views/result_mediator.h"
#include "tests/game/app/views/level_view_fixture.h"

namespace {

using ReportRows = std::vector<std::vector<std::string>>;

class LevelViewTest : public LevelViewsFixture {
  protected:
    std::shared_ptr<LevelMediator> OpenLevel() {
        ui().ShowUI(LevelMediator::s_view);
        return Mediator();
    }
    // Looks the mediator up afresh, so nothing here keeps it alive; null when it is not
    // registered.
    static std::shared_ptr<LevelMediator> Mediator() {
        return std::dynamic_pointer_cast<LevelMediator>(
            Game::AppFacade::Instance().RetrieveMediator(LevelMediator::NameMediator));
    }
    // Valid only while the window is open, as the record's view belongs to the opened window.
    static std::shared_ptr<Game::LevelView> View() {
        return std::dynamic_pointer_cast<Game::LevelView>(LevelMediator::s_view->view);
    }
    static void Pub(const char* id, std::any body) { Lum::CrossCtxEvtManager::PubEvt(id, body); }
    // The last two fields get the same text, so a row's picture name and its published value are
    // equal in these tests.
    static ItemDefine Row(int id, const char* value) { return ItemDefine{id, 1, 0, 0, value, value}; }

    // The panel's list after a "showUIList", filled with the given rows so that its items are built.
    engine::ScrollList& ListWith(LevelMediator& mediator, std::vector<ItemDefine> rows) {
        // Has to come first: the event clears the item rows and sets the count to 0, so rows set
        // earlier would be lost.
        Pub("showUIList", std::string("1"));
        mediator.m_itemsList = std::move(rows);
        engine::ScrollList& list = *View()->m_choose_select_item;
        // Raising the count makes the list ask the mediator for each shown item, which it builds
        // from the rows; they must already be in place.
        list.SetCount(static_cast<int>(mediator.m_itemsList.size()));
        return list;
    }
    // Null when the index is not shown, when the item has no binder, or when no DefaultItem is
    // bound to it.
    static std::shared_ptr<DefaultItem> ItemAt(engine::ScrollList& list, int index) {
        engine::SceneObject* item = list.ShownItem(index);
        auto* binder = item ? item->GetComponent<Lum::ViewBinder>() : nullptr;
        return binder ? binder->GetHotFixViewComponent<DefaultItem>() : nullptr;
    }
    // Also false for an item that is not shown or has no mark image, so a false alone does not
    // tell an unmarked item from a missing one.
    static bool Marked(engine::ScrollList& list, int index) {
        auto item = ItemAt(list, index);
        return item && item->m_img_default_ck_Image && item->m_img_default_ck_Image->object().activeSelf();
    }
};

TEST_F(LevelViewTest, FindsItsElementsShowsTheBalanceAndGroupsTheItemRowsByType) {
    // Opened before the window, since the rows are read and grouped while it opens.
    OpenContentDatabase();
    GameData::Instance().SetCurMoney(1500);
    auto mediator = OpenLevel();
    ASSERT_NE(mediator, nullptr);
    auto view = View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(mediator->view, view);
    EXPECT_FALSE(Logged("can't not find"));
    // 1500 is shown shortened, as 1.5 thousand.
    EXPECT_EQ(view->m_lbl_gold->text(), "1.5K");
    EXPECT_FALSE(view->m_btn_finish->object().activeSelf());
    EXPECT_FALSE(view->m_win_point->object().activeSelf());

    // Three types with two rows each.
    ASSERT_EQ(mediator->m_dicItemDefine.size(), 3u);
    for (EItemType type : {EItemType::Necktie, EItemType::Dec, EItemType::Color})
        EXPECT_EQ(mediator->m_dicItemDefine[type].size(), 2u) << ItemTypeName(type);
    EXPECT_EQ(mediator->m_dicItemDefine[EItemType::Dec][1].materials, "dec_heart");
    EXPECT_EQ(mediator->m_filtItemDefine.size(), 3u);
    EXPECT_TRUE(console().Contains(engine::LogLevel::Info, "初始化数据类型 3"));
    // -1 means that no item is selected.
    EXPECT_EQ(mediator->m_indexSelect, -1);
    EXPECT_TRUE(mediator->m_isClick);
}

TEST_F(LevelViewTest, ProgressShowsTheFillOrHidesTheBarAndIgnoresOtherBodies) {
    OpenLevel();
    auto view = View();
    const auto& bar = view->m_level_pb->object();
    Pub("showProgressEvent", 0.5f);
    EXPECT_TRUE(bar.activeSelf());
    EXPECT_FLOAT_EQ(view->m_pb_yellow->fillAmount(), 0.5f);
    Pub("showProgressEvent", -1.0f);
    EXPECT_FALSE(bar.activeSelf());
    // Zero is a valid progress and must show an empty bar; only the negative value above hides it.
    // Float and double bodies are both accepted.
    Pub("showProgressEvent", 0.0);  // a double, at the lower end
    EXPECT_TRUE(bar.activeSelf());
    EXPECT_FLOAT_EQ(view->m_pb_yellow->fillAmount(), 0.0f);
    // Both ignored bodies would be visible if they were read: the 1 would fill the bar and the
    // "-1" would hide it.
    Pub("showProgressEvent", 1);  // an int: not a progress body
    Pub("showProgressEvent", std::string("-1"));
    EXPECT_TRUE(bar.activeSelf());
    EXPECT_FLOAT_EQ(view->m_pb_yellow->fillAmount(), 0.0f);
}

// One "gameOver" body and whether it counts as a win; the name becomes part of the test's name, so
// it may hold only letters, digits and underscores.
struct GameOverCase {
    const char* name;
    std::any body;
    bool won;
};

// Adds the parameter through WithParamInterface because the fixture is already a test class;
// TestWithParam would bring in a second Test base.
class LevelGameOverTest : public LevelViewTest, public ::testing::WithParamInterface<GameOverCase> {};

TEST_P(LevelGameOverTest, ClosesTheViewAndOpensTheResultOnlyOnAWin) {
    // The current level id travels into the report's second column.
    GameData::Instance().SetCurId(7);
    OpenLevel();
    Pub("gameOver", GetParam().body);
    EXPECT_FALSE(Open(LevelMediator::s_view));
    EXPECT_FALSE(Game::AppFacade::Instance().HasMediator(LevelMediator::NameMediator));
    EXPECT_EQ(Open(ResultMediator::s_view), GetParam().won);
    // Exactly one report for either outcome, ending in "1" for a win and "2" for anything else.
    EXPECT_EQ(Reports(), (ReportRows{{"30002", "7", GetParam().won ? "1" : "2"}}));
}

// Only the exact text "1" or the int 1 wins. The text is not trimmed, so " 1" loses, and so does
// an event without a body.
INSTANTIATE_TEST_SUITE_P(Bodies, LevelGameOverTest,
                         ::testing::Values(GameOverCase{"Text1", std::string("1"), true},
                                           GameOverCase{"Int1", 1, true},
                                           GameOverCase{"Text0", std::string("0"), false},
                                           GameOverCase{"Text1Padded", std::string(" 1"), false},
                                           GameOverCase{"Int2", 2, false},
                                           GameOverCase{"NoBody", std::any{}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelViewTest, GameStartReportsTheLevelToTheMakerThenPublishesLogicStart) {
    GameData::Instance().SetCurId(12);
    // Listening starts before the window opens, so no publication can be missed.
    Record({"LogicStart"});
    OpenLevel();
    Pub("gameStart", std::any{});
    // The second report carries no paramc, which leaves its column empty.
    EXPECT_EQ(Reports(), (ReportRows{{"30001", "12", "1"}, {"1006", "12", ""}}));
    ASSERT_EQ(Count("LogicStart"), 1);
    EXPECT_FALSE(published[0].second.has_value());
}

// Whatever the type, the panel opens empty and the error line names the type; unknown numbers by value.
TEST_F(LevelViewTest, ShowUIListOpensAnEmptyPanelWithTheErrorLineWhateverTheType) {
    auto mediator = OpenLevel();
    auto view = View();
    const struct {
        std::any body;
        // The cast gives an enum value without a name, and the error line then shows the number 9
        // instead.
        EItemType type;
        const char* line;
    } cases[] = {
        {std::string("2"), EItemType::Dec, "Dec 类型对应的道具列表未指定，将使用默认列表！！！"},
        {std::string("-1"), EItemType::Common, "Common 类型对应的道具列表未指定，将使用默认列表！！！"},
        {3, EItemType::Color, "Color 类型对应的道具列表未指定，将使用默认列表！！！"},
        {std::string("9"), static_cast<EItemType>(9), "9 类型对应的道具列表未指定，将使用默认列表！！！"},
    };
    for (const auto& c : cases) {
        // Set to a value that is not -1, so the reset by the event can be seen in every round.
        mediator->m_indexSelect = 4;
        Pub("showUIList", c.body);
        EXPECT_EQ(mediator->m_itemType, c.type);
        EXPECT_EQ(mediator->m_indexSelect, -1);
        // The line differs in each case, so one left over from an earlier round cannot satisfy the
        // check.
        EXPECT_TRUE(Logged(c.line)) << c.line;
        EXPECT_TRUE(view->m_pl_select_item->object().activeSelf());
        EXPECT_EQ(view->m_choose_select_item->count(), 0);
        EXPECT_TRUE(mediator->m_itemsList.empty());
        EXPECT_EQ(mediator->m_curItemName, "defaultItem");
        EXPECT_EQ(mediator->m_curListView, view->m_choose_select_item);
    }
    // Four openings but a single entry: the list was set up by the first and reused by the others.
    EXPECT_EQ(mediator->m_initDic.size(), 1u);
}

// A body that is not integer text is refused with a warning before anything changes.
TEST_F(LevelViewTest, ShowUIListWithABodyThatIsNoIntegerChangesNothing) {
    auto mediator = OpenLevel();
    // Gives the mediator a known state, Color, which the refused bodies must leave as it is.
    Pub("showUIList", std::string("3"));
    // The opening above logged the error line that is later checked to be absent, so the log is
    // emptied first.
    console().Clear();
    mediator->m_indexSelect = 1;
    // A name, a number with trailing text, a float, an empty body, and digits too large for a
    // 32-bit integer.
    for (std::any body : {std::any(std::string("Dec")), std::any(std::string("2x")), std::any(2.5f),
                          std::any{}, std::any(std::string("99999999999"))}) {
        Pub("showUIList", body);
        EXPECT_EQ(mediator->m_itemType, EItemType::Color);
        EXPECT_EQ(mediator->m_indexSelect, 1);
    }
    EXPECT_FALSE(Logged("类型对应的道具列表未指定"));
    EXPECT_TRUE(Logged("showUIList: the item type is not an integer"));
}

// The list is set up once; a second "showUIList" resets its count and refreshes what it shows.
TEST_F(LevelViewTest, ASecondShowUIListOnlyResetsTheCountAndRefreshes) {
    auto mediator = OpenLevel();
    engine::ScrollList& list = ListWith(*mediator, {Row(1, "tie_red"), Row(2, "tie_blue")});
    ASSERT_NE(ItemAt(list, 0), nullptr);  // built by the mediator's own builder
    ASSERT_NE(ItemAt(list, 1), nullptr);
    // Index 2 lies just past the two rows, so nothing is shown for it.
    EXPECT_EQ(list.ShownItem(2), nullptr);
    Pub("showUIList", std::string("2"));
    EXPECT_EQ(list.count(), 0);
    EXPECT_TRUE(list.ShownIndices().empty());
    EXPECT_EQ(mediator->m_initDic.size(), 1u);
    // The rows are replaced after the second event because it has just emptied them.
    mediator->m_itemsList = {Row(3, "dec_star")};
    list.SetCount(1);
    EXPECT_NE(ItemAt(list, 0), nullptr);  // the builder of the first set-up still serves the list
}

TEST_F(LevelViewTest, AnIndexOutsideTheListedItemsBuildsNothing) {
    auto mediator = OpenLevel();
    engine::ScrollList& list = ListWith(*mediator, {Row(1, "tie_red")});
    // Below the range, equal to the row count, and far beyond it: the builder answers null in each
    // case instead of reading past the rows.
    for (int index : {-1, 1, 5}) EXPECT_EQ(mediator->onCommonGetItemByIndex(list, index), nullptr) << index;
}

TEST_F(LevelViewTest, ItemsShowTheirPictureAndMarkAndAClickSelectsAndPublishesTheValue) {
    Record({"itemSelected"});
    auto mediator = OpenLevel();
    engine::ScrollList& list =
        ListWith(*mediator, {Row(1, "tie_red"), Row(2, "tie_blue"), Row(3, "dec_star")});
    auto first = ItemAt(list, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->m_img_default_Image);
    ASSERT_NE(first->m_img_default_Image->sprite(), nullptr);
    EXPECT_EQ(first->m_img_default_Image->sprite()->name(), "tie_red");
    EXPECT_FALSE(Marked(list, 0));
    // While clicks are on, the pointer-down listener is off, so one tap cannot select twice.
    EXPECT_FALSE(first->m_img_bg_ClickEventListener->enabled());

    // The item is fetched from the list again for each step, since a selection refreshes the items
    // involved.
    ItemAt(list, 1)->m_img_bg_Button->SimulateClick();
    EXPECT_EQ(mediator->m_indexSelect, 1);
    EXPECT_TRUE(Marked(list, 1));
    EXPECT_FALSE(Marked(list, 0));
    // The selection moves from 1 to 2, so two items change: the old one loses its mark and the new
    // one gains it.
    ItemAt(list, 2)->m_img_bg_Button->SimulateClick();
    EXPECT_FALSE(Marked(list, 1));  // the previous one refreshed
    EXPECT_TRUE(Marked(list, 2));
    ASSERT_EQ(Count("itemSelected"), 2);
    EXPECT_EQ(std::any_cast<std::string>(published[0].second), "tie_blue");
    EXPECT_EQ(std::any_cast<std::string>(published[1].second), "dec_star");
    // A recycled item keeps one bound view.
    auto* binder = list.ShownItem(2)->GetComponent<Lum::ViewBinder>();
    ASSERT_NE(binder, nullptr);
    // Refreshing must reuse the view already bound to the item; the binder's view and the one
    // found through the list are the same object.
    EXPECT_EQ(binder->GetHotFixViewComponent<DefaultItem>(), ItemAt(list, 2));
}

TEST_F(LevelViewTest, WithoutClicksItemsAnswerThePointerDownOnly) {
    Record({"itemSelected"});
    auto mediator = OpenLevel();
    Pub("showUIList", std::string("1"));
    // Set before the count is raised, because the items are wired by this flag when they are
    // built. ListWith does all its steps in one call and leaves no room for this.
    mediator->m_isClick = false;
    mediator->m_itemsList = {Row(1, "tie_red"), Row(2, "tie_blue")};
    engine::ScrollList& list = *View()->m_choose_select_item;
    list.SetCount(2);
    auto item = ItemAt(list, 1);
    ASSERT_NE(item, nullptr);
    // The button is still there but must publish nothing in this mode.
    item->m_img_bg_Button->SimulateClick();
    EXPECT_EQ(Count("itemSelected"), 0);
    ASSERT_TRUE(item->m_img_bg_ClickEventListener->enabled());
    // An empty event is enough: the selection follows from the item that was pressed, not from the
    // pointer's position.
    engine::PointerEventData down;
    item->m_img_bg_ClickEventListener->OnPointerDown(down);
    EXPECT_EQ(mediator->m_indexSelect, 1);
    EXPECT_TRUE(Marked(list, 1));
    ASSERT_EQ(Count("itemSelected"), 1);
    EXPECT_EQ(std::any_cast<std::string>(published[0].second), "tie_blue");
}

TEST_F(LevelViewTest, TheFinishButtonFollowsShowFinishAndATapHidesItAndPublishes) {
    Record({"finishClicked"});
    OpenLevel();
    auto view = View();
    const auto& button = view->m_btn_finish->object();
    Pub("showFinish", true);
    EXPECT_TRUE(button.activeSelf());
    // Neither body may touch the button. If the text "false" were understood, the button would
    // vanish here.
    Pub("showFinish", 1);  // not a bool
    Pub("showFinish", std::string("false"));
    EXPECT_TRUE(button.activeSelf());
    // The tap both hides the button and publishes, so a second tap needs a new "showFinish" first.
    view->m_btn_finish->SimulateClick();
    EXPECT_FALSE(button.activeSelf());
    ASSERT_EQ(Count("finishClicked"), 1);
    EXPECT_FALSE(published[0].second.has_value());
    Pub("showFinish", true);
    // The button was just shown again, so this proves that a real false hides it without a tap.
    Pub("showFinish", false);
    EXPECT_FALSE(button.activeSelf());
}

// The effect lives 2 s of real time, so it goes at time scale 0 as well.
TEST_F(LevelViewTest, TheWinEffectIsACopyOfItsTemplateGoneTwoSecondsLaterInRealTime) {
    // A scale of 0 stops game time, so an effect timed by it would still be alive at the last
    // check of the second round.
    for (float scale : {1.0f, 0.0f}) {
        OpenLevel();
        auto view = View();
        engine::Transform& point = view->m_win_point->transform();
        // Moved off the origin, so that equal positions show the copy really took the template's
        // place.
        point.SetLocalPosition({10, 20, 0});
        engine::Transform& parent = *point.parent();
        const int before = parent.childCount();
        engine::Time().SetTimeScale(scale);
        Pub("playWinEffect", std::any{});
        // Asserted, since the next line reads the child at index before, which exists only if the
        // copy was appended.
        ASSERT_EQ(parent.childCount(), before + 1) << scale;
        engine::Transform& copy = parent.GetChild(before);
        EXPECT_EQ(copy.name(), point.name());
        EXPECT_TRUE(copy.object().activeSelf());
        EXPECT_FALSE(point.object().activeSelf());
        EXPECT_EQ(copy.localPosition(), point.localPosition());
        // The reference turns false when the object is destroyed, so it can be asked safely after
        // the copy is gone; the plain reference could not.
        const engine::Ref<engine::SceneObject> effect(copy.object());
        StepSeconds(1.9);
        EXPECT_TRUE(effect) << scale;
        // 1.9 s and then 2.1 s, one check on each side of the 2 s lifetime.
        StepSeconds(0.2);
        EXPECT_FALSE(effect) << scale;
        // The time scale is global: it is restored before the window closes, for the next round
        // and for later tests.
        engine::Time().SetTimeScale(1.0f);
        ui().CloseUI(LevelMediator::s_view);
    }
}

TEST_F(LevelViewTest, AnEffectWhoseViewClosedIsNotDestroyedTwice) {
    OpenLevel();
    console().Clear();
    Pub("playWinEffect", std::any{});
    // The copy hangs in the window and goes with it, while its 2 s lifetime has not run out yet.
    ui().CloseUI(LevelMediator::s_view);
    StepSeconds(2.5);
    EXPECT_FALSE(Open(LevelMediator::s_view));
    // Stepping past the 2 s must log no error; each one found fails the test with its own text.
    for (const auto& line : console().Lines(engine::LogLevel::Error)) ADD_FAILURE() << line.text;
}

TEST_F(LevelViewTest, ReplayPublishesTryAgainOneAndGoHomeCloses) {
    // False selects the game-context hub: this event is not published on the cross-context one.
    Record({"TryAgain"}, false);
    auto mediator = OpenLevel();
    mediator->ReplayGame();
    ASSERT_EQ(Count("TryAgain"), 1);
    EXPECT_EQ(std::any_cast<int>(published[0].second), 1);
    mediator->GotoHome();
    EXPECT_FALSE(Open(LevelMediator::s_view));
    // Counts the carriers still playing the clip after both calls: there is one.
    EXPECT_EQ(Playing("button"), 1);
}

// Closing removes the six listeners: the level's events reach nothing afterwards.
TEST_F(LevelViewTest, AClosedViewHearsNoMore) {
    // The returned pointer is dropped on purpose, as holding it would keep the mediator alive and
    // the weak pointer below could never expire.
    OpenLevel();
    std::weak_ptr<LevelMediator> weak = Mediator();
    ui().CloseUI(LevelMediator::s_view);
    Step(1);
    EXPECT_TRUE(weak.expired());
    for (const char* id :
         {"gameStart", "gameOver", "playWinEffect", "showFinish", "showUIList", "showProgressEvent"}) {
        // The text "1" would count as a win for "gameOver" and "gameStart" would send reports, so
        // a listener left behind would show in the two checks that follow.
        Pub(id, std::string("1"));
    }
    EXPECT_TRUE(fake->Requests().empty());
    EXPECT_FALSE(Open(ResultMediator::s_view));
}

}  // namespace
