// Text effects, screen halves, the HUD, node progress, frame images, colour codes and layout helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/ui/layout.h"
#include "framework/app/widgets/adjust_size.h"
#include "framework/app/widgets/full_screen_sprite_renderer.h"
#include "framework/app/widgets/orv_dynamic_node_prog.h"
#include "framework/app/widgets/orv_frame_img.h"
#include "framework/app/widgets/orv_half_ui_strench.h"
#include "framework/app/widgets/orv_text_change.h"
#include "framework/app/widgets/player_hud.h"
#include "framework/app/widgets/size_helper.h"
#include "framework/app/widgets/text_extention.h"
#include "widget_fixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Runs small text and layout widgets on the real UI root and checks what they leave in the scene
// after frames stepped by hand. A typical test builds elements with the fixture's helpers, fills a
// widget's public fields, steps time and compares text, positions or sizes. Several tests add the
// widget to an inactive object and activate it once the fields are filled, so that its wake-up
// already sees them. Loops that reuse object names destroy the main objects before the next pass.
// A second fixture further down covers the grey effect, which depends on a singleton that must be
// dropped after a test.
class TextAndLayoutTest : public WidgetFixture {};

TEST_F(TextAndLayoutTest, TextChangeCountsUpInStepsAndANewCountReplacesTheOld) {
    engine::SceneObject& label = Element<engine::Text>("count", {100, 40});
    auto& change = label.AddComponent<OrvTextChange>();
    change.changeSpeed = 4;
    change.changeTime = 0.1f;
    auto* text = label.GetComponent<engine::Text>();
    std::vector<std::string> shown;
    int ends = 0;
    // The step is 100 / 4 = 25 and the first one is shown by the call itself, so "25" is there
    // before a frame has run. Three waits of 0.1 s bring 50, 75 and 100, and the fourth shows that
    // the count stays at its end.
    change.UpdateTextValue(0, 100, [&] { ++ends; });
    shown.push_back(text->text());
    for (int i = 0; i < 4; ++i) {
        Wait(0.1);
        shown.push_back(text->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"25", "50", "75", "100", "100"}));
    EXPECT_EQ(ends, 1);

    change.changeSpeed = 3;
    // 3 does not divide 10, so the steps are 3 and 6 and the count must still end on exactly 10.
    change.UpdateTextValue(0, 10, [&] { ++ends; });
    EXPECT_EQ(text->text(), "3");
    Wait(0.1);
    EXPECT_EQ(text->text(), "6");
    int second = 0;
    // The first count of this pair is at 6 here. Its callback would raise `ends` to 2, so `ends`
    // staying at 1 proves that it was dropped and not merely overtaken.
    change.UpdateTextValue(0, 10, [&] { ++second; });  // a call mid-count
    Wait(1);
    EXPECT_EQ(text->text(), "10");
    EXPECT_EQ(ends, 1) << "the replaced count never calls back";
    EXPECT_EQ(second, 1);
}

TEST_F(TextAndLayoutTest, HalvesCoverTheirSideOfATallScreen) {
    engine::Screen::SetSize(1125, 2436);
    for (bool left : {true, false}) {
        engine::SceneObject& half = world->CreateObject(left ? "halfLeft" : "halfRight", Layer("LowLayer")->object());
        // Inactive while it is put together, so `isLeft` and the scale are in place when the
        // widget wakes.
        half.SetActive(false);
        half.AddComponent<engine::RectTransform>();
        half.AddComponent<OrvHalfUIStrench>().isLeft = left;
        half.transform().SetLocalScale({2, 2, 2});
        half.SetActive(true);
        // The height is 2436 / 1.5 = 1624. The full width keeps the 750 : 1334 shape, 750 * 1624 /
        // 1334 = 913 in whole units, and a half gets 456.5. Its centre lies half of that from the
        // middle, at 228.25 to the left or right. The scale of 2 set beforehand must come through
        // unchanged.
        EXPECT_EQ(half.GetComponent<engine::RectTransform>()->sizeDelta(), Vector2(456.5f, 1624));
        EXPECT_FLOAT_EQ(half.transform().localPosition().x, left ? -228.25f : 228.25f);
        EXPECT_EQ(half.transform().localScale(), Vector3(2, 2, 2));
    }
}

