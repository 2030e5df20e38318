/*
 * Builds one SQL statement from text fragments and runs it through a cache keyed by the statement
 * text. The condition methods collect text in where, sql and limit; FormAll joins these into
 * command_, looks that up among the kept results and asks the connection only on a miss. A miss is
 * timed and counted, which decides whether its rows are kept. The fragments are shared state, so a
 * run clears them on leaving, and so does a condition change that throws.
 */
#include "framework/core/table_query_custom.h"

#include <fmt/format.h>

#include "engine/core/console.h"
#include "engine/core/time.h"
#include "framework/core/sql_error.h"
#include "framework/core/string_format.h"

namespace {

// Empties the builder's condition state when the run leaves, however it leaves.
class ClearOnExit {
  public:
    ClearOnExit(std::string& where, std::string& sql, std::string& limit)
        : where_(where), sql_(sql), limit_(limit) {}
    ~ClearOnExit() {
        where_.clear();
        sql_.clear();
        limit_.clear();
    }
    ClearOnExit(const ClearOnExit&) = delete;
    ClearOnExit& operator=(const ClearOnExit&) = delete;

  private:
    std::string& where_;
    std::string& sql_;
    std::string& limit_;
};

// Only spaces are trimmed, so " * " counts as all columns while "*, id" does not.
bool IsAllColumns(std::string_view selection) {
    while (!selection.empty() && selection.front() == ' ') selection.remove_prefix(1);
    while (!selection.empty() && selection.back() == ' ') selection.remove_suffix(1);
    return selection == "*";
}

// Numbers stay numbers, so a specifier such as {0:D3} works on an integer. Text is turned into a
// SQL literal here, so the format must not put quotes of its own around {0}.
Lum::FormatArg FormatArgOf(const Lum::SqlValue& value) {
    const auto& v = value.Value();
    if (const auto* i = std::get_if<std::int64_t>(&v)) return Lum::FormatArg(*i);
    if (const auto* u = std::get_if<std::uint64_t>(&v)) return Lum::FormatArg(*u);
    if (const auto* d = std::get_if<double>(&v)) return Lum::FormatArg(*d);
    return Lum::FormatArg(Lum::SqlStringLiteral(std::get<std::string>(v)));
}

// " f op v1" then "<joiner> f op v2" for each further value.
std::string JoinedConditions(std::string_view field, std::string_view operation,
                             std::span<const Lum::SqlValue> objs, std::string_view joiner) {
    // For field "id", operation "=", values 1 and 2 and joiner " or" this gives " id = 1 or id =
    // 2". No values give an empty text, and then no where clause is written.
    std::string condition;
    for (std::size_t i = 0; i < objs.size(); ++i) {
        if (i > 0) condition += joiner;
        condition += fmt::format(" {0} {1} {2}", field, operation, objs[i].SqlText());
    }
    return condition;
}

}  // namespace

TableQueryCustom::TableQueryCustom(std::shared_ptr<Lum::SqliteConnection> connection)
    : connection_(std::move(connection)) {}

// Reset drops sql and limit as well as the condition, because the next caller shares this builder
// and would otherwise run with half of a failed query.
template <typename Change>
TableQueryCustom& TableQueryCustom::Guarded(Change change) {
    try {
        change();
    } catch (...) {
        Reset();
        throw;
    }
    return *this;
}

TableQueryCustom& TableQueryCustom::Where(std::string_view format, const Lum::SqlValue& value) {
    return Guarded([&] {
        // The format goes through StringFormat, so a literal brace has to be doubled here, unlike
        // in the overload below, which takes finished text.
        const Lum::FormatArg args[] = {FormatArgOf(value)};
        std::string condition = Lum::StringFormat(format, std::span<const Lum::FormatArg>(args));
        where.push_back(' ');
        where += condition;
    });
}

TableQueryCustom& TableQueryCustom::Where(std::string_view condition) {
    return Guarded([&] {
        where.push_back(' ');
        where += condition;
    });
}

TableQueryCustom& TableQueryCustom::And() {
    where += " and";
    return *this;
}

TableQueryCustom& TableQueryCustom::Or() {
    where += " or";
    return *this;
}

// The old condition stays in front, so a joining word must come before a second condition: Where,
// And, WhereIn.
TableQueryCustom& TableQueryCustom::WhereIn(std::string_view field, std::span<const Lum::SqlValue> objs) {
    return Guarded([&] {
        std::string values;
        for (std::size_t i = 0; i < objs.size(); ++i) {
            if (i > 0) values.push_back(',');
            values += objs[i].SqlText();
        }
        where = fmt::format("{0} {1} in ({2})", where, field, values);
    });
}

TableQueryCustom& TableQueryCustom::WhereAnd(std::string_view field, std::string_view operation,
                                             std::span<const Lum::SqlValue> objs) {
    // Assigns where, so whatever earlier calls added to it, an Order By included, is lost; call
    // this first.
    return Guarded([&] { where = JoinedConditions(field, operation, objs, " and"); });
}

