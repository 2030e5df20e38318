#pragma once
// What the six configuration table objects share: the table of all rows, built once by ConfigPool through
// Deserialize(), and the lookup by id, which goes to the shared query builder every time (and so reaches
// its result cache), never to `datas`.
//
//   class LevelConfig : public ConfigTable<LevelConfig, Level> { ... GetLevelByID(id) ... };
//   auto levels = ConfigPool::Get<LevelConfig>();              // none when the database failed
//   std::optional<LevelDefine> row = levels->GetLevelByID(10003);
//
// Nothing is thrown to callers: a database error is logged on Log.Error with the class and the operation,
// and gives none or std::nullopt. With no service at all SqliteHelper has already logged.
#include <fmt/format.h>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "framework/core/i_config.h"
#include "framework/core/log.h"
#include "framework/core/logger.h"
#include "framework/core/sql_error.h"
#include "framework/core/sqlite_helper.h"

template <typename Self, typename Row>
class ConfigTable : public Lum::IConfig {
  public:
    using Define = decltype(std::declval<const Row&>().parse());

    static std::shared_ptr<Self> Deserialize() {
        std::shared_ptr<Lum::SQLiteService> service = Lum::SqliteHelper::DB();
        if (!service) return nullptr;
        try {
            auto table = std::make_shared<Self>();
            table->sqlDatas = service->tableRuntime.template FromAll<Row>("*");
            table->datas.reserve(table->sqlDatas.size());
            for (const auto& row : table->sqlDatas) table->datas.push_back(row->parse());
            return table;
        } catch (const Lum::SqlError& error) {
            LogFailure("Deserialize", error);
            return nullptr;
        }
    }

    Logger TableLogger;
    std::vector<Define> datas;
    std::vector<std::shared_ptr<const Row>> sqlDatas;

  protected:
    std::optional<Define> GetByID(int id, std::string_view operation) const {
        std::shared_ptr<Lum::SQLiteService> service = Lum::SqliteHelper::DB();
        if (!service) return std::nullopt;
        try {
            auto rows = service->tableRuntime.Where("id = {0}", id).template FromAll<Row>("*");
            if (rows.empty()) return std::nullopt;
            return rows.front()->parse();
        } catch (const Lum::SqlError& error) {
            LogFailure(operation, error);
            return std::nullopt;
        }
    }

  private:
    static void LogFailure(std::string_view operation, const Lum::SqlError& error) {
        Log::Error(fmt::format("{}.{}: {}", Self::kTypeName, operation, error.what()));
    }
};
