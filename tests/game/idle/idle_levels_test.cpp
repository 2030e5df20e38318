// Level arithmetic and collecting table money: experience, one level per collection, the unlock notices,
// the events and the record written before "idleReward".
#include <gtest/gtest.h>

#include <any>
#include <limits>
#include <string>
#include <vector>

#include "engine/platform/preferences.h"
#include "framework/core/cross_ctx_evt_manager.h"
#include "tests/game/idle/idle_fixture.h"

namespace {

// Collects the events raised by a collection as text lines, so that order and payload can be
// compared in one expectation. Tests that care about events call Listen after setting up and
// before collecting.
class IdleLevelsTest : public IdleFixture {
  protected:
    // Records the economy's events as the views take them, from the one-argument table.
    void Listen() {
        for (const char* id : {"idleLevelEnd", "idleLevelStart", "idleReward"}) {
            // Copied into a string that the callback captures by value, so it does not depend on
            // the loop variable.
            const std::string name = id;
            Lum::CrossCtxEvtManager::AddEvtListener(id, Lum::EvtObjCallback([this, name](const std::any& body) {
                                                        std::string line = name;
                                                        // The cast must name the exact payload type: the
                                                        // level travels as int and the reward as a 64-bit
                                                        // integer, and any_cast throws on a mismatch.
                                                        if (name == "idleLevelStart")
                                                            line += " " + std::to_string(std::any_cast<int>(body));
                                                        if (name == "idleReward") {
                                                            line += " " + std::to_string(std::any_cast<std::int64_t>(body));
                                                            // Reads the store while the event is being
                                                            // delivered, so the test can tell whether the save
                                                            // had already happened.
                                                            savedAtReward = engine::Preferences::GetString("sd_idle_1");
                                                        }
                                                        if (name == "idleLevelEnd") {
                                                            EXPECT_FALSE(body.has_value());
                                                        }
                                                        events.push_back(line);
                                                    }));
        }
    }
    std::vector<std::string> events;
    std::string savedAtReward;
};

TEST_F(IdleLevelsTest, LevelArithmeticOverTheFirstBar) {
    IdleConfiguration& config = MakeConfiguration();
    // Levels below 1 give zeros and levels above 5 give level 5's values. Experience and price
    // come from the level's own row, but a free slot counts only once its level has been passed:
    // level 2 is flagged, so addMax is 0 at level 2 and 1 at level 3.
    struct Case {
        std::int32_t level;
        std::int64_t exp;
        std::int32_t addMax;
        std::int32_t addPrice;
    } cases[] = {
        {-1, 0, 0, 0}, {0, 0, 0, 0}, {1, 1000, 0, 0}, {2, 3000, 0, 20}, {3, 6000, 1, 40},
        {5, 15000, 2, 80}, {6, 15000, 2, 80}, {40, 15000, 2, 80},
    };
    IdleMgr& idle = BegunIdle(config);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(idle.GetUpgradeExp(c.level), c.exp);
        EXPECT_EQ(idle.GetUpgradeAddMax(c.level), c.addMax);
        EXPECT_EQ(idle.GetUpgradeAddPrice(c.level), c.addPrice);
    }
    // Extra slots offered by the levels reached: level 3 counts 200 and 300 (level 1 offers none).
    struct Price {
        std::int32_t level, index, price;
    } prices[] = {{1, 0, 0}, {3, 0, 200}, {3, 1, 300}, {3, 2, 0}, {5, 3, 500}, {9, 3, 500}, {9, 4, 0}};
    // Index counts the priced rows up to the current level. At level 3 index 2 gives 0, because
    // the 400 belongs to level 4; level 9 behaves like 5, where index 3 is 500 and index 4 is past
    // the end.
    for (const Price& p : prices) {
        idle.Data->Level = p.level;
        EXPECT_EQ(idle.GetAddMaxPrice(p.index), p.price) << "level " << p.level << " index " << p.index;
    }
    // Labels count from 1 while the index counts from 0.
    EXPECT_EQ(config.UpgradeInfos()[0].IndexLabel(), "Lv. 1");
    EXPECT_EQ(config.UpgradeInfos()[4].IndexLabel(), "Lv. 5");
}

