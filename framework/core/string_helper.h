#pragma once
// Identifier case conversion between snake_case and camelCase, working on bytes.
//
//   Lum::StringHelper::Camel("item_id")    -> "itemId"
//   Lum::StringHelper::Snake("ItemConfig") -> "_item_config"
//
// Only A-Z and a-z count as letters, so UTF-8 text passes through both conversions unchanged.
#include <string>
#include <string_view>

namespace Lum {

class StringHelper {
  public:
    StringHelper() = delete;

    static std::string Camel(std::string_view ctx);
    static std::string Snake(std::string_view ctx);
    static bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
    static bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
};

}  // namespace Lum
