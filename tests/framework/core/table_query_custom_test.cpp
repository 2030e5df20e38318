/*
 * Tests the query builder from chained calls through generated SQL to rows and cache. Calls such
 * as Where and Limit collect state, GenerateCommand turns it into a statement, and a run either
 * sends that statement to SQLite or answers from the cache, then empties the builder. The fixture
 * opens a seeded read-only database, counts the statements that reach it, and scripts the clock
 * that times the runs. Much of the suite guards one rule: neither a finished nor a failed query
 * may leave conditions behind for the next one.
 */
#include "framework/core/table_query_custom.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "engine/core/world.h"
#include "framework/core/sql_error.h"
#include "framework/core/string_format.h"
#include "tests/framework/core/scripted_clock.h"
#include "tests/framework/core/sql_test_support.h"

namespace {

using sqltest::FuncSwitch;
using sqltest::Level;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class TableQueryCustomTest : public ::testing::Test {
  protected:
    TableQueryCustomTest() {
        auto scripted = std::make_unique<sqltest::ScriptedClock>(std::vector<double>{0.0});
        // The pointer is taken before ownership moves into the world, so it is valid only while
        // the world lives.
        clock = scripted.get();
        world = std::make_unique<engine::World>(std::move(scripted));
    }
    // The database is built here and not in the constructor, because a virtual call to Schema()
    // there would not reach a derived fixture's override.
    void SetUp() override {
        connection->Open(sqltest::MakeDatabase((folder / "config.db"), Schema()), 0x8001);
        // Attached after seeding, which used a separate connection, so counts start at zero.
        counter = std::make_unique<sqltest::StatementCounter>(connection->Handle());
    }

    virtual std::string Schema() const {
        return std::string(sqltest::kLevelSchema) + std::string(sqltest::kLevelRows);
    }

    std::vector<int> LevelIds(const std::vector<std::shared_ptr<const Level>>& rows) {
        std::vector<int> ids;
        for (const auto& row : rows) ids.push_back(row->id);
        return ids;
    }
    // Runs without a condition of its own, so anything left in the builder shows up as missing
    // rows.
    std::vector<int> AllLevelIds() { return LevelIds(query.FromAll<Level>("*")); }

    TempFolder folder;
    sqltest::ScriptedClock* clock = nullptr;
    std::unique_ptr<engine::World> world;
    std::shared_ptr<Lum::SqliteConnection> connection = std::make_shared<Lum::SqliteConnection>();
    // Initialized from the connection, so it must be declared after it.
    TableQueryCustom query{connection};
    std::unique_ptr<sqltest::StatementCounter> counter;
};

struct Chain {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*build)(TableQueryCustom&);
    // The exact text expected from GenerateCommand("*", "level"), including spacing and letter
    // case.
    const char* statement;
    friend void PrintTo(const Chain& c, std::ostream* os) { *os << c.name; }
};