TEST_F(IdleLevelsTest, AConfigurationWithoutLevelsGivesZeroEverywhereAndNeverLevelsUp) {
    IdleConfiguration& config = MakeConfiguration();
    // Emptied before BegunIdle, which takes MaxLevel from the size of this list.
    config._upgradeInfos.clear();
    IdleMgr& idle = BegunIdle(config);
    EXPECT_EQ(idle.MaxLevel, 0);
    for (std::int32_t level : {-1, 0, 1, 3}) {
        EXPECT_EQ(idle.GetUpgradeExp(level), 0);
        EXPECT_EQ(idle.GetUpgradeAddMax(level), 0);
        EXPECT_EQ(idle.GetUpgradeAddPrice(level), 0);
        EXPECT_EQ(idle.GetAddMaxPrice(level), 0);
    }
    // Level 1 is already past the maximum of 0, so even a large sum only adds experience. No floor
    // or product manager is installed, and the collection copes without them.
    idle.OnTableMoneyReward(nullptr, 1, 50000);
    EXPECT_EQ(idle.Data->Level, 1);
    EXPECT_EQ(idle.Data->Exp, 50000);
}

TEST_F(IdleLevelsTest, AddUpgradeInfoAppendsTheDefaultsAndRenumbers) {
    IdleConfiguration config;
    // Starts with a wrong index, 7, so the 0 expected below proves that existing entries are
    // renumbered and not just the new one.
    config._upgradeInfos.emplace_back(7);
    config.AddUpgradeInfo();
    ASSERT_EQ(config.UpgradeInfos().size(), 2u);
    EXPECT_EQ(config.UpgradeInfos()[0].index, 0);
    const UpgradeInfo& added = config.UpgradeInfos()[1];
    EXPECT_EQ(added.index, 1);
    EXPECT_EQ(added._upgradeExp, 1000);
    EXPECT_EQ(added._addMaxPrice, 100);
    EXPECT_EQ(added._upgradeAddPrice, 20);
    EXPECT_FALSE(added._isAddMax);
}

TEST_F(IdleLevelsTest, OneLevelPerCollectionWithItsEventsAndNotices) {
    InstallFloor();
    AddProductMgr();
    IdleConfiguration& config = MakeConfiguration();
    IdleMgr& idle = BegunIdle(config);
    // Money waiting on the table, which the collection has to bring back to 0.
    idle.Data->SetOwnDrinksTable(3, 5000);
    Listen();
    engine::SceneObject& heap = Make("heap");

    // 5000 is past level 1's threshold of 1000, so the level rises to 2, and the cached threshold
    // and price then follow level 2's row: 3000 and 20.
    idle.OnTableMoneyReward(&heap.transform(), 3, 5000);
    EXPECT_EQ(idle.Data->Exp, 5000);
    EXPECT_EQ(idle.Data->Level, 2) << "one level only, though 5000 passes level 2's 3000 too";
    EXPECT_EQ(idle.Data->GetOwnDrinksTable(3)->money, 0);
    EXPECT_EQ(idle.UpgradeExp, 3000);
    EXPECT_EQ(idle.UpgradeAddPrice, 20);
    EXPECT_EQ(idle.RewardPoint.Get(), &heap.transform());
    EXPECT_EQ(events, (std::vector<std::string>{"idleLevelEnd", "idleLevelStart 2", "idleReward 5000"}));
    EXPECT_NE(savedAtReward.find(R"("level":2,"exp":5000)"), std::string::npos) << "saved before idleReward";
    EXPECT_EQ(log->back(), "refill");
    ASSERT_EQ(idle.UnlockInfos().size(), 1u);
    ASSERT_TRUE(idle.UnlockInfos()[0].unlockProduct);
    EXPECT_EQ(idle.UnlockInfos()[0].unlockProduct->ResPath(), "Drinks/mojito");

    // The next collection of any amount gains the next level; level 3 grants level 2's free slot.
    events.clear();
    // The total becomes 5001, already past level 2's 3000, so a single coin is enough. The slot
    // notice queues behind the mojito, which nobody has popped.
    idle.OnTableMoneyReward(nullptr, 3, 1);
    EXPECT_EQ(idle.Data->Level, 3);
    EXPECT_EQ(events, (std::vector<std::string>{"idleLevelEnd", "idleLevelStart 3", "idleReward 1"}));
    ASSERT_EQ(idle.UnlockInfos().size(), 2u);
    EXPECT_FALSE(idle.UnlockInfos()[1].unlockProduct);
    EXPECT_TRUE(idle.UnlockInfos()[1].addMax);
    // Collecting without a transform clears the earlier reward point.
    EXPECT_EQ(idle.RewardPoint.Get(), nullptr);

    // A collection of 0 changes no experience but still clears, saves and reports.
    events.clear();
    idle.Data->SetOwnDrinksTable(3, 80);
    idle.OnTableMoneyReward(nullptr, 3, 0);
    // Still 5001, below level 3's 6000, so no level events are expected.
    EXPECT_EQ(idle.Data->Exp, 5001);
    EXPECT_EQ(idle.Data->GetOwnDrinksTable(3)->money, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"idleReward 0"}));
    EXPECT_NE(savedAtReward.find(R"({"id":3,"money":0})"), std::string::npos);
}

