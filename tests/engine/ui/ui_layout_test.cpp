// Layout sizes, the horizontal group, the content-size fitter and the rebuild order.
#include <gtest/gtest.h>

#include "engine/ui/layout.h"
#include "tests/engine/ui_fixtures.h"

namespace {

using engine::ContentSizeFitter;
using engine::FitMode;
using engine::HorizontalLayoutGroup;
using engine::LayoutUtility;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;

// Fixture for the layout tests. The world and Step() used below come from uitest::UiTest; this
// class adds a builder for sized rects.
class LayoutTest : public uitest::UiTest {
  protected:
    // Creates an object under the given parent, or at the top level when parent is null, and gives
    // it a RectTransform with the size as its size delta. Callers reach the object again through
    // rect.object().
    RectTransform& Rect(const std::string& name, engine::SceneObject* parent, Vector2 size) {
        auto& obj = parent ? world.CreateObject(name, *parent) : world.CreateObject(name);
        auto& rect = obj.AddComponent<RectTransform>();
        rect.SetSizeDelta(size);
        return rect;
    }
};

TEST_F(LayoutTest, TextMeasuresWideAndNarrowCodePoints) {
    auto& rect = Rect("Label", nullptr, {0, 0});
    auto& text = rect.object().AddComponent<engine::Text>();
    text.SetFontSize(20);
    struct Case {
        const char* text;
        float width, height;
    };
    const Case cases[] = {
        {"", 0, 24}, {"ab", 20, 24}, {"ab瓶", 40, 24}, {"ab\nabcd", 40, 48}, {"金币x99", 70, 24},
    };
    for (const Case& c : cases) {
        text.SetText(c.text);
        EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rect), c.width) << c.text;
        EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(rect), c.height) << c.text;
        EXPECT_EQ(LayoutUtility::GetMinWidth(rect), 0.0f);
    }
    // The text still holds the loop's last case, which measures 70 x 24, so 7 and 9 can come from
    // the override alone.
    text.SetPreferredSizeOverride({7, 9});
    EXPECT_EQ(LayoutUtility::GetPreferredWidth(rect), 7.0f);
    EXPECT_EQ(LayoutUtility::GetPreferredHeight(rect), 9.0f);
}

TEST_F(LayoutTest, ImageWithASpriteGivesItsPixelSizeAndNoSourceGivesZero) {
    auto& rect = Rect("Icon", nullptr, {10, 10});
    // The rect's own 10 x 10 does not count as a preferred size: without a component that supplies
    // one, the answer is zero.
    EXPECT_EQ(LayoutUtility::GetPreferredWidth(rect), 0.0f);
    auto& image = rect.object().AddComponent<engine::Image>();
    EXPECT_EQ(LayoutUtility::GetPreferredWidth(rect), 0.0f);
    engine::Sprite sprite("coin", nullptr, engine::Rect(0, 0, 64, 32));
    world.RegisterOwned(sprite);
    image.SetSprite(&sprite);
    EXPECT_EQ(LayoutUtility::GetPreferredWidth(rect), 64.0f);
    EXPECT_EQ(LayoutUtility::GetPreferredHeight(rect), 32.0f);
    // The sprite is a local, so the world has to let go of it before this scope ends.
    world.ReleaseOwned(sprite);
}

TEST_F(LayoutTest, HorizontalGroupSizesAreThePaddingChildrenAndSpacings) {
    auto& row = Rect("Row", nullptr, {400, 100});
    auto& group = row.object().AddComponent<HorizontalLayoutGroup>();
    group.spacing = 10;
    // The first two values pad the width and the last two the height, as the sums below show.
    group.padding = {5, 7, 2, 3};
    Rect("A", &row.object(), {100, 40});
    Rect("B", &row.object(), {50, 60});
    // An inactive child adds neither its size nor a spacing; its 1000 x 1000 would swamp the sums
    // if it were counted.
    Rect("Hidden", &row.object(), {1000, 1000}).object().SetActive(false);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(row), 5 + 100 + 10 + 50 + 7);
    // Across the row the tallest child counts, not the sum: 2 + 60 + 3 = 65.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(row), 2 + 60 + 3);
    // The children enter the minimum with the same sizes as the preferred width, so both come to
    // 172.
    EXPECT_FLOAT_EQ(LayoutUtility::GetMinWidth(row), 5 + 100 + 10 + 50 + 7);
}

TEST_F(LayoutTest, HorizontalGroupArrangesLeftToRightAndAlignsTheRow) {
    struct Case {
        TextAnchor alignment;
        float firstLeft, firstTop;
    };
    // Row 400 x 100, children 100 x 40 and 50 x 60, spacing 10: the row is 160 wide.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 0},
        {TextAnchor::MiddleCenter, 120, 30},
        {TextAnchor::LowerRight, 240, 60},
    };
    // The horizontal offset shifts the row as a block: centred it is (400 - 160) / 2 = 120,
    // right-aligned 400 - 160 = 240. The vertical offset belongs to the child: the first one is 40
    // high, so (100 - 40) / 2 = 30 when centred and 60 at the bottom.
    for (const Case& c : cases) {
        auto& row = Rect("Row", nullptr, {400, 100});
        auto& group = row.object().AddComponent<HorizontalLayoutGroup>();
        group.spacing = 10;
        group.childAlignment = c.alignment;
        auto& a = Rect("A", &row.object(), {100, 40});
        auto& b = Rect("B", &row.object(), {50, 60});
        // Lays the row out at once, so the corners can be read without stepping the world.
        engine::LayoutRebuilder::ForceRebuildImmediate(&row);
        // Corners in the row's space: its rect starts at (-200, -50).
        const auto ca = a.GetWorldCorners();
        const auto cb = b.GetWorldCorners();
        EXPECT_FLOAT_EQ(ca[0].x, -200 + c.firstLeft);
        EXPECT_FLOAT_EQ(ca[1].y, 50 - c.firstTop);
        // The second child starts after the first one's width and the spacing, 100 + 10.
        EXPECT_FLOAT_EQ(cb[0].x, -200 + c.firstLeft + 110);
        // The group moves the anchors of the children it places to the parent's top left corner,
        // whatever the alignment.
        EXPECT_EQ(a.anchorMin(), Vector2(0, 1));
        EXPECT_EQ(a.anchorMax(), Vector2(0, 1));
        engine::DestroyImmediate(row.object());
    }
}

