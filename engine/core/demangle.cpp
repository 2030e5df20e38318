/*
 * Turns C++ type names and exceptions into readable text for messages. A stored exception is
 * rethrown so that it becomes the current one and takes the same path as one already being
 * handled. No state is kept between calls.
 */
#include "engine/core/demangle.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string Demangle(const char* mangledName) {
    if (mangledName == nullptr) return {};
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it must be released with free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(mangledName, nullptr, nullptr, &status), std::free);
    if (status != 0 || !readable) return mangledName;
    return readable.get();
}

std::string Demangle(const std::type_info& type) {
    return Demangle(type.name());
}

std::string DotName(std::string_view cppName) {
    std::string out;
    out.reserve(cppName.size());
    for (std::size_t i = 0; i < cppName.size(); ++i) {
        // "a:b::c" gives "a:b.c": a single colon stays, and the extra step past a pair keeps its
        // second colon out.
        if (cppName[i] == ':' && i + 1 < cppName.size() && cppName[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += cppName[i];
        }
    }
    return out;
}

std::string CurrentExceptionTypeName() {
    const std::type_info* type = abi::__cxa_current_exception_type();
    if (type == nullptr) return "unknown exception";
    return Demangle(*type);
}

std::string DescribeCurrentException() {
    // A bare throw with no exception being handled would call std::terminate.
    if (!std::current_exception()) return "unknown exception";
    try {
        throw;
    } catch (const std::exception& error) {
        // typeid of the reference gives the class that was thrown, not std::exception.
        return Demangle(typeid(error)) + ": " + error.what();
    } catch (...) {
        return CurrentExceptionTypeName() + ": non-standard exception";
    }
}

std::string DescribeException(const std::exception_ptr& error) {
    if (!error) return "unknown exception";
    try {
        std::rethrow_exception(error);
    } catch (...) {
        return DescribeCurrentException();
    }
}

}  // namespace engine