TableQueryCustom& TableQueryCustom::WhereOr(std::string_view field, std::string_view operation,
                                            std::span<const Lum::SqlValue> objs) {
    return Guarded([&] { where = JoinedConditions(field, operation, objs, " or"); });
}

TableQueryCustom& TableQueryCustom::Limit(int limitValue) {
    limit = fmt::format("{}", limitValue);
    return *this;
}

TableQueryCustom& TableQueryCustom::OrderBy(std::string_view field) {
    return Guarded([&] { where += fmt::format(" Order By {0}", field); });
}

TableQueryCustom& TableQueryCustom::OrderByDesc(std::string_view field) {
    return Guarded([&] { where += fmt::format(" Order By {0} Desc", field); });
}

TableQueryCustom& TableQueryCustom::Exec(std::string_view statement) {
    return Guarded([&] { sql.assign(statement); });
}

TableQueryCustom& TableQueryCustom::Reset() {
    where.clear();
    sql.clear();
    limit.clear();
    return *this;
}

void TableQueryCustom::EnableSqlCahce(int triggerCacheNum, float triggerChacheTimer) {
    TRIGGER_CHACHE_NUM = triggerCacheNum;
    TRIGGER_CHACHE_TIMER = triggerChacheTimer;
}

void TableQueryCustom::AppendCommand(std::string& out, std::string_view select,
                                     std::string_view tablename) const {
    if (!sql.empty()) {
        out += sql;
        return;
    }
    out += "select ";
    out += select;
    out += " from ";
    out += tablename;
    // where begins with its own space, hence none after the keyword: " id = 7" with limit "1"
    // gives "select * from level where id = 7 Limit 1".
    if (!where.empty()) {
        out += " where";
        out += where;
    }
    if (!limit.empty()) {
        out += " Limit ";
        out += limit;
    }
}

// Leaves the fragments in place, so a later run still uses them.
std::string TableQueryCustom::GenerateCommand(std::string_view select, std::string_view tablename) const {
    std::string out;
    AppendCommand(out, select, tablename);
    return out;
}

int TableQueryCustom::GetSqlExecCount(std::string_view cmd) {
    auto it = sqlExecCounterMap.find(cmd);
    if (it == sqlExecCounterMap.end()) it = sqlExecCounterMap.emplace(std::string(cmd), 0).first;
    return it->second;
}

void TableQueryCustom::AddSqlExecCounter(std::string_view cmd, int counter) {
    auto it = sqlExecCounterMap.find(cmd);
    if (it == sqlExecCounterMap.end())
        sqlExecCounterMap.emplace(std::string(cmd), counter);
    else
        it->second = counter;
}

void TableQueryCustom::AddSqlCache(std::string_view cmd, std::shared_ptr<const Lum::RowList> rows) {
    auto it = sqlResultCacheMap.find(cmd);
    if (it == sqlResultCacheMap.end())
        sqlResultCacheMap.emplace(std::string(cmd), std::move(rows));
    else
        it->second = std::move(rows);
}

std::shared_ptr<const Lum::RowList> TableQueryCustom::Run(const Lum::RowDescriptor& type,
                                                          std::string_view statement,
                                                          std::string_view selection) const {
    if (!connection_) throw Lum::SqlError("configuration database is closed: no connection");
    return std::make_shared<const Lum::RowList>(connection_->Query(type, statement, IsAllColumns(selection)));
}

std::shared_ptr<const Lum::RowList> TableQueryCustom::FormAll(const Lum::RowDescriptor& type,
                                                              std::string_view selection) {
    // Declared before the work so that it also clears when Run throws. command_ is not among the
    // cleared strings, so the view in statement stays valid throughout.
    ClearOnExit clear(where, sql, limit);
    command_.clear();
    AppendCommand(command_, selection, type.tableName);
    const std::string_view statement = command_;

    // With the cache off the lookup is skipped too; rows kept earlier stay in the map and are
    // served again once it is turned on.
    if (CacheOff()) return Run(type, statement, selection);
    // A hit comes before the connection check in Run, so a kept statement answers even with no
    // connection; hits are not counted.
    if (auto cached = sqlResultCacheMap.find(statement); cached != sqlResultCacheMap.end())
        return cached->second;

    const float begin = engine::Time().realtimeSinceStartup();
    std::shared_ptr<const Lum::RowList> rows = Run(type, statement, selection);
    const float spent = engine::Time().realtimeSinceStartup() - begin;
    const int count = GetSqlExecCount(statement);
    // With the defaults of 5 and 0.05, five fast runs read counts 0 to 4, the sixth reads 5 and
    // keeps its rows, and the seventh is the first hit. One slow run is enough by itself. If only
    // the count limit is 0, the first run already qualifies, as 0 >= 0.
    if (count >= TRIGGER_CHACHE_NUM || spent >= TRIGGER_CHACHE_TIMER) {
        AddSqlCache(statement, rows);
        engine::Console().Info(fmt::format("【添加缓存】 {}", statement));
    } else {
        AddSqlExecCounter(statement, count + 1);
    }
    return rows;
}
