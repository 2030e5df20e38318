/*
 * Drives the log calls with a fixed clock and a temporary folder, then compares the captured
 * console lines and the text added to the log file with exact strings. The fixture sets the paths
 * and the clock before anything is logged, because the file's place and name and the stamps depend
 * on them. One table of cases runs on two platforms, before and after Init. The other tests follow
 * the file through its life: its date, appending, reopening, concurrent writers and failures.
 */
#include "framework/core/log.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "core_fixture.h"
#include "engine/platform/application.h"
#include "engine/core/clock.h"
#include "framework/core/path_helper.h"
#include "temp_folder.h"

namespace {

using engine::LogLevel;

class LogTest : public CoreFixture {
  protected:
    LogTest() {
        engine::Application::SetDataPath(temp.path());
        engine::Application::SetPersistentDataPath(temp / "persistent");
        engine::Application::SetStreamingAssetsPath(temp / "streaming");
        SetLocalTime(2024, 3, 7, 15, 7, 9, 45);
        // The three paths are set before this call, so that what it derives from them lies in the
        // temporary folder.
        Lum::PathHelper::Init(Lum::EnumI18nType::kDefault);
        // Drops whatever the setup wrote, so that a test's line counts start at zero.
        console().Clear();
    }

    // The fields are passed on as UTC, so they read as local time only while the local zone has no
    // offset. The expected stamp 03:07:09.045 for 15:07:09.045 depends on that.
    void SetLocalTime(int y, int mo, int d, int h, int mi, int s, int ms) {
        world->manualClock()->SetUtcNow(engine::FromUtcFields({y, mo, d, h, mi, s, ms, 0}));
    }

    // The default date is the day the fixture's clock starts on; tests that move to another day
    // pass their own.
    std::string LogFile(const std::string& date = "2024-03-07") {
        return temp / ("orvframework/logs/Wex-" + date + ".log");
    }

