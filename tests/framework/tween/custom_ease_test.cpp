/*
 * Checks the CustomEase curves in two groups. The built-in ones are looked up by Type in a fixed
 * table and tested for end points, midpoints, overshoot and known values. The named ones come from
 * an EasingSettings asset through Initialise, after which they are found by name or by name hash.
 * That second set is static state, so the NamedCurves fixture resets it around its tests. Bad
 * types, unknown names and curves without keys must throw.
 */
#include "framework/tween/custom_ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

using Lum::CustomEase;
using Type = CustomEase::Type;

// What the sweep expects of one curve. Both flags are compared with measured behaviour, so a new
// ease type needs a row with correct flags.
struct EaseCase {
    Type type;
    bool inOut;       // continuous at 0.5
    bool overshoots;  // leaves [0, 1] on the way
};

// Rows must stand in the numeric order of Type, since the sweep uses the row index as the type's
// value and stops at the first mismatch. ElasticIn, for example, is row 22, and the looser
// tolerance for rows 22 to 24 depends on that.
const EaseCase kEases[] = {
    {Type::Linear, false, false},     {Type::QuadIn, false, false},   {Type::QuadOut, false, false},
    {Type::QuadOutIn, true, false},   {Type::CubicIn, false, false},  {Type::CubicOut, false, false},
    {Type::CubicInOut, true, false},  {Type::QuartIn, false, false},  {Type::QuartOut, false, false},
    {Type::QuartInOut, true, false},  {Type::QuintIn, false, false},  {Type::QuintOut, false, false},
    {Type::QuintInOut, true, false},  {Type::SineIn, false, false},   {Type::SineOut, false, false},
    {Type::SineInOut, true, false},   {Type::CircIn, false, false},   {Type::CircOut, false, false},
    {Type::CircInOut, true, false},   {Type::ExpoIn, false, false},   {Type::ExpoOut, false, false},
    {Type::ExpoInOut, true, false},   {Type::ElasticIn, false, true}, {Type::ElasticOut, false, true},
    {Type::ElastinInOut, true, true}, {Type::BackIn, false, true},    {Type::BackOut, false, true},
    {Type::BackInOut, true, true},    {Type::BounceIn, false, false}, {Type::BounceOut, false, false},
    {Type::BounceInOut, true, false},
};

TEST(CustomEase, EveryTypeRunsFromZeroToOneAndInOutTypesJoinAtTheMiddle) {
    // The sizes are compared first, because the loop runs to kTypeCount and would read past the
    // array if a type had no row.
    ASSERT_EQ(std::size(kEases), static_cast<std::size_t>(CustomEase::kTypeCount));
    for (int i = 0; i < CustomEase::kTypeCount; ++i) {
        const EaseCase& c = kEases[i];
        SCOPED_TRACE("ease " + std::to_string(i));
        ASSERT_EQ(static_cast<int>(c.type), i);
        // The elastic curves end within 2^-10 of their end points by their own formulas.
        const float tolerance = (i >= 22 && i <= 24) ? 1e-3f : 1e-5f;
        EXPECT_NEAR(CustomEase::Interpolate(0.0f, c.type), 0.0f, tolerance);
        EXPECT_NEAR(CustomEase::Interpolate(1.0f, c.type), 1.0f, tolerance);
        if (c.inOut) {
            // The step of 1e-6 is large enough to be a different float just below 0.5, so the two
            // calls land in different halves of the curve. For a circular curve the gap is about
            // half of sqrt(4e-6), that is 0.001, which explains the 2e-3 limit.
            const float below = CustomEase::Interpolate(0.5f - 1e-6f, c.type);
            const float at = CustomEase::Interpolate(0.5f, c.type);
            EXPECT_NEAR(below, at, 2e-3f);  // CircInOut is steep there
            EXPECT_NEAR(at, 0.5f, 1e-5f);
        }
        bool left = false;
        for (int k = 0; k <= 100; ++k) {
            const float v = CustomEase::Interpolate(static_cast<float>(k) / 100.0f, c.type);
            // The small margin keeps rounding at 0 or 1 from counting as overshoot.
            if (v < -1e-6f || v > 1.0f + 1e-6f) left = true;
        }
        // This works in both directions: a curve marked as overshooting must really leave the
        // range at one of the 101 samples.
        EXPECT_EQ(left, c.overshoots);
    }
}

