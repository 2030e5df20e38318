/*
 * Converts a hash to hex text and back; both directions pick bytes by shifting, so the text is the
 * same whatever the byte order of the machine, and Parse undoes ToString.
 */
#include "engine/math/hash128.h"

namespace engine {
namespace {

// The -1 for a non-hex character is what makes Parse give up.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string Hash128::ToString() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(32);
    for (std::uint32_t word : {u0, u1, u2, u3}) {
        for (int byte = 0; byte < 4; ++byte) {
            const std::uint32_t value = (word >> (8 * byte)) & 0xffu;
            text.push_back(kDigits[value >> 4]);
            text.push_back(kDigits[value & 0xfu]);
        }
    }
    return text;
}

std::optional<Hash128> Hash128::Parse(std::string_view text) {
    if (text.size() != 32) return std::nullopt;
    std::uint32_t words[4] = {};
    for (std::size_t i = 0; i < 32; i += 2) {
        const int high = HexValue(text[i]);
        const int low = HexValue(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        const std::size_t byteIndex = i / 2;
        // For i = 10, byteIndex is 5: the pair lands in word 1, shifted left by 8 bits.
        words[byteIndex / 4] |= static_cast<std::uint32_t>(high * 16 + low) << (8 * (byteIndex % 4));
    }
    return Hash128(words[0], words[1], words[2], words[3]);
}

}  // namespace engine
