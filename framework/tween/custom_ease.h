#pragma once
// Lum::CustomEase: maps a tween's linear progress p (0..1) to eased progress. One shared, stateless easing
// object per Type in a table built on first use, plus a registry of named curves set up from an
// EasingSettings asset. Arithmetic is single-precision throughout, so results match across builds.
//
//   float eased = Lum::CustomEase::Interpolate(0.25f, Lum::CustomEase::Type::QuadOutIn);  // 0.125
//   Lum::CustomEase::Initialise(*settings);
//   const auto& soft = Lum::CustomEase::GetCustomEasingFunction("SoftStep");
//
// Lookups of a Type outside 0..30, of an unknown name or hash, or before Initialise throw
// std::out_of_range naming the key; a named curve without keys makes Initialise throw
// std::invalid_argument naming it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/curve.h"
#include "engine/bundles/data_asset.h"

class EasingSettings;
class CustomEasingFunction;

namespace Lum {

class CustomEase {
  public:
    class IEasingFunction {
      public:
        virtual ~IEasingFunction() = default;
        virtual float Interpolate(float p) const = 0;
    };

    // The names QuadOutIn and ElastinInOut are spelled so on purpose: authored data stores them by value.
    enum class Type : std::int32_t {
        Linear = 0,
        QuadIn,
        QuadOut,
        QuadOutIn,
        CubicIn,
        CubicOut,
        CubicInOut,
        QuartIn,
        QuartOut,
        QuartInOut,
        QuintIn,
        QuintOut,
        QuintInOut,
        SineIn,
        SineOut,
        SineInOut,
        CircIn,
        CircOut,
        CircInOut,
        ExpoIn,
        ExpoOut,
        ExpoInOut,
        ElasticIn,
        ElasticOut,
        ElastinInOut,
        BackIn,
        BackOut,
        BackInOut,
        BounceIn,
        BounceOut,
        BounceInOut,
    };
    static constexpr int kTypeCount = 31;

#define LUM_EASING_CLASS(Name)                     \
    class Name final : public IEasingFunction {    \
      public:                                      \
        float Interpolate(float p) const override; \
    };
    LUM_EASING_CLASS(LinearEasingFunction)
    LUM_EASING_CLASS(QuadInEasingFunction)
    LUM_EASING_CLASS(QuadOutEasingFunction)
    LUM_EASING_CLASS(QuadOutInEasingFunction)
    LUM_EASING_CLASS(CubicInEasingFunction)
    LUM_EASING_CLASS(CubicOutEasingFunction)
    LUM_EASING_CLASS(CubicInOutEasingFunction)
    LUM_EASING_CLASS(QuartInEasingFunction)
    LUM_EASING_CLASS(QuartOutEasingFunction)
    LUM_EASING_CLASS(QuartInOutEasingFunction)
    LUM_EASING_CLASS(QuintInEasingFunction)
    LUM_EASING_CLASS(QuintOutEasingFunction)
    LUM_EASING_CLASS(QuintInOutEasingFunction)
    LUM_EASING_CLASS(SineInEasingFunction)
    LUM_EASING_CLASS(SineOutEasingFunction)
    LUM_EASING_CLASS(SineInOutEasingFunction)
    LUM_EASING_CLASS(CircInEasingFunction)
    LUM_EASING_CLASS(CircOutEasingFunction)
    LUM_EASING_CLASS(CircInOutEasingFunction)
    LUM_EASING_CLASS(ExpoInEasingFunction)
    LUM_EASING_CLASS(ExpoOutEasingFunction)
    LUM_EASING_CLASS(ExpoInOutEasingFunction)
    LUM_EASING_CLASS(ElasticInEasingFunction)
    LUM_EASING_CLASS(ElasticOutEasingFunction)
    LUM_EASING_CLASS(ElastinInOutEasingFunction)
    LUM_EASING_CLASS(BackInEasingFunction)
    LUM_EASING_CLASS(BackOutEasingFunction)
    LUM_EASING_CLASS(BackInOutEasingFunction)
    LUM_EASING_CLASS(BounceInEasingFunction)
    LUM_EASING_CLASS(BounceOutEasingFunction)
    LUM_EASING_CLASS(BounceInOutEasingFunction)
#undef LUM_EASING_CLASS

    // The shared table entry; std::out_of_range outside 0..30.
    static const IEasingFunction& GetFunction(Type ease);
    static float Interpolate(float p, Type ease);

    static float BounceEaseIn(float p);
    static float BounceEaseOut(float p);
    static float BounceEaseInOut(float p);

    // Takes a copy of the asset's curves and initialises each; the first curve with a given name wins.
    static void Initialise(const EasingSettings& settings);
    static const CustomEasingFunction& GetCustomEasingFunction(std::string_view name);
    // By StringHash of the name: the first name registered with that hash.
    static const CustomEasingFunction& GetCustomEasingFunction(std::int32_t hash);
    // Stable 32-bit hash of a name (FNV-1a over its UTF-8 bytes), the same in every run.
    static std::int32_t StringHash(std::string_view text);

    // Forgets the named curves (tests).
    static void ResetCustomEasing();
};

}  // namespace Lum

// A named, keyframed easing curve authored in EasingSettings.
class CustomEasingFunction : public Lum::CustomEase::IEasingFunction {
  public:
    std::string name;
    engine::Curve easingCurve;
    float totalEasingTime = 0.0f;

    const std::string& Name() const { return name; }
    // Sets totalEasingTime to the time of the last key; std::invalid_argument for a curve without keys.
    void Initialise();
    float Interpolate(float p) const override { return easingCurve.Evaluate(p * totalEasingTime); }
};

// Data asset "EasingSettings": the named curves the application registers at start-up.
class EasingSettings : public engine::DataAsset {
  public:
    std::vector<CustomEasingFunction> customEasingFunctions;

    const std::vector<CustomEasingFunction>& CustomEasingFunctions() const { return customEasingFunctions; }
};
