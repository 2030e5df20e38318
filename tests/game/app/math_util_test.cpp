// The 16 tutorial keys and distinct random numbers.
#include "game/app/math_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/app/game_tutorial_type.h"
#include "tests/framework/app/app_fixture.h"

namespace {

// Each constant's value is the same text as its identifier, odd spellings such as
// "ClickEmployeWaiter" included. EXPECT_STREQ compares characters, not pointers, so renaming a
// constant without its text fails here.
TEST(GameTutorialTypeNames, EveryKeyIsItsOwnName) {
    const std::pair<const char*, const char*> keys[] = {
        {GameTutorialType::Pick, "Pick"},
        {GameTutorialType::PickLong, "PickLong"},
        {GameTutorialType::Drag, "Drag"},
        {GameTutorialType::DragDown, "DragDown"},
        {GameTutorialType::DragUp, "DragUp"},
        {GameTutorialType::Select, "Select"},
        {GameTutorialType::DragToTie, "DragToTie"},
        {GameTutorialType::SlideDecorate, "SlideDecorate"},
        {GameTutorialType::ClickUnlockDressing, "ClickUnlockDressing"},
        {GameTutorialType::ClickEmployeWaiter, "ClickEmployeWaiter"},
        {GameTutorialType::ClickProductButton, "ClickProductButton"},
        {GameTutorialType::ClickProductPoint, "ClickProductPoint"},
        {GameTutorialType::ClickPickProduct, "ClickPickProduct"},
        {GameTutorialType::ClickProductPoint2, "ClickProductPoint2"},
        {GameTutorialType::ClickShopButton, "ClickShopButton"},
        {GameTutorialType::ClickVipCustomer, "ClickVipCustomer"},
    };
    for (const auto& [key, name] : keys) EXPECT_STREQ(key, name);
}

class MathUtilTest : public AppFixture {};

TEST_F(MathUtilTest, DrawsDistinctNumbersInDrawOrder) {
    // The draw is random, so it is repeated. Asking for three numbers from the three values 0, 1
    // and 2 leaves a single possible set once sorted, which shows both that nothing repeats and
    // that the upper bound 3 is excluded.
    for (int round = 0; round < 20; ++round) {
        std::vector<int> values = MathUtil::GetRandomNum(3, 0, 3);
        std::sort(values.begin(), values.end());
        EXPECT_EQ(values, (std::vector<int>{0, 1, 2}));
    }
    // Asking for zero numbers is a valid request: it gives an empty list and, as the error count
    // at the end confirms, no error.
    EXPECT_TRUE(MathUtil::GetRandomNum(0, 5, 9).empty());
    // A repeated draw is drawn again: 0, 0 (rejected), then 2 of [0, 4).
    world->random().Script({0.0, 0.0, 0.5});
    EXPECT_EQ(MathUtil::GetRandomNum(2, 0, 4), (std::vector<int>{0, 2}));
    // 0.99 over a width of 2 gives 10 + 1.98, cut down to 11, and 0.0 gives 10. The result stays
    // in draw order and is not sorted.
    world->random().Script({0.99, 0.0});
    EXPECT_EQ(MathUtil::GetRandomNum(2, 10, 12), (std::vector<int>{11, 10}));
    EXPECT_EQ(console().Count(engine::LogLevel::Error), 0u);
}

TEST_F(MathUtilTest, AnImpossibleRequestReturnsAtOnceWithAnError) {
    // The four ways to be impossible: four numbers from three values, an empty range, a reversed
    // range and a negative count. Retrying on a repeat could never finish for the first of them,
    // so such requests must be refused before drawing.
    struct Case {
        int num, min, max;
    } cases[] = {{4, 0, 3}, {1, 5, 5}, {1, 6, 2}, {-1, 0, 3}};
    for (const Case& c : cases) {
        console().Clear();
        EXPECT_TRUE(MathUtil::GetRandomNum(c.num, c.min, c.max).empty());
        EXPECT_TRUE(console().Contains(engine::LogLevel::Error,
                                       std::to_string(c.num) + " distinct numbers cannot be drawn from [" +
                                           std::to_string(c.min) + ", " + std::to_string(c.max) + ")"));
    }
}

}  // namespace
