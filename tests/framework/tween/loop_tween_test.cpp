/*
 * Drives the looping tween components through simulated frames of 0.02 s and compares the animated
 * property with hand-computed values. A component records its start value in Awake, starts run 1
 * in OnEnable, and then moves on as the world steps, with loopId counting the runs started so far.
 * Durations are multiples of the frame time, so a 0.04 s run is halfway after one frame and done
 * after two. The later tests cover the rotation and UI kinds, an absent owning component and the
 * registered field lists.
 */
#include "framework/tween/loop_tween.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui.h"
#include "framework/tween/do_anchored_position_tween.h"
#include "framework/tween/do_color_tween.h"
#include "framework/tween/do_fade_tween.h"
#include "framework/tween/do_rotate_tween.h"
#include "framework/tween/do_scale_tween.h"
#include "framework/tween/register_types.h"
#include "tests/framework/tween/tween_fixture.h"

namespace {

using LoopType = Lum::LoopTweenTypes::LoopType;
using Target = Lum::LoopTweenTypes::TweenTargetType;

class LoopTweenTest : public TweenFixture {
  protected:
    // Init must come before a component is enabled, because enabling starts a tween in the lists
    // it sets up.
    LoopTweenTest() { Init(); }

    // A scale loop on an object of scale 1, configured before its first activation (Awake, then OnEnable).
    Lum::DoScaleTween& MakeScale(Target type, LoopType loop, int amount, float duration = 0.04f,
                                 float delay = 0) {
        engine::SceneObject& obj = world->CreateObject("pulse");
        // Adding a component to an active object would enable it at once with default fields, so
        // the object stays inactive until the fields are set.
        obj.SetActive(false);
        auto& tween = obj.AddComponent<Lum::DoScaleTween>();
        tween.type = type;
        tween.loopType = loop;
        tween.loopAmount = amount;
        tween.duration = duration;
        tween.delay = delay;
        tween.target = {2, 2, 2};
        obj.SetActive(true);
        return tween;
    }
    static float X(const Lum::DoScaleTween& t) { return t.transform().localScale().x; }
};

TEST_F(LoopTweenTest, RunsFollowTheirDirectionLoopTypeAndAmount) {
    struct Case {
        Target type;
        LoopType loop;
        int amount;
        // The end value of each run in order, on the x axis. From scale 1 with target 2, Increment
        // shifts both ends by the run's difference: To gives 2, 3, 4, while From runs 2 to 1 and
        // then 1 to 0.
        std::vector<float> ends;
    };
    const Case cases[] = {
        {Target::To, LoopType::Repeat, 1, {2}},         {Target::To, LoopType::Repeat, 3, {2, 2, 2}},
        {Target::From, LoopType::Repeat, 2, {1, 1}},    {Target::To, LoopType::Yoyo, 2, {2, 1}},
        {Target::From, LoopType::Yoyo, 3, {1, 2, 1}},   {Target::To, LoopType::Increment, 3, {2, 3, 4}},
        {Target::From, LoopType::Increment, 2, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "type " << int(c.type) << " loop " << int(c.loop) << " x" << c.amount);
        auto& tween = MakeScale(c.type, c.loop, c.amount);
        // Run 1 has already started when MakeScale returns, so its end value is taken here; the
        // loop below adds one whenever loopId changes.
        std::vector<float> ends{tween.endValue.x};
        int seen = tween.loopId;
        // Twenty frames are ample: three runs of 0.04 s need at most six. The spare frames show
        // that no further run starts after the last.
        for (int frame = 0; frame < 20; ++frame) {
            Step();
            if (tween.loopId != seen) {
                seen = tween.loopId;
                ends.push_back(tween.endValue.x);
            }
        }
        EXPECT_EQ(ends, c.ends);
        EXPECT_EQ(tween.loopId, c.amount);
        EXPECT_FLOAT_EQ(X(tween), c.ends.back());  // stays at the last end value
        EXPECT_FALSE(tween.tweenCase->isActive);
        engine::DestroyImmediate(tween.object());
    }
}

TEST_F(LoopTweenTest, AmountZeroRunsUntilDisabledAndDisablingFreezesTheValue) {
    auto& tween = MakeScale(Target::To, LoopType::Yoyo, 0, 0.1f);
    // 32 frames make 0.64 s, which at 0.1 s a run is more than six runs, so an amount of 0 must
    // have passed loopId 5 and still be active.
    Step(32);
    EXPECT_GT(tween.loopId, 5);
    EXPECT_TRUE(tween.tweenCase->isActive);
    tween.SetEnabled(false);
    const float frozen = X(tween);
    Step(5);
    EXPECT_FLOAT_EQ(X(tween), frozen);
    EXPECT_FALSE(tween.tweenCase->isActive);
}

// Zero-length runs would otherwise start and finish in one pass for ever: one run per frame instead.
TEST_F(LoopTweenTest, ZeroLengthEndlessLoopsAdvanceOneRunPerFrame) {
    // NaN is covered with zero because comparisons with it are false, so a plain test for duration
    // <= 0 would not catch it.
    for (const float duration : {0.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(duration);
        auto& tween = MakeScale(Target::To, LoopType::Yoyo, 0, duration);
        EXPECT_EQ(tween.loopId, 1);
        Step();
        // Run 1 ends, run 2 starts and ends in the same pass; run 3 waits for the next step.
        EXPECT_EQ(tween.loopId, 2);
        EXPECT_FLOAT_EQ(X(tween), 1.0f);
        for (int frame = 0; frame < 6; ++frame) {
            Step();
            // Frame 0 is run 3 and frame 5 is run 8. Under Yoyo the odd runs end at the target 2
            // and the even ones back at 1.
            EXPECT_EQ(tween.loopId, 3 + frame);
            EXPECT_FLOAT_EQ(X(tween), frame % 2 == 0 ? 2.0f : 1.0f);
        }
        tween.SetEnabled(false);
        Step(3);
        // Still run 8 after three more frames, so disabling also cancels the run that was waiting
        // for the next step.
        EXPECT_EQ(tween.loopId, 8);
        EXPECT_EQ(UpdateList().tweensCount, 0);
        engine::DestroyImmediate(tween.object());
    }
    // A bounded zero-length loop ends after its runs, spread over frames.
    auto& bounded = MakeScale(Target::To, LoopType::Increment, 3, 0.0f);
    // Three runs of +1 take the scale 1, 2, 3, 4. Five frames are more than needed, so the count
    // staying at 3 shows the loop has stopped.
    Step(5);
    EXPECT_EQ(bounded.loopId, 3);
    EXPECT_FLOAT_EQ(X(bounded), 4.0f);
    EXPECT_EQ(UpdateList().tweensCount, 0);
}

TEST_F(LoopTweenTest, ReEnablingRestartsFromTheConfiguredStart) {
    auto& tween = MakeScale(Target::To, LoopType::Repeat, 1, 0.1f);
    Step(2);
    // Two frames of 0.02 s are 40% of the 0.1 s run, so the scale is 1 + 0.4.
    EXPECT_NEAR(X(tween), 1.4f, 1e-5f);
    tween.SetEnabled(false);
    Step(2);
    EXPECT_NEAR(X(tween), 1.4f, 1e-5f);
    tween.SetEnabled(true);
    EXPECT_FLOAT_EQ(X(tween), 1.0f);  // the initial value, recorded once in Awake
    EXPECT_EQ(tween.loopId, 1);
    Step();
    // One frame is 20% of the run. Had the tween resumed from where it was disabled, this would be
    // above 1.4.
    EXPECT_NEAR(X(tween), 1.2f, 1e-5f);
}

TEST_F(LoopTweenTest, OnlyTheFirstRunWaitsTheDelay) {
    auto& tween = MakeScale(Target::To, LoopType::Repeat, 2, 0.04f, 0.04f);
    // Two frames use up exactly the 0.04 s delay, so the scale has not moved yet.
    Step(2);
    EXPECT_FLOAT_EQ(X(tween), 1.0f);
    Step();
    EXPECT_NEAR(X(tween), 1.5f, 1e-5f);
    Step();  // run 1 ends; run 2 starts at once and moves in the same pass
    EXPECT_EQ(tween.loopId, 2);
    EXPECT_NEAR(X(tween), 1.5f, 1e-5f);
    Step();
    // The fifth frame completes run 2. With a second delay before run 2 the scale could not have
    // reached its end by now.
    EXPECT_FLOAT_EQ(X(tween), 2.0f);
}

TEST_F(LoopTweenTest, DestroyingTheObjectEndsTheLoopWithoutCompletion) {
    auto& tween = MakeScale(Target::To, LoopType::Repeat, 0, 0.1f);
    // Taken before the object is destroyed, since the component must not be read afterwards to
    // find out whether its tween stopped.
    auto running = tween.tweenCase;
    Step();
    engine::Destroy(tween.object());
    Step(3);
    EXPECT_FALSE(running->isActive);
    EXPECT_EQ(Lum::CustomTween::List(Lum::TweenType::Update).tweensCount, 0);
}

TEST_F(LoopTweenTest, RotateWorksThroughWorldEulerAngles) {
    engine::SceneObject& obj = world->CreateObject("dial");
    obj.SetActive(false);
    auto& rotate = obj.AddComponent<Lum::DoRotateTween>();
    rotate.type = Target::From;
    rotate.target = {0, 0, -90};
    rotate.duration = 0.04f;
    obj.SetActive(true);
    // The start of -90 degrees reads back as 270, because world Euler angles are reported in the
    // positive range.
    EXPECT_NEAR(obj.transform().eulerAngles().z, 270.0f, 1e-3f);
    Step(2);
    EXPECT_NEAR(obj.transform().eulerAngles().z, 0.0f, 1e-3f);
}

}  // namespace

namespace {

TEST_F(LoopTweenTest, UiKindsMoveTheirOwnComponentsProperty) {
    engine::SceneObject& panel = world->CreateObject("panel");
    // Three tweens share one inactive panel, so they start together on activation, after the
    // components they animate and the white image colour are in place.
    panel.SetActive(false);
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    auto& image = panel.AddComponent<engine::Image>();
    auto& rect = panel.AddComponent<engine::RectTransform>();
    image.SetColor({1, 1, 1, 1});
    auto& fade = panel.AddComponent<Lum::DoFadeTween>();
    fade.type = Target::From;
    fade.target = 0.0f;
    fade.duration = 0.04f;
    auto& color = panel.AddComponent<Lum::MarbleOtter::DoColorTween>();
    color.type = Target::To;
    color.target = {0, 0, 0, 1};
    color.duration = 0.04f;
    auto& move = panel.AddComponent<Lum::DoAnchoredPositionTween>();
    move.type = Target::To;
    move.target = {100, 50, 0};
    move.duration = 0.04f;
    panel.SetActive(true);
    // A From tween puts its target on the property as soon as it starts, before a frame has
    // passed; the alpha of 1 the group had becomes the end value.
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    Step();
    // Halfway through 0.04 s, alpha has gone from 0 to 0.5, the red channel from 1 to 0.5, and x
    // from 0 to 50 of 100.
    EXPECT_NEAR(group.alpha, 0.5f, 1e-5f);
    EXPECT_NEAR(image.color().r, 0.5f, 1e-5f);
    EXPECT_NEAR(rect.anchoredPosition().x, 50.0f, 1e-3f);
    Step();
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    EXPECT_FLOAT_EQ(image.color().g, 0.0f);
    EXPECT_NEAR(rect.anchoredPosition().y, 50.0f, 1e-3f);
}

TEST_F(LoopTweenTest, MissingOwningComponentIsReportedAtEachEnableAndStartsNothing) {
    engine::SceneObject& obj = world->CreateObject("bare");
    // The object is active here, so adding the component enables it at once and logs the first
    // error. The check runs again in each OnEnable, which brings the count to 2 after the
    // re-enable.
    auto& fade = obj.AddComponent<Lum::DoFadeTween>();
    EXPECT_EQ(console().Count(engine::LogLevel::Error, "no engine.CanvasGroup"), 1u);
    fade.SetEnabled(false);
    fade.SetEnabled(true);
    EXPECT_EQ(console().Count(engine::LogLevel::Error, "no engine.CanvasGroup"), 2u);
    EXPECT_EQ(fade.tweenCase, nullptr);
    EXPECT_EQ(Lum::CustomTween::List(Lum::TweenType::Update).tweensCount, 0);
}

TEST_F(LoopTweenTest, ComponentsRegisterTheirAuthoredFields) {
    engine::TypeRegistry types;
    Lum::RegisterTweenTypes(types);
    for (const char* name : {"Lum.DoAnchoredPositionTween", "Lum.DoFadeTween", "Lum.DoRotateTween",
                             "Lum.DoScaleTween", "Lum.MarbleOtter.DoColorTween"}) {
        const engine::TypeInfo* info = types.Find(name);
        ASSERT_NE(info, nullptr) << name;
        std::vector<std::string> fields;
        for (const engine::FieldInfo* f : info->Fields()) fields.push_back(f->name());
        // Comparing whole vectors pins the order as well as the names: the shared timing and loop
        // fields come first, the kind's own target last.
        EXPECT_EQ(fields,
                  (std::vector<std::string>{"duration", "delay", "easing", "hasCustomCurve", "customCurve",
                                            "loopAmount", "loopType", "type", "target"}))
            << name;
    }
    EXPECT_NE(types.Find("EasingSettings"), nullptr);
    EXPECT_NE(types.Find("CustomEasingFunction"), nullptr);
    EXPECT_NE(types.Find("Lum.CustomTween"), nullptr);
}

}  // namespace
