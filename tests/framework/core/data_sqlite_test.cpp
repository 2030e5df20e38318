#include "framework/core/data_sqlite.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>

#include "engine/platform/application.h"
#include "engine/core/world.h"
#include "framework/core/core_testing.h"
#include "framework/core/path_helper.h"
#include "framework/core/sql_error.h"
#include "framework/core/sqlite_helper.h"
#include "tests/framework/core/scripted_clock.h"
#include "tests/framework/core/sql_test_support.h"

namespace {

using sqltest::Level;
using ::testing::HasSubstr;

const std::string kRows = std::string(sqltest::kLevelSchema) + std::string(sqltest::kLevelRows);

class DataSqliteTest : public ::testing::Test {
  protected:
    DataSqliteTest() {
        engine::Application::Reset();
        auto scripted = std::make_unique<sqltest::ScriptedClock>(std::vector<double>{0.0});
        clock = scripted.get();
        world = std::make_unique<engine::World>(std::move(scripted));
        Lum::CoreTesting::ResetConfigDatabase();
    }
    ~DataSqliteTest() override {
        Lum::DataSqlite::Close();
        world.reset();
        engine::Application::Reset();
    }

    std::size_t Lines(std::string_view fragment) const {
        std::size_t n = 0;
        for (const auto& line : world->console().Lines())
            if (line.text.find(fragment) != std::string::npos) ++n;
        return n;
    }
    std::vector<int> LevelIds() {
        std::vector<int> ids;
        for (const auto& row : Lum::SqliteHelper::DB()->tableRuntime.FromAll<Level>("*"))
            ids.push_back(row->id);
        return ids;
    }

    TempFolder folder;
    sqltest::ScriptedClock* clock = nullptr;
    std::unique_ptr<engine::World> world;
};

TEST_F(DataSqliteTest, InitOpensOnceAndLogsItsSteps) {
    const std::string path = sqltest::MakeDatabase((folder / "config.db"), kRows);
    clock->Script({10.0, 10.25});
    Lum::DataSqlite::Init(path);
    Lum::DataSqlite::Init(path);
    EXPECT_EQ(Lines("dataSqlitePath: " + path), 1u);
    EXPECT_EQ(Lines("dataSqliteFinalPath: " + path), 1u);
    EXPECT_EQ(Lines("Sqlite open data PATH: " + path + " cost :0.25 "), 1u);
    ASSERT_NE(Lum::DataSqlite::DB(), nullptr);
    EXPECT_EQ(Lum::DataSqlite::Path(), path);
    auto service = Lum::SqliteHelper::DB();
    ASSERT_NE(service, nullptr);
    EXPECT_FALSE(service->IsClose());
    EXPECT_EQ(service->DBPath(), path);
    EXPECT_EQ(service->Connection(), Lum::DataSqlite::DB());
    EXPECT_EQ(&service->TableRuntime(), &service->tableRuntime);
    EXPECT_EQ(&service->GetTableRuntime(), &service->tableRuntime);
    EXPECT_EQ(LevelIds(), (std::vector<int>{10001, 10002, 10003}));
}

TEST_F(DataSqliteTest, CloseWithNothingOpenDoesNothing) {
    Lum::DataSqlite::Close();
    EXPECT_TRUE(world->console().Lines().empty());
}

TEST_F(DataSqliteTest, TheConnectionIsReadOnly) {
    const std::string path = sqltest::MakeDatabase((folder / "config.db"), kRows);
    const std::string before = sqltest::ReadBytes(path);
    Lum::DataSqlite::Init(path);
    auto service = Lum::SqliteHelper::DB();
    Level row;
    row.id = 1;
    try {
        service->Insert(row);
        FAIL() << "no error";
    } catch (const Lum::SqlError& e) {
        EXPECT_THAT(e.what(), HasSubstr("readonly"));
    }
    EXPECT_THROW(service->CreateTable<Level>(), Lum::SqlError);
    Lum::DataSqlite::Close();
    EXPECT_EQ(sqltest::ReadBytes(path), before);
}

struct BadFile {
    const char* name;
    const char* content;  // null: no file at all
    friend void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }
};

class DataSqliteBadFileTest : public DataSqliteTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(DataSqliteBadFileTest, FailsInInitWithThePathAndLeavesNoService) {
    const std::string path = folder / "config.db";
    if (GetParam().content != nullptr) std::ofstream(path) << GetParam().content;
    try {
        Lum::DataSqlite::Init(path);
        FAIL() << "no error";
    } catch (const Lum::SqlError& e) {
        EXPECT_THAT(e.what(), HasSubstr(path));
    }
    EXPECT_EQ(Lum::DataSqlite::DB(), nullptr);
    EXPECT_EQ(Lines("Sqlite open data PATH"), 0u);
    EXPECT_EQ(Lum::SqliteHelper::DB(), nullptr);
    Lum::SqliteHelper::SetSqlCacheTrigger(1, 1);
    EXPECT_EQ(world->console().Count(engine::LogLevel::Error, "Sql加载失败，请检查!"), 2u);
}

