/*
 * Turns single draws into floats, integers, points in the unit disc and rotations. Each number
 * starts in Next, which serves the scripted queue first and falls back to the generator once that
 * is empty; the callers then map the draw to their own range. A sequence repeats only if the calls
 * come in the same order, since they share both sources.
 */
#include "engine/math/random.h"

#include <fmt/format.h>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

constexpr double kMaxRaw = 4294967295.0;  // 2^32 - 1
constexpr double kTwoTo32 = 4294967296.0;

}  // namespace

Random::Draw Random::Next() {
    if (!script_.empty()) {
        const double fraction = script_.front();
        script_.pop_front();
        return {true, 0, fraction};
    }
    return {false, static_cast<std::uint32_t>(generator_()), 0.0};
}

float Random::Value() {
    const Draw d = Next();
    // The division runs in double; narrowing to float can round a value just under 1 up to 1.
    return static_cast<float>(d.scripted ? d.fraction : d.raw / kMaxRaw);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
    const Draw d = Next();
    // Tested after the draw, so an empty range still advances the sequence by one.
    if (max <= min) return min;
    // Widened before subtracting because max - min can exceed int: the full int range spans
    // 4294967295.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    std::uint64_t offset = 0;
    if (d.scripted) {
        offset = static_cast<std::uint64_t>(std::floor(d.fraction * static_cast<double>(span)));
        // A scripted 1.0 with span 6 gives offset 6, pulled back to 5.
        if (offset > span - 1) offset = span - 1;
    } else {
        // floor(x / 2^32 * span), exactly, in integers.
        offset = (static_cast<std::uint64_t>(d.raw) * span) >> 32;
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(offset));
}

double Random::NextDouble() {
    const Draw d = Next();
    if (!d.scripted) return d.raw / kTwoTo32;
    return d.fraction < 1.0 ? d.fraction : std::nextafter(1.0, 0.0);
}

std::uint32_t Random::NextUInt32() {
    const Draw d = Next();
    return d.scripted ? static_cast<std::uint32_t>(std::nearbyint(d.fraction * kMaxRaw)) : d.raw;
}

Vector2 Random::InsideUnitCircle() {
    const double angle = 2.0 * 3.14159265358979323846 * Value();
    // The root spreads points evenly by area: a draw of 0.25 gives radius 0.5, whose disc holds a
    // quarter of the area.
    const double radius = std::sqrt(static_cast<double>(Value()));
    return {static_cast<float>(radius * std::cos(angle)), static_cast<float>(radius * std::sin(angle))};
}

Quaternion Random::RotationUniform() {
    constexpr double kTwoPi = 2.0 * 3.14159265358979323846;
    const double u1 = Value();
    const double u2 = Value();
    const double u3 = Value();
    const double a = std::sqrt(1.0 - u1);
    const double b = std::sqrt(u1);
    double x = a * std::sin(kTwoPi * u2), y = a * std::cos(kTwoPi * u2);
    double z = b * std::sin(kTwoPi * u3), w = b * std::cos(kTwoPi * u3);
    // The four parts are a unit vector up to rounding; normalising in double keeps it one in float too.
    const double norm = std::sqrt(x * x + y * y + z * z + w * w);
    x /= norm, y /= norm, z /= norm, w /= norm;
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w)};
}

void Random::Script(std::span<const double> fractions) {
    for (double f : fractions) {
        // Written as a negation so that NaN fails too; the insert waits until the whole span has
        // passed.
        if (!(f >= 0.0 && f <= 1.0)) {
            throw std::invalid_argument(fmt::format("Random::Script: {} is not a fraction in [0, 1]", f));
        }
    }
    script_.insert(script_.end(), fractions.begin(), fractions.end());
}

}  // namespace engine