TEST_F(IdleLevelsTest, ALevelUpWithADrinkAndAFreeSlotQueuesTheDrinkFirst) {
    IdleConfiguration& config = MakeConfiguration();
    // Moves the mojito to level 3, where the free slot from level 2's flag also arrives, so one
    // level-up has two things to announce.
    config._productInfos[1]._unlockValue = 3;
    IdleMgr& idle = BegunIdle(config, 2);
    // One short of 3000, so collecting 1 lands exactly on the threshold, which is enough to level
    // up.
    idle.Data->Exp = 2999;
    idle.OnTableMoneyReward(nullptr, 1, 1);
    EXPECT_EQ(idle.Data->Level, 3);
    ASSERT_EQ(idle.UnlockInfos().size(), 2u);
    ASSERT_TRUE(idle.UnlockInfos()[0].unlockProduct);
    EXPECT_EQ(idle.UnlockInfos()[0].unlockProduct->Index, 1);
    EXPECT_FALSE(idle.UnlockInfos()[0].addMax);
    EXPECT_FALSE(idle.UnlockInfos()[1].unlockProduct);
    EXPECT_TRUE(idle.UnlockInfos()[1].addMax);
}

TEST_F(IdleLevelsTest, AtTheMaximumLevelExperienceGrowsAndNothingElseHappens) {
    IdleConfiguration& config = MakeConfiguration();
    IdleMgr& idle = BegunIdle(config, 5);
    // Well past level 5's 15000, so only the maximum level holds back a further level-up.
    idle.Data->Exp = 20000;
    Listen();
    idle.OnTableMoneyReward(nullptr, 2, 700);
    EXPECT_EQ(idle.Data->Level, 5);
    EXPECT_EQ(idle.Data->Exp, 20700);
    EXPECT_TRUE(idle.UnlockInfos().empty());
    EXPECT_EQ(events, (std::vector<std::string>{"idleReward 700"}));
}

TEST_F(IdleLevelsTest, ExperiencePastTheSixtyFourBitRangeKeepsTheOldValue) {
    IdleConfiguration& config = MakeConfiguration();
    // Money is multiplied by this before it is added. Level 5 keeps level-ups out of the way.
    config._expParams = 3;
    IdleMgr& idle = BegunIdle(config, 5);
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    // Experience becomes exp + money x 3 only if that fits and is not smaller than before. In the
    // first row 300 does not fit above kMax - 10. In the third, 10 + 3 x (kMax / 3 - 20) is kMax /
    // 3 * 3 - 50, which fits. In the last, 100 - 15 = 85 would be a loss, so 100 stays.
    struct Case {
        std::int64_t exp, money, expected;
    } cases[] = {
        {kMax - 10, 100, kMax - 10},           // the sum overflows
        {0, kMax / 2, 0},                      // the product overflows
        {10, kMax / 3 - 20, kMax / 3 * 3 - 50},  // just inside
        {100, -5, 100},                        // never smaller
    };
    for (const Case& c : cases) {
        // Set anew for each row, because the manager is shared and keeps the previous result.
        idle.Data->Exp = c.exp;
        idle.OnTableMoneyReward(nullptr, 1, c.money);
        EXPECT_EQ(idle.Data->Exp, c.expected) << c.exp << " + " << c.money << " x 3";
    }
}

}  // namespace
