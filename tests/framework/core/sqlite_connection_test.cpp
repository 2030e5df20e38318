/*
 * Checks how a connection opens files, fills row objects from result columns, and words its
 * errors. Most tests write a small database into a temporary folder, open it read-only and call
 * Query with a row descriptor, a statement and a flag; when the flag is true, a table that lacks a
 * member's column is an error. The failure tests catch SqlError and look for the parts a reader
 * needs to find the cause, such as the statement, path, table, column or row. Row types and seed
 * data come from the shared support header.
 */
#include "framework/core/sqlite_connection.h"

#include <sqlite3.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "framework/core/sql_error.h"
#include "tests/framework/core/sql_test_support.h"

namespace {

using sqltest::Level;
using sqltest::LevelName;
using ::testing::HasSubstr;

// Open flags under which a write fails with a readonly error, as the Execute test below shows.
constexpr int kReadOnly = 0x8001;

// Has no kColumns, so the SqlRow concept must reject it.
struct NoColumns {
    static constexpr std::string_view kTypeName = "NoColumns";
};
// Has a well-formed kColumns, but its float member alone must make SqlRow false.
struct FloatColumn {
    static constexpr std::string_view kTypeName = "FloatColumn";
    float value = 0;
    static constexpr auto kColumns = std::make_tuple(Lum::Column{"value", &FloatColumn::value});
};

class SqliteConnectionTest : public ::testing::Test {
  protected:
    // The file name is fixed, so a test gets one database in its own folder.
    std::string Database(std::string_view sql) { return sqltest::MakeDatabase((folder / "config.db"), sql); }
    // Rows are stored without their type and the cast is unchecked, so the list must come from a
    // query with the Level descriptor. An index past the end throws.
    const Level& At(const Lum::RowList& list, std::size_t i) {
        return *static_cast<const Level*>(list.rows.at(i).get());
    }

