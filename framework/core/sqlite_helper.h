#pragma once
// Hands the configuration database's service to the rest of the system.
//
//   if (auto db = Lum::SqliteHelper::DB()) db->tableRuntime.Where("id = {0}", 3).FromAll<Level>("*");
//
// With no service (the first Init failed) every DB() call writes "Sql加载失败，请检查!" to the console
// error sink and returns none. After DataSqlite::Close the closed service stays until the next Init.
#include <memory>

#include "framework/core/sqlite_service.h"

namespace Lum {

class SqliteHelper {
  public:
    SqliteHelper() = delete;

    static std::shared_ptr<SQLiteService> DB();
    // Forwards both thresholds to the builder's EnableSqlCahce.
    static void SetSqlCacheTrigger(int triggerCacheNum, float triggerChacheTimer);

  private:
    friend class DataSqlite;
    friend struct CoreTesting;
    static void SetService(std::shared_ptr<SQLiteService> service);
};

}  // namespace Lum
