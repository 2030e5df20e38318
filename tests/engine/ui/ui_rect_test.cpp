// RectTransform: anchoring, offsets, parent resizes, corners; canvases: placement, scale factor, sorting.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui.h"
#include "engine/core/world.h"
#include "tests/engine/ui_fixtures.h"

namespace {

using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

// Fixture for single rects and parent-child pairs, built in the base class's world.
class RectTransformTest : public uitest::UiTest {
  protected:
    // A top-level rect has no parent rect to anchor to, so its size is exactly the size delta
    // given here.
    RectTransform& Parent(Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
        auto& rect = world.CreateObject("Parent").AddComponent<RectTransform>();
        rect.SetPivot(pivot);
        rect.SetSizeDelta(size);
        return rect;
    }
    // The child keeps its default centre anchors and pivot until a test changes them.
    RectTransform& Child(RectTransform& parent) {
        return world.CreateObject("Child", parent.object()).AddComponent<RectTransform>();
    }
};

TEST_F(RectTransformTest, LocalPositionIsAnchorReferencePlusAnchoredPosition) {
    struct Case {
        // The anchors are fractions of the parent's rect. The local position is the point between
        // the two anchors picked by the pivot, plus the anchored position. For anchors and pivot
        // at (0, 1) that is (-100, 50) + (5, -5) = (-95, 45).
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        // The size is the span between the anchors plus the size delta. Fully stretched in a 200 x
        // 100 parent with a delta of (-20, -10), it is 180 x 90.
        Vector2 local, size;
    };
    // Parent 200 x 100, pivot centre: its rect is (-100, -50) .. (100, 50).
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 10}, {0, 0}, {0, 0}, {20, 10}},
        {{0, 1}, {0, 1}, {0, 1}, {20, 10}, {5, -5}, {-95, 45}, {20, 10}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, {0, 0}, {180, 90}},
        {{0, 0}, {1, 0}, {0, 0}, {0, 30}, {0, 0}, {-100, -50}, {200, 30}},
        {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {1, 2}, {-99, -48}, {200, 100}},
    };
    auto& parent = Parent({200, 100});
    for (const Case& c : cases) {
        auto& rect = Child(parent);
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetSizeDelta(c.sizeDelta);
        rect.SetAnchoredPosition(c.anchored);
        EXPECT_EQ(Vector2(rect.transform().localPosition()), c.local);
        EXPECT_EQ(rect.size(), c.size);
        // The pivot is the origin of the rect's own space, so the lower left corner lies at minus
        // pivot times size.
        EXPECT_EQ(rect.rect().min(), -Vector2::Scale(c.pivot, c.size));
    }
}

TEST_F(RectTransformTest, WritingTheLocalPositionRewritesAnchoredPosition) {
    auto& parent = Parent({200, 100});
    auto& rect = Child(parent);
    rect.SetAnchors({1, 1}, {1, 1});
    // Anchors at (1, 1) refer to the parent's corner (100, 50), so a local position of (90, 40)
    // reads back as (-10, -10). The z value takes no part in anchoring and passes through
    // unchanged.
    rect.transform().SetLocalPosition({90, 40, 7});
    EXPECT_EQ(rect.anchoredPosition(), Vector2(-10, -10));
    EXPECT_EQ(rect.transform().localPosition().z, 7.0f);
}

