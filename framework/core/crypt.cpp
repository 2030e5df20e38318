#include "framework/core/crypt.h"

#include <algorithm>

namespace Lum {

namespace {

// The standard tables of FIPS 46-3 (bit 1 is the most significant). The tables the rounds use are derived
// from them at compile time, so no long hexadecimal table is typed by hand.
constexpr int kIP[64] = {58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
                         62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
                         57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,
                         61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};
constexpr int kP[32] = {16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
                        2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};
constexpr int kPC1[56] = {57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18, 10, 2,  59, 51, 43,
                          35, 27, 19, 11, 3,  60, 52, 44, 36, 63, 55, 47, 39, 31, 23, 15, 7,  62, 54,
                          46, 38, 30, 22, 14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};
constexpr int kPC2[48] = {14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,
                          26, 8,  16, 7,  27, 20, 13, 2,  41, 52, 31, 37, 47, 55, 30, 40,
                          51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};
constexpr int kShifts[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};
constexpr std::uint8_t kS[8][64] = {
    {14, 4,  13, 1, 2,  15, 11, 8, 3, 10, 6, 12, 5,  9,  0,  7,  0,  15, 7,  4,  14, 2,
     13, 1,  10, 6, 12, 11, 9,  5, 3, 8,  4, 1,  14, 8,  13, 6,  2,  11, 15, 12, 9,  7,
     3,  10, 5,  0, 15, 12, 8,  2, 4, 9,  1, 7,  5,  11, 3,  14, 10, 0,  6,  13},
    {15, 1,  8,  14, 6,  11, 3,  4, 9,  7,  2, 13, 12, 0,  5,  10, 3,  13, 4,  7, 15, 2,
     8,  14, 12, 0,  1,  10, 6,  9, 11, 5,  0, 14, 7,  11, 10, 4,  13, 1,  5,  8, 12, 6,
     9,  3,  2,  15, 13, 8,  10, 1, 3,  15, 4, 2,  11, 6,  7,  12, 0,  5,  14, 9},
    {10, 0,  9,  14, 6, 3,  15, 5,  1,  13, 12, 7, 11, 4,  2,  8,  13, 7, 0,  9, 3, 4,
     6,  10, 2,  8,  5, 14, 12, 11, 15, 1,  13, 6, 4,  9,  8,  15, 3,  0, 11, 1, 2, 12,
     5,  10, 14, 7,  1, 10, 13, 0,  6,  9,  8,  7, 4,  15, 14, 3,  11, 5, 2,  12},
    {7, 13, 14, 3, 0, 6,  9, 10, 1,  2, 8,  5, 11, 12, 4,  15, 13, 8,  11, 5, 6, 15,
     0, 3,  4,  7, 2, 12, 1, 10, 14, 9, 10, 6, 9,  0,  12, 11, 7,  13, 15, 1, 3, 14,
     5, 2,  8,  4, 3, 15, 0, 6,  10, 1, 13, 8, 9,  4,  5,  11, 12, 7,  2,  14},
    {2,  12, 4, 1,  7,  10, 11, 6, 8, 5,  3, 15, 13, 0,  14, 9,  14, 11, 2,  12, 4,  7,
     13, 1,  5, 0,  15, 10, 3,  9, 8, 6,  4, 2,  1,  11, 10, 13, 7,  8,  15, 9,  12, 5,
     6,  3,  0, 14, 11, 8,  12, 7, 1, 14, 2, 13, 6,  15, 0,  9,  10, 4,  5,  3},
    {12, 1,  10, 15, 9,  2,  6, 8,  0, 13, 3,  4,  14, 7,  5, 11, 10, 15, 4, 2, 7, 12,
     9,  5,  6,  1,  13, 14, 0, 11, 3, 8,  9,  14, 15, 5,  2, 8,  12, 3,  7, 0, 4, 10,
     1,  13, 11, 6,  4,  3,  2, 12, 9, 5,  15, 10, 11, 14, 1, 7,  6,  0,  8, 13},
    {4, 11, 2,  14, 15, 0,  8,  13, 3, 12, 9,  7, 5,  10, 6,  1,  13, 0,  11, 7,  4, 9,
     1, 10, 14, 3,  5,  12, 2,  15, 8, 6,  1,  4, 11, 13, 12, 3,  7,  14, 10, 15, 6, 8,
     0, 5,  9,  2,  6,  11, 13, 8,  1, 4,  10, 7, 9,  5,  0,  15, 14, 2,  3,  12},
    {13, 2, 8,  4, 6, 15, 11, 1,  10, 9,  3, 14, 5,  0,  12, 7,  1,  15, 13, 8, 10, 3,
     7,  4, 12, 5, 6, 11, 0,  14, 9,  2,  7, 11, 4,  1,  9,  12, 14, 2,  0,  6, 10, 13,
     15, 3, 5,  8, 2, 1,  14, 7,  4,  10, 8, 13, 15, 12, 9,  0,  3,  5,  6,  11}};

constexpr std::uint32_t Rotl(std::uint32_t v, int n) {
    return (v << n) | (v >> (32 - n));
}
constexpr std::uint32_t Rotr(std::uint32_t v, int n) {
    return (v >> n) | (v << (32 - n));
}
constexpr std::uint32_t Bit32(int position) {
    return std::uint32_t{1} << (32 - position);
}

// SB[j][i]: S-box j+1 applied to the 6-bit input i (its first bit most significant), sent through P and
// rotated left by one, as the rounds keep their halves rotated by one bit.
struct CombinedSBoxes {
    std::uint32_t sb[8][64]{};
    constexpr CombinedSBoxes() {
        for (int j = 0; j < 8; ++j) {
            for (int i = 0; i < 64; ++i) {
                const int row = ((i >> 4) & 2) | (i & 1);
                const int column = (i >> 1) & 15;
                const std::uint32_t raw = std::uint32_t{kS[j][row * 16 + column]} << (28 - 4 * j);
                std::uint32_t permuted = 0;
                for (int k = 0; k < 32; ++k)
                    if (raw & Bit32(kP[k])) permuted |= Bit32(k + 1);
                sb[j][i] = Rotl(permuted, 1);
            }
        }
    }
};
constexpr CombinedSBoxes kSB;
static_assert(kSB.sb[0][0] == 0x01010400u, "combined S-box 1 differs from the standard derivation");

// LHs / RHs spread the four bits of an index over the low bit of each byte (RHs in reverse bit order); the
// key schedule gathers the permuted-choice-1 bits with them.
struct SpreadTables {
    std::uint32_t lhs[16]{};
    std::uint32_t rhs[16]{};
    constexpr SpreadTables() {
        for (int i = 0; i < 16; ++i) {
            for (int b = 0; b < 4; ++b) {
                if (i & (1 << b)) {
                    lhs[i] |= std::uint32_t{1} << (8 * b);
                    rhs[i] |= std::uint32_t{1} << (8 * (3 - b));
                }
            }
        }
    }
};
constexpr SpreadTables kSpread;
constexpr const std::uint32_t (&LHs)[16] = kSpread.lhs;
constexpr const std::uint32_t (&RHs)[16] = kSpread.rhs;
static_assert(LHs[15] == 0x01010101u && RHs[1] == 0x01000000u && LHs[2] == 0x00000100u);

// Permuted choice 1 through the spread tables: x becomes the 28-bit C half, y the D half.
constexpr void PermutedChoice1(std::uint32_t& x, std::uint32_t& y) {
    std::uint32_t t = ((y >> 4) ^ x) & 0x0F0F0F0Fu;
    x ^= t;
    y ^= t << 4;
    t = (y ^ x) & 0x10101010u;
    x ^= t;
    y ^= t;
    x = (LHs[x & 0xF] << 3) | (LHs[(x >> 8) & 0xF] << 2) | (LHs[(x >> 16) & 0xF] << 1) |
        LHs[(x >> 24) & 0xF] | (LHs[(x >> 5) & 0xF] << 7) | (LHs[(x >> 13) & 0xF] << 6) |
        (LHs[(x >> 21) & 0xF] << 5) | (LHs[(x >> 29) & 0xF] << 4);
    y = (RHs[(y >> 1) & 0xF] << 3) | (RHs[(y >> 9) & 0xF] << 2) | (RHs[(y >> 17) & 0xF] << 1) |
        RHs[(y >> 25) & 0xF] | (RHs[(y >> 4) & 0xF] << 7) | (RHs[(y >> 12) & 0xF] << 6) |
        (RHs[(y >> 20) & 0xF] << 5) | (RHs[(y >> 28) & 0xF] << 4);
    x &= 0x0FFFFFFFu;
    y &= 0x0FFFFFFFu;
}

// The same choice bit by bit from the standard table, to check the fast form at compile time.
constexpr bool PermutedChoice1Matches(std::uint32_t x, std::uint32_t y) {
    const std::uint64_t key = (std::uint64_t{x} << 32) | y;
    std::uint64_t cd = 0;
    for (int i = 0; i < 56; ++i)
        if (key & (std::uint64_t{1} << (64 - kPC1[i]))) cd |= std::uint64_t{1} << (55 - i);
    std::uint32_t fx = x, fy = y;
    PermutedChoice1(fx, fy);
    return fx == static_cast<std::uint32_t>(cd >> 28) && fy == static_cast<std::uint32_t>(cd & 0x0FFFFFFFu);
}
static_assert(PermutedChoice1Matches(0x13345779u, 0x9BBCDFF1u) && PermutedChoice1Matches(0xFFFFFFFFu, 0u) &&
              PermutedChoice1Matches(0x01234567u, 0x89ABCDEFu) &&
              PermutedChoice1Matches(0x80000001u, 0x7FFFFFFEu));

struct FinalPermutation {
    int fp[64]{};
    constexpr FinalPermutation() {
        for (int i = 0; i < 64; ++i) fp[kIP[i] - 1] = i + 1;
    }
};
constexpr FinalPermutation kFP;

std::uint64_t Permute64(std::uint64_t in, const int* table) {
    std::uint64_t out = 0;
    for (int i = 0; i < 64; ++i)
        if (in & (std::uint64_t{1} << (64 - table[i]))) out |= std::uint64_t{1} << (63 - i);
    return out;
}

}  // namespace

std::uint32_t Crypt::GET_UINT32(const std::uint8_t* b) {
    return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
}

void Crypt::PUT_UINT32(std::uint32_t n, std::uint8_t* b) {
    b[0] = static_cast<std::uint8_t>(n >> 24);
    b[1] = static_cast<std::uint8_t>(n >> 16);
    b[2] = static_cast<std::uint8_t>(n >> 8);
    b[3] = static_cast<std::uint8_t>(n);
}

void Crypt::des_main_ks(RoundKeys& sk, std::span<const std::uint8_t, 8> key) {
    std::uint32_t x = GET_UINT32(key.data());
    std::uint32_t y = GET_UINT32(key.data() + 4);

    PermutedChoice1(x, y);

    for (int round = 0; round < 16; ++round) {
        const int s = kShifts[round];
        x = ((x << s) | (x >> (28 - s))) & 0x0FFFFFFFu;
        y = ((y << s) | (y >> (28 - s))) & 0x0FFFFFFFu;
        // Permuted choice 2 of C||D, then the eight 6-bit groups packed where the rounds expect them:
        // groups 2, 4, 6, 8 in the first word, 1, 3, 5, 7 in the second, one per byte.
        const std::uint64_t cd = (std::uint64_t{x} << 28) | y;
        std::uint32_t group[8]{};
        for (int i = 0; i < 48; ++i)
            if (cd & (std::uint64_t{1} << (56 - kPC2[i]))) group[i / 6] |= 1u << (5 - i % 6);
        sk[2 * round] = (group[1] << 24) | (group[3] << 16) | (group[5] << 8) | group[7];
        sk[2 * round + 1] = (group[0] << 24) | (group[2] << 16) | (group[4] << 8) | group[6];
    }
}

void Crypt::des_key(RoundKeys& sk, std::span<const std::uint8_t, 8> key) {
    RoundKeys encrypt{};
    des_main_ks(encrypt, key);
    // Decryption runs the rounds in reverse: the 16 pairs of round words in reverse order.
    for (int i = 0; i < 16; ++i) {
        sk[2 * i] = encrypt[30 - 2 * i];
        sk[2 * i + 1] = encrypt[31 - 2 * i];
    }
}

void Crypt::DES_IP(std::uint32_t& x, std::uint32_t& y) {
    const std::uint64_t out = Permute64((std::uint64_t{x} << 32) | y, kIP);
    x = Rotl(static_cast<std::uint32_t>(out >> 32), 1);
    y = Rotl(static_cast<std::uint32_t>(out), 1);
}

void Crypt::DES_FP(std::uint32_t& x, std::uint32_t& y) {
    const std::uint64_t in = (std::uint64_t{Rotr(x, 1)} << 32) | Rotr(y, 1);
    const std::uint64_t out = Permute64(in, kFP.fp);
    x = static_cast<std::uint32_t>(out >> 32);
    y = static_cast<std::uint32_t>(out);
}

void Crypt::DES_ROUND(const std::uint32_t*& sk, std::uint32_t x, std::uint32_t& y) {
    std::uint32_t t = *sk++ ^ x;
    y ^= kSB.sb[7][t & 0x3F] ^ kSB.sb[5][(t >> 8) & 0x3F] ^ kSB.sb[3][(t >> 16) & 0x3F] ^
         kSB.sb[1][(t >> 24) & 0x3F];
    t = *sk++ ^ Rotr(x, 4);
    y ^= kSB.sb[6][t & 0x3F] ^ kSB.sb[4][(t >> 8) & 0x3F] ^ kSB.sb[2][(t >> 16) & 0x3F] ^
         kSB.sb[0][(t >> 24) & 0x3F];
}

void Crypt::des_crypt(const RoundKeys& sk, const std::uint8_t* input, std::uint8_t* output) {
    std::uint32_t x = GET_UINT32(input);
    std::uint32_t y = GET_UINT32(input + 4);
    DES_IP(x, y);
    const std::uint32_t* k = sk.data();
    for (int i = 0; i < 8; ++i) {
        DES_ROUND(k, y, x);
        DES_ROUND(k, x, y);
    }
    // The halves swap after the last round.
    DES_FP(y, x);
    PUT_UINT32(y, output);
    PUT_UINT32(x, output + 4);
}

std::vector<std::uint8_t> Crypt::desdecode(std::span<const std::uint8_t> key,
                                           std::span<const std::uint8_t> text) {
    RoundKeys sk{};
    if (key.size() == 8) des_key(sk, key.first<8>());
    if (text.empty() || text.size() % 8 != 0) return {0};
    std::vector<std::uint8_t> out(text.size());
    for (std::size_t i = 0; i < text.size(); i += 8) des_crypt(sk, text.data() + i, out.data() + i);
    // The 0x80 marker: the first non-zero byte met from the end of the last block.
    for (std::size_t i = out.size(); i-- > out.size() - 8;) {
        if (out[i] == 0) continue;
        if (out[i] == 0x80) out.resize(i);
        break;
    }
    return out;
}

}  // namespace Lum
