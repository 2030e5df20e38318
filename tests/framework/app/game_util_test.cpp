#include "framework/app/game_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "app_fixture.h"
#include "engine/core/scene_object.h"
#include "framework/app/mono_initer.h"
#include "framework/app/string_ex.h"
#include "framework/core/device_info.h"
#include "framework/net/fake_http_transport.h"
#include "framework/net/http_default_request.h"

namespace {

using engine::LogLevel;
using engine::Vector3;

class GameUtilTest : public AppFixture {
  protected:
    ~GameUtilTest() override { Lum::HttpDefaultRequest::ResetTransport(); }
};

TEST_F(GameUtilTest, MoneyTextsOfBothForms) {
    struct Case {
        long long value;
        const char* intForm;  // nullptr: out of int range
        const char* bigForm;
    };
    const Case cases[] = {
        {0, "0", "0"},
        {-2500, "-2500", "-2500"},
        {999, "999", "999"},
        {1000, "1.0K", "1.0K"},
        {1234, "1.23K", "1.23K"},
        {1500, "1.5K", "1.5K"},
        {9999, "10.0K", "10.0K"},
        {10000, "10K", "10K"},
        {12250, "12.2K", "12.2K"},  // an exact midpoint rounds half to even
        {12345, "12.3K", "12.3K"},
        {100000, "100K", "100K"},
        {123456, "123K", "123K"},
        {999999, "999K", "1000K"},  // floored in the int form, rounded in the big one
        {1234567, "1.23M", "1.23M"},
        {2500000, "2.5M", "2.5M"},
        {1000000000000000000LL, nullptr, "1000Qa"},
        {2000000000000000000LL, nullptr, "2000Qa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        if (c.intForm) {
            EXPECT_EQ(GameUtil::FormatCurrencyNum(static_cast<int>(c.value)), c.intForm);
        }
        EXPECT_EQ(GameUtil::FormatCurrencyNum(mpz_class(std::to_string(c.value))), c.bigForm);
    }
    EXPECT_EQ(GameUtil::GetDigits(5), "Qa");
    EXPECT_EQ(GameUtil::GetDigits(6), "");
    EXPECT_EQ(GameUtil::GetDigits(-1), "");
}

TEST_F(GameUtilTest, RotationsColoursAndLines) {
    EXPECT_EQ(GameUtil::StandardRot(270), -90);
    EXPECT_EQ(GameUtil::StandardRot(180), 180);
    EXPECT_FLOAT_EQ(GameUtil::StandardRot(190.123f), -169.88f);
    EXPECT_EQ(GameUtil::ColorToHex({1, 0, 0.5f, 1}), "FF0080FF");
    EXPECT_EQ(GameUtil::ColorToHex({0.1f, 0.2f, 0.3f, 0}), "1A334C00");
    engine::Color c = GameUtil::HexRGBAToColor("FF008033");
    EXPECT_FLOAT_EQ(c.r, 1);
    EXPECT_FLOAT_EQ(c.b, 128 / 255.0f);
    EXPECT_FLOAT_EQ(c.a, 0.2f);
    EXPECT_FLOAT_EQ(GameUtil::HexRGBToColor("00ff00").a, 1);
    for (const char* bad : {"", "FF00", "FF0080", "GG008033"})
        EXPECT_THROW(GameUtil::HexRGBAToColor(bad), std::invalid_argument) << bad;
    EXPECT_THROW(GameUtil::HexRGBToColor("12345"), std::invalid_argument);

    EXPECT_EQ(GameUtil::SplitToIntArray("3|-4|15"), (std::vector<int>{3, -4, 15}));
    for (const char* bad : {"", "1||2", "1|x", "1|"})
        EXPECT_THROW(GameUtil::SplitToIntArray(bad), std::invalid_argument) << bad;

    struct Lines {
        int data, per, expected;
    };
    for (const Lines& l :
         {Lines{0, 3, 0}, Lines{1, 3, 1}, Lines{3, 3, 1}, Lines{4, 3, 2}, Lines{7, 0, 1}, Lines{0, 0, 0}})
        EXPECT_EQ(GameUtil::GetLineCount(l.data, l.per), l.expected) << l.data << "/" << l.per;
}

TEST_F(GameUtilTest, ContainsOrdinalAndIgnoringCase) {
    using Lum::StringComparison;
    EXPECT_TRUE(Lum::StringEx::Contains("Hello World", "World", StringComparison::Ordinal));
    EXPECT_FALSE(Lum::StringEx::Contains("Hello World", "world", StringComparison::Ordinal));
    EXPECT_TRUE(Lum::StringEx::Contains("Hello World", "wORLD", StringComparison::OrdinalIgnoreCase));
    EXPECT_TRUE(
        Lum::StringEx::Contains("Hello World", "wORLD", StringComparison::InvariantCultureIgnoreCase));
    EXPECT_FALSE(Lum::StringEx::Contains("Hello World", "wORLD", StringComparison::CurrentCulture));
    EXPECT_TRUE(Lum::StringEx::Contains("abc", "", StringComparison::OrdinalIgnoreCase));
}

TEST_F(GameUtilTest, PointInAConcavePolygon) {
    // An L shape: the notch at the top right is outside.
    const std::vector<Vector3> l{{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {2, 2, 0}, {2, 4, 0}, {0, 4, 0}};
    struct Case {
        Vector3 p;
        bool inside;
    };
    const Case cases[] = {
        {{1, 1, 0}, true},  {{3, 1, 0}, true},   {{1, 3, 0}, true}, {{3, 3, 0}, false},  // the notch
        {{5, 1, 0}, false}, {{-1, 1, 0}, false}, {{0, 0, 0}, true},  // a vertex at the bottom left counts in
        {{4, 2, 0}, false},                                          // the notch's corner vertex
        {{2, 0, 0}, true},                                           // on the bottom edge
        {{2, 4, 0}, false},                                          // on the top edge
        {{0, 2, 0}, true},                                           // on the left edge
        {{4, 1, 0}, false},                                          // on the right edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(GameUtil::IsInPolygonXY(c.p, l), c.inside);
        std::vector<Vector3> xz;
        for (const Vector3& v : l) xz.push_back({v.x, 7, v.y});
        EXPECT_EQ(GameUtil::IsInPolygonXZ({c.p.x, -3, c.p.y}, xz), c.inside);
    }
    EXPECT_FALSE(GameUtil::IsInPolygonXY({0, 0, 0}, {}));
}

TEST_F(GameUtilTest, SeededShuffleIsAPermutationReachingEveryPosition) {
    world->random().Seed(7);
    std::vector<std::set<int>> seenAt(5);
    for (int round = 0; round < 200; ++round) {
        std::vector<int> items{0, 1, 2, 3, 4};
        GameUtil::Shuffle(items);
        std::vector<int> sorted = items;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4}));
        for (int i = 0; i < 5; ++i)
            seenAt[static_cast<std::size_t>(i)].insert(items[static_cast<std::size_t>(i)]);
    }
    for (const auto& seen : seenAt) EXPECT_EQ(seen.size(), 5u);
}

