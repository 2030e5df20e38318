#pragma once
// 128-bit hash value as four 32-bit words (u0, u1, u2, u3); (1, 0, 0, 0) is a valid hash like any
// other non-zero one. Equality and ordering compare the words in order u0..u3.
// Text is 32 lowercase hex digits: each word as its four bytes, lowest byte first, words in order, so
// Hash128(1, 0, 0, 0) reads "01000000000000000000000000000000". `Parse` takes exactly 32 hex digits
// (either case) and gives none for anything else.
//
//   engine::Hash128 h(1, 0, 0, 0);
//   std::string text = h.ToString();
//   std::optional<engine::Hash128> back = engine::Hash128::Parse(text);   // == h
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Hash128 {
    std::uint32_t u0 = 0;
    std::uint32_t u1 = 0;
    std::uint32_t u2 = 0;
    std::uint32_t u3 = 0;

    constexpr Hash128() = default;
    constexpr Hash128(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
        : u0(a), u1(b), u2(c), u3(d) {}

    // Zero is the "no hash" value.
    constexpr bool isValid() const { return (u0 | u1 | u2 | u3) != 0; }

    std::string ToString() const;
    static std::optional<Hash128> Parse(std::string_view text);

    friend constexpr bool operator==(const Hash128&, const Hash128&) = default;
    friend constexpr std::strong_ordering operator<=>(const Hash128&, const Hash128&) = default;
};

}  // namespace engine

template <>
struct std::hash<engine::Hash128> {
    std::size_t operator()(const engine::Hash128& h) const noexcept {
        const std::uint64_t lo = (std::uint64_t{h.u1} << 32) | h.u0;
        const std::uint64_t hi = (std::uint64_t{h.u3} << 32) | h.u2;
        return static_cast<std::size_t>(lo ^ (hi * 0x9e3779b97f4a7c15ull));
    }
};
