/*
 * Pins the text form, parsing, comparison and hashing of Hash128, a value built from four 32-bit
 * words. Text and words have to convert into one another exactly, as the same byte order is
 * checked in both directions. Equality, ordering and hashing must agree well enough for the type
 * to serve as a key in std::set and std::unordered_set.
 */
#include "engine/math/hash128.h"

#include <gtest/gtest.h>

#include <set>
#include <unordered_set>

namespace engine {
namespace {

TEST(MathHash128, TextIsLowHexBytesPerWordInOrder) {
    EXPECT_EQ(Hash128(1, 0, 0, 0).ToString(), "01000000000000000000000000000000");
    EXPECT_EQ(Hash128(0x12345678u, 0, 0, 0xabcdef01u).ToString(), "78563412000000000000000001efcdab");
    EXPECT_EQ(Hash128().ToString(), std::string(32, '0'));
    EXPECT_EQ(Hash128(0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu).ToString(), std::string(32, 'f'));
}

TEST(MathHash128, ParseRoundTripsAndRefusesBadText) {
    const Hash128 h(0xdeadbeefu, 1u, 0x80000000u, 42u);
    EXPECT_EQ(Hash128::Parse(h.ToString()), h);
    EXPECT_EQ(Hash128::Parse("01000000000000000000000000000000"), Hash128(1, 0, 0, 0));
    // Upper-case digits are accepted too, and bytes come low first: EF BE AD DE gives 0xdeadbeef.
    EXPECT_EQ(Hash128::Parse("EFBEADDE000000000000000000000000"), Hash128(0xdeadbeefu, 0, 0, 0));
    EXPECT_EQ(Hash128::Parse(""), std::nullopt);
    EXPECT_EQ(Hash128::Parse("0100000000000000000000000000000"), std::nullopt);    // 31 digits
    EXPECT_EQ(Hash128::Parse("010000000000000000000000000000000"), std::nullopt);  // 33 digits
    EXPECT_EQ(Hash128::Parse("0100000000000000000000000000000g"), std::nullopt);
    // The length is still 32, so the blank itself has to be refused.
    EXPECT_EQ(Hash128::Parse(" 1000000000000000000000000000000"), std::nullopt);
}

TEST(MathHash128, EqualityOrderingValidityHashing) {
    EXPECT_EQ(Hash128(1, 0, 0, 0), Hash128(1, 0, 0, 0));
    EXPECT_NE(Hash128(1, 0, 0, 0), Hash128(0, 0, 0, 1));
    // The first word weighs most: 0 against 1 decides before the nines count.
    EXPECT_LT(Hash128(0, 9, 9, 9), Hash128(1, 0, 0, 0));
    EXPECT_LT(Hash128(1, 0, 0, 0), Hash128(1, 0, 0, 1));
    EXPECT_TRUE(Hash128(1, 0, 0, 0).isValid());
    EXPECT_FALSE(Hash128().isValid());
    std::set<Hash128> ordered{Hash128(2, 0, 0, 0), Hash128(1, 5, 0, 0), Hash128(1, 0, 0, 0)};
    EXPECT_EQ(*ordered.begin(), Hash128(1, 0, 0, 0));
    std::unordered_set<Hash128> set{Hash128(1, 0, 0, 0), Hash128(1, 0, 0, 0), Hash128(0, 1, 0, 0)};
    EXPECT_EQ(set.size(), 2u);
}

}  // namespace
}  // namespace engine
