/*
 * Checks the readable type names and exception descriptions used in messages. Demangle turns type
 * information into C++ names, DotName rewrites their scopes with dots, and the describe functions
 * join an exception's type name with its text.
 */
#include "engine/core/demangle.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace demangletest {
struct Inner {};
}  // namespace demangletest

namespace {

TEST(Demangle, GivesReadableNames) {
    EXPECT_EQ(engine::Demangle(typeid(int)), "int");
    EXPECT_EQ(engine::Demangle(typeid(demangletest::Inner)), "demangletest::Inner");
    EXPECT_EQ(engine::Demangle(typeid(std::runtime_error)), "std::runtime_error");
    // Text that is not a mangled name comes back unchanged.
    EXPECT_EQ(engine::Demangle("not a mangled name"), "not a mangled name");
}

TEST(Demangle, DotNameWritesScopesAsDots) {
    EXPECT_EQ(engine::DotName("Lum::OrvTimer"), "Lum.OrvTimer");
    EXPECT_EQ(engine::DotName("a::b<c::d>"), "a.b<c.d>");
    EXPECT_EQ(engine::DotName("Plain"), "Plain");
    // Only a double colon separates scopes; a single one stays.
    EXPECT_EQ(engine::DotName("odd:colon"), "odd:colon");
    EXPECT_EQ(engine::DotName(""), "");
}

TEST(Demangle, DescribesTheExceptionInFlight) {
    // Outside a catch block there is no current exception, and a fixed text is returned.
    EXPECT_EQ(engine::DescribeCurrentException(), "unknown exception");
    EXPECT_EQ(engine::CurrentExceptionTypeName(), "unknown exception");
    try {
        throw std::out_of_range("index 3");
    } catch (...) {
        EXPECT_EQ(engine::CurrentExceptionTypeName(), "std::out_of_range");
        EXPECT_EQ(engine::DescribeCurrentException(), "std::out_of_range: index 3");
    }
    try {
        // An int has no what(), so a fixed phrase follows the type name.
        throw 42;
    } catch (...) {
        EXPECT_EQ(engine::DescribeCurrentException(), "int: non-standard exception");
    }
    // A stored exception can be described without being in flight.
    std::exception_ptr stored = std::make_exception_ptr(std::logic_error("bad"));
    EXPECT_EQ(engine::DescribeException(stored), "std::logic_error: bad");
    EXPECT_EQ(engine::DescribeException(nullptr), "unknown exception");
}

}  // namespace
