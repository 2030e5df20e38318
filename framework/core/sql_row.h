#pragma once
// Row types of the configuration database describe themselves at compile time:
//
//   struct Level {
//       static constexpr std::string_view kTypeName = "Level";
//       std::int32_t id = 0;
//       std::string level;
//       static constexpr auto kColumns = std::make_tuple(Lum::Column{"id", &Level::id},
//                                                        Lum::Column{"level", &Level::level});
//   };
//   static_assert(Lum::SqlRow<Level>);
//   const Lum::RowDescriptor& type = Lum::RowDescriptorOf<Level>();  // table "level"
//
// Members are std::int32_t (INTEGER) or std::string (TEXT). Code that takes a row type at run time uses
// the descriptor: name, table, columns with their accessors, and a factory.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace Lum {

template <typename Row, typename Member>
struct Column {
    std::string_view name;
    Member Row::*member;
};
template <typename Row, typename Member>
Column(std::string_view, Member Row::*) -> Column<Row, Member>;

namespace detail {
// A column's member may be declared in a base of the row type (a row that extends its record).
template <typename Row, typename C>
struct IsColumnOf : std::false_type {};
template <typename Row, typename Owner, typename Member>
struct IsColumnOf<Row, Column<Owner, Member>>
    : std::bool_constant<std::is_base_of_v<Owner, Row> &&
                         (std::is_same_v<Member, std::int32_t> || std::is_same_v<Member, std::string>)> {};

template <typename Row, typename Tuple>
struct IsColumnTuple : std::false_type {};
template <typename Row, typename... C>
struct IsColumnTuple<Row, std::tuple<C...>> : std::bool_constant<(IsColumnOf<Row, C>::value && ...)> {};
}  // namespace detail

template <typename T>
concept SqlRow = std::default_initializable<T> && std::copy_constructible<T> && requires {
    { T::kTypeName } -> std::convertible_to<std::string_view>;
    T::kColumns;
} && detail::IsColumnTuple<T, std::remove_cv_t<decltype(T::kColumns)>>::value;

enum class ColumnKind { Integer, Text };

struct ColumnDescriptor {
    std::string_view name;
    ColumnKind kind = ColumnKind::Integer;
    // The accessors of the member's kind are set; the others are null.
    void (*setInteger)(void* row, std::int32_t value) = nullptr;
    void (*setText)(void* row, std::string_view value) = nullptr;
    std::int32_t (*getInteger)(const void* row) = nullptr;
    const std::string& (*getText)(const void* row) = nullptr;
};

struct RowDescriptor {
    std::string_view typeName;
    std::string tableName;
    std::vector<ColumnDescriptor> columns;
    std::shared_ptr<void> (*create)() = nullptr;
};

// The table of a row type: its name in snake case without the leading "_" (FuncSwitch -> func_switch).
std::string TableNameOf(std::string_view typeName);

namespace detail {
template <typename T, std::size_t I>
ColumnDescriptor MakeColumnDescriptor() {
    using Member = std::remove_cvref_t<decltype(std::declval<T&>().*(std::get<I>(T::kColumns).member))>;
    ColumnDescriptor column;
    column.name = std::get<I>(T::kColumns).name;
    if constexpr (std::is_same_v<Member, std::int32_t>) {
        column.kind = ColumnKind::Integer;
        column.setInteger = [](void* row, std::int32_t value) {
            static_cast<T*>(row)->*(std::get<I>(T::kColumns).member) = value;
        };
        column.getInteger = [](const void* row) -> std::int32_t {
            return static_cast<const T*>(row)->*(std::get<I>(T::kColumns).member);
        };
    } else {
        column.kind = ColumnKind::Text;
        column.setText = [](void* row, std::string_view value) {
            (static_cast<T*>(row)->*(std::get<I>(T::kColumns).member)).assign(value);
        };
        column.getText = [](const void* row) -> const std::string& {
            return static_cast<const T*>(row)->*(std::get<I>(T::kColumns).member);
        };
    }
    return column;
}

template <typename T, std::size_t... I>
RowDescriptor MakeRowDescriptor(std::index_sequence<I...>) {
    RowDescriptor type;
    type.typeName = T::kTypeName;
    type.tableName = TableNameOf(T::kTypeName);
    type.columns = {MakeColumnDescriptor<T, I>()...};
    type.create = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
    return type;
}
}  // namespace detail

// One descriptor per row type for the whole process; its address identifies the type.
template <SqlRow T>
const RowDescriptor& RowDescriptorOf() {
    static const RowDescriptor type = detail::MakeRowDescriptor<T>(
        std::make_index_sequence<std::tuple_size_v<std::remove_cv_t<decltype(T::kColumns)>>>());
    return type;
}

// Rows of one run, of one row type. The rows are shared by every caller that gets the list.
struct RowList {
    const RowDescriptor* type = nullptr;
    std::vector<std::shared_ptr<const void>> rows;
};

}  // namespace Lum
