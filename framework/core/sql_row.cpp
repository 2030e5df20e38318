#include "framework/core/sql_row.h"

#include "framework/core/string_helper.h"

namespace Lum {

std::string TableNameOf(std::string_view typeName) {
    std::string snake = StringHelper::Snake(typeName);
    // Row type names begin with a capital, so the first character is the "_" that Snake put before it.
    return snake.empty() ? snake : snake.substr(1);
}

}  // namespace Lum