    // Members are destroyed in reverse order, so the connection goes before the folder that holds
    // its file.
    TempFolder folder;
    Lum::SqliteConnection db;
};

// The table spells its names in other cases and has a column no member asks for. Row 2 is inserted
// before row 1, so a result sorted by id would fail.
TEST_F(SqliteConnectionTest, ReadsRowsInTableOrderAndMatchesColumnsIgnoringCase) {
    db.Open(
        Database("CREATE TABLE level (ID INTEGER, Level TEXT, REFERENCEMAP TEXT, reward INTEGER, extra TEXT);"
                 "INSERT INTO level VALUES (2, 'b', 'm', 5, 'x'), (1, 'a', '', 7, 'y');"),
        kReadOnly);
    Lum::RowList list = db.Query(Lum::RowDescriptorOf<Level>(), "select * from level", true);
    // Descriptors are compared by address, so RowDescriptorOf must return the same object on each
    // call for a type.
    ASSERT_EQ(list.type, &Lum::RowDescriptorOf<Level>());
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(At(list, 0).id, 2);
    EXPECT_EQ(At(list, 0).level, "b");
    EXPECT_EQ(At(list, 0).referenceMap, "m");
    EXPECT_EQ(At(list, 0).reward, 5);
    EXPECT_EQ(At(list, 1).id, 1);
    EXPECT_EQ(At(list, 1).reward, 7);
}

// NULL is accepted in both kinds of column: integers read as 0 and text as an empty string.
TEST_F(SqliteConnectionTest, NullCellsReadAsDefaults) {
    db.Open(Database("CREATE TABLE level (id INTEGER, level TEXT, referenceMap TEXT, reward INTEGER);"
                     "INSERT INTO level VALUES (NULL, NULL, NULL, NULL);"),
            kReadOnly);
    Lum::RowList list = db.Query(Lum::RowDescriptorOf<Level>(), "select * from level", true);
    ASSERT_EQ(list.rows.size(), 1u);
    EXPECT_EQ(At(list, 0).id, 0);
    EXPECT_EQ(At(list, 0).level, "");
    EXPECT_EQ(At(list, 0).referenceMap, "");
    EXPECT_EQ(At(list, 0).reward, 0);
}

TEST_F(SqliteConnectionTest, ExplicitSelectionLeavesOtherMembersAtDefaults) {
    db.Open(Database(std::string(sqltest::kLevelSchema) + std::string(sqltest::kLevelRows)), kReadOnly);
    // With the flag false, members without a result column are allowed. The count(*) column
    // matches no member and is ignored, and the aggregate folds the three seeded rows into one.
    Lum::RowList list = db.Query(Lum::RowDescriptorOf<Level>(), "select id, count(*) from level", false);
    ASSERT_EQ(list.rows.size(), 1u);
    EXPECT_EQ(At(list, 0).id, 10001);
    EXPECT_EQ(At(list, 0).level, "");
    EXPECT_EQ(At(list, 0).reward, 0);
}

TEST_F(SqliteConnectionTest, AllColumnsOverATableWithoutAMemberColumnNamesTheColumn) {
    db.Open(Database("CREATE TABLE level (id INTEGER, level TEXT, reward INTEGER);"), kReadOnly);
    try {
        // The table is empty, so the error must come from comparing columns with members and not
        // from reading a cell.
        db.Query(Lum::RowDescriptorOf<Level>(), "select * from level", true);
        FAIL() << "no error";
    } catch (const Lum::SqlError& e) {
        EXPECT_THAT(e.what(), HasSubstr("'level'"));
        EXPECT_THAT(e.what(), HasSubstr("'referenceMap'"));
    }
    // A row type that reads fewer columns is fine.
    EXPECT_NO_THROW(db.Query(Lum::RowDescriptorOf<LevelName>(), "select * from level", true));
}

struct BadCell {
    // Also becomes the suffix of the test name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    const char* rows;  // the third row holds the bad cell
    const char* column;
    // Text the error must contain: the storage class that was found, or "32 bits" for an integer
    // out of range.
    const char* found;
    // Makes GoogleTest print the case name instead of the struct's raw bytes.
    friend void PrintTo(const BadCell& c, std::ostream* os) { *os << c.name; }
};

class SqliteBadCellTest : public SqliteConnectionTest, public ::testing::WithParamInterface<BadCell> {};

TEST_P(SqliteBadCellTest, NamesTableColumnRowAndStorageClass) {
    const BadCell& bad = GetParam();
    // The columns have no declared type, so SQLite stores each value as written. In a TEXT column
    // the integer 7 would be converted to '7' and the mismatch would vanish. Two good rows come
    // first, so the bad one is row 3 when counting from one.
    db.Open(Database(std::string("CREATE TABLE level (id, level, referenceMap, reward);"
                                 "INSERT INTO level VALUES (1, 'a', '', 1), (2, 'b', '', 2);") +
                     bad.rows),
            kReadOnly);
    try {
        db.Query(Lum::RowDescriptorOf<Level>(), "select * from level", true);
        FAIL() << "no error";
    } catch (const Lum::SqlError& e) {
        EXPECT_THAT(e.what(), HasSubstr("table 'level'"));
        EXPECT_THAT(e.what(), HasSubstr(std::string("column '") + bad.column + "'"));
        EXPECT_THAT(e.what(), HasSubstr("row 3"));
        EXPECT_THAT(e.what(), HasSubstr(bad.found));
    }
}

// The first six cases have the wrong storage class. The last two are proper integers just outside
// the range: 2147483648 is one above the largest 32-bit value and -2147483649 is one below the
// smallest.
INSTANTIATE_TEST_SUITE_P(
    Cells, SqliteBadCellTest,
    ::testing::Values(
        BadCell{"TextInInteger", "INSERT INTO level VALUES ('abc', 'c', '', 3);", "id", "TEXT"},
        BadCell{"RealInInteger", "INSERT INTO level VALUES (3, 'c', '', 1.5);", "reward", "REAL"},
        BadCell{"BlobInInteger", "INSERT INTO level VALUES (3, 'c', '', x'01');", "reward", "BLOB"},
        BadCell{"IntegerInText", "INSERT INTO level VALUES (3, 7, '', 3);", "level", "INTEGER"},
        BadCell{"RealInText", "INSERT INTO level VALUES (3, 'c', 2.5, 3);", "referenceMap", "REAL"},
        BadCell{"BlobInText", "INSERT INTO level VALUES (3, x'00', '', 3);", "level", "BLOB"},
        BadCell{"AboveInt32", "INSERT INTO level VALUES (2147483648, 'c', '', 3);", "id", "32 bits"},
        BadCell{"BelowInt32", "INSERT INTO level VALUES (3, 'c', '', -2147483649);", "reward", "32 bits"}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the two range cases above: the extreme values themselves must be read
// unchanged.
TEST_F(SqliteConnectionTest, Int32LimitsFit) {
    db.Open(Database("CREATE TABLE level (id, level, referenceMap, reward);"
                     "INSERT INTO level VALUES (2147483647, '', '', -2147483648);"),
            kReadOnly);
    Lum::RowList list = db.Query(Lum::RowDescriptorOf<Level>(), "select * from level", true);
    EXPECT_EQ(At(list, 0).id, 2147483647);
    // Written as a subtraction because 2147483648 does not fit a 32-bit int, so the plain negative
    // literal would not have type int.
    EXPECT_EQ(At(list, 0).reward, -2147483647 - 1);
}

TEST_F(SqliteConnectionTest, StatementErrorNamesStatementAndMessage) {
    db.Open(Database(sqltest::kLevelSchema), kReadOnly);
    try {
        // The table name is misspelled on purpose, so SQLite fails while preparing the statement.
        db.Query(Lum::RowDescriptorOf<Level>(), "select * from levle", true);
        FAIL() << "no error";
    } catch (const Lum::SqlError& e) {
        EXPECT_THAT(e.what(), HasSubstr("select * from levle"));
        EXPECT_THAT(e.what(), HasSubstr("no such table: levle"));
    }
}

TEST_F(SqliteConnectionTest, ReadOnlyConnectionRefusesWritesAndLeavesTheFileUnchanged) {
    const std::string path = Database(std::string(sqltest::kLevelSchema) + std::string(sqltest::kLevelRows));
    const std::string before = sqltest::ReadBytes(path);
    db.Open(path, kReadOnly);
    try {
        // Id 1 is free and the values fit the table, so only the read-only mode can make this
        // fail.
        db.Execute("INSERT INTO level VALUES (1, 'x', '', 0)");
        FAIL() << "no error";
    } catch (const Lum::SqlError& e) {
        EXPECT_THAT(e.what(), HasSubstr("readonly"));
    }
    // Closed before the bytes are read again, so the comparison covers the whole life of the
    // connection.
    db.Close();
    EXPECT_EQ(sqltest::ReadBytes(path), before);
}

TEST_F(SqliteConnectionTest, OpenFailuresNameThePathAndLeaveNothingOpen) {
    const std::string missing = folder / "missing.db";
    try {
        // A read-only open does not create a missing file, so this has to fail.
        db.Open(missing, kReadOnly);
        FAIL() << "no error";
    } catch (const Lum::SqlError& e) {
        EXPECT_THAT(e.what(), HasSubstr(missing));
    }
    EXPECT_FALSE(db.IsOpen());

    const std::string text = folder / "text.db";
    // The temporary stream closes at the end of this statement, so the text is on disk before Open
    // runs.
    std::ofstream(text) << "this is not a database, only some text that is long enough to be a header.....";
    try {
        // SQLite reads a file's header only on first access, so Open has to touch the content to
        // report this itself. The same connection object is used again after the failed open
        // above.
        db.Open(text, kReadOnly);
        FAIL() << "no error";
    } catch (const Lum::SqlError& e) {
        EXPECT_THAT(e.what(), HasSubstr(text));
        EXPECT_THAT(e.what(), HasSubstr("not a database"));
    }
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(db.Handle(), nullptr);
}

TEST_F(SqliteConnectionTest, QueryOnAClosedConnectionSaysItIsClosed) {
    const std::string path = Database(sqltest::kLevelSchema);
    db.Open(path, kReadOnly);
    db.Close();
    EXPECT_FALSE(db.IsOpen());
    // The path outlives Close, which lets the error below name the file.
    EXPECT_EQ(db.Path(), path);
    try {
        db.Query(Lum::RowDescriptorOf<Level>(), "select * from level", true);
        FAIL() << "no error";
    } catch (const Lum::SqlError& e) {
        EXPECT_THAT(e.what(), HasSubstr("configuration database is closed"));
        EXPECT_THAT(e.what(), HasSubstr(path));
    }
}

// Type names become snake case without a leading underscore: FuncSwitch gives func_switch and
// Global gives global. Columns keep the order of kColumns, so index 1 is level and index 3 is
// reward.
TEST(RowDescriptor, TableNamesAndColumns) {
    EXPECT_EQ(Lum::RowDescriptorOf<Level>().tableName, "level");
    EXPECT_EQ(Lum::RowDescriptorOf<sqltest::FuncSwitch>().tableName, "func_switch");
    EXPECT_EQ(Lum::TableNameOf("Global"), "global");
    const auto& columns = Lum::RowDescriptorOf<Level>().columns;
    ASSERT_EQ(columns.size(), 4u);
    EXPECT_EQ(columns[1].name, "level");
    EXPECT_EQ(columns[1].kind, Lum::ColumnKind::Text);
    EXPECT_EQ(columns[3].kind, Lum::ColumnKind::Integer);
    // These are checked at compile time, so a wrong concept stops the build and not just this
    // test.
    static_assert(Lum::SqlRow<Level>);
    static_assert(!Lum::SqlRow<NoColumns>);
    static_assert(!Lum::SqlRow<FloatColumn>);
}

}  // namespace
