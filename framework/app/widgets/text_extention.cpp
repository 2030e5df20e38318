/*
 * Turns two-character colour codes into rich-text tags in one left-to-right scan that keeps at
 * most one tag open. The same table answers whether a pair is a code and which colour it stands
 * for.
 */
#include "framework/app/widgets/text_extention.h"

#include "engine/core/scene_object.h"

#include <array>
#include <utility>

namespace {

// Matching is exact and case-sensitive, so "#g" is plain text.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kCodes{{
    {"#G", "#4eff00"},
    {"#Y", "#fcff00"},
    {"#B", "#00e4ff"},
    {"#W", "#ffffff"},
    {"#R", "#e83828"},
    {"#U", "#41220e"},
    {"#H", "#ffffff"},
}};

bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

bool TextExtention::IsColorSymbol(std::string_view str) {
    for (const auto& [code, colour] : kCodes)
        if (code == str) return true;
    return false;
}

std::string TextExtention::GetColorSymbol(std::string_view str) {
    for (const auto& [code, colour] : kCodes)
        if (code == str) return std::string(colour);
    return "#ffffff";
}

std::string TextExtention::Fix(const engine::Text&, std::string_view origin) {
    // Text without a hash followed by a word character is returned as it came.
    bool any = false;
    for (std::size_t i = 0; i + 1 < origin.size(); ++i)
        if (origin[i] == '#' && IsWordChar(origin[i + 1])) any = true;
    if (!any) return std::string(origin);
    std::string out;
    bool open = false;
    for (std::size_t i = 0; i < origin.size(); ++i) {
        if (origin[i] == '#' && i + 1 < origin.size() && IsWordChar(origin[i + 1]) &&
            IsColorSymbol(origin.substr(i, 2))) {
            // Closing the open tag first keeps tags from nesting: in "#Ga#Rb" the a gets #4eff00
            // alone and the b #e83828 alone.
            if (open) out += "</color>";
            out += "<color=" + GetColorSymbol(origin.substr(i, 2)) + ">";
            open = true;
            // Skips the code's letter; the loop's own step skips the hash.
            ++i;
            continue;
        }
        out += origin[i];
    }
    if (open) out += "</color>";
    return out;
}
