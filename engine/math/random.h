#pragma once
// Seeded pseudo-random numbers that are the same on every platform and standard library: each call
// takes exactly one 32-bit draw x from std::mt19937 (whose raw output the standard fixes) and maps it
// itself; <random>'s distributions differ between libraries, so none is used.
//   Value()          x / (2^32 - 1), in [0, 1] (both ends reachable)
//   Range(float a,b) a + (b - a) * Value(), both ends included
//   Range(int a, b)  a + floor(x / 2^32 * (b - a)), b excluded; b <= a gives a (the draw is still taken)
//   NextDouble()     x / 2^32, in [0, 1)
//   NextUInt32()     x
//   InsideUnitCircle() two draws: angle 2 pi * u1, radius sqrt(u2) (u as Value())
//   Shuffle(items)   for i from n-1 down to 0: j = Range(0, i + 1), swap items[i] and items[j]
//   RotationUniform() three draws u1, u2, u3 (as Value()), uniform over all rotations (subgroup method):
//                    (sqrt(1-u1) sin 2 pi u2, sqrt(1-u1) cos 2 pi u2, sqrt(u1) sin 2 pi u3,
//                     sqrt(u1) cos 2 pi u3) as (x, y, z, w), in double, normalised
// Script(fractions) queues values in [0, 1] that the next draws take instead of the generator (a value
// outside, or NaN, throws std::invalid_argument and queues nothing): Value() and Range(float) use the
// fraction as it is, Range(int) clamps its result to b - 1, NextDouble() reads 1 as the largest double
// below 1, NextUInt32() rounds fraction * (2^32 - 1). Seeding neither clears the queue nor is affected.
// A World seeds its shared Random with kDefaultSeed until told otherwise.
//
//   engine::Random random(42);
//   int slot = random.Range(0, 6);                // 0..5
//   float jitter = random.Range(-0.5f, 0.5f);
//   random.Script({0.0, 1.0});                    // tests: the next two draws are the two ends
#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <random>
#include <span>
#include <utility>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"

namespace engine {

class Random {
  public:
    // The generator's standard default seed: a World's shared Random starts from it, so a run that
    // never seeds is the same every time.
    static constexpr std::uint32_t kDefaultSeed = 5489u;

    Random() : Random(kDefaultSeed) {}
    explicit Random(std::uint32_t seed) : generator_(seed), seed_(seed) {}

    void Seed(std::uint32_t seed) {
        generator_.seed(seed);
        seed_ = seed;
    }
    std::uint32_t seed() const { return seed_; }

    float Value();
    float Range(float min, float max);
    int Range(int min, int max);
    double NextDouble();
    std::uint32_t NextUInt32();
    Vector2 InsideUnitCircle();
    Quaternion RotationUniform();

    template <typename T>
    void Shuffle(std::span<T> items) {
        for (std::size_t i = items.size(); i-- > 0;) {
            const auto j = static_cast<std::size_t>(Range(0, static_cast<int>(i + 1)));
            using std::swap;
            swap(items[i], items[j]);
        }
    }
    template <typename T>
    void Shuffle(std::vector<T>& items) {
        Shuffle(std::span<T>(items));
    }

    void Script(std::span<const double> fractions);
    void Script(std::initializer_list<double> fractions) {
        Script(std::span<const double>(fractions.begin(), fractions.size()));
    }
    void ClearScript() { script_.clear(); }
    std::size_t scriptedCount() const { return script_.size(); }

  private:
    struct Draw {
        bool scripted;
        std::uint32_t raw;
        double fraction;
    };
    Draw Next();

    std::mt19937 generator_;
    std::uint32_t seed_;
    std::deque<double> script_;
};

}  // namespace engine