TEST_F(TextAndLayoutTest, HudLabelsSitOverTheirTargetsAtScaleFactorsOneAndTwo) {
    // At factor 1 canvas units and pixels are the same, so mixing them up would go unnoticed. At
    // factor 2 such an error doubles or halves the label's position.
    for (int factor : {1, 2}) {
        engine::Screen::SetSize(750 * factor, 1334 * factor);
        Frames(1);
        engine::SceneObject& hudObject = world->CreateObject("hud");
        auto& hud = hudObject.AddComponent<PlayerHud>();
        engine::SceneObject& target = world->CreateObject("target");
        target.transform().SetPosition({1, 2, 10});
        engine::SceneObject& labelTemplate = Element<engine::Text>("hudLabel", {80, 30});
        // Called too early on purpose: Init has to come first, and the HUD reports the wrong order
        // as an error.
        hud.AddPlayer(target.transform(), &labelTemplate);
        EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "before Init"));
        hud.Init();
        hud.AddPlayer(target.transform(), &labelTemplate);
        // Adding the same target twice must leave one entry, because the map is keyed by the
        // target.
        hud.AddPlayer(target.transform(), &labelTemplate);
        ASSERT_EQ(hud.m_playerHook.size(), 1u);
        // Held as a Ref, so it tests false once the label is destroyed; the check after the
        // target's death relies on this.
        engine::Ref<engine::RectTransform> label = hud.m_playerHook.begin()->second;
        EXPECT_FALSE(label->object().activeSelf());
        // A new label starts hidden and appears when ShowHub asks for it. The frame after this
        // call lets the HUD move it over the target.
        hud.ShowHub(target.transform(), true);
        Frames(1);
        const Vector3 want = sceneCamera->WorldToScreen(target.transform().position());
        const Vector3 at = label->transform().position();  // Overlay: world units are screen pixels
        EXPECT_NEAR(at.x, want.x, 1e-2) << factor;
        EXPECT_NEAR(at.y, want.y, 1e-2) << factor;

        engine::SceneObject& stranger = world->CreateObject("stranger");
        hud.ShowHub(stranger.transform(), true);
        EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "stranger is not tracked"));

        // The HUD isn't told about this. It has to notice the dead target in its own update, which
        // is why frames follow before the map is checked.
        engine::DestroyImmediate(&target);
        Frames(2);
        EXPECT_TRUE(hud.m_playerHook.empty()) << "a dead target's entry goes";
        EXPECT_FALSE(label) << "with its label";
        engine::SceneObject& other = world->CreateObject("other");
        hud.AddPlayer(other.transform(), &labelTemplate);
        // This target is still alive, so the entry goes because of Reset and not through the
        // clean-up of dead targets.
        hud.Reset();
        EXPECT_TRUE(hud.m_playerHook.empty());
        engine::DestroyImmediate(&hudObject);
        engine::DestroyImmediate(&labelTemplate);
    }
}

