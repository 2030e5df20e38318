/*
 * Searches text for a substring, folding only the ASCII capitals when case is to be ignored.
 */
#include "framework/app/string_ex.h"

#include <algorithm>

namespace Lum {

namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool StringEx::Contains(std::string_view source, std::string_view value, StringComparison comparisonType) {
    const bool ignoreCase = comparisonType == StringComparison::CurrentCultureIgnoreCase ||
                            comparisonType == StringComparison::InvariantCultureIgnoreCase ||
                            comparisonType == StringComparison::OrdinalIgnoreCase;
    if (!ignoreCase) return source.find(value) != std::string_view::npos;
    // Folds characters pair by pair during the search, so neither string is copied.
    auto found = std::search(source.begin(), source.end(), value.begin(), value.end(),
                             [](char a, char b) { return Lower(a) == Lower(b); });
    // With both strings empty, search returns the end although the empty value counts as found;
    // the second test covers that.
    return found != source.end() || value.empty();
}

}  // namespace Lum
