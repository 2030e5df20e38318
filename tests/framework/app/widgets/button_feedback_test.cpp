// Button feedback through the real dispatch: the click sound, sprite and colour changes, the double-click
// window, and the move, wiggle and breathe effects.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/animation/tween.h"
#include "framework/app/sound_mgr.h"
#include "framework/app/widgets/game_button.h"
#include "framework/app/widgets/orv_audio.h"
#include "framework/app/widgets/orv_bg_img_button.h"
#include "framework/app/widgets/orv_button_move_effect.h"
#include "framework/app/widgets/orv_button_rotate_effect.h"
#include "framework/app/widgets/orv_button_scale_effect.h"
#include "framework/app/widgets/orv_color_button.h"
#include "framework/app/widgets/orv_double_click.h"
#include "widget_fixture.h"

namespace {

using engine::Color;
using engine::Vector2;

// Adds nothing to WidgetFixture; it gives the suite its own name. The tests move simulated time
// forward with Frames and Wait, so the durations below are exact sums and not real delays.
class ButtonFeedbackTest : public WidgetFixture {};

// A click is held back until the window has passed, because a second one may turn it into a
// double. Clicks 0.1 s apart give one double and no single, 0.25 s apart two singles, and a third
// click inside the window adds nothing.
TEST_F(ButtonFeedbackTest, DoubleClickWindowTable) {
    struct Case {
        const char* name;
        std::vector<int> clickFrames;  // frames (0.01 s) at which a click lands
        int singles, doubles;
    } cases[] = {
        {"one click", {0}, 1, 0},
        {"two 0.1 s apart", {0, 10}, 0, 1},
        {"two 0.25 s apart", {0, 25}, 2, 0},
        {"three within the window", {0, 5, 10}, 0, 1},
    };
    for (const Case& c : cases) {
        engine::SceneObject& button = Element(c.name, {100, 100});
        auto& dc = button.AddComponent<OrvDoubleClick>();
        int singles = 0, doubles = 0;
        dc.onClick = [&] { ++singles; };
        dc.onDoubleClick = [&] { ++doubles; };
        int frame = 0;
        // `frame` counts the time already used, including the two frames of each click. For {0,
        // 10} the first click ends at frame 2, so eight more frames pass before the second.
        for (int at : c.clickFrames) {
            while (frame < at) {
                Frames(1);
                ++frame;
            }
            Click({0, 0});  // two frames
            frame += 2;
        }
        // Outlasts the window, so that a last single click still held back gets reported before
        // the counts are read.
        Wait(0.5);
        EXPECT_EQ(singles, c.singles) << c.name;
        EXPECT_EQ(doubles, c.doubles) << c.name;
        // The next row puts its button in the same place, so this one has to go first or it could
        // take the clicks.
        engine::DestroyImmediate(&button);
    }
}

TEST_F(ButtonFeedbackTest, DoubleClickReportsLateAndSurvivesADeactivationMidWindow) {
    engine::SceneObject& button = Element("btn", {100, 100});
    auto& dc = button.AddComponent<OrvDoubleClick>();
    int singles = 0;
    dc.onClick = [&] { ++singles; };
    Click({0, 0});
    Wait(0.1);
    EXPECT_EQ(singles, 0) << "a single click is reported interval late";
    Wait(0.15);
    EXPECT_EQ(singles, 1);

    Click({0, 0});
    // The pending click is dropped, not delayed: the total of 2 at the end is the first click plus
    // the last.
    button.SetActive(false);  // the window closes mid-wait
    button.SetActive(true);
    Wait(0.3);
    // A count left over from the dropped click could make the next one look like the second of a
    // pair.
    EXPECT_EQ(dc.tap, 0);
    Click({0, 0});
    Wait(0.3);
    EXPECT_EQ(singles, 2) << "the detector still works after the deactivation";
}

TEST_F(ButtonFeedbackTest, ColourAndSpriteSequences) {
    engine::SceneObject& button = Element("btn", {100, 100});
    auto* image = button.GetComponent<engine::Image>();
    auto& tint = button.AddComponent<OrvColorButton>();
    tint.hoverColor = Color(0, 0, 1, 1);
    // The empty second entry checks that tinting skips a missing image.
    tint.imgs = {engine::Ref<engine::Image>(image), engine::Ref<engine::Image>()};
    engine::Sprite& idle = *NewSprite("idle", 64, 64);
    engine::Sprite& hover = *NewSprite("hover", 64, 64);
    engine::Sprite& press = *NewSprite("press", 64, 64);
    engine::Sprite& up = *NewSprite("up", 64, 64);
    // Both components react to the same pointer events on one image, one writing its colour and
    // the other its sprite, so neither may undo the other's change.
    auto& sprites = button.AddComponent<OrvBgImgButton>();
    sprites.btnSprite = &idle;
    sprites.hoverSprite = &hover;
    sprites.pressSprite = &press;
    sprites.upSprite = &up;
    sprites.Awake();  // the sprites were set after it woke
    EXPECT_EQ(image->sprite(), &idle);

    MoveTo({0, 0});
    EXPECT_EQ(image->color(), Color(0, 0, 1, 1));
    EXPECT_EQ(image->sprite(), &hover);
    Press({0, 0});
    EXPECT_EQ(image->color(), tint.pressColor);
    EXPECT_EQ(image->sprite(), &press);
    Release();
    EXPECT_EQ(image->color(), Color::white) << "white after a release, even while hovering";
    EXPECT_EQ(image->sprite(), &up);
    // Outside the 100 by 100 button, so the pointer leaves it and the idle sprite returns.
    MoveTo({300, 500});
    EXPECT_EQ(image->sprite(), &idle);
}

TEST_F(ButtonFeedbackTest, AudioPlaysOnceOnClickOnlyWhileEnabledAndNotAfterDestroy) {
    engine::SceneObject& host = world->CreateObject("Sound");
    auto& sounds = host.AddComponent<SoundMgr>();
    // Effects are switched on explicitly, so the silence checked later comes from the OrvAudio
    // component and not from this setting.
    sounds.SetSoundEffect(true);
    engine::SceneObject& button = Element("btn", {100, 100});
    button.AddComponent<GameButton>();
    auto& audio = button.AddComponent<OrvAudio>();
    audio.defalut = sounds.GetClip("click");
    ASSERT_TRUE(audio.defalut);
    Click({0, 0});
    ASSERT_EQ(sounds.SoundEffects().size(), 1u);
    EXPECT_FLOAT_EQ(sounds.SoundEffects().front()->GetComponent<engine::AudioSource>()->volume(), 1.0f);
    // Lets the first effect end and leave the list; otherwise the empty checks below would see it.
    Wait(1);
    audio.SetEnabled(false);
    Click({0, 0});
    EXPECT_TRUE(sounds.SoundEffects().empty());
    engine::DestroyImmediate(&audio);
    Click({0, 0});
    EXPECT_TRUE(sounds.SoundEffects().empty());
}

TEST_F(ButtonFeedbackTest, WiggleBurstsAndADestroyEndsAtRestWithABoundedList) {
    engine::SceneObject& button = Element("btn", {100, 100});
    auto& wiggle = button.AddComponent<OrvButtonRotateEffect>();
    auto angle = [&] {
        float z = button.transform().localEulerAngles().z;
        // Euler angles are read as 0 to 360, so a tilt of -2 arrives as 358 and is turned back
        // into -2 here.
        return z > 180 ? z - 360 : z;
    };
    // First leg: to +2 over 0.13 s; a burst is 20 legs (2.6 s); the next starts 3 s after the last leg.
    Wait(0.13);
    EXPECT_NEAR(angle(), 2.0f, 1e-3);
    Wait(0.13);
    EXPECT_NEAR(angle(), 0.0f, 1e-3);
    Wait(0.13);
    EXPECT_NEAR(angle(), -2.0f, 1e-3);
    // 0.39 s have passed, so this ends at 3.6 s, one second after the burst ended at 2.6 s.
    Wait(2.6 - 0.39 + 1.0);  // inside the pause after the burst
    EXPECT_NEAR(angle(), 0.0f, 1e-3);
    // Ends at 5.6 s. The pause counts from the start of the last leg, 2.47 s, so the next burst
    // starts at 5.47 s and its first leg is done 0.13 s later.
    Wait(3.0 - 1.0 - 0.13 + 0.13);  // the next burst's first leg done
    EXPECT_NEAR(angle(), 2.0f, 1e-2);

    Wait(40.0);  // many bursts
    EXPECT_LE(wiggle.m_tweenList.size(), 3u) << "finished tweens are dropped";

    // Bursts start 5.47 s apart, so the ninth starts at about 43.76 s. The time is now 45.8 s,
    // some 2 s into its 2.6 s.
    Wait(0.2);  // mid-burst
    engine::DestroyImmediate(&wiggle);
    EXPECT_NEAR(angle(), 0.0f, 1e-4) << "the rest of the burst completes at once";
    const int before = engine::tween::ActiveCount();
    // Longer than the 3 s pause, so a timer that survived the destroy would have started a new
    // burst by now.
    Wait(5);
    EXPECT_NEAR(angle(), 0.0f, 1e-4) << "no pause timer fires later";
    EXPECT_LE(engine::tween::ActiveCount(), before);
}

// `a` is the control that shows the move does happen. `b` loses its effect after 0.5 s, while the
// delay is still running, and must stay at 0.
TEST_F(ButtonFeedbackTest, MoveEffectMovesOnceAndNotWhenDestroyedBeforeItsDelay) {
    engine::SceneObject& a = Element("a", {10, 10});
    auto& move = a.AddComponent<OrvButtonMoveEffect>();
    // Set after the component was added, so the effect must read it later than its creation.
    move.x = 50;
    engine::SceneObject& b = Element("b", {10, 10});
    b.AddComponent<OrvButtonMoveEffect>().x = 50;
    Wait(0.5);
    // Only the component is destroyed; the object stays so that its position can be checked.
    engine::DestroyImmediate(b.GetComponent<OrvButtonMoveEffect>());
    Wait(3.0);
    EXPECT_NEAR(a.transform().localPosition().x, 50.0f, 1e-3);
    EXPECT_NEAR(b.transform().localPosition().x, 0.0f, 1e-3);
}

TEST_F(ButtonFeedbackTest, BreatheKeepsGoingAndStopsWhereItIsWhenDestroyed) {
    engine::SceneObject& a = Element("a", {10, 10});
    auto& breathe = a.AddComponent<OrvButtonScaleEffect>();
    Wait(0.8);
    EXPECT_NEAR(a.transform().localScale().x, 1.1f, 1e-4);
    Wait(0.8);
    EXPECT_NEAR(a.transform().localScale().x, 1.0f, 1e-4);
    // Half of a 0.8 s rise from 1.0 to 1.1, so the scale is between the two and a jump to either
    // end would show.
    Wait(0.4);
    const float mid = a.transform().localScale().x;
    // Unlike the wiggle, which finishes its burst when destroyed, this effect must leave the scale
    // where it stands.
    engine::DestroyImmediate(&breathe);
    Wait(1);
    EXPECT_FLOAT_EQ(a.transform().localScale().x, mid) << "killed without completing";
}

}  // namespace
