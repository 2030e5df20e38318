#pragma once
// Opens and closes the configuration database (Settings/config.db).
//
//   Lum::DataSqlite::Init(path);   // read-only, no mutex (flags 0x8001); throws Lum::SqlError on failure
//   Lum::SqliteHelper::DB()->tableRuntime.FromAll<Level>("*");
//   Lum::DataSqlite::Close();      // on pause and quit; Init again on resume
//
// A path inside the application package ("!/assets/") cannot be opened in place: every Init copies it to
// Settings/config.db under the data folder first, and opens that copy. Process-wide state.
#include <memory>
#include <string>

#include "framework/core/sqlite_connection.h"

namespace Lum {

class DataSqlite {
  public:
    DataSqlite() = delete;

    static constexpr int kOpenFlags = 0x8001;  // read-only (1) | no mutex (0x8000)

    // Opens `path` unless a connection is open. On failure nothing changes but the remembered path.
    static void Init(const std::string& path);
    static void Close();
    // The open connection, or none.
    static std::shared_ptr<SqliteConnection> DB();
    // The path opened last (after the package copy); empty before the first Init.
    static const std::string& Path();
};

}  // namespace Lum