INSTANTIATE_TEST_SUITE_P(Files, DataSqliteBadFileTest,
                         ::testing::Values(BadFile{"Missing", nullptr},
                                           BadFile{"NotADatabase",
                                                   "these bytes are not a database file, not at all, "
                                                   "and there are enough of them for a header"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataSqliteTest, PauseCycleKeepsTheClosedServiceUntilTheNextInit) {
    const std::string path = sqltest::MakeDatabase((folder / "config.db"), kRows);
    Lum::DataSqlite::Init(path);
    auto service = Lum::SqliteHelper::DB();
    service->tableRuntime.EnableSqlCahce(1, 0);
    service->tableRuntime.FromAll<Level>("*");  // kept
    clock->Script({20.0, 20.5});
    Lum::DataSqlite::Close();
    EXPECT_EQ(Lines("Sqlite close data PATH: " + path + " cost:0.5"), 1u);
    EXPECT_EQ(Lum::DataSqlite::DB(), nullptr);
    EXPECT_TRUE(service->IsClose());
    EXPECT_EQ(Lum::SqliteHelper::DB(), service);

    // The kept statement still answers; one that needs the database says it is closed.
    EXPECT_EQ(service->tableRuntime.FromAll<Level>("*").size(), 3u);
    try {
        service->tableRuntime.Where("id = {0}", 10002).FromAll<Level>("*");
        FAIL() << "no error";
    } catch (const Lum::SqlError& e) {
        EXPECT_THAT(e.what(), HasSubstr("configuration database is closed"));
        EXPECT_THAT(e.what(), HasSubstr(path));
    }

    // A failed re-open leaves the closed service.
    EXPECT_THROW(Lum::DataSqlite::Init(folder / "missing.db"), Lum::SqlError);
    EXPECT_EQ(Lum::SqliteHelper::DB(), service);

    Lum::DataSqlite::Init(path);
    auto reopened = Lum::SqliteHelper::DB();
    EXPECT_NE(reopened, service);
    EXPECT_FALSE(reopened->IsClose());
    EXPECT_EQ(world->console().Count(engine::LogLevel::Error), 0u);
    // A new open starts with empty caches and the default thresholds.
    sqltest::StatementCounter counter(Lum::DataSqlite::DB()->Handle());
    EXPECT_EQ(LevelIds(), (std::vector<int>{10001, 10002, 10003}));
    EXPECT_EQ(counter.count(), 1);
    LevelIds();
    EXPECT_EQ(counter.count(), 2);
}

class DataSqlitePackageTest : public DataSqliteTest {
  protected:
    void SetUp() override {
        engine::Application::SetPlatform(engine::PlatformKind::Android);
        engine::Application::SetDataPath(folder / "base.apk");
        engine::Application::SetPersistentDataPath(folder / "files");
        Lum::PathHelper::Init(Lum::EnumI18nType::kDefault);
        packaged = folder / "base.apk/assets/Settings/config.db";
        std::filesystem::create_directories(std::filesystem::path(packaged).parent_path());
        path = engine::Application::streamingAssetsPath() + "/Settings/config.db";
        copy = Lum::PathHelper::DataPath() + "Settings/config.db";
    }

    std::string packaged;
    std::string path;
    std::string copy;
};

TEST_F(DataSqlitePackageTest, EveryInitCopiesThePackagedFileOverAnyOlderCopy) {
    ASSERT_THAT(path, HasSubstr("!/assets/"));
    sqltest::MakeDatabase(packaged, kRows);
    // A longer stale copy from an earlier run: a copy that kept its tail would be corrupt.
    std::filesystem::create_directories(std::filesystem::path(copy).parent_path());
    std::ofstream(copy, std::ios::binary) << sqltest::ReadBytes(packaged) << std::string(100000, 'x');

    Lum::DataSqlite::Init(path);
    EXPECT_EQ(Lum::DataSqlite::Path(), copy);
    EXPECT_EQ(Lines("dataSqlitePath: " + path), 1u);
    EXPECT_EQ(Lines("dataSqliteFinalPath: " + copy), 1u);
    EXPECT_EQ(sqltest::ReadBytes(copy), sqltest::ReadBytes(packaged));
    EXPECT_EQ(LevelIds(), (std::vector<int>{10001, 10002, 10003}));

    // The package changes (an update); the resume copies again.
    Lum::DataSqlite::Close();
    std::filesystem::remove(packaged);
    sqltest::MakeDatabase(
        packaged, std::string(sqltest::kLevelSchema) + "INSERT INTO level VALUES (10009, 'new', '', 1);");
    Lum::DataSqlite::Init(path);
    EXPECT_EQ(sqltest::ReadBytes(copy), sqltest::ReadBytes(packaged));
    EXPECT_EQ(LevelIds(), std::vector<int>{10009});
}

TEST_F(DataSqlitePackageTest, AFailedCopyFailsInitAndNeverOpensAnOlderCopy) {
    std::filesystem::create_directories(std::filesystem::path(copy).parent_path());
    sqltest::MakeDatabase(copy, kRows);  // an older copy, while the package has no database
    try {
        Lum::DataSqlite::Init(path);
        FAIL() << "no error";
    } catch (const Lum::SqlError& e) {
        EXPECT_THAT(e.what(), HasSubstr(path));
    }
    EXPECT_EQ(Lum::DataSqlite::DB(), nullptr);
}

}  // namespace
