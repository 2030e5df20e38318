/*
 * Checks PlayScript first as plain text and timing, then as taps played into a World. Parse gives
 * either the commands or an error text naming the file and line, and Load does the same from a
 * file on disk. Due hands out the commands that have come due and remembers what it gave, so the
 * order of calls matters. In play, BeforeFrame puts the due taps into the input just ahead of
 * World::Step. Input and platform are static state, which the play fixture resets when it ends.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "apps/nightbar/start_up/play_script.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/ui/input.h"
#include "tests/engine/temp_folder.h"

namespace {

using Nightbar::PlayScript;

TEST(PlayScriptTest, GoodLinesCommentsAndBlankLines) {
    std::string error;
    const auto script = PlayScript::Parse(
        "# the first minutes\n"
        "\n"
        "at 12.5 tap idleView/bottomLeft/btn_product   # production mode\r\n"
        "   every 5   tap-heaps\n"
        "at 0 tap GameApp",
        "first-run.txt", error);
    ASSERT_TRUE(script.has_value()) << error;
    ASSERT_EQ(script->commands().size(), 3u);
    const auto& c = script->commands();
    EXPECT_EQ(c[0].line, 3);
    EXPECT_FALSE(c[0].repeat);
    EXPECT_DOUBLE_EQ(c[0].seconds, 12.5);
    EXPECT_EQ(c[0].action, PlayScript::Action::Tap);
    EXPECT_EQ(c[0].path, "idleView/bottomLeft/btn_product");
    EXPECT_EQ(c[1].line, 4);
    EXPECT_TRUE(c[1].repeat);
    EXPECT_EQ(c[1].action, PlayScript::Action::TapHeaps);
    EXPECT_EQ(c[2].line, 5);
    EXPECT_EQ(c[2].path, "GameApp");
}

TEST(PlayScriptTest, SyntaxErrorsNameFileAndLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The whole word must be a number, so 1.5s is refused rather than read as 1.5. Zero is a valid
    // time for 'at', as the test above shows, but not a period for 'every'.
    const Case cases[] = {
        {"wait 3 tap-heaps", "s.txt:1: unknown command 'wait'"},
        {"\nat", "s.txt:2: missing the seconds after 'at'"},
        {"at x tap a", "s.txt:1: 'x' is not a number of seconds"},
        {"at -1 tap a", "s.txt:1: '-1' is not a number of seconds"},
        {"at 1.5s tap a", "s.txt:1: '1.5s' is not a number of seconds"},
        {"every 0 tap-heaps", "s.txt:1: the period of 'every' must be above 0"},
        {"at 1", "s.txt:1: missing the action"},
        {"at 1 tap", "s.txt:1: 'tap' needs a path"},
        {"at 1 tap a b", "s.txt:1: 'tap' takes one path (no spaces)"},
        {"every 2 tap-heaps now", "s.txt:1: 'tap-heaps' takes nothing after it"},
        {"# ok\nat 1 tap-heaps\nat 2 swipe a", "s.txt:3: unknown action 'swipe'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(PlayScript::Parse(c.text, "s.txt", error).has_value()) << c.text;
        // Only the start of the message is compared, so a message may go on after the expected
        // text.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave " << error;
    }
}

// After the late call at 23 the next turn is 25, not 28: a repeat keeps to the multiples of its
// period and does not count from when it last ran.
TEST(PlayScriptTest, AtRunsOnceEveryRepeatsWithoutBursts) {
    std::string error;
    auto script = PlayScript::Parse("at 1 tap a\nevery 5 tap-heaps\n", "s", error);
    ASSERT_TRUE(script.has_value());
    // Each call uses up what it counts, so the checks below only hold in this order of rising
    // times.
    auto count = [&](double t) { return script->Due(t).size(); };
    EXPECT_EQ(count(0.5), 0u);
    EXPECT_EQ(count(1.0), 1u);  // at 1
    EXPECT_EQ(count(1.1), 0u);
    EXPECT_EQ(count(5.0), 1u);  // every 5: first at 5
    EXPECT_EQ(count(6.0), 0u);
    EXPECT_EQ(count(23.0), 1u);  // 10, 15 and 20 were skipped by a long frame: once
    EXPECT_EQ(count(24.9), 0u);
    EXPECT_EQ(count(25.0), 1u);
}

TEST(PlayScriptTest, LoadReadsAFileAndNamesAMissingOne) {
    engine::testing::TempFolder folder;
    const std::string path = folder / "play.txt";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // Load opens it.
    std::ofstream(path) << "every 5 tap-heaps\n";
    std::string error;
    EXPECT_TRUE(PlayScript::Load(path, error).has_value()) << error;
    EXPECT_FALSE(PlayScript::Load(folder / "none.txt", error).has_value());
    // A file that cannot be read has no line to name, so the message holds the path alone.
    EXPECT_EQ(error, (folder / "none.txt") + ": cannot read");
}

// Taps on a world object with a collider, as a player's pointer: the press on one frame, the release on
// the next; what a tap cannot reach is one warning and the script goes on.
class PlayScriptPlayTest : public ::testing::Test {
  protected:
    // The camera looks along z from -10, which puts the box in view and leaves "Far", 1000 to the
    // side, outside it.
    PlayScriptPlayTest() {
        engine::Input::Reset();
        engine::SceneObject& eye = world.CreateObject("Main Camera");
        eye.SetTag(std::string(engine::Camera::kMainTag));
        eye.transform().SetPosition({0, 0, -10});
        camera = &eye.AddComponent<engine::Camera>();
        engine::SceneObject& box = world.CreateObject("Box");
        box.transform().SetPosition({1, 2, 0});
        box.AddComponent<engine::BoxCollider>();
        world.CreateObject("Far").transform().SetPosition({1000, 0, 0});
    }
    // The platform has to be reset too, since one of the tests switches it to a phone.
    ~PlayScriptPlayTest() override {
        engine::Input::Reset();
        engine::Application::Reset();
    }
    // One frame of the script.
    void Frame(PlayScript& script) {
        // The script goes first so that the step sees the new input in the same frame; after the
        // step would make every press one frame late.
        script.BeforeFrame(world);
        world.Step(0.02);
    }
    std::vector<std::string> Warnings() {
        std::vector<std::string> out;
        for (const auto& line : world.console().Lines(engine::LogLevel::Warning)) out.push_back(line.text);
        return out;
    }

    engine::World world;
    engine::Camera* camera = nullptr;
};

// Runs the same tap on both platform kinds in one World. Its time goes on between the rounds, but
// "at 0" is already due for the new script, so the press comes on its first frame, the release on
// the second and nothing on the third.
TEST_F(PlayScriptPlayTest, ATapPressesThenReleasesAtTheObjectsScreenPoint) {
    for (const bool phone : {false, true}) {
        SCOPED_TRACE(phone ? "phone" : "desktop");
        engine::Application::SetPlatform(phone ? engine::PlatformKind::Android : engine::PlatformKind::Desktop);
        // Clears what the previous round left, so the press is judged as a new one.
        engine::Input::Reset();
        std::string error;
        auto script = PlayScript::Parse("at 0 tap Box\n", "s", error);
        ASSERT_TRUE(script.has_value()) << error;
        const engine::Vector3 expected = camera->WorldToScreen({1, 2, 0});
        Frame(*script);
        EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));  // a touch is the mouse too on a phone kind
        EXPECT_EQ(engine::Input::touchCount(), phone ? 1 : 0);
        EXPECT_NEAR(engine::Input::mousePosition().x, expected.x, 1e-3);
        EXPECT_NEAR(engine::Input::mousePosition().y, expected.y, 1e-3);
        Frame(*script);
        EXPECT_TRUE(engine::Input::GetMouseButtonUp(0));
        Frame(*script);
        EXPECT_FALSE(engine::Input::GetMouseButton(0));
        // A press and its release count as one tap.
        EXPECT_EQ(script->taps(), 1);
    }
}

// Three taps fail for two reasons, a path without an object and an object off the screen, and a
// good one follows to show that the script still runs.
TEST_F(PlayScriptPlayTest, WhatATapCannotReachIsOneWarningAndTheScriptGoesOn) {
    std::string error;
    auto script = PlayScript::Parse("at 0 tap Nothing\nat 0 tap Box/child\nat 0 tap Far\nat 0.05 tap Box\n", "s",
                                    error);
    ASSERT_TRUE(script.has_value()) << error;
    // Six frames of 0.02 make 0.12 s, enough for the tap due at 0.05 and its release on the
    // following frame.
    for (int i = 0; i < 6; ++i) Frame(*script);
    const std::vector<std::string> warnings = Warnings();
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_EQ(warnings[0], "script line 1: Nothing names nothing");
    EXPECT_EQ(warnings[1], "script line 2: Box/child names nothing");
    // The message goes on with the screen position, which is left out of the comparison.
    EXPECT_EQ(warnings[2].rfind("script line 3: Far is off the screen at (", 0), 0u) << warnings[2];
    // Taps that only gave a warning are not counted.
    EXPECT_EQ(script->taps(), 1);
}

}  // namespace
