/*
 * Converts names byte by byte in one pass; Camel carries two flags from one byte to the next,
 * while Snake needs no state.
 */
#include "framework/core/string_helper.h"

namespace Lum {

namespace {
char ToLower(char c) {
    return StringHelper::IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}
char ToUpper(char c) {
    return StringHelper::IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}
}  // namespace

std::string StringHelper::Camel(std::string_view ctx) {
    std::string out;
    out.reserve(ctx.size());
    bool raiseNext = false;
    // A capital stays a capital only right after "_": "item_ID" gives "itemId", while "ItemID"
    // gives "itemid".
    bool lowerCapitals = !ctx.empty() && IsUpper(ctx.front());
    for (char c : ctx) {
        if (c == '_') {
            raiseNext = true;
            lowerCapitals = false;
            continue;
        }
        if (IsUpper(c))
            out.push_back(lowerCapitals ? ToLower(c) : c);
        else if (IsLower(c))
            out.push_back(raiseNext ? ToUpper(c) : c);
        else
            out.push_back(c);
        // Any byte other than "_" uses up the raise, a digit too: "a_1b" gives "a1b".
        raiseNext = false;
        lowerCapitals = true;
    }
    return out;
}

std::string StringHelper::Snake(std::string_view ctx) {
    std::string out;
    out.reserve(ctx.size() + 4);
    // Each capital gets its own "_", so "HP" gives "_h_p".
    for (char c : ctx) {
        if (IsUpper(c)) {
            out.push_back('_');
            out.push_back(ToLower(c));
        } else {
            out.push_back(ToLower(c));
        }
    }
    return out;
}

}  // namespace Lum
