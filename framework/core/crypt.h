#pragma once
// DES decryption (FIPS 46-3, ECB) of downloaded code images.
//
//   std::vector<std::uint8_t> plain = Lum::Crypt::desdecode(key, cipher);
//
// A key that is not exactly 8 bytes long leaves the round keys zeroed (stored images rely on it: they decode
// the same whatever such key is given). Empty input, or a length that is not a multiple of 8, gives the
// one byte {0}. A final 0x80 marker in the last block, followed only by zero bytes, is cut off.
// This protects nothing; it only reads the stored format.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace Lum {

class Crypt {
  public:
    Crypt() = delete;

    static std::vector<std::uint8_t> desdecode(std::span<const std::uint8_t> key,
                                               std::span<const std::uint8_t> text);

  private:
    using RoundKeys = std::array<std::uint32_t, 32>;

    static void des_key(RoundKeys& sk, std::span<const std::uint8_t, 8> key);
    static void des_main_ks(RoundKeys& sk, std::span<const std::uint8_t, 8> key);
    static void des_crypt(const RoundKeys& sk, const std::uint8_t* input, std::uint8_t* output);
    static void DES_IP(std::uint32_t& x, std::uint32_t& y);
    static void DES_FP(std::uint32_t& x, std::uint32_t& y);
    static void DES_ROUND(const std::uint32_t*& sk, std::uint32_t x, std::uint32_t& y);
    static std::uint32_t GET_UINT32(const std::uint8_t* b);
    static void PUT_UINT32(std::uint32_t n, std::uint8_t* b);
};

}  // namespace Lum
