#include "framework/core/sqlite_helper.h"

#include "engine/core/console.h"

namespace Lum {

namespace {

std::shared_ptr<SQLiteService>& Service() {
    static std::shared_ptr<SQLiteService> dbservice;
    return dbservice;
}

}  // namespace

std::shared_ptr<SQLiteService> SqliteHelper::DB() {
    if (!Service()) engine::Console().Error("Sql加载失败，请检查!");
    return Service();
}

void SqliteHelper::SetSqlCacheTrigger(int triggerCacheNum, float triggerChacheTimer) {
    if (auto service = DB()) service->tableRuntime.EnableSqlCahce(triggerCacheNum, triggerChacheTimer);
}

void SqliteHelper::SetService(std::shared_ptr<SQLiteService> service) {
    Service() = std::move(service);
}

}  // namespace Lum
