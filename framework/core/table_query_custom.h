#pragma once
// The one query builder of an open configuration database, with its result cache.
//
//   TableQueryCustom& q = Lum::SqliteHelper::DB()->tableRuntime;
//   auto rows = q.Where("id = {0}", 7).FromAll<Level>("*");   // select * from level where id = 7
//   auto first = q.From<Level>("*");                           // select * from level Limit 1
//
// Running a query empties the condition state on every exit, failures included, because every table of
// the game shares this one builder. A statement that ran often (TRIGGER_CHACHE_NUM earlier runs) or slowly
// (TRIGGER_CHACHE_TIMER seconds) is kept: later runs return the very same row list without the database.
// Cached rows are shared and read-only.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/core/sql_row.h"
#include "framework/core/sql_value.h"
#include "framework/core/sqlite_connection.h"

class TableQueryCustom {
  public:
    explicit TableQueryCustom(std::shared_ptr<Lum::SqliteConnection> connection);

    const std::shared_ptr<Lum::SqliteConnection>& Connection() const { return connection_; }
    void SetConnection(std::shared_ptr<Lum::SqliteConnection> connection) {
        connection_ = std::move(connection);
    }

    // Appends " " and `format` formatted with `value`; a text value becomes one SQL string literal.
    TableQueryCustom& Where(std::string_view format, const Lum::SqlValue& value);
    // Appends " " and `condition` as written in code.
    TableQueryCustom& Where(std::string_view condition);
    TableQueryCustom& And();
    TableQueryCustom& Or();
    // Appends " <field> in (<values joined by ",">)" to the condition built so far.
    TableQueryCustom& WhereIn(std::string_view field, std::span<const Lum::SqlValue> objs);
    template <typename Range>
    TableQueryCustom& WhereIn(std::string_view field, const Range& values) {
        std::vector<Lum::SqlValue> objs;
        for (const auto& value : values) objs.emplace_back(value);
        return WhereIn(field, std::span<const Lum::SqlValue>(objs));
    }
    // Replace the condition with "<field> <operation> <value>" per value, joined by " and" / " or".
    TableQueryCustom& WhereAnd(std::string_view field, std::string_view operation,
                               std::span<const Lum::SqlValue> objs);
    TableQueryCustom& WhereOr(std::string_view field, std::string_view operation,
                              std::span<const Lum::SqlValue> objs);
    TableQueryCustom& Limit(int limitValue);
    TableQueryCustom& OrderBy(std::string_view field);
    TableQueryCustom& OrderByDesc(std::string_view field);
    // A whole statement written in code; conditions and limit are then ignored.
    TableQueryCustom& Exec(std::string_view statement);
    TableQueryCustom& Reset();
    // (<= 0, <= 0) turns the cache off.
    void EnableSqlCahce(int triggerCacheNum, float triggerChacheTimer);

    // Every returned row that is a T, in the order the database returned them.
    template <Lum::SqlRow T>
    std::vector<std::shared_ptr<const T>> FromAll(std::string_view selection) {
        const Lum::RowDescriptor& type = Lum::RowDescriptorOf<T>();
        std::shared_ptr<const Lum::RowList> list = FormAll(type, selection);
        std::vector<std::shared_ptr<const T>> rows;
        if (list->type != &type) return rows;
        rows.reserve(list->rows.size());
        for (const auto& row : list->rows) rows.push_back(std::static_pointer_cast<const T>(row));
        return rows;
    }
    template <Lum::SqlRow T>
    std::shared_ptr<const T> From(std::string_view selection) {
        Limit(1);
        auto rows = FromAll<T>(selection);
        return rows.empty() ? nullptr : rows.front();
    }
    // The run for a row type given at run time. A kept statement returns the same list every time.
    std::shared_ptr<const Lum::RowList> FormAll(const Lum::RowDescriptor& type, std::string_view selection);

    std::string GenerateCommand(std::string_view select, std::string_view tablename) const;
    int GetSqlExecCount(std::string_view cmd);
    void AddSqlExecCounter(std::string_view cmd, int counter);
    void AddSqlCache(std::string_view cmd, std::shared_ptr<const Lum::RowList> rows);

  private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    template <typename V>
    using TextMap = std::unordered_map<std::string, V, TextHash, std::equal_to<>>;

    void AppendCommand(std::string& out, std::string_view select, std::string_view tablename) const;
    bool CacheOff() const { return TRIGGER_CHACHE_NUM <= 0 && TRIGGER_CHACHE_TIMER <= 0; }
    std::shared_ptr<const Lum::RowList> Run(const Lum::RowDescriptor& type, std::string_view statement,
                                            std::string_view selection) const;
    // Runs a condition change; when it throws, the builder is emptied before the error goes on.
    template <typename Change>
    TableQueryCustom& Guarded(Change change);

    std::shared_ptr<Lum::SqliteConnection> connection_;
    std::string where;
    std::string sql;
    std::string limit;
    int TRIGGER_CHACHE_NUM = 5;
    float TRIGGER_CHACHE_TIMER = 0.05f;
    TextMap<std::shared_ptr<const Lum::RowList>> sqlResultCacheMap;
    TextMap<int> sqlExecCounterMap;
    std::string command_;  // reused between runs so a cached lookup allocates nothing for its key
};
