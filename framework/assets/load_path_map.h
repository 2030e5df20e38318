/*
 * Orders string keys byte by byte after folding ASCII capitals, so UI/Main and ui/main reach one
 * entry, kept under the spelling first inserted.
 */
#pragma once
// Lum::LoadPathMap: load path to record id, keys compared ignoring ASCII case.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace Lum {

struct IgnoreCaseLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const {
        const std::size_t n = a.size() < b.size() ? a.size() : b.size();
        for (std::size_t i = 0; i < n; ++i) {
            const char x = Fold(a[i]);
            const char y = Fold(b[i]);
            // Unsigned comparison puts non-ASCII bytes after ASCII whether or not char is signed.
            if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        }
        return a.size() < b.size();
    }
    static char Fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
};

using LoadPathMap = std::map<std::string, std::int32_t, IgnoreCaseLess>;

}  // namespace Lum