// Numbers are written bare and text is quoted with inner quotes doubled, so it's becomes 'it''s'.
// And, Or and WhereIn extend the condition already there, while WhereAnd and WhereOr discard it
// and start again. OrderBy writes into the condition text, and Limit is added after it. A
// statement given to Exec replaces everything else.
const Chain kChains[] = {
    {"Plain", [](TableQueryCustom&) {}, "select * from level"},
    {"WhereNumber", [](TableQueryCustom& q) { q.Where("id = {0}", 3); }, "select * from level where id = 3"},
    {"WhereText", [](TableQueryCustom& q) { q.Where("level = {0}", "it's"); },
     "select * from level where level = 'it''s'"},
    {"WhereFloat", [](TableQueryCustom& q) { q.Where("reward > {0}", 0.5); },
     "select * from level where reward > 0.5"},
    {"WhereRaw", [](TableQueryCustom& q) { q.Where("id > 1"); }, "select * from level where id > 1"},
    {"AndOr",
     [](TableQueryCustom& q) { q.Where("id > 1").And().Where("reward < {0}", 200).Or().Where("id = 1"); },
     "select * from level where id > 1 and reward < 200 or id = 1"},
    {"WhereIn",
     [](TableQueryCustom& q) {
         // The array is gone before GenerateCommand runs, so WhereIn has to finish with the values
         // during the call.
         const std::array<Lum::SqlValue, 3> values{1, 2, 3};
         q.WhereIn("id", values);
     },
     "select * from level where id in (1,2,3)"},
    {"WhereInKeepsCondition",
     [](TableQueryCustom& q) {
         const std::array<Lum::SqlValue, 2> values{"a", "b'c"};
         q.Where("id > 1").And().WhereIn("level", values);
     },
     "select * from level where id > 1 and level in ('a','b''c')"},
    {"WhereInOfAnyRange",
     [](TableQueryCustom& q) {
         // The elements are plain ints in a temporary vector; this form converts them itself.
         q.WhereIn("id", std::vector<int>{7, 8});
     },
     "select * from level where id in (7,8)"},
    {"WhereAndReplaces",
     [](TableQueryCustom& q) {
         const std::array<Lum::SqlValue, 2> values{1, 5};
         // The first condition must leave no trace. The two values then give one comparison each,
         // joined with and.
         q.Where("id = 9").WhereAnd("id", ">", values);
     },
     "select * from level where id > 1 and id > 5"},
    {"WhereOrReplaces",
     [](TableQueryCustom& q) {
         const std::array<Lum::SqlValue, 2> values{"x", "y"};
         q.Where("id = 9").WhereOr("level", "=", values);
     },
     "select * from level where level = 'x' or level = 'y'"},
    {"Limit", [](TableQueryCustom& q) { q.Limit(2); }, "select * from level Limit 2"},
    {"WhereLimit", [](TableQueryCustom& q) { q.Where("id > {0}", 1).Limit(1); },
     "select * from level where id > 1 Limit 1"},
    {"OrderBy", [](TableQueryCustom& q) { q.Where("id > 0").OrderBy("reward"); },
     "select * from level where id > 0 Order By reward"},
    {"OrderByDesc", [](TableQueryCustom& q) { q.Where("id > 0").OrderByDesc("reward"); },
     "select * from level where id > 0 Order By reward Desc"},
    {"OrderByAlone", [](TableQueryCustom& q) { q.OrderBy("id"); }, "select * from level where Order By id"},
    {"ExecIgnoresConditions",
     [](TableQueryCustom& q) { q.Where("id = 1").Limit(3).Exec("select id from level"); },
     "select id from level"},
    {"Reset", [](TableQueryCustom& q) { q.Where("id = 1").Limit(3).Exec("x").Reset(); },
     "select * from level"},
};

class TableQueryChainTest : public TableQueryCustomTest, public ::testing::WithParamInterface<Chain> {};

// No run happens here, only text is built. The text matters beyond its meaning, since run counts
// and cached results are looked up by it.
TEST_P(TableQueryChainTest, GeneratesTheStatement) {
    GetParam().build(query);
    EXPECT_EQ(query.GenerateCommand("*", "level"), GetParam().statement);
}

INSTANTIATE_TEST_SUITE_P(Chains, TableQueryChainTest, ::testing::ValuesIn(kChains),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableQueryCustomTest, RunsAndEmptiesTheBuilder) {
    EXPECT_EQ(LevelIds(query.Where("id >= {0}", 10002).FromAll<Level>("*")),
              (std::vector<int>{10002, 10003}));
    // The run above must have cleared its condition, or "id >= 10002" would still appear here.
    EXPECT_EQ(query.GenerateCommand("*", "level"), "select * from level");
    auto first = query.From<Level>("*");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, 10001);
    // No row has id 1: From then gives a null pointer, while FromAll gives an empty list.
    EXPECT_EQ(query.Where("id = {0}", 1).From<Level>("*"), nullptr);
    EXPECT_TRUE(query.Where("id = {0}", 1).FromAll<Level>("*").empty());
    EXPECT_EQ(query.GenerateCommand("*", "level"), "select * from level");
}