TEST_F(RectTransformTest, ParentResizeKeepsAnchoredPositionAndMovesTheLocalPosition) {
    auto& parent = Parent({200, 100});
    auto& rect = Child(parent);
    rect.SetAnchors({1, 0}, {1, 0});
    rect.SetAnchoredPosition({-10, 10});
    auto& grandchild = Child(rect);
    grandchild.SetAnchors({0, 0}, {1, 1});
    grandchild.SetSizeDelta({0, 0});
    // The anchor at the lower right corner is (100, -50), and adding (-10, 10) gives (90, -40).
    EXPECT_EQ(Vector2(rect.transform().localPosition()), Vector2(90, -40));

    // The anchored position is the value that is kept. The lower right corner moves out to (200,
    // -150), so the local position has to follow to (190, -140).
    parent.SetSizeDelta({400, 300});
    EXPECT_EQ(rect.anchoredPosition(), Vector2(-10, 10));
    EXPECT_EQ(Vector2(rect.transform().localPosition()), Vector2(190, -140));
    // A stretched child follows its parent's size, down the tree.
    auto& stretched = Child(parent);
    stretched.SetAnchors({0, 0}, {1, 1});
    stretched.SetSizeDelta({-40, -40});
    auto& leaf = Child(stretched);
    leaf.SetAnchors({0, 0}, {0, 0});
    leaf.SetPivot({0, 0});
    // The stretched rect is 400 - 40 by 300 - 40, which is 360 x 260, and its lower left corner is
    // at (-180, -130). The leaf sits on that corner.
    EXPECT_EQ(Vector2(leaf.transform().localPosition()), Vector2(-180, -130));
    // One resize has to travel two levels: the stretched rect shrinks to 160 x 60, and the leaf
    // moves to (-80, -30) although nothing was written to it directly.
    parent.SetSizeDelta({200, 100});
    EXPECT_EQ(stretched.size(), Vector2(160, 60));
    EXPECT_EQ(Vector2(leaf.transform().localPosition()), Vector2(-80, -30));
    EXPECT_EQ(leaf.anchoredPosition(), Vector2(0, 0));
}

TEST_F(RectTransformTest, OffsetsRoundTripAndEachSetterKeepsTheOtherEdge) {
    auto& parent = Parent({200, 100});
    auto& rect = Child(parent);
    rect.SetPivot({0.25f, 0.75f});
    rect.SetSizeDelta({40, 20});
    rect.SetAnchoredPosition({10, 5});
    // The lower offset is the anchored position minus pivot times size: (10 - 0.25 * 40, 5 - 0.75
    // * 20) = (0, -10). Adding the size of (40, 20) gives the upper one.
    EXPECT_EQ(rect.offsetMin(), Vector2(0, -10));
    EXPECT_EQ(rect.offsetMax(), Vector2(40, 10));

    // Moving the lower left corner must leave the upper right at (40, 10), so the size grows to 40
    // + 20 = 60 by 10 + 30 = 40. The anchored position has to change too, since the pivot is not
    // on the fixed corner.
    rect.SetOffsetMin({-20, -30});
    EXPECT_EQ(rect.offsetMax(), Vector2(40, 10));
    EXPECT_EQ(rect.sizeDelta(), Vector2(60, 40));
    rect.SetOffsetMax({50, 50});
    EXPECT_EQ(rect.offsetMin(), Vector2(-20, -30));
    EXPECT_EQ(rect.sizeDelta(), Vector2(70, 80));
    // Both edges are now fixed by the two setters, and the anchored position is the pivot's place
    // between them: (-2.5, 30).
    EXPECT_EQ(rect.anchoredPosition(), Vector2(-20 + 70 * 0.25f, -30 + 80 * 0.75f));
}

TEST_F(RectTransformTest, WorldCornersGoBottomLeftClockwise) {
    auto& parent = Parent({200, 100});
    parent.transform().SetPosition({1000, 500, 0});
    parent.transform().SetLocalScale({2, 2, 1});
    const auto c = parent.GetWorldCorners();
    // Scaled by 2, the half size of 100 x 50 becomes 200 x 100 around (1000, 500). Callers index
    // the corners by this order: lower left, upper left, upper right, lower right.
    EXPECT_EQ(c[0], Vector3(800, 400, 0));
    EXPECT_EQ(c[1], Vector3(800, 600, 0));
    EXPECT_EQ(c[2], Vector3(1200, 600, 0));
    EXPECT_EQ(c[3], Vector3(1200, 400, 0));
    parent.SetLocalEulerZ(90);
    EXPECT_NEAR(parent.localEulerZ(), 90.0f, 1e-4f);
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPlaceAndRederivesAnchoredPosition) {
    auto& a = Parent({200, 100});
    auto& b = Parent({100, 100});
    b.transform().SetPosition({500, 0, 0});
    auto& rect = Child(a);
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetAnchoredPosition({10, 10});
    const Vector3 world = rect.transform().position();
    // The anchors stay as they are but now refer to the new parent's rect. The child's world
    // position is (-90, -40) and b's lower left corner is at (450, -50), so the anchored position
    // becomes (-540, 10).
    rect.transform().SetParent(&b.transform());
    EXPECT_EQ(rect.transform().position(), world);
    EXPECT_EQ(rect.anchoredPosition(), Vector2(world) - Vector2(500, 0) - Vector2(-50, -50));
}

