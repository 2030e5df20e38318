/*
 * Checks the integer switches kept by a singleton and the parsers of the two service replies, one
 * for switches and one for ad pacing. Switch values come from default rows or from a parsed reply;
 * both are applied in list order, so a later row for the same type overwrites an earlier one. A
 * type that was never set reads -1, which keeps it distinct from a switch set to 0. The parsers
 * are all or nothing: a reply with one wrong field gives no value at all, so nothing half-read can
 * be applied.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "framework/core/config_pool.h"
#include "framework/core/core_testing.h"
#include "framework/core/data_sqlite.h"
#include "game/app/ad_msg.h"
#include "game/app/func_switch_config.h"
#include "game/app/switch_info.h"
#include "game/app/switch_manager.h"
#include "tests/game/app/config_test_support.h"

namespace {

class SwitchesTest : public ::testing::Test {
  protected:
    // The singleton outlives the fixture, so it is reset before the test against leftovers and
    // again afterwards for whoever uses it next.
    void SetUp() override { SwitchManagerTesting::Reset(); }
    void TearDown() override { SwitchManagerTesting::Reset(); }
    SwitchManager& switches() { return *SwitchManager::Instance(); }
};

TEST_F(SwitchesTest, UnsetIsMinusOneAndSetReplaces) {
    EXPECT_EQ(switches().GetSwitch(SwitchState::VALID), -1);
    switches().SetSwitch(SwitchState::VALID, 0);
    // The plain number 3 and SwitchState::VALID name the same switch, so this replaces the 0 set
    // above and the map still holds one entry.
    switches().SetSwitch(3, 7);
    EXPECT_EQ(switches().GetSwitch(SwitchState::VALID), 7);
    EXPECT_EQ(switches().switches().size(), 1u);
    SwitchManagerTesting::Reset();
    EXPECT_EQ(SwitchManager::Instance()->GetSwitch(3), -1);
}

TEST_F(SwitchesTest, DefaultsInTableOrderLaterRowWins) {
    // The second field is the switch type and the last its value. Rows 10001 and 10003 both have
    // type 3, so VALID goes to 0 and then to 1. No row names ADS, so it stays at -1.
    switches().ApplyDefaults({{10001, 3, "valid", 0}, {10002, 1, "log", 1}, {10003, 3, "valid", 1}});
    EXPECT_EQ(switches().GetSwitch(SwitchState::VALID), 1);
    EXPECT_EQ(switches().GetSwitch(SwitchState::LOG), 1);
    EXPECT_EQ(switches().GetSwitch(SwitchState::ADS), -1);
}

TEST_F(SwitchesTest, ShippedTablePermitsEntry) {
    engine::World world;
    // A cached table or an open database from an earlier test would be used in place of the one
    // built here, so both are cleared before Init.
    ConfigPool::ClearCache();
    Lum::CoreTesting::ResetConfigDatabase();
    TempFolder folder;
    Lum::DataSqlite::Init(configtest::BuildContentDatabase(folder));
    auto table = ConfigPool::Get<FuncSwitchConfig>();
    ASSERT_NE(table, nullptr);
    switches().ApplyDefaults(table->datas);
    EXPECT_EQ(switches().GetSwitch(SwitchState::VALID), 1);
    // Done while the temporary folder still exists, since locals are destroyed after the last
    // statement. Later tests then do not find a table or database that belongs to this folder.
    ConfigPool::ClearCache();
    Lum::CoreTesting::ResetConfigDatabase();
}

TEST_F(SwitchesTest, GoodReplyAppliedInOrder) {
    // The two literals join into one text. The code may be the text "200" as well as the number,
    // and the third entry shows that only type_enum and status are needed. Type 3 is set to 0 and
    // then to 1, and type 5 is FEEDBACK.
    const auto reply = SwitchInfo::Parse(
        R"({"code":"200","data":{"list":[{"id":1,"type_enum":3,"desc":"valid","status":0,"proj":"bar"},)"
        R"({"id":2,"type_enum":3,"desc":"valid","status":1,"proj":"bar"},{"type_enum":5,"status":1}]}})");
    ASSERT_TRUE(reply.has_value());
    ASSERT_EQ(reply->data.list.size(), 3u);
    EXPECT_EQ(reply->data.list[0].desc, "valid");
    switches().ApplyReply(*reply);
    EXPECT_EQ(switches().GetSwitch(SwitchState::VALID), 1);
    EXPECT_EQ(switches().GetSwitch(SwitchState::FEEDBACK), 1);
}

TEST(SwitchReplyTest, RefusedReplies) {
    // The cases go from the outside in: a code other than 200 in either form, text that is not a
    // JSON object, a missing or mistyped data or list, then faults inside one entry. Only the code
    // may be a number in text form; "3" as type_enum is refused. 4294967297 is 2^32 + 1 and would
    // turn into 1, a plausible status, if it were cut to 32 bits.
    const std::vector<std::string> refused = {
        R"({"code":500,"data":{"list":[]}})",
        R"({"code":"500","data":{"list":[]}})",
        R"(<html>not json</html>)",
        R"([1,2,3])",
        R"({"code":200})",
        R"({"code":200,"data":{}})",
        R"({"code":200,"data":{"list":{}}})",
        R"({"code":200,"data":{"list":[{"type_enum":"3","status":1}]}})",
        R"({"code":200,"data":{"list":[{"type_enum":3,"status":1.5}]}})",
        R"({"code":200,"data":{"list":[{"type_enum":3}]}})",
        R"({"code":200,"data":{"list":[{"type_enum":3,"status":1,"desc":4}]}})",
        R"({"code":200,"data":{"list":[{"type_enum":3,"status":4294967297}]}})",
        R"({"code":200,"data":{"list":[7]}})",
    };
    for (const std::string& text : refused) EXPECT_FALSE(SwitchInfo::Parse(text).has_value()) << text;
    // An empty list is a valid reply that changes nothing, unlike a missing one.
    EXPECT_TRUE(SwitchInfo::Parse(R"({"code":200,"data":{"list":[]}})").has_value());
}

TEST(AdMsgTest, PacingReplies) {
    struct Case {
        std::string text;
        std::optional<AdInfo> expected;
    };
    // "msg" may be absent but has to be text when present. The three pacing numbers are all
    // required, and none of them may be given as text, although the code may.
    const std::vector<Case> cases = {
        {R"({"code":200,"data":{"ad_start_lv":3,"ad_min_lv_gap":2,"ad_min_sec_gap":30}})", AdInfo{3, 2, 30}},
        {R"({"code":"200","msg":"ok","data":{"ad_start_lv":1,"ad_min_lv_gap":4,"ad_min_sec_gap":5}})",
         AdInfo{1, 4, 5}},
        {R"({"code":"500","data":{"ad_start_lv":3,"ad_min_lv_gap":2,"ad_min_sec_gap":30}})", std::nullopt},
        {R"(not json)", std::nullopt},
        {R"({"code":200})", std::nullopt},
        {R"({"code":200,"data":{"ad_start_lv":"3","ad_min_lv_gap":2,"ad_min_sec_gap":30}})", std::nullopt},
        {R"({"code":200,"data":{"ad_start_lv":3,"ad_min_lv_gap":2}})", std::nullopt},
        {R"({"code":200,"msg":5,"data":{"ad_start_lv":3,"ad_min_lv_gap":2,"ad_min_sec_gap":30}})",
         std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<AdMsg> parsed = AdMsg::Parse(c.text);
        // Stops the test on a mismatch, so the expected value read below is known to exist
        // whenever the reply parsed.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.text;
        if (!parsed) continue;
        EXPECT_EQ(parsed->data.ad_start_lv, c.expected->ad_start_lv) << c.text;
        EXPECT_EQ(parsed->data.ad_min_lv_gap, c.expected->ad_min_lv_gap) << c.text;
        EXPECT_EQ(parsed->data.ad_min_sec_gap, c.expected->ad_min_sec_gap) << c.text;
    }
}

}  // namespace
