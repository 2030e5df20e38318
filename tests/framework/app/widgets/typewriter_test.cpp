// The typewriter: code points, the line-feed rule, the late finish without OnUpDate, and its authored event.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/app/widgets/orv_obj_loop_show.h"
#include "framework/app/widgets/orv_typewriter_effect.h"
#include "widget_fixture.h"

namespace {

// Checks which part of a text the typewriter shows as frames pass, and which callbacks run on the
// way. Make returns before a frame has run, so a test can still set callbacks and listeners. Time
// then moves in 0.01 s frames, and the label's text is read back after them.
class TypewriterTest : public WidgetFixture {
  protected:
    OrvTypewriterEffect& Make(const std::string& text, int cps) {
        engine::SceneObject& label = Element<engine::Text>("typewriter", {300, 40});
        label.GetComponent<engine::Text>()->SetText(text);
        auto& tw = label.AddComponent<OrvTypewriterEffect>();
        tw.charsPerSecond = cps;
        return tw;
    }
    static std::string Shown(OrvTypewriterEffect& tw) { return tw.GetComponent<engine::Text>()->text(); }
};

TEST_F(TypewriterTest, RevealsAtItsRateSkippingTheUpdateBeforeALineFeed) {
    auto& tw = Make("ab\ncd", 16);
    std::vector<std::string> updates;
    tw.OnUpDate = [&] { updates.push_back(Shown(tw)); };
    int ends = 0;
    tw.OnEffectEnd = [&] { ++ends; };
    std::vector<std::string> shown;
    // At 16 characters a second a step takes 0.0625 s, so the five characters need about 0.31 s of
    // the 0.4 s run here. Only changes of the text are recorded.
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        if (shown.empty() || shown.back() != Shown(tw)) shown.push_back(Shown(tw));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"", "a", "ab", "ab\n", "ab\nc", "ab\ncd"}));
    EXPECT_EQ(updates, (std::vector<std::string>{"a", "ab\n", "ab\nc"})) << "none for the step before the line feed";
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(tw.m_isActive);
}

TEST_F(TypewriterTest, NeverCutsAMultiByteCharacter) {
    const std::string text = "\xE4\xBD\xA0\xE5\xA5\xBD\xF0\x9F\x8D\xB8!";  // two Chinese characters, a four-byte one
    EXPECT_EQ(OrvTypewriterEffect::CodePointCount(text), 4);
    EXPECT_EQ(OrvTypewriterEffect::FirstCodePoints(text, 3), "\xE4\xBD\xA0\xE5\xA5\xBD\xF0\x9F\x8D\xB8");
    EXPECT_EQ(OrvTypewriterEffect::CodePointCount("\xE4\xBD"), 2) << "a malformed byte counts as one";
    auto& tw = Make(text, 16);
    tw.OnUpDate = [] {};
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        const std::string s = Shown(tw);
        // A cut character would fail here: the bytes E4 BD count as two, while the first two code
        // points of the text take six bytes.
        EXPECT_EQ(OrvTypewriterEffect::FirstCodePoints(text, OrvTypewriterEffect::CodePointCount(s)), s);
    }
    EXPECT_EQ(Shown(tw), text);
}

TEST_F(TypewriterTest, WithoutOnUpDateItFinishesOneStepLate) {
    auto& tw = Make("abc", 10);
    int ends = 0;
    tw.OnEffectEnd = [&] { ++ends; };
    // Three steps of 0.1 s fit into 0.31 s and show the whole text. The finish comes with the
    // fourth, which the next wait reaches at 0.42 s in all.
    Wait(0.31);
    EXPECT_EQ(Shown(tw), "abc");
    EXPECT_EQ(ends, 0) << "the whole text shows, the finish waits for the next step";
    Wait(0.11);
    EXPECT_EQ(ends, 1);
}

TEST_F(TypewriterTest, AuthoredEventStartsTheLoopShowAndAThrowingListenerStillEnds) {
    engine::SceneObject& loopObject = Element("loopShow", {10, 10});
    auto& loop = loopObject.AddComponent<OrvObjLoopShow>();
    auto& tw = Make("ab", 20);
    ASSERT_TRUE(tw.customEvt.AddListener(engine::Ref<engine::Component>(&loop), "StartPlayImg"));
    // Added after the loop show's listener. Its exception must end up in the log and not keep
    // OnEffectEnd from running.
    tw.customEvt.Add([] { throw std::runtime_error("listener fails"); });
    int ends = 0;
    tw.OnEffectEnd = [&] { ++ends; };
    Wait(0.5);
    EXPECT_TRUE(loop.isStart);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "listener fails"));
}

}  // namespace
