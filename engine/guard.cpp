#include "engine/guard.h"

#include <cxxabi.h>

#include <exception>
#include <typeinfo>

#include "engine/console.h"
#include "engine/ref.h"

namespace engine {

std::string DescribeCurrentException() {
    const std::type_info* type = abi::__cxa_current_exception_type();
    std::string typeName = type ? detail::CppTypeName(*type) : std::string("unknown exception");
    try {
        throw;
    } catch (const std::exception& e) {
        return detail::CppTypeName(typeid(e)) + ": " + e.what();
    } catch (...) {
        return typeName + ": (not a std::exception)";
    }
}

void ReportCurrentException(std::string_view where) {
    std::string line = DescribeCurrentException();
    if (!where.empty()) {
        line += "\n  in ";
        line += where;
    }
    Console().Error(line);
}

}  // namespace engine