// Adds nothing to the base fixture; it gives the canvas tests a suite of their own.
class CanvasTest : public uitest::UiTest {};

TEST_F(CanvasTest, OverlayRootIsPlacedInScreenPixels) {
    engine::Screen::SetSize(1500, 2668);
    auto& obj = world.CreateObject("Root");
    // Adding the canvas also gives the object a RectTransform, which the next line relies on. A
    // new root canvas starts in overlay mode and is placed at once, without a step.
    obj.AddComponent<engine::Canvas>();
    auto& rect = *obj.GetComponent<RectTransform>();
    EXPECT_EQ(rect.size(), Vector2(1500, 2668));
    EXPECT_EQ(obj.transform().position(), Vector3(750, 1334, 0));
    EXPECT_EQ(rect.GetWorldCorners()[0], Vector3(0, 0, 0));

    auto& scaler = obj.AddComponent<engine::CanvasScaler>();
    scaler.SetReferenceMode({750, 1334}, 0.5f);
    // The screen is twice the reference size in both directions, so the factor is 2. The rect
    // shrinks to 1500 / 2 by 2668 / 2 while the scale grows to 2, and it still covers the same
    // pixels.
    EXPECT_FLOAT_EQ(obj.GetComponent<engine::Canvas>()->scaleFactor(), 2.0f);
    EXPECT_EQ(rect.size(), Vector2(750, 1334));
    EXPECT_EQ(obj.transform().localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(rect.GetWorldCorners()[2], Vector3(1500, 2668, 0));

    engine::Screen::SetSize(750, 1334);
    Step();  // the screen change is picked up at the next input phase
    EXPECT_EQ(obj.transform().position(), Vector3(375, 667, 0));
    EXPECT_EQ(obj.transform().localScale(), Vector3(1, 1, 1));
}

TEST_F(CanvasTest, CameraRootFillsTheCameraViewAtItsPlaneDistance) {
    engine::Screen::SetSize(1500, 2668);
    auto& eye = world.CreateObject("UICamera");
    eye.transform().SetPositionAndRotation({1, 2, 3}, engine::Quaternion::Euler(0, 90, 0));  // looks along +x
    auto& cam = eye.AddComponent<engine::Camera>();
    auto& obj = world.CreateObject("Root");
    auto& canvas = obj.AddComponent<engine::Canvas>();
    obj.AddComponent<engine::CanvasScaler>().SetReferenceMode({750, 1334}, 0.5f);  // factor 2
    canvas.SetRenderMode(engine::CanvasRenderMode::Camera);
    canvas.SetWorldCamera(&cam);
    canvas.SetPlaneDistance(10);
    auto& rect = *obj.GetComponent<RectTransform>();
    EXPECT_EQ(rect.size(), Vector2(750, 1334));
    // From (1, 2, 3), looking along +x, ten units ahead is (11, 2, 3).
    EXPECT_LT(Vector3::Distance(obj.transform().position(), Vector3(11, 2, 3)), 1e-5f);
    EXPECT_LT(engine::Quaternion::Angle(obj.transform().rotation(), eye.transform().rotation()), 1e-3f);
    // The height of the view at distance 10 is 2 * 10 * tan(half the vertical field of view).
    // Dividing by the canvas height of 1334 units gives the world size of one unit, about 0.00866.
    const float perspective = 2.0f * 10.0f * std::tan(30.0f * engine::math::kDeg2Rad) / 1334.0f;
    EXPECT_FLOAT_EQ(obj.transform().localScale().x, perspective);
    EXPECT_EQ(obj.transform().localScale(), Vector3(perspective, perspective, perspective));
    // Its corners are the screen's corners as the camera sees them.
    const auto corners = rect.GetWorldCorners();
    const Vector3 low = cam.WorldToScreen(corners[0]), high = cam.WorldToScreen(corners[2]);
    EXPECT_NEAR(low.x, 0.0f, 0.05f);
    EXPECT_NEAR(low.y, 0.0f, 0.05f);
    EXPECT_NEAR(high.x, 1500.0f, 0.05f);
    EXPECT_NEAR(high.y, 2668.0f, 0.05f);
    EXPECT_NEAR(high.z, 10.0f, 1e-4f);

    // Lens and pose changes are picked up at the next frame.
    cam.orthographic = true;
    // The orthographic size is half the view height, so the view is 8 units high whatever the
    // distance, and one canvas unit is 8 / 1334.
    cam.orthographicSize = 4;
    eye.transform().SetPosition({0, 0, 0});
    Step();
    EXPECT_FLOAT_EQ(obj.transform().localScale().y, 8.0f / 1334.0f);
    EXPECT_LT(Vector3::Distance(obj.transform().position(), Vector3(10, 0, 0)), 1e-5f);

    // A disabled camera still holds its canvas; a destroyed one leaves it placed as Overlay.
    cam.SetEnabled(false);
    Step();
    EXPECT_LT(Vector3::Distance(obj.transform().position(), Vector3(10, 0, 0)), 1e-5f);
    engine::DestroyImmediate(eye);
    // The reference reads as null as soon as the camera is destroyed, while the placement changes
    // at the next step.
    EXPECT_EQ(canvas.worldCamera(), nullptr);
    Step();
    EXPECT_EQ(obj.transform().position(), Vector3(750, 1334, 0));
    EXPECT_EQ(obj.transform().rotation(), engine::Quaternion::identity);
    // The rotation and the view-based scale are dropped, and the scaler's factor of 2 applies on
    // its own again.
    EXPECT_EQ(obj.transform().localScale(), Vector3(2, 2, 2));
}

TEST_F(CanvasTest, CameraFieldIsTypedAndRefusesAnotherComponent) {
    auto& obj = world.CreateObject("Root");
    auto& canvas = obj.AddComponent<engine::Canvas>();
    const engine::TypeInfo* type = engine::TypeRegistry::Global().Find("engine.Canvas");
    ASSERT_NE(type, nullptr);
    auto& cam = world.CreateObject("UICamera").AddComponent<engine::Camera>();
    // The value is handed over as a reference to the base type Component, so the static type says
    // nothing about it being a camera. The field has to check the actual object when it is set.
    EXPECT_TRUE(
        type->SetField(canvas, "worldCamera", engine::FieldValue(engine::Ref<engine::Component>(cam))));
    EXPECT_EQ(canvas.worldCamera(), &cam);
    auto& notACamera = world.CreateObject("Other").AddComponent<engine::CanvasGroup>();
    EXPECT_FALSE(type->SetField(canvas, "worldCamera",
                                engine::FieldValue(engine::Ref<engine::Component>(notACamera))));
    // A refused write leaves the previous camera in place instead of clearing it.
    EXPECT_EQ(canvas.worldCamera(), &cam);
}

TEST_F(CanvasTest, ReferenceScaleFactorFormula) {
    struct Case {
        int w, h;
        float match, factor;
    };
    // The factor is (w / 750)^(1 - match) * (h / 1334)^match, a blend of the two ratios by powers.
    // Ratios of 2 and 0.5 at a match of 0.5 therefore cancel out to 1, where a plain average would
    // give 1.25. For 0.5 and 1 the result is the square root of 0.5.
    const Case cases[] = {
        {750, 1334, 0, 1},
        {1500, 1334, 0, 2},
        {1500, 1334, 1, 1},
        {1500, 667, 0.5f, 1},
        {375, 1334, 0.5f, 0.70710678f},
    };
    auto& obj = world.CreateObject("Root");
    obj.AddComponent<engine::Canvas>();
    auto& scaler = obj.AddComponent<engine::CanvasScaler>();
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.w, c.h);
        scaler.SetReferenceMode({750, 1334}, c.match);
        EXPECT_NEAR(scaler.Factor(), c.factor, 1e-5f) << c.w << "x" << c.h << " m=" << c.match;
    }
    scaler.SetConstantMode(3);
    EXPECT_EQ(obj.GetComponent<engine::Canvas>()->scaleFactor(), 3.0f);
    // Disabling the scaler returns the canvas to a factor of 1; the constant 3 does not linger.
    scaler.SetEnabled(false);
    EXPECT_EQ(obj.GetComponent<engine::Canvas>()->scaleFactor(), 1.0f);
}