TEST_F(LayoutTest, AlertButtonsHiddenCancelCentresTheOther) {
    auto& bar = Rect("Buttons", nullptr, {400, 100});
    auto& group = bar.object().AddComponent<HorizontalLayoutGroup>();
    group.spacing = 40;
    group.childAlignment = TextAnchor::MiddleCenter;
    auto& cancel = Rect("Cancel", &bar.object(), {120, 60});
    auto& sure = Rect("Sure", &bar.object(), {120, 60});
    Step();
    // The row is 120 + 40 + 120 = 280 wide and starts 60 from the left edge, so the button centres
    // lie 120 and 280 along the bar. Measured from the bar's middle at 200, that is -80 and 80.
    EXPECT_FLOAT_EQ(cancel.transform().localPosition().x, -80.0f);
    EXPECT_FLOAT_EQ(sure.transform().localPosition().x, 80.0f);
    cancel.object().SetActive(false);
    Step();  // the render step rebuilds
    EXPECT_FLOAT_EQ(sure.transform().localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(sure.transform().localPosition().y, 0.0f);
}

TEST_F(LayoutTest, ChildControlAppliesPreferredSizes) {
    auto& row = Rect("Row", nullptr, {400, 100});
    auto& group = row.object().AddComponent<HorizontalLayoutGroup>();
    // Width alone is controlled: "abcd" at font size 10 prefers 4 * 5 = 20, while the height stays
    // at the 1 set above.
    group.childControlWidth = true;
    auto& label = Rect("Label", &row.object(), {1, 1});
    auto& text = label.object().AddComponent<engine::Text>();
    text.SetFontSize(10);
    text.SetText("abcd");
    engine::LayoutRebuilder::ForceRebuildImmediate(&row);
    EXPECT_FLOAT_EQ(label.size().x, 20.0f);
    EXPECT_FLOAT_EQ(label.size().y, 1.0f);
}

TEST_F(LayoutTest, FitterSizesChildrenFirstThenGroupsPlaceParentsFirst) {
    // A fitted row of fitted labels: the labels size first, then the row, then the row places them.
    auto& row = Rect("Row", nullptr, {0, 0});
    auto& group = row.object().AddComponent<HorizontalLayoutGroup>();
    group.spacing = 5;
    group.padding = {10, 10, 0, 0};
    auto& rowFit = row.object().AddComponent<ContentSizeFitter>();
    rowFit.horizontalFit = FitMode::PreferredSize;
    rowFit.verticalFit = FitMode::PreferredSize;
    for (const char* word : {"ab", "abcdef"}) {
        auto& label = Rect(word, &row.object(), {0, 0});
        // The words go in before the font size; the fitters see the final values because the sizes
        // are checked after Step().
        label.object().AddComponent<engine::Text>().SetText(word);
        label.object().GetComponent<engine::Text>()->SetFontSize(20);
        auto& fit = label.object().AddComponent<ContentSizeFitter>();
        fit.horizontalFit = FitMode::PreferredSize;
        fit.verticalFit = FitMode::PreferredSize;
    }
    Step();
    EXPECT_FLOAT_EQ(row.size().x, 10 + 20 + 5 + 60 + 10);
    EXPECT_FLOAT_EQ(row.size().y, 24);
    auto* second = row.transform().GetChild(1).object().GetComponent<RectTransform>();
    // The row is 105 wide with its pivot in the middle, so its left edge is at -52.5, and the
    // second label starts 35 further on, at -17.5. A row placed before its labels were sized would
    // miss this.
    EXPECT_FLOAT_EQ(second->GetWorldCorners()[0].x, -row.size().x / 2 + 10 + 20 + 5);
    // A disabled fitter leaves the size alone.
    rowFit.SetEnabled(false);
    row.SetSizeDelta({1, 1});
    Step();
    EXPECT_EQ(row.size(), Vector2(1, 1));
}

TEST_F(LayoutTest, MinSizeFitUsesTheMinimum) {
    auto& rect = Rect("Label", nullptr, {50, 50});
    rect.object().AddComponent<engine::Text>().SetText("abc");
    auto& fit = rect.object().AddComponent<ContentSizeFitter>();
    fit.horizontalFit = FitMode::MinSize;
    engine::LayoutRebuilder::ForceRebuildImmediate(&rect);
    // The text reports a minimum width of 0, so the width collapses. The vertical fit was left
    // unset, which keeps the height of 50.
    EXPECT_EQ(rect.size(), Vector2(0, 50));
}

}  // namespace
