/*
 * Pins Random to exact output, so that a seed keeps giving the same game values. Raw 32-bit draws
 * come from a standard generator, and the other methods derive their results from such draws in a
 * fixed number and order. Script queues fractions in [0, 1] that are used up before the generator
 * is asked again, which lets tests reach range ends a seed would hardly hit. Changing how many
 * draws a method takes, or in which order, shifts the values that follow and breaks the golden
 * sequences.
 */
#include "engine/math/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

// The raw generator's output is fixed by the standard; these are its first draws for two seeds.
constexpr std::uint32_t kRawDefault[] = {3499211612u, 581869302u, 3890346734u,
                                         3586334585u, 545404204u, 4161255391u};
// Also the source of the golden values for seed 42 below: 1608637542 / 2^32 is about 0.3745, the
// first Value().
constexpr std::uint32_t kRaw42[] = {1608637542u, 3421126067u, 4083286876u,
                                    787846414u,  3143890026u, 3348747335u};

TEST(Random, DefaultSeedIsDocumentedAndFixed) {
    Random random;
    EXPECT_EQ(Random::kDefaultSeed, 5489u);
    EXPECT_EQ(random.seed(), Random::kDefaultSeed);
    for (std::uint32_t raw : kRawDefault) EXPECT_EQ(random.NextUInt32(), raw);
}

TEST(Random, TenThousandthRawDrawMatchesTheStandard) {
    Random random;
    // Discards 9999 draws, long enough for the generator to have refreshed its internal state many
    // times.
    for (int i = 0; i < 9999; ++i) random.NextUInt32();
    EXPECT_EQ(random.NextUInt32(), 4123659995u);
}

TEST(Random, GoldenValueSequence) {
    Random random(42);
    const float expected[] = {0.37454012f,  0.796543002f, 0.95071429f,
                              0.183434784f, 0.731993914f, 0.779690981f};
    for (float e : expected) EXPECT_EQ(random.Value(), e);
}

TEST(Random, GoldenRangeIntSequence) {
    Random random(42);
    // The fraction is scaled and floored: 0.3745 * 6 = 2.25 gives 2, and 0.9507 * 6 = 5.70 gives
    // 5.
    const int expected[] = {2, 4, 5, 1, 4, 4};  // Range(0, 6)
    for (int e : expected) EXPECT_EQ(random.Range(0, 6), e);
    random.Seed(42);
    // The same draws over a span of 10, shifted by the minimum: 3 - 5 = -2, then 7 - 5 = 2.
    const int shifted[] = {-2, 2, 4, -4, 2, 2};  // Range(-5, 5)
    for (int e : shifted) EXPECT_EQ(random.Range(-5, 5), e);
}

TEST(Random, GoldenRangeFloatAndDouble) {
    Random random(Random::kDefaultSeed);
    EXPECT_EQ(random.Range(0.0f, 10.0f), 0.0f + 10.0f * 0.81472367f);
    // One raw draw over 2^32, so the result stays below 1, unlike Value(), which can reach it.
    EXPECT_EQ(random.NextDouble(), 581869302.0 / 4294967296.0);
    EXPECT_EQ(random.NextDouble(), 0.9057919341139495);
}

