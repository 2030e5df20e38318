#include "framework/core/crypt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> Hex(std::string_view hex) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

const std::string kFortyCharacterKey(40, 'a');

TEST(Crypt, StandardVectorWithAnEightByteKey) {
    EXPECT_EQ(Lum::Crypt::desdecode(Hex("133457799BBCDFF1"), Hex("85E813540F0AB405")),
              Hex("0123456789ABCDEF"));
}

TEST(Crypt, KeysOfAnotherLengthLeaveTheScheduleZeroed) {
    for (const std::vector<std::uint8_t>& key : {Bytes(kFortyCharacterKey), Bytes(""), Bytes("0123456789")}) {
        EXPECT_EQ(Lum::Crypt::desdecode(key, Hex("8CA64DE9C1B123A7")), std::vector<std::uint8_t>(8, 0));
    }
}

TEST(Crypt, MarkerTrim) {
    const auto key = Bytes(kFortyCharacterKey);
    EXPECT_EQ(Lum::Crypt::desdecode(key, Hex("3613BB11ED4DADC9B639AEE03FFF609D")), Bytes("Hello, DES!!"));
    auto kept = Bytes("Hello, DES!!");
    kept.insert(kept.end(), {0x05, 0, 0, 0});
    EXPECT_EQ(Lum::Crypt::desdecode(key, Hex("3613BB11ED4DADC95180A94227A07106")), kept);
}

TEST(Crypt, WrongLengthsGiveOneZeroByte) {
    const auto key = Bytes(kFortyCharacterKey);
    EXPECT_EQ(Lum::Crypt::desdecode(key, std::vector<std::uint8_t>(13, 1)), std::vector<std::uint8_t>{0});
    EXPECT_EQ(Lum::Crypt::desdecode(key, {}), std::vector<std::uint8_t>{0});
}

}  // namespace
