/*
 * Checks how ThingInfo and BigThingInfo entries are read from text, printed, merged and
 * multiplied. The tests build entries from text such as 1_2:3,4, where 1 is the type, 3 the count
 * and 4 an extra, then compare fields or the printed result. Both types share the text form but
 * differ in the count: ThingInfo wraps like an int, BigThingInfo stays exact.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/core/big_thing_info.h"
#include "framework/core/thing_info.h"

namespace {

TEST(ThingInfo, RoundTripsWithExtras) {
    for (const char* text : {"1_100:5", "2_7:1,30,60", "-3_0:-9"}) {
        EXPECT_EQ(ThingInfo(text).ToString(), text);
        EXPECT_EQ(BigThingInfo(text).ToString(), text);
    }
    const ThingInfo t(" 2 _ 7 :1, 30,60");
    EXPECT_EQ(t.type, 2);
    EXPECT_EQ(t.array, (std::vector<int>{30, 60}));
    EXPECT_EQ(ThingInfo("1_2").ToString(), "0_0:0");  // fewer than three parts: an empty entry
}

TEST(ThingInfo, ListsAndMerge) {
    EXPECT_TRUE(ThingInfo::ToThings("").empty());
    const auto things = ThingInfo::ToThings("1_2:3#4_5:6,9#1_2:10,8");
    ASSERT_EQ(things.size(), 3u);
    // The two 1_2 entries add up, 3 + 10 = 13, at the place of the first; the extra 8 of the
    // second is dropped.
    EXPECT_EQ(ThingInfo::ToString(ThingInfo::Merge(things)), "1_2:13#4_5:6,9");
    EXPECT_EQ(things[0].count, 3);  // the input is not changed
    // The empty pieces around # are skipped, and so is 0_5:6, whose type is 0.
    EXPECT_EQ(ThingInfo::ToString(ThingInfo::ToThings("#1_2:3##0_5:6")), "1_2:3");
}

TEST(ThingInfo, MultihingPicksTheFirstExtraOrTheCount) {
    ThingInfo a("1_2:5,0,7");
    // The first extra is 0, so the count is multiplied: 5 * 3 = 15.
    EXPECT_EQ(ThingInfo::Multihing(a, 3).ToString(), "1_2:15,0,7");
    ThingInfo b("1_2:5,2,7");
    // The first extra is 2, so it becomes 2 * 3 = 6 and the count stays 5.
    EXPECT_EQ(ThingInfo::Multihing(b, 3).ToString(), "1_2:5,6,7");
    ThingInfo wrap("1_2:2147483647");
    // 4294967294 less 2^32 is -2.
    EXPECT_EQ(ThingInfo::Multihing(wrap, 2).count, -2);
    BigThingInfo big("1_2:2147483647");
    EXPECT_EQ(BigThingInfo::Multihing(big, 2).ToString(), "1_2:4294967294");
}

TEST(ThingInfo, SetArrayAppends) {
    ThingInfo t("1_2:3,4");
    t.SetArray({5, 6});
    EXPECT_EQ(t.ToString(), "1_2:3,4,5,6");
}

TEST(ThingInfo, BadPartThrowsAndStopsTheList) {
    for (const char* text : {"1_2:", "a_2:3", "1_2:3,x", "1_2:99999999999", "1_2:3 4"}) {
        try {
            ThingInfo t(text);
            ADD_FAILURE() << text;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find('"'), std::string::npos) << e.what();
        }
    }
    // One bad entry fails the whole list, even after a good one.
    EXPECT_THROW(ThingInfo::ToThings("1_2:3#1_2:"), std::invalid_argument);
    EXPECT_THROW(BigThingInfo("1_2:1 0"), std::invalid_argument);
    EXPECT_THROW(BigThingInfo("1_2:+-1"), std::invalid_argument);
}

TEST(ThingInfo, MergeWrapsIntCountsAndKeepsBigOnesExact) {
    const auto ints = ThingInfo::Merge(ThingInfo::ToThings("1_1:2147483647#1_1:1"));
    EXPECT_EQ(ints[0].count, std::numeric_limits<int>::min());
    const auto bigs = BigThingInfo::Merge(BigThingInfo::ToThings("1_1:2147483647#1_1:1"));
    EXPECT_EQ(bigs[0].ToString(), "1_1:2147483648");
}

TEST(ThingInfo, BigCountReadsBack) {
    const BigThingInfo big("1_2:100000000000000000000,4");
    // 10^20 doesn't fit in 64 bits.
    EXPECT_EQ(big.count, mpz_class("100000000000000000000"));
    EXPECT_EQ(big.ToString(), "1_2:100000000000000000000,4");
    EXPECT_EQ(BigThingInfo(" 1_2: +17 ").count, 17);
}

}  // namespace
