#include "engine/guard.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

#include "engine/console.h"

namespace engine {

namespace {

std::string DemangleRaw(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                               std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(mangled);
}

}  // namespace

std::string DescribeCurrentException() {
    const std::type_info* type = abi::__cxa_current_exception_type();
    std::string typeName = type ? DemangleRaw(type->name()) : std::string("unknown exception");
    try {
        throw;
    } catch (const std::exception& e) {
        return DemangleRaw(typeid(e).name()) + ": " + e.what();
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
