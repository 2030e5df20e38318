/*
 * Turns a name, a scope and arguments into a call on the descriptors a CodeType holds. Reads,
 * writes and instance calls first unwrap the std::any to a CodeInstance, then search its type and
 * run the descriptor's function on the raw object pointer. Construction goes the other way: it
 * picks a constructor and wraps the new object with its type, giving a value the other methods
 * accept. Failed lookups throw HotfixError, while text conversion stands apart and throws
 * std::invalid_argument.
 */
#include "framework/net/reflection_help.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include <fmt/format.h>

using Lum::CodeArgs;
using Lum::CodeInstance;
using Lum::CodeType;
using Lum::HasFlag;
using Lum::LookupFlags;

namespace {

bool VisibleIn(LookupFlags flags, bool isPublic) {
    return HasFlag(flags, isPublic ? LookupFlags::Public : LookupFlags::NonPublic);
}
bool BindingIn(LookupFlags flags, bool isStatic) {
    return HasFlag(flags, isStatic ? LookupFlags::Static : LookupFlags::Instance);
}

// The returned reference points into obj, so it is valid only while the caller's std::any lives
// unchanged. The pointer form of any_cast gives null on a wrong type, which lets an empty object
// or type share the same error.
const CodeInstance& InstanceOf(const std::any& obj) {
    const auto* instance = std::any_cast<CodeInstance>(&obj);
    if (instance == nullptr || !instance->object || !instance->type)
        throw HotfixError(fmt::format("not an instance of a code type (a {})", obj.type().name()));
    return *instance;
}

// Reads pass the Get flags and writes the Set flags, so one search serves both. The result points
// into the type's own member list.
const Lum::CodeMember* FindMember(const CodeType& type, std::string_view name, LookupFlags flags,
                                  LookupFlags fieldFlag, LookupFlags propertyFlag) {
    if (!BindingIn(flags, false)) return nullptr;  // fields and properties are per instance
    for (const Lum::CodeMember& member : type.members()) {
        if (member.name != name || !VisibleIn(flags, member.isPublic)) continue;
        // A name match of the wrong kind does not end the search: with only GetField in scope, a
        // property is passed over and a later field of the same name can still be found.
        if (HasFlag(flags, member.isProperty ? propertyFlag : fieldFlag)) return &member;
    }
    return nullptr;
}

// Overloads are tried in the order the type lists them and the first that fits runs, so where two
// would accept the same arguments, the earlier one wins.
std::any Call(const CodeType& type, void* self, bool isStatic, std::string_view name, LookupFlags flags,
              const CodeArgs& params) {
    // Separates the two errors: a visible method of this name whose parameters did not fit, or no
    // such method in scope. A scope without InvokeMethod or the needed binding skips the loop and
    // ends in the second.
    bool named = false;
    if (HasFlag(flags, LookupFlags::InvokeMethod) && BindingIn(flags, isStatic)) {
        for (const Lum::CodeMethod& method : type.methods()) {
            if (method.name != name || method.isStatic != isStatic || !VisibleIn(flags, method.isPublic))
                continue;
            named = true;
            if (Lum::ArgumentsFit(method.parameters, params)) return method.invoke(self, params);
        }
    }
    if (named)
        throw HotfixError(fmt::format("no overload of {}.{} takes these {} arguments", type.name(), name,
                                      params.size()));
    throw HotfixError(fmt::format("no {} method {}.{} in this scope", isStatic ? "static" : "instance",
                                  type.name(), name));
}

std::string Lower(std::string_view text) {
    std::string lowered(text);
    // std::tolower is undefined for negative values other than EOF, and a plain char above 127 may
    // be negative, hence the cast.
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
}

template <class N>
N ParseNumber(std::string_view text) {
    N value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be consumed: "12x" stops at the x and is refused. from_chars skips no
    // blanks and takes no plus sign, so " 5" and "+5" fail too, and a number too large for N sets
    // ec.
    if (text.empty() || ec != std::errc() || ptr != end)
        throw std::invalid_argument(fmt::format("\"{}\" is not a {}", text, typeid(N).name()));
    return value;
}

}  // namespace

// Parameter lists are compared type by type with no conversions, so a constructor taking long is
// not found by asking for int. Constructors count as instance members, so the scope must hold
// Instance as well as the visibility.
const Lum::CodeConstructor* ReflectionHelp::GetConstructorInfo(Flags flags, const CodeType& type,
                                                               const std::vector<std::type_index>& types) {
    if (!BindingIn(flags, false)) return nullptr;
    for (const Lum::CodeConstructor& constructor : type.constructors())
        if (VisibleIn(flags, constructor.isPublic) && constructor.parameters == types) return &constructor;
    return nullptr;
}

