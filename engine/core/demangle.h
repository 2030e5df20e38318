#pragma once
// Readable C++ type names, for log lines and for the names of unregistered types.
//
//   engine::Demangle(typeid(std::runtime_error))  -> "std::runtime_error"
//   engine::DotName("Lum::OrvTimer")               -> "Lum.OrvTimer"
//   try { ... } catch (...) { console.Error(engine::DescribeCurrentException()); }
//                                                  -> "std::out_of_range: vector::_M_range_check"
//
// Contract:
// - Demangle gives the compiler's readable spelling; a name it cannot demangle comes back unchanged.
// - DotName writes every "::" as "." and changes nothing else ("std::vector<int>" -> "std.vector<int>").
// - DescribeCurrentException, called inside a catch block, gives "<demangled exception type>: <what()>";
//   for an exception not derived from std::exception the text after ": " is "non-standard exception";
//   called outside a catch block it gives "unknown exception".
#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

std::string Demangle(const char* mangledName);
std::string Demangle(const std::type_info& type);
std::string DotName(std::string_view cppName);

// Demangled type of the exception being handled, or "unknown exception" outside a catch block.
std::string CurrentExceptionTypeName();
// "<demangled exception type>: <what()>" of the exception being handled.
std::string DescribeCurrentException();
// The same for a stored exception; an empty pointer gives "unknown exception".
std::string DescribeException(const std::exception_ptr& error);

}  // namespace engine