TEST_F(TextAndLayoutTest, NodeProgressPlacesNodesAlongTheBarInBothModes) {
    // The flag works against its name. With false, Init places both nodes and calls back before it
    // returns; with true, one node is there after Init, and the second one and the callback follow
    // within the next 0.25 s.
    for (bool immediately : {false, true}) {
        engine::SceneObject& bar = Element("bar", {400, 20});
        engine::SceneObject& fg = Element("fg", {400, 20}, {}, &bar);
        auto& progress = bar.AddComponent<OrvProgressBar>();
        progress.forground = fg.GetComponent<engine::Image>();
        engine::SceneObject& node = Element("node", {10, 10}, {0, -500});
        engine::SceneObject& handle = Element("handle", {10, 10}, {}, &fg);
        // The bar sleeps while the widget is added, so its references and gap are set before it
        // wakes.
        bar.SetActive(false);
        auto& prog = bar.AddComponent<OrvDynamicNodeProg>();
        prog.orvProgressBar = &progress;
        prog.nodePrefab = &node;
        prog.handle = handle.GetComponent<engine::RectTransform>();
        prog.gap = 0.1f;
        bar.SetActive(true);
        // An offset is (value - 0.5) * bar width: (0.25 - 0.5) * 400 = -100 and (0.75 - 0.5) * 400
        // = 100.
        EXPECT_NEAR(prog.GetNodeOffset(0.25f).x, -100, 1e-4);
        EXPECT_NEAR(prog.GetNodeOffset(0.75f).x, 100, 1e-4);
        int done = 0;
        prog.Init({0.25f, 0.75f}, immediately, [&] { ++done; });
        // Nodes become children of the foreground next to the handle, which was there first. Child
        // 0 is therefore the handle and the nodes start at child 1.
        const int handleAndNodes = fg.transform().childCount();
        EXPECT_EQ(handleAndNodes, immediately ? 2 : 3);
        EXPECT_EQ(done, immediately ? 0 : 1);
        // A node starts 750 to the left of its offset, here at world x -650, which is off the
        // screen. It then slides in and rests at local x 100, as checked after the waits.
        EXPECT_NEAR(fg.transform().GetChild(1).position().x, 100 - 750, 1e-3) << "the 0.75 node first, in world units";
        Wait(0.25);
        EXPECT_EQ(done, 1);
        Wait(0.5);
        EXPECT_NEAR(fg.transform().GetChild(1).localPosition().x, 100, 1e-3);
        EXPECT_NEAR(fg.transform().GetChild(2).localPosition().x, -100, 1e-3);

        prog.Runing(1);
        Wait(0.5);
        // Half a second brings the value to about 0.5. The tolerance of 0.02 is what two 0.01 s
        // frames add at that rate.
        EXPECT_NEAR(prog.GetValue(), 0.5f, 0.02f);
        // The handle is compared with the value really reached, not with 0.5, so the tight
        // tolerance holds whatever the frame rounding.
        EXPECT_NEAR(handle.transform().localPosition().x, (prog.GetValue() - 0.5f) * 400, 1e-3);
        engine::DestroyImmediate(&bar);
        engine::DestroyImmediate(&node);
    }
    engine::SceneObject& lonely = Element("lonely", {10, 10});
    int done = 0;
    // With neither bar nor template set, Init logs an error but still calls back, so a caller
    // waiting for the end isn't left hanging.
    lonely.AddComponent<OrvDynamicNodeProg>().Init({0.5f}, false, [&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "no bar or no node template"));
}

TEST_F(TextAndLayoutTest, FrameImagePlaysOnceFourFramesEachAndPlayWithoutSetUpShowsTheFirst) {
    std::vector<engine::Ref<engine::Sprite>> sprites;
    for (int i = 0; i < 4; ++i) sprites.emplace_back(NewSprite("frame_" + std::to_string(i), 8, 8));
    engine::SceneObject& img = Element("frameImg", {10, 10});
    // `playOnAwake` takes effect on waking, so the object stays off until the sprites and flags
    // are set.
    img.SetActive(false);
    auto& frames = img.AddComponent<OrvFrameImg>();
    frames.sprites = sprites;
    frames.playOnAwake = true;
    frames.playOnce = true;
    img.SetActive(true);
    std::vector<std::string> shown;
    for (int i = 0; i < 18; ++i) {
        // Steps the world directly because the table below counts steps of 1/60 s, not the
        // fixture's 0.01 s.
        world->Step(1.0 / 60);
        shown.push_back(img.GetComponent<engine::Image>()->sprite()->name());
    }
    const std::vector<std::string> expected = {"frame_0", "frame_0", "frame_0", "frame_0", "frame_1", "frame_1",
                                               "frame_1", "frame_1", "frame_2", "frame_2", "frame_2", "frame_2",
                                               "frame_3", "frame_3", "frame_3", "frame_0", "frame_0", "frame_0"};
    // Sprite i first shows at step 4 * i + 1, so frame_1 comes at step 5 and frame_3 at step 13.
    // The comparison stops at step 15, before the return to the first sprite; the end state is
    // checked separately.
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 15),
              std::vector<std::string>(expected.begin(), expected.begin() + 15));
    EXPECT_FALSE(frames.m_isPlaying);
    EXPECT_EQ(shown.back(), "frame_0");

    engine::SceneObject& other = Element("other", {10, 10});
    auto& plain = other.AddComponent<OrvFrameImg>();
    plain.sprites = sprites;
    Frames(1);
    plain.Play();
    // Ten frames last 0.1 s, longer than the four 1/60 s steps a playing sprite gets. An animation
    // that was running would have left frame_0 by now.
    Frames(10);
    EXPECT_EQ(other.GetComponent<engine::Image>()->sprite()->name(), "frame_0");
    plain.sprites.clear();
    Frames(2);  // no sprites: nothing shown, nothing read out of range
}