TEST_F(TableQueryCustomTest, ExecRunsItsStatementAndClearsEverything) {
    // The condition and limit alone would return row 10001; getting 10003 proves that the Exec
    // statement was used.
    query.Where("id = 10001").Limit(1).Exec("select * from level where id = 10003");
    EXPECT_EQ(LevelIds(query.FromAll<Level>("*")), std::vector<int>{10003});
    // The Exec statement must be cleared as well, or it would answer each later query.
    EXPECT_EQ(query.GenerateCommand("*", "level"), "select * from level");
}

class HostileTextTest : public TableQueryCustomTest, public ::testing::WithParamInterface<const char*> {
  protected:
    std::string Schema() const override {
        // Inside an SQL literal two quotes stand for one, so row 1 holds a single quote and row 2
        // holds two. Row 6 matches none of the parameters and helps expose a condition that lets
        // every row through.
        return "CREATE TABLE level (id INTEGER PRIMARY KEY, level TEXT, referenceMap TEXT, reward INTEGER);"
               "INSERT INTO level VALUES (1, '''', '', 0), (2, '''''', '', 0), (3, 'x'' or ''1''=''1', '', "
               "0),"
               "(4, '--', '', 0), (5, ';', '', 0), (6, 'plain', '', 0);";
    }
};

// Sends the same text through all four ways of adding a value. Without quote doubling, x' or
// '1'='1 would become a condition that is true for all six rows, so the size check matters as much
// as the content.
TEST_P(HostileTextTest, EachMatchesOnlyItsOwnRow) {
    const std::string text = GetParam();
    auto rows = query.Where("level = {0}", text).FromAll<Level>("*");
    ASSERT_EQ(rows.size(), 1u) << text;
    EXPECT_EQ(rows[0]->level, text);

    const std::array<Lum::SqlValue, 1> values{text};
    rows = query.WhereIn("level", values).FromAll<Level>("*");
    ASSERT_EQ(rows.size(), 1u) << text;
    EXPECT_EQ(rows[0]->level, text);
    rows = query.WhereAnd("level", "=", values).FromAll<Level>("*");
    ASSERT_EQ(rows.size(), 1u) << text;
    EXPECT_EQ(rows[0]->level, text);
    rows = query.WhereOr("level", "=", values).FromAll<Level>("*");
    ASSERT_EQ(rows.size(), 1u) << text;
    EXPECT_EQ(rows[0]->level, text);
}

INSTANTIATE_TEST_SUITE_P(Texts, HostileTextTest, ::testing::Values("'", "''", "x' or '1'='1", "--", ";"));

class UnsignedValueTest : public TableQueryCustomTest {
  protected:
    // UINT64_MAX cast to a signed 64-bit integer is -1, so the row with id -1 would be found if a
    // value were converted that way. The last id is the largest signed 64-bit value.
    std::string Schema() const override {
        return "CREATE TABLE level (id INTEGER PRIMARY KEY, level TEXT, referenceMap TEXT, reward INTEGER);"
               "INSERT INTO level VALUES (-1, 'minus one', '', 0), (5, 'five', '', 0),"
               "(9223372036854775807, 'top', '', 0);";
    }
    // The level names only: an id beyond 32 bits does not fit the row types' integers.
    struct LevelText {
        static constexpr std::string_view kTypeName = "Level";
        std::string level;
        static constexpr auto kColumns = std::make_tuple(Lum::Column{"level", &LevelText::level});
    };
    // Runs whatever the builder holds, which also empties it for the next case.
    std::vector<std::string> Run() {
        std::vector<std::string> names;
        for (const auto& row : query.FromAll<LevelText>("*")) names.push_back(row->level);
        return names;
    }
};

