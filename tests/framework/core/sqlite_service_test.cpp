/*
 * Creates tables, inserts rows and swaps connections through the service, on a new database file
 * for each test. Rows go in through Insert and InsertAll and come back through GetTable and the
 * query builder in tableRuntime. The service and that builder share one connection object, so
 * closing or replacing it must show in both.
 */
#include "framework/core/sqlite_service.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "framework/core/sql_error.h"
#include "tests/framework/core/sql_test_support.h"

namespace {

using sqltest::Level;

// The write operations, on a writable connection (the game's is read-only).
class SqliteServiceTest : public ::testing::Test {
  protected:
    // Member initializers have already run here, so the connection exists; the create flag is
    // needed because the file does not.
    SqliteServiceTest() { connection->Open(folder / "tool.db", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE); }

    engine::World world;  // the query builder times its runs on the engine clock
    TempFolder folder;
    std::shared_ptr<Lum::SqliteConnection> connection = std::make_shared<Lum::SqliteConnection>();
    Lum::SQLiteService service{connection};
};

TEST_F(SqliteServiceTest, CreateInsertAndReadBackBindingEveryValue) {
    service.CreateTable<Level>();
    Level hostile;
    hostile.id = 1;
    // Pasted into a statement, the quote would end the literal and the rest would drop the table.
    // A bound value stays plain text.
    hostile.level = "x'); DROP TABLE level; --";
    hostile.referenceMap = "''";
    hostile.reward = -7;
    EXPECT_EQ(service.Insert(hostile), 1);
    std::vector<Level> more(2);
    more[0].id = 2;
    more[1].id = 3;
    more[1].level = "three";
    EXPECT_EQ(service.InsertAll(more), 2);

    std::vector<Level> rows = service.GetTable<Level>().ToList();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].level, hostile.level);
    EXPECT_EQ(rows[0].referenceMap, "''");
    EXPECT_EQ(rows[0].reward, -7);
    EXPECT_EQ(rows[2].level, "three");
    // Here the text goes into the statement itself, so the builder has to double its quote to find
    // the one row.
    EXPECT_EQ(service.tableRuntime.Where("level = {0}", hostile.level).FromAll<Level>("*").size(), 1u);
}

TEST_F(SqliteServiceTest, CreateTableDropsTheOldTable) {
    service.CreateTable(Lum::RowDescriptorOf<Level>());
    Level row;
    row.id = 1;
    service.Insert(row);
    // The first call passed a descriptor and this one names the type; both forms create the same
    // table, and the row inserted between them must be gone.
    service.CreateTable<Level>();
    EXPECT_TRUE(service.GetTable<Level>().ToList().empty());
}

TEST_F(SqliteServiceTest, ReportsItsConnection) {
    EXPECT_FALSE(service.IsClose());
    EXPECT_EQ(service.DBPath(), folder / "tool.db");
    EXPECT_EQ(service.Connection(), connection);
    EXPECT_EQ(service.tableRuntime.Connection(), connection);
    connection->Close();
    EXPECT_TRUE(service.IsClose());
    EXPECT_THROW(service.CreateTable<Level>(), Lum::SqlError);
    // This connection was never opened; handing it over must still reach the builder.
    auto other = std::make_shared<Lum::SqliteConnection>();
    service.SetConnection(other);
    EXPECT_EQ(service.tableRuntime.Connection(), other);
}

}  // namespace