TEST_F(TextAndLayoutTest, ColourCodeTable) {
    engine::Text text;
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"no hash", "no hash"},
        {"#1a", "#1a"},
        {"#g", "#g"},
        {"#Ga#Gb", "<color=#4eff00>a</color><color=#4eff00>b</color>"},
        {"abc#G", "abc<color=#4eff00></color>"},
        {"#Hx", "<color=#ffffff>x</color>"},
        {"##G", "#<color=#4eff00></color>"},
        {"abc#Gdef#Ygh", "abc<color=#4eff00>def</color><color=#fcff00>gh</color>"},
    };
    // In "abc#Gdef#Ygh" the text before the first code is copied, #G opens a colour, #Y closes it
    // and opens the next, and the end of the text closes the last. A hash without a known symbol
    // stays as text, so "##G" keeps its first hash, and a code at the very end gives an empty pair
    // of tags.
    for (const Case& c : cases) EXPECT_EQ(TextExtention::Fix(text, c.in), c.out) << c.in;
    EXPECT_TRUE(TextExtention::IsColorSymbol("#U"));
    EXPECT_FALSE(TextExtention::IsColorSymbol("#Z"));
    // An unknown symbol is answered with white, the same value as for #H, so the colour alone
    // can't tell whether a symbol is known; IsColorSymbol can.
    EXPECT_EQ(TextExtention::GetColorSymbol("#Z"), "#ffffff");
}

TEST_F(TextAndLayoutTest, AdjustSizeTakesPreferredOrMinimumSizesOfItsChild) {
    struct Case {
        bool fitter;
        engine::FitMode mode;
        Vector2 size;
    } cases[] = {{true, engine::FitMode::PreferredSize, {120, 48}},
                 {true, engine::FitMode::MinSize, {0, 0}},
                 {false, engine::FitMode::PreferredSize, {120, 48}}};
    for (const Case& c : cases) {
        engine::SceneObject& bubble = Element("bubble", {10, 10});
        engine::SceneObject& label = Element<engine::Text>("label", {10, 10}, {}, &bubble);
        // Fixes the preferred size so that the result doesn't depend on font measurements. The
        // minimum size isn't touched, which is why the MinSize case expects 0 by 0.
        label.GetComponent<engine::Text>()->SetPreferredSizeOverride({120, 48});
        // Without a fitter the widget falls back to the preferred size, so the first and third
        // cases agree.
        if (c.fitter) {
            auto& fitter = label.AddComponent<engine::ContentSizeFitter>();
            fitter.horizontalFit = fitter.verticalFit = c.mode;
        }
        bubble.AddComponent<AdjustSize>().child = label.GetComponent<engine::RectTransform>();
        Frames(1);
        EXPECT_EQ(bubble.GetComponent<engine::RectTransform>()->sizeDelta(), c.size);
        engine::DestroyImmediate(&bubble);
    }
    engine::SceneObject& alone = Element("alone", {10, 10});
    // With no child set, the element keeps its 10 by 10 and an error is logged.
    alone.AddComponent<AdjustSize>();
    Frames(1);
    EXPECT_EQ(alone.GetComponent<engine::RectTransform>()->sizeDelta(), Vector2(10, 10));
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "no child"));
}

TEST_F(TextAndLayoutTest, SizeHelperTable) {
    struct Case {
        int w, h;
        float wf, hf;
    } cases[] = {{750, 1334, 1, 1}, {1500, 2668, 1, 1}, {1125, 2436, 1125.0f / 1.5f / 750, 2436.0f / 1.5f / 1334}};
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.w, c.h);
        Frames(1);
        // Averaging the logarithms gives the geometric mean of the two ratios. For 1125 x 2436
        // that is sqrt(1.5 * 1.826) = 1.655, so the width factor is about 0.906 and the height
        // factor about 1.103. For 1500 x 2668 it is 2 and both factors are 1.
        const float factor = std::pow(2.0f, 0.5f * std::log2(c.w / 750.0f) + 0.5f * std::log2(c.h / 1334.0f));
        EXPECT_NEAR(SizeHelper::WidthFac(), c.w / factor / 750, 1e-4) << c.w;
        EXPECT_NEAR(SizeHelper::HightFac(), c.h / factor / 1334, 1e-4) << c.w;
    }
}

