// The console echo's rich-text translation: tags become ANSI styles or go, a line's own newline is not
// doubled, and anything that is not a paired known tag stays as text.
#include "engine/core/console_echo.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/console.h"
#include "engine/core/world.h"

namespace {

using engine::EchoStyle;
using engine::FormatEcho;

struct Case {
    const char* text;
    const char* plain;
    const char* ansi;
};

TEST(ConsoleEcho, TranslatesTagsToAnsiOrStripsThem) {
    const Case cases[] = {
        {"no tags", "no tags\n", "no tags\n"},
        {"<b>bold</b> rest", "bold rest\n", "\x1b[1mbold\x1b[0m rest\n"},
        {"<i>it</i>", "it\n", "\x1b[3mit\x1b[0m\n"},
        {"<color=#1E90FF>Log</color> hello", "Log hello\n", "\x1b[38;2;30;144;255mLog\x1b[0m hello\n"},
        {"<color=red>r</color>", "r\n", "\x1b[38;2;255;0;0mr\x1b[0m\n"},
        {"<color=\"lime\">g</color>", "g\n", "\x1b[38;2;0;255;0mg\x1b[0m\n"},
        {"<color=#FF000080>half</color>", "half\n", "\x1b[38;2;255;0;0mhalf\x1b[0m\n"},
        // Nested: the inner colour ends, the outer one and the bold come back.
        {"<b><color=#010203>a<color=blue>b</color>c</color>d</b>", "abcd\n",
         "\x1b[1;38;2;1;2;3ma\x1b[0;1;38;2;0;0;255mb\x1b[0;1;38;2;1;2;3mc\x1b[0;1md\x1b[0m\n"},
        // Closed out of order: each tag still ends its own style.
        {"<b><i>x</b>y</i>", "xy\n", "\x1b[1;3mx\x1b[0;3my\x1b[0m\n"},
        // Unknown, malformed and unpaired tags are text, and so is what lies around them.
        {"<u>under</u> <size=30>big</size>", "<u>under</u> <size=30>big</size>\n",
         "<u>under</u> <size=30>big</size>\n"},
        {"<color=#12345>x</color> <color=mauve>y</color>", "<color=#12345>x</color> <color=mauve>y</color>\n",
         "<color=#12345>x</color> <color=mauve>y</color>\n"},
        {"open <b>never closed", "open <b>never closed\n", "open <b>never closed\n"},
        {"stray </i> and <b", "stray </i> and <b\n", "stray </i> and <b\n"},
        {"a < b <b>c</b> > d", "a < b c > d\n", "a < b \x1b[1mc\x1b[0m > d\n"},
        {"<b>one</b> <b>two", "one <b>two\n", "\x1b[1mone\x1b[0m <b>two\n"},
        // The message's own trailing newline, even inside closing tags, is the line's only one.
        {"line\n", "line\n", "line\n"},
        {"<i><color=#000000>Tag</color> text\n</i>", "Tag text\n",
         "\x1b[3;38;2;0;0;0mTag\x1b[0;3m text\x1b[0m\n"},
        {"two\nlines\n\n", "two\nlines\n\n", "two\nlines\n\n"},
        {"", "\n", "\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatEcho(c.text, EchoStyle::Plain), c.plain) << c.text;
        EXPECT_EQ(FormatEcho(c.text, EchoStyle::Ansi), c.ansi) << c.text;
    }
    EXPECT_EQ(FormatEcho("<b>kept</b>", EchoStyle::Verbatim), "<b>kept</b>\n");
    EXPECT_EQ(FormatEcho("kept\n", EchoStyle::Verbatim), "kept\n");
}

TEST(ConsoleEcho, ColourOnlyOnATerminalWithoutNoColor) {
    EXPECT_EQ(engine::ChooseEchoStyle(true, nullptr), EchoStyle::Ansi);
    EXPECT_EQ(engine::ChooseEchoStyle(true, ""), EchoStyle::Ansi);  // set but empty does not count
    EXPECT_EQ(engine::ChooseEchoStyle(true, "1"), EchoStyle::Plain);
    EXPECT_EQ(engine::ChooseEchoStyle(false, nullptr), EchoStyle::Plain);
}

TEST(ConsoleEcho, TheEchoTranslatesWhileTheKeptLinesStayAsWritten) {
    engine::World world;
    world.console().SetEcho(true);
    world.console().SetEchoStyle(EchoStyle::Plain, EchoStyle::Ansi);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    engine::Console().Info("<color=#1E90FF>Log</color> ready\n");
    engine::Console().Warning("<b>careful</b>\n");
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "Log ready\n");
    EXPECT_EQ(err, "\x1b[1mcareful\x1b[0m\n");
    EXPECT_EQ(world.console().Lines(), (std::vector<engine::ConsoleLine>{
                                           {engine::LogLevel::Info, "<color=#1E90FF>Log</color> ready\n"},
                                           {engine::LogLevel::Warning, "<b>careful</b>\n"}}));
}

}  // namespace