// Unsigned values keep their number: UINT64_MAX must not read as -1.
TEST_F(UnsignedValueTest, UnsignedValuesAreWrittenAsTheirOwnNumber) {
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    const std::array<Lum::SqlValue, 1> big{kMax};
    // Mixes two unsigned widths in one list; both must keep their number.
    const std::array<Lum::SqlValue, 2> mixed{std::uint32_t{5}, kMax};
    struct Case {
        const char* name;
        std::function<void(TableQueryCustom&)> build;
        const char* statement;
        std::vector<std::string> rows;
    };
    // SQLite reads an integer literal above the signed 64-bit range as a floating-point number. So
    // 18446744073709551615 equals none of the ids, but it is greater than all three, which is why
    // the "<" case returns every row. The largest signed value, 9223372036854775807, still matches
    // exactly.
    const std::vector<Case> cases = {
        {"Where", [](TableQueryCustom& q) { q.Where("id = {0}", kMax); },
         "select * from level where id = 18446744073709551615", {}},
        {"WhereIn", [&](TableQueryCustom& q) { q.WhereIn("id", big); },
         "select * from level where id in (18446744073709551615)", {}},
        {"WhereInOfARange", [](TableQueryCustom& q) { q.WhereIn("id", std::vector<std::uint64_t>{kMax, 5}); },
         "select * from level where id in (18446744073709551615,5)", {"five"}},
        {"WhereAnd", [&](TableQueryCustom& q) { q.WhereAnd("id", "<", big); },
         "select * from level where id < 18446744073709551615", {"minus one", "five", "top"}},
        {"WhereOr", [&](TableQueryCustom& q) { q.WhereOr("id", "=", mixed); },
         "select * from level where id = 5 or id = 18446744073709551615", {"five"}},
        {"SignedTop", [](TableQueryCustom& q) { q.Where("id = {0}", std::uint64_t{9223372036854775807u}); },
         "select * from level where id = 9223372036854775807", {"top"}},
        {"OrdinaryId", [](TableQueryCustom& q) { q.Where("id = {0}", 5u); },
         "select * from level where id = 5", {"five"}},
    };
    for (const Case& c : cases) {
        c.build(query);
        // GenerateCommand leaves the builder as it is, so Run below executes the very statement
        // compared here.
        EXPECT_EQ(query.GenerateCommand("*", "level"), c.statement) << c.name;
        EXPECT_EQ(Run(), c.rows) << c.name;
    }
}

TEST_F(TableQueryCustomTest, TextWithNulIsRefused) {
    // The length is given because the literal would otherwise end at its zero byte and leave only
    // "a".
    const std::string nul("a\0b", 3);
    EXPECT_THROW(query.Where("level = {0}", nul), Lum::SqlError);
    const std::array<Lum::SqlValue, 1> values{nul};
    // The first Where succeeds before WhereIn throws, so the refusal must also drop "id = 1"; the
    // full list below shows that it did.
    EXPECT_THROW(query.Where("id = 1").WhereIn("level", values), Lum::SqlError);
    EXPECT_EQ(AllLevelIds(), (std::vector<int>{10001, 10002, 10003}));
}

struct Failure {
    const char* name;
    // Also receives the connection, because one case has to close it.
    void (*fail)(TableQueryCustom&, Lum::SqliteConnection&);
    friend void PrintTo(const Failure& c, std::ostream* os) { *os << c.name; }
};

// Maps to a table that the schema does not create.
struct Missing {
    static constexpr std::string_view kTypeName = "Missing";
    std::int32_t id = 0;
    static constexpr auto kColumns = std::make_tuple(Lum::Column{"id", &Missing::id});
};

// Reads the level table but asks for a bonus column it does not have.
struct Wide {
    static constexpr std::string_view kTypeName = "Level";
    std::int32_t id = 0;
    std::int32_t bonus = 0;
    static constexpr auto kColumns =
        std::make_tuple(Lum::Column{"id", &Wide::id}, Lum::Column{"bonus", &Wide::bonus});
};