TEST_F(CanvasTest, NestedCanvasTakesItsParentsOrderUnlessOverriding) {
    auto& root = world.CreateObject("Root");
    auto& rootCanvas = root.AddComponent<engine::Canvas>();
    rootCanvas.SetSortingOrder(-950);
    auto& child = world.CreateObject("Child", root);
    child.AddComponent<RectTransform>();
    auto& nested = child.AddComponent<engine::Canvas>();
    nested.SetSortingOrder(5);
    EXPECT_FALSE(nested.isRootCanvas());
    EXPECT_EQ(&nested.rootCanvas(), &rootCanvas);
    // The order of 5 is stored but has no effect yet: the getter reports the root's order until
    // overriding is switched on, and then the stored value appears.
    EXPECT_EQ(nested.sortingOrder(), -950);
    nested.SetOverrideSorting(true);
    EXPECT_EQ(nested.sortingOrder(), 5);
}

TEST_F(CanvasTest, WorldCanvasKeepsItsOwnTransform) {
    auto& obj = world.CreateObject("Root");
    obj.transform().SetPosition({1, 2, 3});
    auto& canvas = obj.AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::CanvasRenderMode::World);
    // The position is written again because the canvas was an overlay when it was added, and an
    // overlay is placed by the screen. From World mode on, a step must leave the transform alone.
    obj.transform().SetPosition({1, 2, 3});
    Step();
    EXPECT_EQ(obj.transform().position(), Vector3(1, 2, 3));
}