TEST(CustomEase, KnownValuesAndExactEnds) {
    struct Value {
        Type type;
        float p;
        float expected;
    };
    // QuadOutIn gives 2 * 0.25 * 0.25 = 0.125 at a quarter, so despite its name it starts slowly.
    // The Out rows are 1 - 0.5^n: 0.75, 0.875 and 0.9375 for powers 2, 3 and 4.
    const Value values[] = {
        {Type::QuadOutIn, 0.5f, 0.5f},
        {Type::QuadOutIn, 0.25f, 0.125f},
        {Type::QuadIn, 0.5f, 0.25f},
        {Type::QuadOut, 0.5f, 0.75f},
        {Type::CubicOut, 0.5f, 0.875f},
        {Type::QuartOut, 0.5f, 0.9375f},
        {Type::SineOut, 0.5f, std::sin(0.5f * 1.5707964f)},
        {Type::ExpoIn, 0.5f, std::exp2(-5.0f)},
        {Type::BounceOut, 0.25f, 121.0f * 0.0625f / 16.0f},
    };
    for (const Value& v : values) EXPECT_FLOAT_EQ(CustomEase::Interpolate(v.p, v.type), v.expected);
    // These ends are compared exactly. The plain formula 2^(10(p - 1)) gives 2^-10 at p = 0, not
    // 0, so the exponential curves have to treat their ends separately.
    EXPECT_EQ(CustomEase::Interpolate(0.0f, Type::ExpoIn), 0.0f);
    EXPECT_EQ(CustomEase::Interpolate(1.0f, Type::ExpoOut), 1.0f);
    EXPECT_EQ(CustomEase::Interpolate(0.0f, Type::ExpoInOut), 0.0f);
    EXPECT_EQ(CustomEase::Interpolate(1.0f, Type::ExpoInOut), 1.0f);
    EXPECT_FLOAT_EQ(CustomEase::BounceEaseOut(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(CustomEase::BounceEaseIn(0.0f), 0.0f);
}

TEST(CustomEase, BounceBreakpointsSwitchPieces) {
    // The bounces touch 1 at each breakpoint, where the pieces meet.
    for (float breakpoint : {0.36363637f, 0.72727275f, 0.9f}) {
        SCOPED_TRACE(breakpoint);
        // nextafter gives the closest float below the breakpoint, which selects the earlier piece,
        // while the breakpoint itself belongs to the later one.
        const float before = CustomEase::BounceEaseOut(std::nextafter(breakpoint, 0.0f));
        const float after = CustomEase::BounceEaseOut(breakpoint);
        EXPECT_NEAR(before, after, 1e-3f);
    }
    // The first breakpoint is 4/11, where the first piece, 121 * p * p / 16, comes to exactly 1
    // before rounding.
    EXPECT_NEAR(CustomEase::BounceEaseOut(0.36363637f), 1.0f, 1e-5f);
    EXPECT_NEAR(CustomEase::BounceEaseOut(0.72727275f), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(CustomEase::BounceEaseInOut(0.25f), 0.5f * CustomEase::BounceEaseIn(0.5f));
}

TEST(CustomEase, TableHoldsSharedObjectsOfTheNamedClasses) {
    const auto& bounce = CustomEase::GetFunction(Type::BounceInOut);
    EXPECT_NE(dynamic_cast<const CustomEase::BounceInOutEasingFunction*>(&bounce), nullptr);
    // The same address twice means the table hands out one shared object and does not build one
    // per call.
    EXPECT_EQ(&bounce, &CustomEase::GetFunction(Type::BounceInOut));
    EXPECT_NE(dynamic_cast<const CustomEase::ElastinInOutEasingFunction*>(
                  &CustomEase::GetFunction(Type::ElastinInOut)),
              nullptr);
}

TEST(CustomEase, TypeOutsideTheTableThrows) {
    // The table has 31 entries, so 31 is the first index past its end. Negative values must be
    // refused as well.
    EXPECT_THROW(CustomEase::GetFunction(static_cast<Type>(31)), std::out_of_range);
    EXPECT_THROW(CustomEase::Interpolate(0.5f, static_cast<Type>(-1)), std::out_of_range);
}

// The named curves are static and would leak from one test to the next. Resetting before and after
// also protects tests that do not use this fixture.
class NamedCurves : public ::testing::Test {
  protected:
    NamedCurves() { CustomEase::ResetCustomEasing(); }
    ~NamedCurves() override { CustomEase::ResetCustomEasing(); }

    // Leaves totalEasingTime at its default, since Initialise works it out from the curve.
    static CustomEasingFunction Named(std::string name, engine::Curve curve) {
        CustomEasingFunction f;
        f.name = std::move(name);
        f.easingCurve = std::move(curve);
        return f;
    }
};

TEST_F(NamedCurves, FirstCurveWithANameWinsAndSpansItsOwnTime) {
    EasingSettings settings;
    settings.customEasingFunctions = {Named("Soft", engine::Curve::Linear(0, 0, 2, 1)),
                                      Named("Soft", engine::Curve::Linear(0, 1, 1, 0)),
                                      Named("Other", engine::Curve::EaseInOut(0, 0, 1, 1))};
    CustomEase::Initialise(settings);
    const CustomEasingFunction& soft = CustomEase::GetCustomEasingFunction("Soft");
    // The second "Soft" would also return 0.5 at the halfway point, so the total time of 2 rather
    // than 1 is what proves the first entry won.
    EXPECT_FLOAT_EQ(soft.totalEasingTime, 2.0f);
    EXPECT_FLOAT_EQ(soft.Interpolate(0.5f), 0.5f);  // evaluated at 1 of 2
    // Lookup by name and lookup by hash must lead to the same stored object, not to equal copies.
    EXPECT_EQ(&CustomEase::GetCustomEasingFunction(CustomEase::StringHash("Soft")), &soft);
    EXPECT_FLOAT_EQ(CustomEase::GetCustomEasingFunction("Other").Interpolate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(settings.customEasingFunctions[0].totalEasingTime, 0.0f);  // the asset is not touched
}

TEST_F(NamedCurves, UnknownNamesAndLookupsBeforeInitialiseFail) {
    // The name used here is one that Initialise adds later, so this failure comes from the missing
    // set-up and not from the name.
    EXPECT_THROW(CustomEase::GetCustomEasingFunction("SoftStep"), std::out_of_range);
    EasingSettings settings;
    settings.customEasingFunctions = {Named("SoftStep", engine::Curve::EaseInOut(0, 0, 1, 1))};
    CustomEase::Initialise(settings);
    try {
        CustomEase::GetCustomEasingFunction("Missing");
        ADD_FAILURE() << "no throw";
    } catch (const std::out_of_range& e) {
        // A plain EXPECT_THROW would not look at the message, which has to contain the name that
        // was asked for.
        EXPECT_NE(std::string(e.what()).find("Missing"), std::string::npos);
    }
    EXPECT_THROW(CustomEase::GetCustomEasingFunction(CustomEase::StringHash("Missing")), std::out_of_range);
}

TEST_F(NamedCurves, CurveWithoutKeysCannotBeInitialised) {
    EasingSettings settings;
    settings.customEasingFunctions = {Named("Empty", engine::Curve())};
    try {
        CustomEase::Initialise(settings);
        ADD_FAILURE() << "no throw";
    } catch (const std::invalid_argument& e) {
        // The error must name the entry, so that a faulty curve can be found in an asset holding
        // many.
        EXPECT_NE(std::string(e.what()).find("Empty"), std::string::npos);
    }
}

TEST(CustomEase, StringHashIsStable) {
    EXPECT_EQ(CustomEase::StringHash(""), static_cast<std::int32_t>(2166136261u));
    // Pins the result to a fixed value, so a change of algorithm shows up here. The unsigned
    // constant exceeds the int32 range and wraps on the cast: 3826002220 becomes -468965076.
    EXPECT_EQ(CustomEase::StringHash("a"), static_cast<std::int32_t>(0xe40c292cu));
    EXPECT_NE(CustomEase::StringHash("SoftStep"), CustomEase::StringHash("SoftStop"));
}

}  // namespace