    TempFolder temp;
};

// One log call with what it must leave in each place. An empty desktop or mobile entry means no
// console line at all, and an empty fileLine means nothing is added even to an open file. The file
// text is kept without its line break, which the test appends.
struct ChannelCase {
    const char* name;
    std::function<void()> call;
    std::optional<engine::ConsoleLine> desktop;
    std::optional<engine::ConsoleLine> mobile;
    std::optional<std::string> fileLine;
};

std::vector<ChannelCase> ChannelCases() {
    // The fixture's 15:07:09.045 in twelve-hour form, with no mark for morning or afternoon.
    const std::string h = "03:07:09.045]";
    auto info = [](std::string text) { return engine::ConsoleLine{LogLevel::Info, std::move(text)}; };
    auto warning = [](std::string text) { return engine::ConsoleLine{LogLevel::Warning, std::move(text)}; };
    // Parts are joined by three spaces. A null part counts as empty text but keeps both
    // separators, hence six spaces between a and b. In the format cases 255 as X2 gives FF, and
    // 2.25 as F1 gives 2.3, the half rounded away from zero.
    return {
        {"Info", [] { Log::Info("x"); }, info("<color=#000000>[INFO " + h + "</color> x\n"),
         info("[INFO " + h + " x"), "[INFO " + h + " : x"},
        {"PIM", [] { Log::PIM("a", "b", "c"); }, info("<color=#FFEE06>[PIM " + h + "</color> a   b   c\n"),
         info("[PIM " + h + " a   b   c"), "[PIM " + h + " : a   b   c"},
        {"KA", [] { Log::KA("k"); }, info("<color=#D206FF>[KA " + h + "</color> k\n"),
         info("[KA " + h + " k"), "[KA " + h + " : k"},
        {"RUL", [] { Log::RUL("r"); }, info("<color=#569CD6>[RUL " + h + "</color> r\n"),
         info("[RUL " + h + " r"), "[RUL " + h + " : r"},
        {"SOV", [] { Log::SOV("s"); }, info("<color=#FF0072>[SOV " + h + "</color> s\n"),
         info("[SOV " + h + " s"), "[SOV " + h + " : s"},
        {"TEQ", [] { Log::TEQ("t"); }, info("<color=#4700FF>[TEQ " + h + "</color> t\n"),
         info("[TEQ " + h + " t"), "[TEQ " + h + " : t"},
        {"UD", [] { Log::UD("u"); }, info("<color=#00EBFF>[UD " + h + "</color> u\n"),
         info("[UD " + h + " u"), "[UD " + h + " : u"},
        {"VAX", [] { Log::VAX("v"); }, info("<color=#1E90FF>[VAX " + h + "</color> v\n"),
         info("[VAX " + h + " v"), "[VAX " + h + " : v"},
        {"Error", [] { Log::Error("x"); }, warning("<b><color=#F01919>[ERROR " + h + "</color> x</b>\n"),
         info("[ERROR " + h + " x"), "[ERROR " + h + " x"},
        {"Warn", [] { Log::Warn("w"); }, warning("<i><color=#AF601A>[WARN " + h + "</color> w\n</i>"),
         warning("[WARN " + h + " w"), "[WARN " + h + " w"},
        {"Exception", [] { Log::Exception("e"); }, std::nullopt, std::nullopt, "[Exception " + h + " e"},
        {"InfoFormat", [] { Log::InfoFormat("{0}-{1}", 1, true); },
         info("<color=#000000>[INFO " + h + "</color> 1-True\n"), info("[INFO " + h + " 1-True"),
         "[INFO " + h + " : 1-True"},
        {"ErrorFormat", [] { Log::ErrorFormat("{0:X2}", 255); },
         info("<color=#000000>[INFO " + h + "</color> FF\n"), info("[INFO " + h + " FF"),
         "[INFO " + h + " : FF"},
        {"WarnFormat", [] { Log::WarnFormat("{0:F1}", 2.25); },
         info("<color=#000000>[INFO " + h + "</color> 2.3\n"), info("[INFO " + h + " 2.3"),
         "[INFO " + h + " : 2.3"},
        {"empty parts", [] { Log::Info(); }, info("<color=#000000>[INFO " + h + "</color> \n"),
         info("[INFO " + h + " "), "[INFO " + h + " : "},
        {"null part", [] { Log::Info("a", static_cast<const char*>(nullptr), "b"); },
         info("<color=#000000>[INFO " + h + "</color> a      b\n"), info("[INFO " + h + " a      b"),
         "[INFO " + h + " : a      b"},
        {"non-text parts", [] { Log::Info(1, 0.5f, false); },
         info("<color=#000000>[INFO " + h + "</color> 1   0.5   False\n"),
         info("[INFO " + h + " 1   0.5   False"), "[INFO " + h + " : 1   0.5   False"},
        {"span of parts",
         [] {
             // A vector is spread into its elements, so p and q are joined just like separate
             // arguments.
             Log::PIM(std::vector<std::string>{"p", "q"});
         },
         info("<color=#FFEE06>[PIM " + h + "</color> p   q\n"), info("[PIM " + h + " p   q"),
         "[PIM " + h + " : p   q"},
        {"Print",
         [] {
             // Print adds no stamp and reaches the console only, even once a file is open.
             Log::Print({"a", "b"});
         },
         info("a   b"), info("a   b"), std::nullopt},
    };
}

TEST_F(LogTest, ChannelsByPlatformBeforeAndAfterInit) {
    for (const bool mobile : {false, true}) {
        for (const bool opened : {false, true}) {
            // The log is reset before the folder goes, so that the previous round's file is let go
            // first and the rounds before Init start with no file.
            Lum::CoreTesting::ResetLog();
            std::filesystem::remove_all(temp / "orvframework");
            engine::Application::SetPlatform(mobile ? engine::PlatformKind::Android
                                                    : engine::PlatformKind::Desktop);
            // The persistent path is now the temporary root, not the subfolder from the
            // constructor, so that LogFile() names the same file on both platforms. Mobile then
            // repeats PathHelper::Init to take up the change.
            engine::Application::SetPersistentDataPath(temp.path());
            if (mobile) Lum::PathHelper::Init(Lum::EnumI18nType::kDefault);
            if (opened) Log::Init(true, true);
            for (const ChannelCase& c : ChannelCases()) {
                // Init and the previous case both write to the console, so it is emptied right
                // before the call; otherwise the count of one line would not hold.
                console().Clear();
                // The file keeps growing from case to case. Its length before the call is cut off
                // afterwards, which leaves just what this call added.
                const std::string before = TempFolder::Read(LogFile());
                c.call();
                const auto& expected = mobile ? c.mobile : c.desktop;
                const auto lines = console().Lines();
                const std::string where = std::string(c.name) + (mobile ? " mobile" : " desktop") +
                                          (opened ? " after Init" : " before Init");
                if (expected) {
                    // Fatal on failure, because the next check reads the first line.
                    ASSERT_EQ(lines.size(), 1u) << where;
                    EXPECT_EQ(lines[0], *expected) << where << ": " << lines[0].text;
                } else {
                    EXPECT_TRUE(lines.empty()) << where;
                }
                const std::string added = TempFolder::Read(LogFile()).substr(before.size());
                if (opened && c.fileLine)
                    EXPECT_EQ(added, *c.fileLine + "\n") << where;
                else
                    EXPECT_EQ(added, "") << where;
            }
        }
    }
}

TEST_F(LogTest, TwelveHourClock) {
    // Both hours that a plain modulo 12 would print as 00: half past midnight shows as 12:30 and
    // one past noon stays 12:01.
    SetLocalTime(2024, 3, 7, 0, 30, 0, 5);
    Log::PIM("m");
    SetLocalTime(2024, 3, 7, 12, 1, 2, 3);
    Log::PIM("n");
    const auto lines = console().Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "<color=#FFEE06>[PIM 12:30:00.005]</color> m\n");
    EXPECT_EQ(lines[1].text, "<color=#FFEE06>[PIM 12:01:02.003]</color> n\n");
}