TEST_F(CanvasTest, GroupsMultiplyAlphaAndBlockRaycasts) {
    auto& root = world.CreateObject("Root");
    auto& outer = root.AddComponent<engine::CanvasGroup>();
    outer.alpha = 0.5f;
    auto& mid = world.CreateObject("Mid", root);
    mid.AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    auto& leaf = world.CreateObject("Leaf", mid).AddComponent<engine::Image>();
    // The alphas multiply up the tree, 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(leaf.inheritedAlpha(), 0.25f);
    EXPECT_FALSE(leaf.blockedByGroup());
    // One group on the way up is enough to block; the inner group still has its default.
    outer.blocksRaycasts = false;
    EXPECT_TRUE(leaf.blockedByGroup());
    outer.SetEnabled(false);
    // A disabled group drops out of the product, which leaves the inner 0.5.
    EXPECT_FLOAT_EQ(leaf.inheritedAlpha(), 0.5f);
}

TEST_F(CanvasTest, ButtonClickRule) {
    auto& root = world.CreateObject("Root");
    auto& group = root.AddComponent<engine::CanvasGroup>();
    auto& button = world.CreateObject("Button", root).AddComponent<engine::Button>();
    int clicks = 0;
    auto token = button.onClick.Add([&] { ++clicks; });
    button.SimulateClick();
    EXPECT_EQ(clicks, 1);
    // The group, the button's own flag and its enabled state are switched off one at a time, with
    // the other two on, so each condition is shown to stop a click by itself. The count must still
    // be 1 afterwards.
    group.interactable = false;
    button.SimulateClick();
    group.interactable = true;
    button.SetInteractable(false);
    button.SimulateClick();
    button.SetInteractable(true);
    button.SetEnabled(false);
    button.SimulateClick();
    EXPECT_EQ(clicks, 1);
    // The button can be clicked again from here on, so a count that stays at 1 below is due to the
    // removed listeners and not to a blocked button.
    button.SetEnabled(true);
    button.onClick.Remove(token);
    button.SimulateClick();
    EXPECT_EQ(clicks, 1);
    button.onClick.Add([&] { ++clicks; });
    button.onClick.RemoveAllListeners();
    button.SimulateClick();
    EXPECT_EQ(clicks, 1);
}

