/*
 * Turns the exception being handled into one console error, adding an indented second line when
 * `where` has text.
 */
#include "engine/core/guard.h"

#include "engine/core/console.h"
#include "engine/core/demangle.h"

namespace engine {

void ReportCurrentException(std::string_view where) {
    std::string line = DescribeCurrentException();
    if (!where.empty()) {
        line += "\n  in ";
        line += where;
    }
    Console().Error(line);
}

}  // namespace engine