// Reads the level column as an integer, so a text cell in it is an error.
struct LevelAsNumber {
    static constexpr std::string_view kTypeName = "Level";
    std::int32_t level = 0;
    static constexpr auto kColumns = std::make_tuple(Lum::Column{"level", &LevelAsNumber::level});
};

// The cases fail at different stages: while a condition is being formatted, when SQLite prepares
// the statement, when columns are matched to members, and while rows are being read. Most set a
// condition first, so there is something that could leak into the next query.
const Failure kFailures[] = {
    {"MissingTable",
     [](TableQueryCustom& q, Lum::SqliteConnection&) { q.Where("id = 1").Limit(1).FromAll<Missing>("*"); }},
    {"MissingColumnInCondition",
     [](TableQueryCustom& q, Lum::SqliteConnection&) { q.Where("nothing = {0}", 1).FromAll<Level>("*"); }},
    {"MissingMemberColumn",
     [](TableQueryCustom& q, Lum::SqliteConnection&) { q.Where("id > 0").FromAll<Wide>("*"); }},
    {"BadCellAtRowTwo",
     [](TableQueryCustom& q, Lum::SqliteConnection&) {
         // Row one converts and row two does not, so the error comes when part of the result has
         // already been read.
         q.Where("id = 1")
             .Exec("select 1 as level union all select 'two' as level")
             .FromAll<LevelAsNumber>("level");
     }},
    {"ClosedDatabase",
     [](TableQueryCustom& q, Lum::SqliteConnection& db) {
         // The builder shares this connection object, so its next run finds it closed.
         db.Close();
         q.Where("id = 1").FromAll<Level>("*");
     }},
    {"BadFormat",
     [](TableQueryCustom& q, Lum::SqliteConnection&) { q.Where("id = 1").Where("id = {1}", 2); }},
    {"OrderByWithoutCondition",
     [](TableQueryCustom& q, Lum::SqliteConnection&) { q.OrderBy("id").FromAll<Level>("*"); }},
};

