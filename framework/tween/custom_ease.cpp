#include "framework/tween/custom_ease.h"

#include <array>
#include <cmath>
#include <map>
#include <stdexcept>
#include <unordered_map>

namespace Lum {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kElasticFrequency = 20.420353f;  // 13 pi / 2

float Pow2(float x) {
    return std::exp2(x);
}

struct NamedCurves {
    bool initialised = false;
    std::vector<CustomEasingFunction> functions;
    std::map<std::string, std::size_t, std::less<>> byName;
    std::unordered_map<std::int32_t, std::string> nameByHash;
};

NamedCurves& Named() {
    static NamedCurves named;
    return named;
}

}  // namespace

float CustomEase::LinearEasingFunction::Interpolate(float p) const {
    return p;
}
float CustomEase::QuadInEasingFunction::Interpolate(float p) const {
    return p * p;
}
float CustomEase::QuadOutEasingFunction::Interpolate(float p) const {
    return -(p - 2.0f) * p;
}
float CustomEase::QuadOutInEasingFunction::Interpolate(float p) const {
    if (p < 0.5f) return 2.0f * p * p;
    return -2.0f * p * p + 4.0f * p - 1.0f;
}
float CustomEase::CubicInEasingFunction::Interpolate(float p) const {
    return p * p * p;
}
float CustomEase::CubicOutEasingFunction::Interpolate(float p) const {
    float f = p - 1.0f;
    return f * f * f + 1.0f;
}
float CustomEase::CubicInOutEasingFunction::Interpolate(float p) const {
    if (p < 0.5f) return 4.0f * p * p * p;
    float f = 2.0f * p - 2.0f;
    return 0.5f * f * f * f + 1.0f;
}
float CustomEase::QuartInEasingFunction::Interpolate(float p) const {
    return p * p * p * p;
}
float CustomEase::QuartOutEasingFunction::Interpolate(float p) const {
    float f = p - 1.0f;
    return f * f * f * (1.0f - p) + 1.0f;
}
float CustomEase::QuartInOutEasingFunction::Interpolate(float p) const {
    if (p < 0.5f) return 8.0f * p * p * p * p;
    float f = p - 1.0f;
    return -8.0f * f * f * f * f + 1.0f;
}
float CustomEase::QuintInEasingFunction::Interpolate(float p) const {
    return p * p * p * p * p;
}
float CustomEase::QuintOutEasingFunction::Interpolate(float p) const {
    float f = p - 1.0f;
    return f * f * f * f * f + 1.0f;
}
float CustomEase::QuintInOutEasingFunction::Interpolate(float p) const {
    if (p < 0.5f) return 16.0f * p * p * p * p * p;
    float f = 2.0f * p - 2.0f;
    return 0.5f * f * f * f * f * f + 1.0f;
}
float CustomEase::SineInEasingFunction::Interpolate(float p) const {
    return std::sin((p - 1.0f) * kHalfPi) + 1.0f;
}
float CustomEase::SineOutEasingFunction::Interpolate(float p) const {
    return std::sin(p * kHalfPi);
}
float CustomEase::SineInOutEasingFunction::Interpolate(float p) const {
    return 0.5f * (1.0f - std::cos(p * kPi));
}
float CustomEase::CircInEasingFunction::Interpolate(float p) const {
    return 1.0f - std::sqrt(1.0f - p * p);
}
float CustomEase::CircOutEasingFunction::Interpolate(float p) const {
    return std::sqrt((2.0f - p) * p);
}
float CustomEase::CircInOutEasingFunction::Interpolate(float p) const {
    if (p < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * (p * p)));
    return 0.5f * (std::sqrt(-(2.0f * p - 3.0f) * (2.0f * p - 1.0f)) + 1.0f);
}
float CustomEase::ExpoInEasingFunction::Interpolate(float p) const {
    if (p == 0.0f) return p;
    return Pow2(10.0f * (p - 1.0f));
}
float CustomEase::ExpoOutEasingFunction::Interpolate(float p) const {
    if (p == 1.0f) return 1.0f;
    return 1.0f - Pow2(-10.0f * p);
}
float CustomEase::ExpoInOutEasingFunction::Interpolate(float p) const {
    if (p == 0.0f || p == 1.0f) return p;
    if (p < 0.5f) return 0.5f * Pow2(20.0f * p - 10.0f);
    return -0.5f * Pow2(-20.0f * p + 10.0f) + 1.0f;
}
float CustomEase::ElasticInEasingFunction::Interpolate(float p) const {
    return std::sin(kElasticFrequency * p) * Pow2(10.0f * (p - 1.0f));
}
float CustomEase::ElasticOutEasingFunction::Interpolate(float p) const {
    return std::sin(-kElasticFrequency * (p + 1.0f)) * Pow2(-10.0f * p) + 1.0f;
}
float CustomEase::ElastinInOutEasingFunction::Interpolate(float p) const {
    if (p < 0.5f) return 0.5f * std::sin(kElasticFrequency * (2.0f * p)) * Pow2(10.0f * (2.0f * p - 1.0f));
    return 0.5f * (std::sin(-kElasticFrequency * (2.0f * p)) * Pow2(-10.0f * (2.0f * p - 1.0f)) + 2.0f);
}
float CustomEase::BackInEasingFunction::Interpolate(float p) const {
    return p * p * p - p * std::sin(p * kPi);
}
float CustomEase::BackOutEasingFunction::Interpolate(float p) const {
    float f = 1.0f - p;
    return 1.0f - (f * f * f - f * std::sin(f * kPi));
}
float CustomEase::BackInOutEasingFunction::Interpolate(float p) const {
    if (p < 0.5f) {
        float f = 2.0f * p;
        return 0.5f * (f * f * f - f * std::sin(f * kPi));
    }
    float f = 1.0f - (2.0f * p - 1.0f);
    return 0.5f * (1.0f - (f * f * f - f * std::sin(f * kPi))) + 0.5f;
}
float CustomEase::BounceInEasingFunction::Interpolate(float p) const {
    return BounceEaseIn(p);
}
float CustomEase::BounceOutEasingFunction::Interpolate(float p) const {
    return BounceEaseOut(p);
}
float CustomEase::BounceInOutEasingFunction::Interpolate(float p) const {
    return BounceEaseInOut(p);
}

