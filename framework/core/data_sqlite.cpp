#include "framework/core/data_sqlite.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "engine/core/time.h"
#include "framework/core/file_helper.h"
#include "framework/core/log.h"
#include "framework/core/path_helper.h"
#include "framework/core/sql_error.h"
#include "framework/core/sqlite_helper.h"

namespace Lum {

namespace {

struct State {
    std::shared_ptr<SqliteConnection> DB;
    std::string s_path;
};

State& Holder() {
    static State state;
    return state;
}

// Copies the packaged database out to <data>/Settings/config.db and returns the copy's path. The old
// copy is removed first, so a failed copy can never leave an older database to be opened.
std::string CopyOutOfPackage(const std::string& path) {
    const std::string folder = PathHelper::DataPath() + "Settings";
    const std::string copy = folder + "/config.db";
    try {
        std::filesystem::create_directories(folder);
        std::error_code ignored;
        std::filesystem::remove(copy, ignored);
        FileHelper::CopyFile(path, copy);
    } catch (const std::exception& e) {
        throw SqlError("cannot copy configuration database '" + path + "' to '" + copy + "': " + e.what());
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(copy, error))
        throw SqlError("cannot copy configuration database '" + path + "' to '" + copy + "'");
    return copy;
}

}  // namespace

void DataSqlite::Init(const std::string& path) {
    State& state = Holder();
    if (state.DB) return;
    Log::KA("dataSqlitePath: " + path);
    std::string finalPath = FileHelper::IsAndroidStreamingAssets(path) ? CopyOutOfPackage(path) : path;
    state.s_path = finalPath;
    Log::KA("dataSqliteFinalPath: " + state.s_path);

    const float begin = engine::Time().realtimeSinceStartup();
    auto connection = std::make_shared<SqliteConnection>();
    connection->Open(state.s_path, kOpenFlags);
    state.DB = connection;
    SqliteHelper::SetService(std::make_shared<SQLiteService>(connection));
    const float cost = engine::Time().realtimeSinceStartup() - begin;
    Log::WarnFormat("Sqlite open data PATH: {0} cost :{1} ", state.s_path, cost);
}

void DataSqlite::Close() {
    State& state = Holder();
    if (!state.DB) return;
    const float begin = engine::Time().realtimeSinceStartup();
    state.DB->Close();
    const float cost = engine::Time().realtimeSinceStartup() - begin;
    Log::WarnFormat("Sqlite close data PATH: {0} cost:{1}", state.s_path, cost);
    state.DB.reset();
}

std::shared_ptr<SqliteConnection> DataSqlite::DB() {
    return Holder().DB;
}

const std::string& DataSqlite::Path() {
    return Holder().s_path;
}

}  // namespace Lum