std::any ReflectionHelp::CreateInstance(const CodeType& type, Flags flags) {
    const Lum::CodeConstructor* constructor = GetConstructorInfo(flags, type, empty_types);
    if (constructor == nullptr)
        throw HotfixError(fmt::format("no parameterless constructor of {} in this scope", type.name()));
    // shared_from_this lets the instance share ownership of its type, so the type must already be
    // owned by a shared_ptr; otherwise this throws std::bad_weak_ptr.
    return CodeInstance{constructor->make({}), type.shared_from_this()};
}

std::any ReflectionHelp::Construct(const CodeType& type) {
    // flags_all holds neither InvokeMethod nor Static, but constructor lookup tests only Instance
    // and visibility, so it reaches public and non-public constructors alike.
    return CreateInstance(type, flags_all);
}

std::any ReflectionHelp::Construct(const CodeType& type, const std::vector<std::type_index>& types,
                                   const CodeArgs& params) {
    const Lum::CodeConstructor* constructor = GetConstructorInfo(flags_all, type, types);
    if (constructor == nullptr)
        throw HotfixError(fmt::format("no constructor of {} with {} such parameters", type.name(), types.size()));
    // The types chose the constructor, but the arguments arrive separately and may disagree in
    // count or type, so they are tested before make sees them.
    if (!Lum::ArgumentsFit(constructor->parameters, params))
        throw HotfixError(fmt::format("the arguments do not fit the constructor of {}", type.name()));
    return CodeInstance{constructor->make(params), type.shared_from_this()};
}

std::any ReflectionHelp::GetAttrMember(const std::any& obj, std::string_view name, Flags flags) {
    if (!obj.has_value()) return {};
    const CodeInstance& instance = InstanceOf(obj);
    const Lum::CodeMember* member =
        FindMember(*instance.type, name, flags, Flags::GetField, Flags::GetProperty);
    // A member can be in scope and still have no getter; both cases give the same error.
    if (member == nullptr || !member->get)
        throw HotfixError(fmt::format("no readable member {}.{} in this scope", instance.type->name(), name));
    return member->get(instance.object.get());
}

void ReflectionHelp::SetAttrMember(const std::any& obj, std::string_view name, Flags flags,
                                   const std::any& value) {
    if (!obj.has_value()) return;
    const CodeInstance& instance = InstanceOf(obj);
    const Lum::CodeMember* member =
        FindMember(*instance.type, name, flags, Flags::SetField, Flags::SetProperty);
    if (member == nullptr || !member->set)
        throw HotfixError(fmt::format("no writable member {}.{} in this scope", instance.type->name(), name));
    // A value of the wrong type shows up only when the setter casts it, so the cast failure is
    // translated here to keep HotfixError the one error for a misfit.
    try {
        member->set(instance.object.get(), value);
    } catch (const std::bad_any_cast&) {
        throw HotfixError(fmt::format("a {} does not fit {}.{}", value.type().name(), instance.type->name(), name));
    }
}

std::any ReflectionHelp::MethodMember(const std::any& obj, std::string_view name, Flags flags,
                                      const CodeArgs& params) {
    if (!obj.has_value()) return {};
    const CodeInstance& instance = InstanceOf(obj);
    return Call(*instance.type, instance.object.get(), false, name, flags, params);
}

std::any ReflectionHelp::StaticMember(const CodeType& type, std::string_view name, Flags flags,
                                      const CodeArgs& params) {
    // There is no object, so self is null. The flags_method constant holds no binding, so a caller
    // has to add Static to it for this lookup to find anything.
    return Call(type, nullptr, true, name, flags, params);
}

std::any ReflectionHelp::TypeConvert(std::type_index type, std::string_view text) {
    // Types match exactly, so an unsigned or short target falls through to the final throw.
    if (type == typeid(std::string)) return std::string(text);
    if (type == typeid(int)) return ParseNumber<int>(text);
    if (type == typeid(long)) return ParseNumber<long>(text);
    if (type == typeid(float)) return ParseNumber<float>(text);
    if (type == typeid(double)) return ParseNumber<double>(text);
    if (type == typeid(bool)) {
        const std::string lowered = Lower(text);
        if (lowered == "true") return true;
        if (lowered == "false") return false;
        throw std::invalid_argument(fmt::format("\"{}\" is not a bool", text));
    }
    throw std::invalid_argument(fmt::format("no conversion from text to {}", type.name()));
}
