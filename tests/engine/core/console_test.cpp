// Console: verbatim capture, lookups, echo to the right stream, thread-safety.
#include "engine/core/console.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/world.h"

namespace {

using engine::LogLevel;

TEST(Console, CapturesVerbatim) {
    engine::World world;
    auto& c = world.console();
    // Markup and non-ASCII text are kept as written; nothing is stripped on capture.
    c.Info("<color=red>Hello</color> 你好");
    c.Warning("recieve misspelt");
    c.Error("boom");
    auto lines = c.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], (engine::ConsoleLine{LogLevel::Info, "<color=red>Hello</color> 你好"}));
    EXPECT_EQ(lines[1].text, "recieve misspelt");
    // Contains looks for part of a line, and only among lines of the given level, so "boom" is not
    // found under Info.
    EXPECT_TRUE(c.Contains(LogLevel::Error, "oo"));
    EXPECT_FALSE(c.Contains(LogLevel::Info, "boom"));
    EXPECT_EQ(c.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(c.Lines(LogLevel::Error).size(), 1u);
    c.Clear();
    EXPECT_TRUE(c.Lines().empty());
}

TEST(Console, CaptureOffKeepsNothing) {
    engine::World world;
    world.console().SetCapture(false);
    world.console().Info("gone");
    EXPECT_TRUE(world.console().Lines().empty());
}

TEST(Console, EchoWritesInfoToStdoutAndTheRestToStderr) {
    // The settings are made on this world's console while the lines go through engine::Console(),
    // which must reach the same one.
    engine::World world;
    world.console().SetEcho(true);
    // Capture has to start before the first line is logged. Reading the captured text also ends
    // the capture, so each stream is read once.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    engine::Console().Info("to out");
    engine::Console().Warning("to err");
    engine::Console().Error("also err");
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    // The messages have no newline of their own; the echo adds one to each.
    EXPECT_EQ(out, "to out\n");
    EXPECT_EQ(err, "to err\nalso err\n");
}

TEST(Console, EchoLevelLeavesOutLowerLinesButKeepsThemAll) {
    engine::World world;
    world.console().SetEcho(true);
    // The level filters the echo only: "quiet" is missing from both streams, yet all three lines
    // are kept.
    world.console().SetEchoLevel(LogLevel::Warning);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    engine::Console().Info("quiet");
    engine::Console().Warning("heard");
    engine::Console().Error("heard too");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "heard\nheard too\n");
    EXPECT_EQ(world.console().Lines().size(), 3u);
}

TEST(Console, WorkersMayLog) {
    engine::World world;
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&world] {
            for (int i = 0; i < 100; ++i) world.console().Info("line");
        });
    // Joining before the count makes sure all workers are done, and that none still uses the world
    // when it is destroyed.
    for (auto& w : workers) w.join();
    // Four threads with 100 lines each give 400; a smaller count would mean lines lost between
    // threads.
    EXPECT_EQ(world.console().Count(LogLevel::Info, "line"), 400u);
}

TEST(Console, GizmoDrawingDoesNothing) {
    engine::World world;
    // The drawing calls are accepted but leave no line in the console.
    world.console().DrawLine(engine::Vector3(0, 0, 0), engine::Vector3(1, 1, 1));
    world.console().DrawRay(engine::Vector3(0, 0, 0), engine::Vector3(0, 1, 0));
    EXPECT_TRUE(world.console().Lines().empty());
}

}  // namespace