class BuilderRecoveryTest : public TableQueryCustomTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(BuilderRecoveryTest, TheNextUnrelatedQueryReturnsItsExactRows) {
    const std::string path = connection->Path();
    EXPECT_ANY_THROW(GetParam().fail(query, *connection));
    // Only the case that closes the database needs this; the others leave the connection open.
    if (!connection->IsOpen()) connection->Open(path, 0x8001);
    // All three ids must return, so no condition, limit or Exec statement survived the failure.
    EXPECT_EQ(AllLevelIds(), (std::vector<int>{10001, 10002, 10003}));
    // A second query on another table checks that the builder also works for a different row type.
    auto switches = query.FromAll<FuncSwitch>("*");
    EXPECT_EQ(switches.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Failures, BuilderRecoveryTest, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableQueryCustomTest, AFailedRunIsNeitherCountedNorCached) {
    // With a zero timer every successful run is kept at once; a failure must not be.
    query.EnableSqlCahce(1, 0.0f);
    EXPECT_THROW(query.Where("nothing = 1").FromAll<Level>("*"), Lum::SqlError);
    // The key is the exact statement text, and a failed run must leave its count at zero.
    EXPECT_EQ(query.GetSqlExecCount("select * from level where nothing = 1"), 0);
}

// Uses the default thresholds, under which a fast statement is stored on its sixth run.
TEST_F(TableQueryCustomTest, TheSixthFastRunIsTheLastToReachTheDatabase) {
    std::shared_ptr<const Lum::RowList> kept;
    for (int run = 1; run <= 6; ++run) {
        kept = query.Where("id = {0}", 10002).FormAll(Lum::RowDescriptorOf<Level>(), "*");
        // The count rises with each run, so none of the first six may be answered from the cache.
        EXPECT_EQ(counter->count(), run);
    }
    // One log line marks the moment the result is stored; later hits must not add another.
    EXPECT_EQ(world->console().Count(engine::LogLevel::Info, "【添加缓存】 "), 1u);
    // Equality here compares shared pointers, so each hit has to return the very list from run
    // six.
    for (int run = 0; run < 3; ++run)
        EXPECT_EQ(query.Where("id = {0}", 10002).FormAll(Lum::RowDescriptorOf<Level>(), "*"), kept);
    EXPECT_EQ(counter->count(), 6);
    EXPECT_EQ(
        world->console().Count(engine::LogLevel::Info, "【添加缓存】 select * from level where id = 10002"),
        1u);

    // Typed runs share the cached row objects.
    auto rows = query.Where("id = {0}", 10002).FromAll<Level>("*");
    ASSERT_EQ(rows.size(), 1u);
    // Comparing addresses proves that the typed call hands out the cached row and not a copy.
    EXPECT_EQ(rows[0].get(), kept->rows[0].get());
    EXPECT_EQ(counter->count(), 6);
}

TEST_F(TableQueryCustomTest, ASlowRunIsKeptAfterOneRun) {
    // The run reads the clock before and after, which gives a duration of 0.06. That is enough by
    // default to store the result after a single run.
    clock->Script({10.0, 10.06});
    auto first = query.FormAll(Lum::RowDescriptorOf<Level>(), "*");
    EXPECT_EQ(counter->count(), 1);
    // The same pointer and an unchanged count show that the second call never reached SQLite.
    EXPECT_EQ(query.FormAll(Lum::RowDescriptorOf<Level>(), "*"), first);
    EXPECT_EQ(counter->count(), 1);
    EXPECT_EQ(world->console().Count(engine::LogLevel::Info, "【添加缓存】 select * from level"), 1u);
}

TEST_F(TableQueryCustomTest, ZeroThresholdsKeepNothing) {
    query.EnableSqlCahce(0, 0.0f);
    // The first run lasts 1.0, far longer than the run kept in the test above, and eight runs pass
    // the default count. With both thresholds at zero, neither reason may store anything.
    clock->Script({10.0, 11.0});
    for (int run = 1; run <= 8; ++run) {
        query.FromAll<Level>("*");
        EXPECT_EQ(counter->count(), run);
    }
    EXPECT_EQ(world->console().Count(engine::LogLevel::Info, "【添加缓存】"), 0u);
}

TEST_F(TableQueryCustomTest, ACachedEntryOfAnotherRowTypeYieldsNoRows) {
    query.EnableSqlCahce(1, 0.0f);
    EXPECT_EQ(query.FromAll<sqltest::LevelName>("*").size(), 3u);  // kept at once
    // Both types generate "select * from level", so this call finds the list stored for LevelName.
    // Its descriptor differs, so the result is empty instead of rows cast to the wrong type.
    EXPECT_TRUE(query.FromAll<Level>("*").empty());
    // The mismatch does not cause a second run either.
    EXPECT_EQ(counter->count(), 1);
}

TEST_F(TableQueryCustomTest, BookKeepingIsPublic) {
    EXPECT_EQ(query.GetSqlExecCount("select 1"), 0);
    // The second argument is added to the count, so one call can record several runs.
    query.AddSqlExecCounter("select 1", 4);
    EXPECT_EQ(query.GetSqlExecCount("select 1"), 4);
    auto list = std::make_shared<Lum::RowList>();
    // The list records its row type by descriptor address, the same value a query with this
    // descriptor would set.
    list->type = &Lum::RowDescriptorOf<Level>();
    // The key must equal the generated statement exactly for the next call to find the list.
    query.AddSqlCache("select * from level", list);
    EXPECT_EQ(query.FormAll(Lum::RowDescriptorOf<Level>(), "*"), list);
    // The stored list answered the query, so SQLite saw no statement at all.
    EXPECT_EQ(counter->count(), 0);
}

}  // namespace