TEST_F(TextAndLayoutTest, FullScreenSpriteCoversAPortraitView) {
    engine::Screen::SetSize(750, 1334);
    sceneCamera->orthographic = true;
    sceneCamera->orthographicSize = 5;
    engine::SceneObject& backdrop = world->CreateObject("backdrop");
    auto* texture = NewAsset<engine::Texture2D>("square", 100, 100);
    engine::Sprite& square = *NewAsset<engine::Sprite>("square", texture, engine::Rect(0, 0, 100, 100));
    backdrop.AddComponent<engine::SpriteRenderer>().sprite = &square;
    backdrop.AddComponent<FullScreenSpriteRenderer>();
    Frames(1);
    // `orthographicSize` is half the view's height, so the view is 10 tall and 10 * 750 / 1334 =
    // 5.62 wide. A square scaled to be 10 tall is also 10 wide and covers it.
    const float h = 10;
    const float w = h * 750.0f / 1334.0f;
    // Taken from the sprite's bounds, so the test needs no assumption about pixels per unit.
    const float size = square.bounds().size().y;
    EXPECT_NEAR(backdrop.transform().localScale().y, h / size, 1e-4) << "as tall as the view";
    EXPECT_NEAR(backdrop.transform().localScale().x, h / size, 1e-4);
    EXPECT_GT(backdrop.transform().localScale().x * size, w) << "and wider than it";
    EXPECT_EQ(backdrop.transform().localScale().z, 0);
}

}  // namespace

#include "engine/render/shader.h"
#include "engine/scene/resource_store.h"
#include "framework/app/shader_mgr.h"
#include "framework/app/widgets/orv_grey.h"
#include "framework/core/core_testing.h"

namespace {

// Counts on three images: the panel's own, an active child and an inactive one. The material names
// are read with inactive objects included, or the hidden child would drop out of the lists.
class GreyTest : public WidgetFixture {
  protected:
    // Drops the manager, so the test that expects none doesn't find one left over from a test that
    // ran before it.
    ~GreyTest() override { Lum::CoreTesting::ResetSingletonComponent<Lum::ShaderMgr>(); }
    engine::SceneObject& Panel() {
        engine::SceneObject& panel = Element("greyPanel", {100, 100});
        Element("a", {10, 10}, {}, &panel);
        Element("hidden", {10, 10}, {}, &panel).SetActive(false);
        return panel;
    }
    static std::vector<std::string> Materials(engine::SceneObject& panel) {
        std::vector<std::string> names;
        for (engine::Image* image : panel.GetComponentsInChildren<engine::Image>(true))
            names.push_back(image->material().shader);
        return names;
    }
};

TEST_F(GreyTest, GreysEveryImageInactiveOnesIncludedAndBack) {
    auto& shaders = world->CreateObject("Shaders").AddComponent<Lum::ShaderMgr>();
    engine::ResourceStore::Register("Shaders/Grey", std::make_unique<engine::Shader>("UI/Default Grey"));
    shaders.m_shaderList = {engine::ResourceStore::Load<engine::Shader>("Shaders/Grey")};
    // The shader has to be registered, listed and loaded before OrvGrey is added, because adding
    // it greys the panel at once and looks the shader up by name.
    shaders.LoadAndCompilerAllShaders("");
    engine::SceneObject& panel = Panel();
    auto& grey = panel.AddComponent<OrvGrey>();
    EXPECT_TRUE(grey.isGrey());
    EXPECT_EQ(Materials(panel), (std::vector<std::string>(3, "UI/Default Grey")));
    grey.SetGrey(false);
    EXPECT_EQ(Materials(panel), (std::vector<std::string>(3, engine::Material::Default().shader)));
    EXPECT_FALSE(grey.GetIsGrey());
}

TEST_F(GreyTest, WithoutAManagerItWarnsAndLeavesTheImages) {
    engine::SceneObject& panel = Panel();
    auto& grey = panel.AddComponent<OrvGrey>();
    EXPECT_TRUE(console().Contains(engine::LogLevel::Warning, "Can't find shader named UI/Default Grey"));
    // The flag says grey although the materials are unchanged, so it tells what was asked for and
    // not what is on screen.
    EXPECT_TRUE(grey.isGrey());
    EXPECT_EQ(Materials(panel), (std::vector<std::string>(3, engine::Material::Default().shader)));
}

}  // namespace