TEST_F(LogTest, InitWritesThePathAndRecordsTheSwitches) {
    // The two switches get different values, so that swapping them would show: LogSwitch(true)
    // must return the first and LogSwitch(false) the second.
    Log::Init(true, false);
    const auto lines = console().Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Info);
    // The paths are compared as text, so the expected one is first brought to normal form.
    EXPECT_EQ(lines[0].text, std::filesystem::path(LogFile()).lexically_normal().string());
    EXPECT_EQ(Lum::CoreTesting::LogFilePath(), lines[0].text);
    EXPECT_TRUE(Lum::CoreTesting::LogSwitch(true));
    EXPECT_FALSE(Lum::CoreTesting::LogSwitch(false));
}

TEST_F(LogTest, StartDateKeptPastMidnight) {
    SetLocalTime(2024, 3, 7, 23, 59, 59, 0);
    Log::Init(true, true);
    // The file takes its name from the date at Init, not from the date of the line. A message
    // written at 00:00:01 on the 8th still goes to the file of the 7th, stamped 12:00:01.
    SetLocalTime(2024, 3, 8, 0, 0, 1, 0);
    Log::Info("after midnight");
    EXPECT_EQ(TempFolder::Read(LogFile("2024-03-07")), "[INFO 12:00:01.000] : after midnight\n");
    EXPECT_FALSE(std::filesystem::exists(LogFile("2024-03-08")));
}

TEST_F(LogTest, SecondRunTheSameDayAppends) {
    Log::Init(true, true);
    // Being longer than the second message, this text would leave a remnant if the next run wrote
    // over the file from its start, so the exact comparison tells appending from both overwriting
    // and truncating.
    Log::Info("first run, a longer line");
    Lum::CoreTesting::ResetLog();  // the process ends
    Log::Init(true, true);
    Log::Info("second");
    EXPECT_EQ(TempFolder::Read(LogFile()),
              "[INFO 03:07:09.045] : first run, a longer line\n[INFO 03:07:09.045] : second\n");
}

TEST_F(LogTest, SecondInitClosesTheFirstFile) {
    Log::Init(true, true);
    const std::string first = LogFile();
    // Another day gives the second Init another file name, so that the two files can be asked
    // about separately.
    SetLocalTime(2024, 3, 9, 10, 0, 0, 0);
    Log::Init(true, true);
    EXPECT_FALSE(Log::IsFileInUse(first));
    EXPECT_TRUE(Log::IsFileInUse(LogFile("2024-03-09")));
}

TEST_F(LogTest, LinesFromSeveralThreadsArriveWhole) {
    Log::Init(true, true);
    // Init's own path line must not enter the final console count.
    console().Clear();
    constexpr int kThreads = 6;
    constexpr int kLines = 150;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) {
                // Each thread ends its lines with its own letter forty times, c for thread 2. A
                // line mixed from two writers would then show a wrong length or a second letter.
                // Even and odd numbers alternate between the two kinds of call, so that both write
                // at the same time.
                if (i % 2 == 0)
                    Log::Warn("thread", t, "line", i, std::string(40, static_cast<char>('a' + t)));
                else
                    Log::InfoFormat("thread {0} line {1} {2}", t, i,
                                    std::string(40, static_cast<char>('a' + t)));
            }
        });
    }
    for (auto& thread : threads) thread.join();
    std::istringstream file(TempFolder::Read(LogFile()));
    std::string line;
    int count = 0;
    while (std::getline(file, line)) {
        ++count;
        const std::size_t tail = line.find_last_of(' ');
        ASSERT_NE(tail, std::string::npos) << line;
        const std::string filler = line.substr(tail + 1);
        ASSERT_EQ(filler.size(), 40u) << line;
        EXPECT_EQ(filler.find_first_not_of(filler[0]), std::string::npos) << line;
        EXPECT_EQ(line.rfind("[", 0), 0u) << line;
    }
    // Six threads times 150 lines make 900. The total catches lost lines, which the checks on each
    // line cannot notice.
    EXPECT_EQ(count, kThreads * kLines);
    EXPECT_EQ(console().Lines().size(), static_cast<std::size_t>(kThreads * kLines));
}

TEST_F(LogTest, OpenLogFileIsInUse) {
    // A missing file also counts as in use, so true alone does not prove that the file is open;
    // the existing, unopened file gives the contrast.
    EXPECT_TRUE(Log::IsFileInUse(temp / "missing.log"));
    TempFolder::Write(temp / "free.log", "x");
    EXPECT_FALSE(Log::IsFileInUse(temp / "free.log"));
    Log::Init(true, true);
    EXPECT_TRUE(Log::IsFileInUse(LogFile()));
}

TEST_F(LogTest, BadFormatThrows) {
    // The placeholder asks for a second argument while only index 0 is given; the next text opens
    // a brace and never closes it.
    EXPECT_THROW(Log::InfoFormat("{1}", 0), Lum::FormatError);
    EXPECT_THROW(Log::ErrorFormat("{", 0), Lum::FormatError);
}

TEST_F(LogTest, InitFailureReachesTheCaller) {
    // A plain file takes the folder's name, so the log folder cannot be made there, and Init must
    // throw rather than carry on without a file.
    TempFolder::Write(temp / "orvframework/logs", "a file where the folder should be");
    EXPECT_ANY_THROW(Log::Init(true, true));
}

}  // namespace
