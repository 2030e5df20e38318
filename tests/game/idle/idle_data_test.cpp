// The bar record: its stored text, reading old and damaged texts, shared item records, and a kill in the
// middle of saving.
#include "game/idle/idle_data.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "engine/platform/fs.h"
#include "engine/platform/preferences.h"
#include "engine/platform/sqlite_preference_store.h"
#include "tests/engine/temp_folder.h"
#include "tests/game/idle/idle_fixture.h"

namespace {

// Built from the source folder's path, so the tests find their data whatever directory they are
// started from.
std::string Fixture(const std::string& name) {
    return engine::fs::ReadAllText(std::string(NIGHTBAR_SOURCE_DIR) + "/tests/game/idle/data/" + name);
}

// Compared as text, so the order of the keys and the absence of spaces are part of the stored
// format. A reordered field fails the test even if the values agree.
constexpr const char* kNewRecord =
    R"({"isFirstEnter":true,"level":1,"exp":0,"employWaiterIndex":0,"addMaxCount":0,"isFirstUsed":true,)"
    R"("unlockProductIndices":[],"unlockPointIndices":[],"ownTableDatas":[],"ownItemDatas":[]})";

class IdleDataTest : public IdleFixture {};

TEST_F(IdleDataTest, ANewRecordSavesToTheDocumentedText) {
    IdleData data;
    data.Init(10001);
    // The key is a fixed prefix followed by the bar's number, which gives each bar a record of its
    // own.
    EXPECT_EQ(data.Key(), "sd_idle_10001");
    EXPECT_TRUE(data.IsFirstEnter);
    EXPECT_EQ(data.Level, 1);
    EXPECT_EQ(data.Exp, 0);
    EXPECT_TRUE(data.IsFirstUsed);
    EXPECT_FALSE(engine::Preferences::HasKey("sd_idle_10001")) << "reading writes nothing";
    data.Save();
    EXPECT_EQ(engine::Preferences::GetString("sd_idle_10001"), kNewRecord);

    data.SetOwnDrinksTable(3, 120);
    data.AddOwnProductItem(std::make_shared<IdleData::ItemData>(IdleData::ItemData{2, false}));
    const std::string text = data.ToJson();
    EXPECT_NE(text.find(R"("ownTableDatas":[{"id":3,"money":120}])"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("ownItemDatas":[{"index":2,"add":false}])"), std::string::npos) << text;
}

TEST_F(IdleDataTest, TheSavedFixtureReadsAndSavesBackByteForByte) {
    const std::string saved = Fixture("sd_idle_saved.json");
    engine::Preferences::SetString("sd_idle_3", saved);
    IdleData data;
    data.Init(3);
    EXPECT_FALSE(data.IsFirstEnter);
    EXPECT_EQ(data.Level, 3);
    // 5,000,000,000 does not fit in 32 bits, whose signed limit is 2,147,483,647, so a narrowed
    // field would be caught here. The table money below does the same.
    EXPECT_EQ(data.Exp, 5000000000);
    EXPECT_EQ(data.EmployWaiterIndex, 2);
    EXPECT_EQ(data.AddMaxCount, 1);
    EXPECT_TRUE(data.IsProductUnlocked(2));
    EXPECT_TRUE(data.IsPointUnlocked(0));
    EXPECT_FALSE(data.IsPointUnlocked(1));
    ASSERT_TRUE(data.GetOwnDrinksTable(4));
    EXPECT_EQ(data.GetOwnDrinksTable(4)->money, 3000000000);
    // Table 1 has a record that holds no money, while table 2 has no record at all and yields
    // null; callers must tell the two apart.
    EXPECT_EQ(data.GetOwnDrinksTable(1)->money, 0);
    EXPECT_FALSE(data.GetOwnDrinksTable(2));
    data.Save();
    EXPECT_EQ(engine::Preferences::GetString("sd_idle_3"), saved);

    // The two equal items are two records: removing one leaves the other.
    ASSERT_EQ(data.OwnItemDatas().size(), 3u);
    // These copies share ownership, so the pointers stay valid for the comparisons after a record
    // has been removed.
    const auto first = data.OwnItemDatas()[0];
    const auto second = data.OwnItemDatas()[1];
    EXPECT_NE(first, second);
    EXPECT_TRUE(data.RemoveOwnProductItem(second));
    ASSERT_EQ(data.OwnItemDatas().size(), 2u);
    EXPECT_EQ(data.OwnItemDatas()[0], first);
    // A record that is already gone and a null pointer are both refused with false, and the list
    // stays as it is.
    EXPECT_FALSE(data.RemoveOwnProductItem(second));
    EXPECT_FALSE(data.RemoveOwnProductItem(nullptr));
}

// Saves reuse the last text's document: every later change, also one made through a drink's shared item
// record, reaches the next text.
TEST_F(IdleDataTest, EverySaveWritesTheWholeCurrentRecord) {
    IdleData data;
    data.Init(2);
    auto item = std::make_shared<IdleData::ItemData>(IdleData::ItemData{1, false});
    data.AddOwnProductItem(item);
    data.SetOwnDrinksTable(4, 10);
    data.Save();
    // Changed through the test's own pointer, without a call on data, so Save cannot rely on its
    // setters to learn what has changed.
    item->add = true;
    item->index = 2;
    // The same table again: its amount is overwritten and no second entry appears, as the expected
    // text shows.
    data.SetOwnDrinksTable(4, 9000000000);
    data.Level = 2;
    data.Save();
    const std::string text = engine::Preferences::GetString("sd_idle_2");
    EXPECT_NE(text.find(R"("level":2,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("ownTableDatas":[{"id":4,"money":9000000000}])"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("ownItemDatas":[{"index":2,"add":true}])"), std::string::npos) << text;
    data.RemoveOwnProductItem(item);
    data.SetOwnDrinksTable(5, 1);
    data.SetPointUnlocked(3);
    data.Save();
    IdleData reread;
    reread.Init(2);
    // Writing, reading and writing again must give the same text, so no field is lost in either
    // direction.
    EXPECT_EQ(reread.ToJson(), data.ToJson());
    EXPECT_EQ(engine::Preferences::GetString("sd_idle_2"), data.ToJson());
    EXPECT_TRUE(reread.OwnItemDatas().empty());
    EXPECT_EQ(reread.OwnTableDatas().size(), 2u);
    EXPECT_TRUE(reread.IsPointUnlocked(3));
}

TEST_F(IdleDataTest, SettersIgnoreWhatTheyMustAndAppendOnlyWhenAbsent) {
    IdleData data;
    data.Init(1);
    // Table numbers start at 1; zero and negative ones are dropped without creating an entry.
    data.SetOwnDrinksTable(0, 50);
    data.SetOwnDrinksTable(-2, 50);
    EXPECT_TRUE(data.OwnTableDatas().empty());
    data.SetOwnDrinksTable(5, 50);
    data.SetOwnDrinksTable(5, 70);
    ASSERT_EQ(data.OwnTableDatas().size(), 1u);
    EXPECT_EQ(data.OwnTableDatas()[0].money, 70);
    for (int i = 0; i < 2; ++i) {
        data.SetProductUnlocked(1);
        data.SetPointUnlocked(4);
    }
    EXPECT_EQ(data.UnlockProductIndices(), std::vector<std::int32_t>{1});
    EXPECT_EQ(data.UnlockPointIndices(), std::vector<std::int32_t>{4});

    auto item = std::make_shared<IdleData::ItemData>();
    data.AddOwnProductItem(item);
    data.AddOwnProductItem(item);
    data.AddOwnProductItem(nullptr);
    data.AddOwnProductItem(std::make_shared<IdleData::ItemData>());  // equal in value, another drink
    // Four calls leave two entries: the repeated pointer and the null are ignored, while the last
    // item counts because items are compared by identity and not by value.
    EXPECT_EQ(data.OwnItemDatas().size(), 2u);
    EXPECT_FALSE(engine::Preferences::HasKey("sd_idle_1")) << "setters change memory only";
}

TEST_F(IdleDataTest, OldAndUnreadableTexts) {
    std::string truncated = Fixture("sd_idle_saved.json");
    // Cutting off the last 12 characters leaves the JSON unclosed, like a text whose writing was
    // broken off.
    truncated.resize(truncated.size() - 12);
    // One stored text and the record it must produce. Readable texts keep what they state, take
    // defaults for missing fields and ignore unknown keys. Among the faults, 9223372036854775808
    // is one above the signed 64-bit limit but still fits an unsigned 64-bit number, whereas
    // 99999999999999999999 fits neither, hence the two different messages.
    struct Case {
        std::string text;
        bool readable;
        bool firstEnter;
        std::int32_t level;
        std::int64_t exp;
        const char* fault;  // a piece of the error line
    } cases[] = {
        {"", true, true, 1, 0, ""},
        {Fixture("sd_idle_partial.json"), true, true, 2, 1500, ""},
        {R"({"level":4,"later":{"x":[1]},"exp":-3})", true, true, 4, -3, ""},
        {"not json", false, false, 1, 0, "parse error"},
        {"[]", false, false, 1, 0, "not a JSON object"},
        {R"({"level":"x"})", false, false, 1, 0, "\"level\": not an integer"},
        {truncated, false, false, 1, 0, "parse error"},
        {R"({"exp":9223372036854775808})", false, false, 1, 0, "\"exp\": out of range"},
        {R"({"exp":99999999999999999999})", false, false, 1, 0, "\"exp\": not a 64-bit integer"},
        {R"({"level":3000000000})", false, false, 1, 0, "\"level\": out of range"},
        {R"({"isFirstUsed":1})", false, false, 1, 0, "\"isFirstUsed\": not a boolean"},
        {R"({"ownTableDatas":[{"id":1,"money":"9"}]})", false, false, 1, 0, "\"money\": not an integer"},
        {R"({"ownItemDatas":{}})", false, false, 1, 0, "\"ownItemDatas\": not an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Wipes the copy and the errors of the previous case, so that each case is judged alone.
        engine::Preferences::DeleteAll();
        console().Clear();
        engine::Preferences::SetString("sd_idle_5", c.text);
        IdleData data;
        data.Init(5);
        EXPECT_EQ(data.IsFirstEnter, c.firstEnter);
        EXPECT_EQ(data.Level, c.level);
        EXPECT_EQ(data.Exp, c.exp);
        // Reading is all or nothing: a table list with one bad amount leaves no half-read entries
        // behind.
        EXPECT_TRUE(data.OwnTableDatas().empty());
        EXPECT_EQ(engine::Preferences::HasKey("sd_idle_5.unreadable"), !c.readable);
        if (c.readable) {
            EXPECT_EQ(console().Count(engine::LogLevel::Error), 0u);
            continue;
        }
        // The damaged text is copied to a second key, so it survives even when a later save
        // replaces the record under the first one.
        EXPECT_EQ(engine::Preferences::GetString("sd_idle_5.unreadable"), c.text);
        EXPECT_EQ(engine::Preferences::GetString("sd_idle_5"), c.text) << "nothing overwrote the record yet";
        EXPECT_TRUE(console().Contains(engine::LogLevel::Error, "sd_idle_5 cannot be read"));
        EXPECT_TRUE(console().Contains(engine::LogLevel::Error, c.fault));
    }
}

// A child saves a growing record in a tight loop and announces each save on a pipe; killed at an arbitrary
// moment, the store still holds a whole record: the last one announced or the one after it.
TEST_F(IdleDataTest, AKillInTheMiddleOfSavingLeavesTheLastOrNextRecord) {
    engine::testing::TempFolder folder;
    const std::string path = folder / "preferences.db";
    int fds[2];
    // Created before the fork, so that parent and child hold the two ends of the same pipe.
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        // Opened in the child after the fork, since an SQLite connection must not be carried
        // across one. The parent opens the file once the child is dead.
        engine::Preferences::Install(std::make_unique<engine::SqlitePreferenceStore>(path));
        IdleData data;
        data.Init(9);
        for (std::int32_t i = 1; i < 1000000; ++i) {
            data.Exp = i;
            // Each round adds one table, so in a whole record the number of tables equals Exp. The
            // last check uses this to spot a mix of two saves.
            data.SetOwnDrinksTable(i, std::int64_t{i} * 1000);
            data.Save();
            // Announced after Save returns, so a number in the pipe stands for a finished save. A
            // kill between the two calls leaves the store one record ahead of the last number.
            // _exit leaves without running the test program's own cleanup in the child.
            if (::write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) ::_exit(2);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::int32_t last = 0;
    std::int32_t number = 0;
    // Waits for 300 saves so that the kill lands in the middle of steady writing. Writes as small
    // as one number are atomic on a pipe, so no number arrives in pieces.
    while (last < 300 && ::read(fds[0], &number, sizeof number) == static_cast<ssize_t>(sizeof number))
        last = number;
    ::kill(child, SIGKILL);
    int status = 0;
    // Reaped before the pipe is drained: with the child dead and the parent's own write end
    // closed, the loop below reads the remaining numbers and then meets the end of the pipe
    // instead of waiting forever.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    while (::read(fds[0], &number, sizeof number) == static_cast<ssize_t>(sizeof number)) last = number;
    ::close(fds[0]);
    ASSERT_GE(last, 300);

    engine::Preferences::Install(std::make_unique<engine::SqlitePreferenceStore>(path));
    console().Clear();
    IdleData reopened;
    reopened.Init(9);
    EXPECT_EQ(console().Count(engine::LogLevel::Error), 0u) << "the stored text parses";
    EXPECT_TRUE(reopened.Exp == last || reopened.Exp == last + 1) << reopened.Exp << " after " << last;
    // Exp alone could match by luck; the table count shows that the whole text belongs to one
    // save.
    EXPECT_EQ(static_cast<std::int64_t>(reopened.OwnTableDatas().size()), reopened.Exp);
    // Replaces the store before the temporary folder with its file goes out of scope.
    engine::Preferences::Install(nullptr);
}

}  // namespace