TEST(Random, ReseedingRepeatsTheSequence) {
    Random a(7);
    std::vector<float> first;
    for (int i = 0; i < 20; ++i) first.push_back(a.Value());
    a.Seed(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(a.Value(), first[static_cast<std::size_t>(i)]);
    // Reports the seed last set; the 20 draws since do not change it.
    EXPECT_EQ(a.seed(), 7u);
}

TEST(Random, EachCallTakesExactlyOneDraw) {
    // Both start equal; b counts raw draws while a uses the derived methods. If they agree
    // afterwards, the five calls used five draws.
    Random a(3), b(3);
    a.Value();
    a.Range(0, 10);
    a.Range(5, 5);  // empty range: gives min, still one draw
    a.Range(1.0f, 2.0f);
    a.NextDouble();
    for (int i = 0; i < 5; ++i) b.NextUInt32();
    EXPECT_EQ(a.NextUInt32(), b.NextUInt32());
    a.InsideUnitCircle();  // two draws
    b.NextUInt32();
    b.NextUInt32();
    EXPECT_EQ(a.NextUInt32(), b.NextUInt32());
}

// One scripted fraction with the int and float ranges it is applied to, and both expected results.
struct RangeEndCase {
    double fraction;
    int min, max, expectedInt;
    float minF, maxF, expectedF;
};

class RandomScriptedEnds : public ::testing::TestWithParam<RangeEndCase> {};

TEST_P(RandomScriptedEnds, IntExcludesMaxFloatIncludesBoth) {
    const RangeEndCase& c = GetParam();
    Random random;
    // Queued twice because the int and the float Range take one entry each.
    random.Script({c.fraction, c.fraction});
    EXPECT_EQ(random.Range(c.min, c.max), c.expectedInt);
    EXPECT_FLOAT_EQ(random.Range(c.minF, c.maxF), c.expectedF);
}

// Ints exclude the maximum: 1.0 on 0 to 10 gives 9, while the float range reaches 1. For 0.999 on
// -3 to 3, floor(5.994) = 5 and -3 + 5 = 2. With the ends reversed, as in 7 to 2, the int form
// returns min, but the float form still runs from one end to the other.
INSTANTIATE_TEST_SUITE_P(Table, RandomScriptedEnds,
                         ::testing::Values(RangeEndCase{0.0, 0, 10, 0, -1.0f, 1.0f, -1.0f},
                                           RangeEndCase{1.0, 0, 10, 9, -1.0f, 1.0f, 1.0f},
                                           RangeEndCase{0.5, 0, 10, 5, -1.0f, 1.0f, 0.0f},
                                           RangeEndCase{0.999, -3, 3, 2, 2.0f, 4.0f, 3.998f},
                                           RangeEndCase{0.25, 4, 4, 4, 3.0f, 3.0f, 3.0f},
                                           RangeEndCase{1.0, 7, 2, 7, 5.0f, 1.0f, 1.0f}));

TEST(Random, RawRangeEndsAreReached) {
    // x = 0 gives min; the largest x gives max - 1 for ints and exactly 1 for Value.
    Random random;
    random.Script({0.0, 1.0, 1.0, 1.0});
    EXPECT_EQ(random.Value(), 0.0f);
    EXPECT_EQ(random.Value(), 1.0f);
    // Raw draws take from the script too; 1.0 stands for the largest 32-bit value.
    EXPECT_EQ(random.NextUInt32(), 4294967295u);
    // 4294967295 / 4294967296 is still below 1.
    EXPECT_LT(random.NextDouble(), 1.0);
    // Unscripted, the full int range never overflows.
    Random wide(1);
    for (int i = 0; i < 1000; ++i) {
        // The span is 2^32 - 1, which does not fit in an int, so the width has to be worked out in
        // a wider or unsigned type.
        const int v = wide.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        EXPECT_LT(v, std::numeric_limits<int>::max());
    }
}

TEST(Random, ScriptedDrawsComeFirstThenTheGeneratorContinues) {
    Random scripted(42);
    scripted.Script({0.5});
    // A second call appends: 0.5 comes out first, then 0.25, which on 0 to 8 gives 2.
    scripted.Script({0.25});
    EXPECT_EQ(scripted.scriptedCount(), 2u);
    scripted.Seed(42);  // seeding keeps the queue
    EXPECT_EQ(scripted.Value(), 0.5f);
    EXPECT_EQ(scripted.Range(0, 8), 2);
    EXPECT_EQ(scripted.scriptedCount(), 0u);
    // The generator was not advanced by scripted draws.
    EXPECT_EQ(scripted.NextUInt32(), kRaw42[0]);
    scripted.Script({0.1, 0.2});
    scripted.ClearScript();
    // Neither cleared entry is used, and the generator goes on with its second draw.
    EXPECT_EQ(scripted.NextUInt32(), kRaw42[1]);
}

TEST(Random, ScriptOutsideUnitRangeThrowsAndQueuesNothing) {
    Random random;
    // The 0.5 before the bad entry is valid but must not stay queued: a script is taken whole or
    // not at all.
    EXPECT_THROW(random.Script({0.5, 1.5}), std::invalid_argument);
    EXPECT_THROW(random.Script({-0.01}), std::invalid_argument);
    // NaN fails every ordered comparison, so a check for below 0 or above 1 alone would let it in.
    EXPECT_THROW(random.Script({std::nan("")}), std::invalid_argument);
    EXPECT_EQ(random.scriptedCount(), 0u);
}

TEST(Random, InsideUnitCircleUsesAngleThenRadius) {
    Random random;
    // The radius is the square root of the draw, sqrt(0.25) = 0.5. Without the root, points would
    // crowd at the centre.
    random.Script({0.25, 0.25});  // angle pi/2, radius 0.5
    const Vector2 p = random.InsideUnitCircle();
    EXPECT_NEAR(p.x, 0.0f, 1e-6f);
    EXPECT_NEAR(p.y, 0.5f, 1e-6f);
    random.Script({0.0, 1.0});
    const Vector2 q = random.InsideUnitCircle();
    EXPECT_NEAR(q.x, 1.0f, 1e-6f);
    EXPECT_NEAR(q.y, 0.0f, 1e-6f);
    Random free(9);
    // The slack allows for rounding of points on the rim.
    for (int i = 0; i < 200; ++i) EXPECT_LE(free.InsideUnitCircle().sqrMagnitude(), 1.0f + 1e-6f);
}

TEST(Random, ShuffleWalksDownFromTheLastIndex) {
    // n = 4: j = Range(0, 4), Range(0, 3), Range(0, 2), Range(0, 1).
    Random random;
    random.Script({0.0, 0.0, 0.0, 0.0});
    std::vector<int> items{0, 1, 2, 3};
    random.Shuffle(items);
    // swap(3,0) -> 3 1 2 0; swap(2,0) -> 2 1 3 0; swap(1,0) -> 1 2 3 0; swap(0,0).
    EXPECT_EQ(items, (std::vector<int>{1, 2, 3, 0}));
    EXPECT_EQ(random.scriptedCount(), 0u);  // four draws, the last for i = 0

    random.Script({1.0, 1.0, 1.0, 1.0});  // j = i every time: unchanged
    random.Shuffle(items);
    EXPECT_EQ(items, (std::vector<int>{1, 2, 3, 0}));

    Random golden(42);
    std::vector<int> deck{0, 1, 2, 3, 4, 5};
    // Traced from 0 1 2 3 4 5: swap(5,2) gives 0 1 5 3 4 2, swap(4,3) gives 0 1 5 4 3 2, and
    // swap(2,0) gives 5 1 0 4 3 2; the other steps swap an item with itself.
    golden.Shuffle(deck);
    // j = floor(x * (i + 1) / 2^32) for the seed's raw draws: 2, 3, 3, 0, 1, 0.
    EXPECT_EQ(deck, (std::vector<int>{5, 1, 0, 4, 3, 2}));
    std::vector<int> sorted = deck;
    std::sort(sorted.begin(), sorted.end());
    // Nothing is lost or doubled.
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST(Random, RotationUniformTakesThreeValuesInOrder) {
    Random random;
    // x and y share the length sqrt(1 - u1) at angle 2 pi u2, z and w share sqrt(u1) at 2 pi u3.
    // Here x = sin(pi / 2) = 1 and z and w vanish.
    random.Script({0.0, 0.25, 0.5});  // u1 = 0: the x-y pair carries the whole rotation
    const Quaternion a = random.RotationUniform();
    EXPECT_NEAR(a.x, 1.0f, 1e-6f);
    EXPECT_NEAR(a.y, 0.0f, 1e-6f);
    EXPECT_NEAR(a.z, 0.0f, 1e-6f);
    EXPECT_NEAR(a.w, 0.0f, 1e-6f);
    random.Script({1.0, 0.0, 0.0});  // u1 = 1: the identity
    const Quaternion b = random.RotationUniform();
    EXPECT_NEAR(b.w, 1.0f, 1e-6f);
    EXPECT_NEAR(b.x, 0.0f, 1e-6f);
    EXPECT_EQ(random.scriptedCount(), 0u);

    // The default seed's first rotation, from its first three draws.
    Random golden;
    const Quaternion g = golden.RotationUniform();
    EXPECT_FLOAT_EQ(g.x, 0.323727518f);
    EXPECT_FLOAT_EQ(g.y, 0.283684373f);
    EXPECT_FLOAT_EQ(g.z, -0.503627002f);
    EXPECT_FLOAT_EQ(g.w, 0.749055088f);
    Random counted;
    for (int i = 0; i < 3; ++i) counted.Value();
    // Two generators with the same seed still agree after one rotation and three values, so a
    // rotation costs three draws.
    EXPECT_EQ(golden.NextUInt32(), counted.NextUInt32());
}

TEST(Random, RotationUniformIsUnitAndSpreadsEvenly) {
    // Uniform over rotations: each component squared averages 1/4, and the axes it turns forward to
    // average to no direction.
    Random random(7);
    // The seed is fixed, so these averages repeat from run to run. With 4000 samples a squared
    // component's mean strays by about 0.004, well inside the 0.02 allowed.
    constexpr int kCount = 4000;
    double squares[4] = {0, 0, 0, 0};
    Vector3 forward;
    for (int i = 0; i < kCount; ++i) {
        const Quaternion q = random.RotationUniform();
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        squares[0] += q.x * q.x, squares[1] += q.y * q.y, squares[2] += q.z * q.z, squares[3] += q.w * q.w;
        forward = forward + q * Vector3(0, 0, 1);
    }
    for (double s : squares) EXPECT_NEAR(s / kCount, 0.25, 0.02);
    EXPECT_LT((forward * (1.0f / kCount)).magnitude(), 0.05f);
}

}  // namespace
}  // namespace engine
