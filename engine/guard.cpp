/*
 * Logs the exception being handled as one console error, description first.
 */
#include "engine/guard.h"

#include "engine/console.h"
#include "engine/demangle.h"

namespace engine {

void ReportCurrentException(std::string_view where) {
    std::string line = DescribeCurrentException();
    // An empty location adds no dangling "in" line.
    if (!where.empty()) {
        line += "\n  in ";
        line += where;
    }
    Console().Error(line);
}

}  // namespace engine