TEST_F(CanvasTest, ImageFillClampsAndInputFieldShowsPlaceholderWhenEmpty) {
    auto& image = world.CreateObject("Image").AddComponent<engine::Image>();
    // Fill amounts are clamped to the range 0 to 1 when they are set, so 1.5 reads back as 1 and
    // -1 as 0.
    image.SetFillAmount(1.5f);
    EXPECT_EQ(image.fillAmount(), 1.0f);
    image.SetFillAmount(-1);
    EXPECT_EQ(image.fillAmount(), 0.0f);
    // Compared by address: an image without a material of its own returns the shared default and
    // not a copy of it.
    EXPECT_EQ(&image.material(), &engine::Material::Default());

    auto& field = world.CreateObject("Field").AddComponent<engine::InputField>();
    auto& text = world.CreateObject("Text", field.object()).AddComponent<engine::Text>();
    auto& hint = world.CreateObject("Hint", field.object()).AddComponent<engine::Text>();
    field.SetTextComponent(&text);
    field.SetPlaceholder(&hint);
    EXPECT_TRUE(hint.object().activeSelf());
    // Setting the text writes it through to the text component and switches the placeholder's
    // object off; clearing it switches the object on again.
    field.SetText("瓶子");
    EXPECT_EQ(text.text(), "瓶子");
    EXPECT_FALSE(hint.object().activeSelf());
    field.SetText("");
    EXPECT_TRUE(hint.object().activeSelf());
}

}  // namespace

namespace {

// Fixture name for the tests that set rect fields by name through the type registry, as opposed to
// the typed setters.
class RectAuthoringTest : public uitest::UiTest {};

TEST_F(RectAuthoringTest, RegisteredFieldsPlaceOnWakeAndCopiesKeepTheLivePosition) {
    const engine::TypeInfo* type = engine::TypeRegistry::Global().Find("engine.RectTransform");
    ASSERT_NE(type, nullptr);
    auto& parent = world.CreateObject("Parent").AddComponent<engine::RectTransform>();
    parent.SetSizeDelta({200, 100});
    auto& obj = world.CreateObject("Child", parent.object());
    // The object has to be inactive before the component is added. Otherwise the component would
    // wake at once, before the fields below are filled in.
    obj.SetActive(false);
    auto& rect = obj.AddComponent<engine::RectTransform>();
    ASSERT_TRUE(type->SetField(rect, "anchorMin", engine::FieldValue(engine::Vector2(0, 0))));
    ASSERT_TRUE(type->SetField(rect, "anchorMax", engine::FieldValue(engine::Vector2(0, 0))));
    ASSERT_TRUE(type->SetField(rect, "anchoredPosition", engine::FieldValue(engine::Vector2(30, 20))));
    obj.SetActive(true);  // wakes: the authored values place it
    // The anchor is the parent's lower left corner, so the result is (-100, -50) + (30, 20) =
    // (-70, -30).
    EXPECT_EQ(engine::Vector2(obj.transform().localPosition()), engine::Vector2(-70, -30));

    obj.transform().SetLocalPosition({0, 0, 0});  // moved by a tween
    engine::FieldValue live;
    ASSERT_TRUE(type->GetField(rect, "anchoredPosition", live));
    // The move to the parent's centre is read back from the corner anchor at (-100, -50), which
    // makes it (100, 50).
    EXPECT_EQ(rect.anchoredPosition(), engine::Vector2(100, 50));
    auto copy = engine::Instantiate(engine::Ref<engine::SceneObject>(obj), parent.transform());
    ASSERT_TRUE(copy);
    // The copy must take over the live (100, 50) and not the (30, 20) set before waking, or it
    // would jump back to the place where the original started.
    EXPECT_EQ(copy->GetComponent<engine::RectTransform>()->anchoredPosition(), engine::Vector2(100, 50));
    EXPECT_EQ(engine::Vector2(copy->transform().localPosition()), engine::Vector2(0, 0));
}

}  // namespace
