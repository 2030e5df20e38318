#pragma once
// Scalar helpers with the engine's numeric rules. Floats are float32; rounding to int is half-to-even
// (std::nearbyint in the default rounding mode); every float->int conversion saturates at the int range
// and maps NaN to 0, so no input is undefined behaviour; integer arithmetic that may overflow goes
// through the Wrapping* helpers (unsigned arithmetic), never signed overflow.
//
//   int cell = engine::math::FloorToInt(x / cellSize);   // saturates instead of overflowing
//   int coins = engine::math::RoundToInt(2.5f);          // 2 (half-to-even)
//   float t = engine::math::Clamp01(elapsed / duration);
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace engine::math {

inline constexpr float kPi = 3.1415927f;
inline constexpr float kDeg2Rad = 0.017453292f;
inline constexpr float kRad2Deg = 57.29578f;
// The smallest positive (denormal) float, kept as such: denormals are not flushed.
inline constexpr float kEpsilon = 1.4e-45f;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
inline constexpr float kNegativeInfinity = -std::numeric_limits<float>::infinity();

// NaN passes through: both comparisons are false for it.
inline constexpr float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
inline constexpr int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
inline constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

// Saturating conversion of an already integral-valued double: NaN -> 0, beyond the range -> the bound.
inline int SaturateToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
inline std::int64_t SaturateToInt64(double value) {
    if (std::isnan(value)) return 0;
    // 2^63 is exactly representable; anything at or above it saturates.
    if (value >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
    if (value <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

inline int FloorToInt(float f) {
    return SaturateToInt(std::floor(static_cast<double>(f)));
}
inline int CeilToInt(float f) {
    return SaturateToInt(std::ceil(static_cast<double>(f)));
}
inline int RoundToInt(float f) {
    return SaturateToInt(std::nearbyint(static_cast<double>(f)));
}
inline int TruncToInt(float f) {
    return SaturateToInt(std::trunc(static_cast<double>(f)));
}
inline int FloorToInt(double d) {
    return SaturateToInt(std::floor(d));
}
inline int CeilToInt(double d) {
    return SaturateToInt(std::ceil(d));
}
inline int RoundToInt(double d) {
    return SaturateToInt(std::nearbyint(d));
}
inline int TruncToInt(double d) {
    return SaturateToInt(std::trunc(d));
}
inline std::int64_t RoundToInt64(double d) {
    return SaturateToInt64(std::nearbyint(d));
}

inline float Floor(float f) {
    return std::floor(f);
}
inline float Ceil(float f) {
    return std::ceil(f);
}
// Half-to-even, like every rounding here.
inline float Round(float f) {
    return std::nearbyint(f);
}

// Remainder with the dividend's sign (-370 mod 360 is -10).
inline float Fmod(float a, float b) {
    return std::fmod(a, b);
}
// Wraps t into [0, length): unlike Fmod the result is never negative.
inline float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

inline float Abs(float f) {
    return std::fabs(f);
}
inline constexpr float Min(float a, float b) {
    return a < b ? a : b;
}
inline constexpr float Max(float a, float b) {
    return a > b ? a : b;
}
inline constexpr int Min(int a, int b) {
    return a < b ? a : b;
}
inline constexpr int Max(int a, int b) {
    return a > b ? a : b;
}
inline float Sign(float f) {
    return f >= 0.0f ? 1.0f : -1.0f;
}
inline float Sqrt(float f) {
    return std::sqrt(f);
}

inline constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
// 0 when a == b (no division by zero).
inline constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}
inline constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
// Shortest signed difference between two angles in degrees, in [-180, 180].
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}
inline float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

// |b - a| < max(1e-6 * max(|a|, |b|), 8 * kEpsilon).
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), kEpsilon * 8.0f);
}

// Two's-complement wrapping arithmetic without signed overflow, for int32 and int64 (narrower types
// would be promoted to int and could overflow there).
template <typename T>
concept WrappableInt = std::is_integral_v<T> && std::is_signed_v<T> && sizeof(T) >= sizeof(int);

template <WrappableInt T>
inline constexpr T WrappingAdd(T a, T b) {
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<U>(a) + static_cast<U>(b));
}
template <WrappableInt T>
inline constexpr T WrappingSub(T a, T b) {
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<U>(a) - static_cast<U>(b));
}
template <WrappableInt T>
inline constexpr T WrappingMul(T a, T b) {
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<U>(a) * static_cast<U>(b));
}

}  // namespace engine::math