float CustomEase::BounceEaseOut(float p) {
    if (p < 0.36363637f) return 121.0f * p * p / 16.0f;
    if (p < 0.72727275f) return 9.075f * p * p - 9.9f * p + 3.4f;
    if (p < 0.9f) return 12.066482f * p * p - 19.635458f * p + 8.898061f;
    return 10.8f * p * p - 20.52f * p + 10.72f;
}

float CustomEase::BounceEaseIn(float p) {
    return 1.0f - BounceEaseOut(1.0f - p);
}

float CustomEase::BounceEaseInOut(float p) {
    if (p < 0.5f) return 0.5f * BounceEaseIn(p * 2.0f);
    return 0.5f * BounceEaseOut(p * 2.0f - 1.0f) + 0.5f;
}

const CustomEase::IEasingFunction& CustomEase::GetFunction(Type ease) {
    // Built once, thread-safe by the rules of function statics; the objects carry no state.
    static const LinearEasingFunction linear;
    static const QuadInEasingFunction quadIn;
    static const QuadOutEasingFunction quadOut;
    static const QuadOutInEasingFunction quadOutIn;
    static const CubicInEasingFunction cubicIn;
    static const CubicOutEasingFunction cubicOut;
    static const CubicInOutEasingFunction cubicInOut;
    static const QuartInEasingFunction quartIn;
    static const QuartOutEasingFunction quartOut;
    static const QuartInOutEasingFunction quartInOut;
    static const QuintInEasingFunction quintIn;
    static const QuintOutEasingFunction quintOut;
    static const QuintInOutEasingFunction quintInOut;
    static const SineInEasingFunction sineIn;
    static const SineOutEasingFunction sineOut;
    static const SineInOutEasingFunction sineInOut;
    static const CircInEasingFunction circIn;
    static const CircOutEasingFunction circOut;
    static const CircInOutEasingFunction circInOut;
    static const ExpoInEasingFunction expoIn;
    static const ExpoOutEasingFunction expoOut;
    static const ExpoInOutEasingFunction expoInOut;
    static const ElasticInEasingFunction elasticIn;
    static const ElasticOutEasingFunction elasticOut;
    static const ElastinInOutEasingFunction elasticInOut;
    static const BackInEasingFunction backIn;
    static const BackOutEasingFunction backOut;
    static const BackInOutEasingFunction backInOut;
    static const BounceInEasingFunction bounceIn;
    static const BounceOutEasingFunction bounceOut;
    static const BounceInOutEasingFunction bounceInOut;
    static const std::array<const IEasingFunction*, kTypeCount> easingFunctions = {
        &linear,       &quadIn,     &quadOut,   &quadOutIn, &cubicIn,    &cubicOut,  &cubicInOut, &quartIn,
        &quartOut,     &quartInOut, &quintIn,   &quintOut,  &quintInOut, &sineIn,    &sineOut,    &sineInOut,
        &circIn,       &circOut,    &circInOut, &expoIn,    &expoOut,    &expoInOut, &elasticIn,  &elasticOut,
        &elasticInOut, &backIn,     &backOut,   &backInOut, &bounceIn,   &bounceOut, &bounceInOut};
    const auto index = static_cast<std::int32_t>(ease);
    if (index < 0 || index >= kTypeCount)
        throw std::out_of_range("CustomEase: no ease of type " + std::to_string(index));
    return *easingFunctions[static_cast<std::size_t>(index)];
}

float CustomEase::Interpolate(float p, Type ease) {
    return GetFunction(ease).Interpolate(p);
}

void CustomEase::Initialise(const EasingSettings& settings) {
    NamedCurves fresh;
    fresh.functions = settings.CustomEasingFunctions();
    for (std::size_t i = 0; i < fresh.functions.size(); ++i) {
        CustomEasingFunction& function = fresh.functions[i];
        function.Initialise();
        if (fresh.byName.emplace(function.name, i).second)
            fresh.nameByHash.emplace(StringHash(function.name), function.name);
    }
    fresh.initialised = true;
    Named() = std::move(fresh);
}

const CustomEasingFunction& CustomEase::GetCustomEasingFunction(std::string_view name) {
    NamedCurves& named = Named();
    auto found = named.byName.find(name);
    if (found == named.byName.end())
        throw std::out_of_range("CustomEase: no easing curve named \"" + std::string(name) + "\"" +
                                (named.initialised ? "" : " (not initialised)"));
    return named.functions[found->second];
}

const CustomEasingFunction& CustomEase::GetCustomEasingFunction(std::int32_t hash) {
    NamedCurves& named = Named();
    auto found = named.nameByHash.find(hash);
    if (found == named.nameByHash.end())
        throw std::out_of_range("CustomEase: no easing curve with hash " + std::to_string(hash) +
                                (named.initialised ? "" : " (not initialised)"));
    return GetCustomEasingFunction(found->second);
}

std::int32_t CustomEase::StringHash(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

void CustomEase::ResetCustomEasing() {
    Named() = NamedCurves{};
}

}  // namespace Lum

void CustomEasingFunction::Initialise() {
    if (easingCurve.empty())
        throw std::invalid_argument("CustomEase: the easing curve \"" + name + "\" has no keys");
    totalEasingTime = easingCurve.LastKeyTime();
}
