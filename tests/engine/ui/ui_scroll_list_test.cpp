// The recycling scroll list: the built window, reuse per template, refreshes, counts and dragging.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/ui/scroll_list.h"
#include "tests/engine/ui_fixtures.h"

namespace {

using engine::RectTransform;
using engine::SceneObject;
using engine::ScrollList;
using engine::Vector2;

// Builds one list on the shared canvas and records every index its builder is asked for, so a test
// can compare the exact sequence of builds that an action causes.
class ScrollListTest : public uitest::UiTest {
  protected:
    // A vertical list: viewport 100 x 300, rows 100 x 50 with spacing 10 (a slot every 60).
    ScrollListTest() {
        auto& canvas = Canvas();
        canvas.AddComponent<engine::CanvasScaler>();
        auto& listObject = world.CreateObject("List", canvas);
        listObject.AddComponent<RectTransform>().SetSizeDelta({100, 300});
        list = &listObject.AddComponent<ScrollList>();
        auto& viewport = world.CreateObject("Viewport", listObject).AddComponent<RectTransform>();
        viewport.SetSizeDelta({100, 300});
        auto& content = world.CreateObject("Content", viewport.object()).AddComponent<RectTransform>();
        // The content starts with no height; Init sets it from the number of rows.
        content.SetSizeDelta({100, 0});
        auto& row = world.CreateObject("Row", listObject);
        row.AddComponent<RectTransform>().SetSizeDelta({100, 50});
        // The row is only a template, so it is switched off. Items made from it have to be active
        // once shown, which the first test checks.
        row.SetActive(false);
        list->viewport = &viewport;
        list->content = &content;
        list->spacing = 10;
        list->itemTemplates = {{"row", engine::Ref<SceneObject>(row)}};
    }
    // The index is noted before the range check, so a call that returns nullptr still appears in
    // built. rows may be smaller than the count given to Init, which leaves the later slots
    // without an item. A reused item keeps its instanceId, so made counts distinct objects, not
    // builds.
    ScrollList::BuildItem Builder(int rows) {
        return [this, rows](ScrollList& l, int index) -> SceneObject* {
            built.push_back(index);
            if (index >= rows) return nullptr;
            SceneObject* item = l.NewItem("row");
            if (item) made.insert(item->instanceId());
            return item;
        };
    }
    // Hands over the indices built since the last call and clears them, so each expectation covers
    // one action.
    std::vector<int> Take() {
        auto out = built;
        built.clear();
        return out;
    }
    ScrollList* list = nullptr;
    std::vector<int> built;
    std::set<int> made;
};

// Row i starts at 60 * i, so rows 0 to 4 (starting at 0 to 240) meet the viewport and row 5,
// starting at 300, is the extra one. The content has a gap between rows but none after the last:
// 1000 + 190 = 1190.
TEST_F(ScrollListTest, BuildsTheSlotsThatMeetTheViewportPlusOne) {
    list->Init(20, Builder(20));
    EXPECT_EQ(Take(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(list->ShownIndices(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_FLOAT_EQ(list->content->size().y, 20 * 50 + 19 * 10);
    // Items sit at their slots from the top of the content.
    const float top = list->content->GetWorldCorners()[1].y;
    for (int i : {0, 3, 5}) {
        auto* rect = list->ShownItem(i)->GetComponent<RectTransform>();
        EXPECT_FLOAT_EQ(rect->GetWorldCorners()[1].y, top - 60.0f * static_cast<float>(i)) << i;
        EXPECT_TRUE(rect->object().activeSelf());
        EXPECT_EQ(rect->transform().parent(), &list->content->transform());
    }
}

TEST_F(ScrollListTest, ScrollingReusesItemsThatLeftTheWindow) {
    list->Init(20, Builder(20));
    SceneObject* first = list->ShownItem(0);
    Take();
    // The viewport now covers 130 to 430. Row 2 (120 to 170) is the first to meet it, row 7 (from
    // 420) the last, and row 8 is the extra one. Rows 2 to 5 stay shown and are not built again.
    list->SetScrollPosition(130);
    EXPECT_EQ(Take(), (std::vector<int>{6, 7, 8}));
    EXPECT_EQ(list->ShownIndices(), (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(made.size(), 7u);  // 6 built, 2 reused, 1 new
    // The object may be active again as another row, so the test only rules out that it still
    // stands for index 0.
    EXPECT_FALSE(first->activeSelf() && list->ShownItem(0) == first);
    EXPECT_FLOAT_EQ(list->content->anchoredPosition().y, 130);

    // Positions are clamped between 0 and the content length less the viewport length, here 890.
    list->SetScrollPosition(10000);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 1190 - 300);
    list->SetScrollPosition(-5);
    EXPECT_EQ(list->scrollPosition(), 0.0f);
}

TEST_F(ScrollListTest, NoneLeavesTheSlotEmpty) {
    // The list counts five rows but the builder yields two. Indices 2 to 4 are asked for once each
    // and are then missing from ShownIndices.
    list->Init(5, Builder(2));
    EXPECT_EQ(Take(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(list->ShownIndices(), (std::vector<int>{0, 1}));
}

TEST_F(ScrollListTest, RefreshesRebuildShownItemsAndIgnoreOthers) {
    list->Init(20, Builder(20));
    Take();
    // Only 3 is on screen: -1 and 25 are outside the 20 rows, and 19 is valid but not shown, so it
    // waits until it is scrolled to.
    list->RefreshItems({-1, 3, 19, 25});
    EXPECT_EQ(Take(), (std::vector<int>{3}));
    list->RefreshShown();
    EXPECT_EQ(Take(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(made.size(), 6u);  // every rebuild reused its item
}

TEST_F(ScrollListTest, SetCountResetsTheScroll) {
    list->Init(20, Builder(20));
    list->SetScrollPosition(400);
    Take();
    // The builder from Init stays in use. Three rows take 3 * 50 + 2 * 10 = 170, less than the
    // viewport, so all are built and there is no extra one.
    list->SetCount(3);
    EXPECT_EQ(list->scrollPosition(), 0.0f);
    EXPECT_EQ(Take(), (std::vector<int>{0, 1, 2}));
    EXPECT_FLOAT_EQ(list->content->size().y, 170);
}

TEST_F(ScrollListTest, BuildAllBuildsEveryIndex) {
    // Set before Init, which does the building; with the window alone, nine rows would give only
    // six items.
    list->buildAll = true;
    list->Init(9, Builder(9));
    EXPECT_EQ(list->ShownIndices().size(), 9u);
}

TEST_F(ScrollListTest, UnknownTemplateGivesNone) {
    EXPECT_EQ(list->NewItem("nope"), nullptr);
    EXPECT_TRUE(ConsoleHas(engine::LogLevel::Error, "no item template \"nope\""));
}

TEST_F(ScrollListTest, DragMovesByTheDeltaOverTheCanvasScale) {
    // At scale 2 a drag of 40 moves the list by 20. Dragging up, a positive y, scrolls a vertical
    // list forward; the horizontal case below has the opposite sign.
    Canvas().GetComponent<engine::CanvasScaler>()->SetConstantMode(2);
    list->Init(20, Builder(20));
    engine::PointerEventData data;
    data.delta = {0, 40};
    list->OnDrag(data);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 20);
    list->direction = engine::ScrollDirection::Horizontal;
    list->SetScrollPosition(0);
    data.delta = {-40, 0};
    list->OnDrag(data);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 20);  // dragging left scrolls a horizontal list forward
}

TEST_F(ScrollListTest, ClickListenerRunsWhileEnabled) {
    auto& listener = world.CreateObject("Item").AddComponent<engine::ScrollListClickListener>();
    int downs = 0;
    listener.callback = [&](engine::PointerEventData&) { ++downs; };
    engine::PointerEventData data;
    EXPECT_TRUE(engine::UiEvents::Execute<engine::PointerDownHandler>(listener.object(), data));
    // Execute returns whether a handler ran, so a disabled listener gives false and the count
    // stays at 1.
    listener.SetEnabled(false);
    EXPECT_FALSE(engine::UiEvents::Execute<engine::PointerDownHandler>(listener.object(), data));
    EXPECT_EQ(downs, 1);
}

// The callback replaces itself while it runs, as a list does when a tap refreshes the tapped item; the
// running one keeps its captures to the end.
TEST_F(ScrollListTest, ClickListenerCallbackMayReplaceItself) {
    auto& listener = world.CreateObject("Item").AddComponent<engine::ScrollListClickListener>();
    std::vector<std::string> seen;
    const std::string first = "a long enough text to live on the heap, not in the string itself";
    // first is captured by value and read after the assignment that replaces this very callback,
    // so it is intact only if the listener keeps the running callable alive. The inner lambda
    // needs only seen, a local of the test that outlives both callbacks.
    listener.callback = [&, first](engine::PointerEventData&) {
        listener.callback = [&](engine::PointerEventData&) { seen.push_back("second"); };
        seen.push_back(first);
    };
    engine::PointerEventData data;
    listener.OnPointerDown(data);
    listener.OnPointerDown(data);
    EXPECT_EQ(seen, (std::vector<std::string>{first, "second"}));
}

}  // namespace