TEST_F(GameUtilTest, RandomLevelNumEdges) {
    EXPECT_EQ(GameUtil::RandomLevelNum(3, 1), 1);
    EXPECT_EQ(GameUtil::RandomLevelNum(0, -5), 1);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(GameUtil::RandomLevelNum(1, 2), 2);
    world->random().Script({0.0, 0.999});  // draws 1, then the top of 1..3
    EXPECT_EQ(GameUtil::RandomLevelNum(1, 3), 3);
    GameUtil::SeedRandom(11);
    for (int i = 0; i < 50; ++i) {
        double r = GameUtil::GetRandomNumber(2, 3);
        EXPECT_GE(r, 2);
        EXPECT_LT(r, 3);
    }
}

TEST_F(GameUtilTest, GeometryHelpers) {
    EXPECT_EQ(GameUtil::SwitchXZ({1, 2, 3}, {7, 8, 9}), (Vector3{7, 2, 9}));
    EXPECT_EQ(GameUtil::SwitchY({1, 2, 3}, {7, 8, 9}), (Vector3{1, 8, 3}));
    EXPECT_EQ(GameUtil::GetBezierPoint(0.5f, {0, 0, 0}, {1, 2, 0}, {2, 0, 0}), (Vector3{1, 1, 0}));
    engine::Ray down({1, 10, 2}, {0, -2, 0});
    EXPECT_EQ(GameUtil::RayPointAtHeight(down, 3), (Vector3{1, 3, 2}));
    EXPECT_EQ(GameUtil::GetCurrentPlatform(), 4);
}

TEST_F(GameUtilTest, FindChildAndRedDotNodes) {
    engine::SceneObject& panel = world->CreateObject("Panel");
    engine::SceneObject& a = world->CreateObject("A", panel);
    engine::SceneObject& deep = world->CreateObject("Deep", a);
    deep.SetActive(false);
    world->CreateObject("Badge", panel);
    EXPECT_EQ(GameUtil::FindChild(panel.transform(), "A"), &a.transform());
    EXPECT_EQ(GameUtil::FindChild(panel.transform(), "A/Deep"), &deep.transform());
    EXPECT_EQ(GameUtil::FindChild(panel.transform(), "Deep"), &deep.transform());
    EXPECT_EQ(GameUtil::FindChild(panel.transform(), "Nothing"), nullptr);

    EXPECT_FALSE(GameUtil::CheckCanAddRedDot("Panel", "Badge"));
    EXPECT_TRUE(GameUtil::CheckCanAddRedDot("Panel", "Other"));
    EXPECT_FALSE(GameUtil::CheckCanAddRedDot("Missing", "Badge"));
    GameUtil::RemoveRedDot("Panel", "Badge");  // every child goes
    Step();
    EXPECT_EQ(panel.transform().childCount(), 0);
}

TEST_F(GameUtilTest, SendDataToServerAddsItsKeysInOrderAndRefusesAPresentOne) {
    auto fake = std::make_shared<Lum::FakeHttpTransport>();
    fake->SetReply("http://srv/report", "thanks");
    Lum::HttpDefaultRequest::SetTransport(fake);
    MonoIniter::GAMEKEY = "key-1";
    Lum::HttpParams params;
    params["level"] = "3";
    GameUtil::SendDataToServer("http://srv/report", params);
    ASSERT_EQ(fake->Requests().size(), 1u);
    std::vector<std::pair<std::string, std::string>> expected{{"level", "3"},
                                                              {"platform", DeviceInfo::DeviceType()},
                                                              {"device_model", DeviceInfo::DeviceModel()},
                                                              {"system_version", DeviceInfo::SystemVersion()},
                                                              {"gamekey", std::string("key-1")}};
    EXPECT_EQ(fake->Requests()[0].parameters, expected);
    Step();
    EXPECT_TRUE(console().Contains(LogLevel::Warning, "Post==>>>thanks"));

    Lum::HttpParams taken;
    taken["a"] = "1";
    taken["device_model"] = "mine";
    EXPECT_THROW(GameUtil::SendDataToServer("http://srv/report", taken), std::invalid_argument);
    EXPECT_EQ(taken.size(), 2u);
    EXPECT_EQ(fake->Requests().size(), 1u);
    MonoIniter::GAMEKEY.clear();
}

}  // namespace
