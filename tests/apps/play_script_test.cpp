#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "apps/nightbar/start_up/play_script.h"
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
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave " << error;
    }
}

TEST(PlayScriptTest, AtRunsOnceEveryRepeatsWithoutBursts) {
    std::string error;
    auto script = PlayScript::Parse("at 1 tap a\nevery 5 tap-heaps\n", "s", error);
    ASSERT_TRUE(script.has_value());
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
    std::ofstream(path) << "every 5 tap-heaps\n";
    std::string error;
    EXPECT_TRUE(PlayScript::Load(path, error).has_value()) << error;
    EXPECT_FALSE(PlayScript::Load(folder / "none.txt", error).has_value());
    EXPECT_EQ(error, (folder / "none.txt") + ": cannot read");
}

}  // namespace
