#pragma once
// ReflectionHelp: construction, member access and method calls on the types of Lum::CodeModules by name,
// under lookup scopes (Lum::LookupFlags). A member is found only when the scope holds its kind (field,
// property, method), its visibility (Public / NonPublic) and its binding (Instance / Static), so
// flags_common, which names no visibility, finds nothing.
//
//   std::any shop = ReflectionHelp::Construct(*type, {typeid(int)}, {std::any(3)});
//   int coins = std::any_cast<int>(ReflectionHelp::GetAttrMember(shop, "coins", ReflectionHelp::flags_all));
//   ReflectionHelp::MethodMember(shop, "Open", ReflectionHelp::flags_method_inst, {});
//
// A missing type, constructor, member or method, or arguments that fit no overload, raise HotfixError.
// An empty object gives none and changes nothing. Main thread only.
#include <any>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "framework/net/code_modules.h"

class HotfixError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class ReflectionHelp {
  public:
    ReflectionHelp() = delete;

    using Flags = Lum::LookupFlags;
    static constexpr Flags flags_common = Flags::Instance | Flags::GetField | Flags::SetField |
                                          Flags::GetProperty | Flags::SetProperty;
    static constexpr Flags flags_public = flags_common | Flags::Public;
    static constexpr Flags flags_nonpublic = flags_common | Flags::NonPublic;
    static constexpr Flags flags_all = flags_common | Flags::Public | Flags::NonPublic;
    static constexpr Flags flags_method_inst = Flags::Instance | Flags::Public | Flags::NonPublic |
                                               Flags::InvokeMethod;
    static constexpr Flags flags_method = Flags::Public | Flags::NonPublic | Flags::InvokeMethod;

    static inline const std::vector<std::type_index> empty_types{};

    // Null when no constructor of `type` with exactly these parameter types is in scope.
    static const Lum::CodeConstructor* GetConstructorInfo(Flags flags, const Lum::CodeType& type,
                                                          const std::vector<std::type_index>& types);
    // A Lum::CodeInstance in a std::any.
    static std::any CreateInstance(const Lum::CodeType& type, Flags flags);
    static std::any Construct(const Lum::CodeType& type);
    static std::any Construct(const Lum::CodeType& type, const std::vector<std::type_index>& types,
                              const Lum::CodeArgs& params);

    static std::any GetAttrMember(const std::any& obj, std::string_view name, Flags flags);
    static void SetAttrMember(const std::any& obj, std::string_view name, Flags flags, const std::any& value);
    static std::any MethodMember(const std::any& obj, std::string_view name, Flags flags,
                                 const Lum::CodeArgs& params);
    // A static method of `type` (the scope must hold Static).
    static std::any StaticMember(const Lum::CodeType& type, std::string_view name, Flags flags,
                                 const Lum::CodeArgs& params);

    // `text` as int, long, float, double, bool ("true"/"false", either case) or std::string; text that is
    // not wholly such a value, or another type, raises std::invalid_argument.
    static std::any TypeConvert(std::type_index type, std::string_view text);
};
