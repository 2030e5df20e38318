// The slider: clamping, whole numbers, change events, the fill and handle anchors, and the pointer.
#include "engine/ui/slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/ui_fixtures.h"

namespace {

using engine::Slider;
using engine::Vector2;

// Builds a slider whose fill and handle live in a stretched fill area, then drives it either
// through SetValue or through simulated mouse frames. The fixture links the rects, subscribes a
// handler that appends each notified value to the shared changes vector, and steps one frame
// before the test body starts. Tests then compare the value, the recorded changes and the rect
// anchors.
class SliderTest : public uitest::UiTest {
  protected:
    SliderTest() {
        engine::Screen::SetSize(800, 600);
        canvas = &world.CreateObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        world.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        engine::EventSystem::SetRaycaster(uitest::OverlayHits);
        // A 200 x 20 bar centred on the screen: x from 300 to 500.
        engine::SceneObject& bar = uitest::MakeGraphic(world, "bar", *canvas, {200, 20});
        slider = &bar.AddComponent<Slider>();
        engine::SceneObject& fillArea = world.CreateObject("fillArea", bar);
        auto& areaRect = fillArea.AddComponent<engine::RectTransform>();
        areaRect.SetAnchors({0, 0}, {1, 1});
        areaRect.SetSizeDelta({0, 0});
        fill = &world.CreateObject("fill", fillArea).AddComponent<engine::RectTransform>();
        fill->SetSizeDelta({0, 0});
        handle = &world.CreateObject("handle", fillArea).AddComponent<engine::RectTransform>();
        handle->SetSizeDelta({10, 20});
        slider->fillRect = fill;
        slider->handleRect = handle;
        slider->onValueChanged.Add([this](float v) { changes.push_back(v); });
        Step();
    }
    engine::SceneObject* canvas = nullptr;
    Slider* slider = nullptr;
    engine::RectTransform* fill = nullptr;
    engine::RectTransform* handle = nullptr;
    std::vector<float> changes;
};

TEST_F(SliderTest, SetValueClampsRoundsAndNotifiesOnlyOnChange) {
    slider->SetValue(0.25f);
    slider->SetValue(0.25f);
    // Clamping comes before the comparison with the old value: 7 becomes 1 and -1 becomes 0, and
    // both are notified because the clamped result differs from the value held. The repeated 0.25
    // adds no entry.
    slider->SetValue(7.0f);
    slider->SetValue(-1.0f);
    EXPECT_EQ(changes, (std::vector<float>{0.25f, 1.0f, 0.0f}));
    slider->SetValueWithoutNotify(0.5f);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    EXPECT_EQ(changes.size(), 3u);

    slider->maxValue = 10.0f;
    slider->wholeNumbers = true;
    struct Case {
        // Halves go to the even neighbour, so 2.5 gives 2 while 3.5 gives 4. The last case rounds
        // and clamps: 11 ends at the maximum of 10.
        float in, out;
    } cases[] = {{2.5f, 2.0f}, {3.5f, 4.0f}, {3.4f, 3.0f}, {11.0f, 10.0f}};
    for (const Case& c : cases) {
        slider->SetValue(c.in);
        EXPECT_FLOAT_EQ(slider->value(), c.out) << c.in;
    }
    // An empty range has no width to divide by, so the normalized value is defined as 0.
    slider->minValue = slider->maxValue = 3.0f;
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.0f);
}

TEST_F(SliderTest, FillAndHandleFollowTheValueInBothDirections) {
    slider->SetValue(0.75f);
    EXPECT_EQ(fill->anchorMin().x, 0.0f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.75f);
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.75f);
    EXPECT_FLOAT_EQ(handle->anchorMax().x, 0.75f);
    slider->direction = Slider::Direction::RightToLeft;
    slider->SetValue(0.25f);
    // Right to left mirrors the anchors: a value of 0.25 puts the moving edge at 1 - 0.25 = 0.75,
    // and the fill runs from there to 1.
    EXPECT_FLOAT_EQ(fill->anchorMin().x, 0.75f);
    EXPECT_EQ(fill->anchorMax().x, 1.0f);
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.75f);
}

TEST_F(SliderTest, PressAndDragSetTheValueWhileClickable) {
    Mouse(450, 300, true);  // three quarters along the bar
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    EXPECT_EQ(changes, (std::vector<float>{0.75f}));
    Mouse(330, 300, true);  // past the drag threshold
    // The value follows the pointer's place on the bar, not the distance dragged: (330 - 300) /
    // 200 = 0.15.
    EXPECT_NEAR(slider->value(), 0.15f, 1e-5);
    Mouse(100, 300, true);  // beyond the start clamps
    EXPECT_EQ(slider->value(), 0.0f);
    // Releasing here makes the next pressed frame a new press, which a non-interactable slider has
    // to ignore.
    Mouse(100, 300, false);

    slider->interactable = false;
    Mouse(450, 300, true);
    EXPECT_EQ(slider->value(), 0.0f);
}

}  // namespace
