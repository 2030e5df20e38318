/*
 * Checks the player record GameData against a preference store that lists its writes and event
 * listeners that list what is published. The record is a singleton that loads from the store on
 * the first Instance() call, so a test puts values in the store first and then asks for the
 * record. GameData::ResetForTests followed by Instance() acts as a restart: what survives must
 * have come from the store. The last tests open configuration databases with a chosen number of
 * level rows and follow how the saved counter, round flag and level number select a level id.
 */
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/platform/memory_preference_store.h"
#include "engine/platform/preferences.h"
#include "framework/core/config_pool.h"
#include "framework/core/core_testing.h"
#include "framework/core/cross_ctx_evt_manager.h"
#include "framework/core/data_sqlite.h"
#include "framework/core/game_ctx_evt_manager.h"
#include "game/app/game_data.h"
#include "game/app/game_data_hooks.h"
#include "game/app/time_data.h"
#include "tests/game/app/config_test_support.h"

namespace {

using engine::PreferenceValue;

// A memory store that also keeps every write, in order.
class RecordingStore final : public engine::PreferenceStore {
  public:
    // Keeps a reference to the fixture's vector, because the store itself is handed over to
    // Preferences. The vector must therefore outlive the installed store.
    explicit RecordingStore(std::vector<std::pair<std::string, PreferenceValue>>& writes) : writes_(writes) {}
    std::optional<PreferenceValue> Get(std::string_view key) const override { return inner_.Get(key); }
    void Set(std::string_view key, PreferenceValue value) override {
        // The value is copied into the list before it is moved into the inner store; the other way
        // round would record a moved-from value.
        writes_.emplace_back(std::string(key), value);
        inner_.Set(key, std::move(value));
    }
    bool HasKey(std::string_view key) const override { return inner_.HasKey(key); }
    // Deletions are not recorded, so clearing the store between cases adds nothing to the list of
    // writes.
    void DeleteKey(std::string_view key) override { inner_.DeleteKey(key); }
    void DeleteAll() override { inner_.DeleteAll(); }
    void Save() override {}
    void Close() override {}

  private:
    engine::MemoryPreferenceStore inner_;
    std::vector<std::pair<std::string, PreferenceValue>>& writes_;
};

struct Published {
    std::string id;
    // Kept as std::any because the payload type differs by event; a check casts it to the type it
    // expects, and a wrong type throws.
    std::any body;
};

// Events sent through GameCtxEvtManager. The money event is not listed because it goes through
// CrossCtxEvtManager, where SetUp adds its listener separately.
const char* const kGameEvents[] = {"lvChangeNotify",    "slvChangeNotify",      "currencyChangeNotify",
                                   "shapeChangeNotify", "unlockShapeNotify",    "localPreferenceNotify",
                                   "nickNameChangeNotify"};

class GameDataRecordTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Reset clears the hubs, so it has to come before the listeners are added. The record is
        // not touched here, which lets a test fill the store before the first load.
        Reset();
        engine::Preferences::Install(std::make_unique<RecordingStore>(writes));
        for (const char* id : kGameEvents) {
            // The id is captured as a pointer, which stays valid because the array holds string
            // literals.
            GameCtxEvtManager::AddEvtListener(id, Lum::EvtObjCallback([this, id](const std::any& body) {
                                                  published.push_back({id, body});
                                              }));
        }
        Lum::CrossCtxEvtManager::AddEvtListener("moneyChangeNotify",
                                                Lum::EvtObjCallback([this](const std::any& body) {
                                                    published.push_back({"moneyChangeNotify", body});
                                                }));
    }
    void TearDown() override {
        Reset();
        // The installed store refers to writes, a member of this fixture, so it is removed before
        // the members are destroyed.
        engine::Preferences::Install(nullptr);
    }
    // Drops all class-wide state the tests use: both singletons, the hooks, the event hubs with
    // listeners that point to a fixture, the table cache and the database.
    static void Reset() {
        GameData::ResetForTests();
        TimeData::ResetForTests();
        GameDataHooks::ResetForTests();
        Lum::CoreTesting::ResetAll();
        ConfigPool::ClearCache();
        Lum::CoreTesting::ResetConfigDatabase();
    }
    // Stores values before the record loads, without counting them as the record's writes.
    void Store(const std::string& key, PreferenceValue value) {
        // Takes the same path as the record's own writes and so lands in writes, which is why the
        // list is cleared afterwards.
        engine::Preferences::Store().Set(key, std::move(value));
        writes.clear();
    }
    int WritesOf(const std::string& key) const {
        int n = 0;
        for (const auto& [k, v] : writes) n += k == key;
        return n;
    }
    // The sample configuration database with its level table replaced by `rows` rows (10001 ...).
    void OpenLevels(int rows) {
        ConfigPool::ClearCache();
        Lum::CoreTesting::ResetConfigDatabase();
        // A new folder for each call, so a second database in the same test does not overwrite the
        // first. The folders live as long as the fixture.
        TempFolder& where = *folders.emplace_back(std::make_unique<TempFolder>());
        const std::string db = configtest::BuildContentDatabase(where);
        sqlite3* handle = nullptr;
        ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
        std::string sql = "DELETE FROM level;";
        for (int i = 1; i <= rows; ++i) {
            sql += "INSERT INTO level (id, level, referenceMap, reward) VALUES (" + std::to_string(10000 + i) +
                   ", 'bar', '', 100);";
        }
        EXPECT_EQ(sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        // The editing connection is closed before the service opens the file, so the service sees
        // finished rows and meets no lock.
        sqlite3_close(handle);
        Lum::DataSqlite::Init(db);
    }

    engine::World world;
    std::vector<std::unique_ptr<TempFolder>> folders;
    std::vector<std::pair<std::string, PreferenceValue>> writes;
    std::vector<Published> published;
};

TEST_F(GameDataRecordTest, AFreshStoreLoadsTheDefaultsAndWritesOnlyTheLocalPreference) {
    GameData& record = GameData::Instance();
    EXPECT_EQ(record.GetCurId(), 1);
    EXPECT_EQ(record.GetCurrLv(), 1);
    EXPECT_EQ(record.GetCurrSmallLv(), 1);
    EXPECT_EQ(record.GetChestOrder(), 2);
    EXPECT_EQ(record.GetLuckySkinLevel(), 1);
    EXPECT_EQ(record.GetLuckyOrder(), 1);
    EXPECT_EQ(record.GetLucky(), 0);
    EXPECT_EQ(record.GetCurSkinId(), "0|0|0|0");
    EXPECT_EQ(record.GetNickName(), "");
    EXPECT_EQ(record.GetCurMoney(), 0);
    EXPECT_EQ(record.GetAdSwitch(), 1);
    EXPECT_EQ(record.GetLoop(), 0);
    EXPECT_EQ(record.GetCurCurrency().gold, 0);
    EXPECT_EQ(record.GetCurrentShape()->shapeId, 0);
    EXPECT_TRUE(record.GetUnlockShapeList().empty());
    EXPECT_EQ(record.RoundFlag(), 0);
    EXPECT_EQ(record.ConfigId(), 0);
    const auto& preference = record.GetLocalPreference();
    EXPECT_TRUE(preference->viberate);
    EXPECT_EQ(preference->bgSound, 1.0);
    EXPECT_EQ(preference->fxSound, 1.0);

    // Loading has one side effect: the local preference is written back and announced. Tests that
    // count writes therefore clear the list after the first Instance() call.
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].first, "localPreference");
    EXPECT_EQ(std::get<std::string>(writes[0].second), R"({"viberate":true,"bgSound":1.0,"fxSound":1.0})");
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0].id, "localPreferenceNotify");
    // The event carries the same shared object the getter returns, not a copy with equal values.
    EXPECT_EQ(std::any_cast<std::shared_ptr<LocalPreferenceData>>(published[0].body), preference);
    EXPECT_EQ(&GameData::Instance(), &record);  // loaded once
    EXPECT_EQ(writes.size(), 1u);
}

TEST_F(GameDataRecordTest, StoredValuesAreLoaded) {
    Store("curLv", 0);  // 0 reads as 1
    Store("curId", 12);
    Store("nickName", "Ann");
    // Twenty digits do not fit a 64-bit integer, so the balance is stored as text and read into a
    // GMP integer.
    Store("curMoney", "-98765432109876543210");
    Store("curCurrency", R"({"gold":7,"diamond":2})");
    Store("unlockShapes", R"([{"shapeId":3},{"shapeId":3}])");
    Store("localPreference", R"({"viberate":false,"bgSound":0.0,"fxSound":1.0})");
    Store("roundFlag", 1);
    Store("levelId", 4);
    GameData& record = GameData::Instance();
    EXPECT_EQ(record.GetCurrLv(), 1);
    EXPECT_EQ(record.GetCurId(), 12);
    EXPECT_EQ(record.GetNickName(), "Ann");
    EXPECT_EQ(record.GetCurMoney(), mpz_class("-98765432109876543210"));
    EXPECT_EQ(record.GetCurCurrency().gold, 7);
    EXPECT_EQ(record.GetCurCurrency().diamond, 2);
    ASSERT_EQ(record.GetUnlockShapeList().size(), 2u);
    // Compares pointers: two stored entries with the same shapeId load as two objects and are not
    // merged.
    EXPECT_NE(record.GetUnlockShapeList()[0], record.GetUnlockShapeList()[1]);
    EXPECT_FALSE(record.GetLocalPreference()->viberate);
    EXPECT_EQ(record.GetLocalPreference()->bgSound, 0.0);
    EXPECT_EQ(record.RoundFlag(), 1);
    EXPECT_EQ(record.ConfigId(), 4);
    EXPECT_EQ(WritesOf("localPreference"), 1);  // rewritten as it was read
}

// One setter with its expected effects. stored is compared together with its type, so the number 5
// and the text "5" differ. body checks the event's payload and is null where event is empty.
struct SetterCase {
    const char* name;
    std::function<void(GameData&)> set;
    const char* key;
    PreferenceValue stored;
    const char* event;  // "" for none
    std::function<bool(const std::any&)> body;
};

TEST_F(GameDataRecordTest, EverySetterWritesItsKeyThenPublishes) {
    // Builds a payload check for events that carry a plain int.
    const auto isInt = [](int v) { return [v](const std::any& b) { return std::any_cast<int>(b) == v; }; };
    const SetterCase cases[] = {
        {"SetCurrLv", [](GameData& g) { g.SetCurrLv(5); }, "curLv", 5, "lvChangeNotify", isInt(5)},
        {"SetLoop", [](GameData& g) { g.SetLoop(2); }, "loop", 2, "", nullptr},
        {"SetAdSwitch", [](GameData& g) { g.SetAdSwitch(0); }, "adSwitch", 0, "", nullptr},
        {"SetCurrSmallLv", [](GameData& g) { g.SetCurrSmallLv(3); }, "curSmallLv", 3, "slvChangeNotify", isInt(3)},
        {"SetNickName", [](GameData& g) { g.SetNickName("Bo"); }, "nickName", std::string("Bo"),
         "nickNameChangeNotify", [](const std::any& b) { return std::any_cast<std::string>(b) == "Bo"; }},
        {"SetAiName", [](GameData& g) { g.SetAiName("Cy"); }, "aiName", std::string("Cy"), "", nullptr},
        {"SetCurId", [](GameData& g) { g.SetCurId(9); }, "curId", 9, "", nullptr},
        {"SetPic", [](GameData& g) { g.SetPic("p.png"); }, "pic", std::string("p.png"), "", nullptr},
        {"SetSkinId", [](GameData& g) { g.SetSkinId("1|2"); }, "skinId", std::string("1|2"), "", nullptr},
        {"SetCurSkinId", [](GameData& g) { g.SetCurSkinId("1|0|0|3"); }, "curSkinId", std::string("1|0|0|3"), "",
         nullptr},
        {"SetSkinIdAd", [](GameData& g) { g.SetSkinIdAd("4"); }, "skinIdAd", std::string("4"), "", nullptr},
        {"SetLucky", [](GameData& g) { g.SetLucky(6); }, "lucky", 6, "", nullptr},
        {"SetLuckySkinLevel", [](GameData& g) { g.SetLuckySkinLevel(7); }, "luckySkinLevel", 7, "", nullptr},
        {"SetLuckyOrder", [](GameData& g) { g.SetLuckyOrder(8); }, "luckyOrder", 8, "", nullptr},
        {"SetChestOrder", [](GameData& g) { g.SetChestOrder(9); }, "chestOrder", 9, "", nullptr},
        {"AddCurrency", [](GameData& g) { g.AddCurrency({3, 4}); }, "curCurrency",
         std::string(R"({"gold":3,"diamond":4})"), "currencyChangeNotify",
         [](const std::any& b) { return std::any_cast<Currency>(b).gold == 3; }},
        {"SetCurrencyShape", [](GameData& g) { g.SetCurrencyShape(std::make_shared<UnlockShape>(UnlockShape{5})); },
         "curShape", std::string(R"({"shapeId":5})"), "shapeChangeNotify",
         [](const std::any& b) { return std::any_cast<std::shared_ptr<UnlockShape>>(b)->shapeId == 5; }},
        {"AddUnlockShape", [](GameData& g) { g.AddUnlockShape(std::make_shared<UnlockShape>(UnlockShape{2})); },
         "unlockShapes", std::string(R"([{"shapeId":2}])"), "unlockShapeNotify",
         [](const std::any& b) { return std::any_cast<BaseGameData::UnlockShapeList>(b).size() == 1; }},
        {"SaveLocalPreference",
         [](GameData& g) { g.SaveLocalPreference(std::make_shared<LocalPreferenceData>(LocalPreferenceData{false, 0, 1})); },
         "localPreference", std::string(R"({"viberate":false,"bgSound":0.0,"fxSound":1.0})"),
         "localPreferenceNotify",
         [](const std::any& b) { return !std::any_cast<std::shared_ptr<LocalPreferenceData>>(b)->viberate; }},
        {"SetCurMoney", [](GameData& g) { g.SetCurMoney(42); }, "curMoney", std::string("42"), "moneyChangeNotify",
         [](const std::any& b) { return !b.has_value(); }},
    };
    for (const SetterCase& c : cases) {
        GameData::ResetForTests();
        engine::Preferences::DeleteAll();
        GameData& record = GameData::Instance();
        // Creating the record has just written and announced the local preference; both lists are
        // cleared so that what follows belongs to the setter alone.
        writes.clear();
        published.clear();
        // The write comes before the event: the listener sees the key already stored.
        PreferenceValue seen;
        if (*c.event != '\0') {
            GameCtxEvtManager::AddEvtListener(c.event, Lum::EvtObjCallback([&](const std::any&) {
                                                  // Reads the store from inside the event. If the
                                                  // setter published before writing, the key would be
                                                  // absent or hold the old value here.
                                                  seen = *engine::Preferences::Store().Get(c.key);
                                              }));
        }
        c.set(record);
        // Exactly one write: a setter must not save other keys along with its own.
        ASSERT_EQ(writes.size(), 1u) << c.name;
        EXPECT_EQ(writes[0].first, c.key) << c.name;
        EXPECT_EQ(writes[0].second, c.stored) << c.name;
        if (*c.event == '\0') {
            EXPECT_TRUE(published.empty()) << c.name;
        } else {
            ASSERT_EQ(published.size(), 1u) << c.name;
            EXPECT_EQ(published[0].id, c.event) << c.name;
            EXPECT_TRUE(c.body(published[0].body)) << c.name;
            // The money event arrives through the other hub, so the listener added above never ran
            // for it and seen was not filled.
            if (std::string(c.event) != "moneyChangeNotify") {
                EXPECT_EQ(seen, c.stored) << c.name;
            }
        }
        // The extra listener refers to seen, which ends with this pass, so it has to leave the hub
        // before the next case publishes.
        Lum::CoreTesting::ResetAll();
        SetUp();  // the listeners again, on a cleared hub; keeps the store
    }
}

TEST_F(GameDataRecordTest, TheBalanceRoundTripsFortyDigitsAndNegatives) {
    const mpz_class big("1234567890123456789012345678901234567890");
    EXPECT_EQ(GameData::Instance().AddCurMoney(big), big);
    EXPECT_EQ(engine::Preferences::GetString("curMoney"), "1234567890123456789012345678901234567890");
    // The sum is big + (-big - 5) = -5, so a balance may go below zero.
    EXPECT_EQ(GameData::Instance().AddCurMoney(-big - 5), -5);  // no lower bound
    EXPECT_EQ(engine::Preferences::GetString("curMoney"), "-5");
    // Dropping the loaded record forces the next Instance() to read the balance from its stored
    // text, which shows that the sign and the 40 digits survive.
    GameData::ResetForTests();
    EXPECT_EQ(GameData::Instance().GetCurMoney(), -5);
    EXPECT_EQ(GameData::Instance().AddCurMoney(big), big - 5);
    GameData::ResetForTests();
    EXPECT_EQ(GameData::Instance().GetCurMoney(), big - 5);
}

TEST_F(GameDataRecordTest, SmallOperations) {
    GameData& record = GameData::Instance();
    EXPECT_TRUE(record.IsFirstRunGame());
    EXPECT_EQ(engine::Preferences::GetString("firstRunGame"), "true");
    // The first call saved the key, so the answer is true once and false from then on.
    EXPECT_FALSE(record.IsFirstRunGame());

    auto shape = std::make_shared<UnlockShape>(UnlockShape{4});
    EXPECT_TRUE(record.AddUnlockShape(shape));
    writes.clear();
    // The same object is refused and nothing is written. The test is identity, not shapeId, so the
    // equal shape added below is accepted.
    EXPECT_FALSE(record.AddUnlockShape(shape));
    EXPECT_TRUE(writes.empty());
    EXPECT_TRUE(record.AddUnlockShape(std::make_shared<UnlockShape>(UnlockShape{4})));  // equal, not the same
    EXPECT_EQ(record.GetUnlockShapeList().size(), 2u);

    record.AddCurrency({10, 1});
    // Enough means at least: a balance of 10 covers 10 but not 11.
    EXPECT_TRUE(record.CheckCurrencyEnough(ECurrencyType::kGold, 10));
    EXPECT_FALSE(record.CheckCurrencyEnough(ECurrencyType::kGold, 11));
    EXPECT_TRUE(record.CheckCurrencyEnough(ECurrencyType::kDiamonds, 1));
    // A type outside the named currencies gives false even for an amount of 0, which a real
    // balance of 0 would cover.
    EXPECT_FALSE(record.CheckCurrencyEnough(static_cast<ECurrencyType>(2), 0));
    // 32-bit sums wrap as two's complement.
    const Currency wrapped = record.AddCurrency({2147483647, 0});
    // 10 + 2147483647 = 2147483657, and minus 4294967296 that is -2147483639.
    EXPECT_EQ(wrapped.gold, -2147483639);

    record.SetCurrentWin(30);
    EXPECT_EQ(record.GetCurrentWin(), 30);
    EXPECT_FALSE(record.IsStarted());
}

TEST_F(GameDataRecordTest, TimeDataKeepsNoKeys) {
    TimeData::Instance().RecordBeginTime();
    TimeData::Instance().RecordOverTime();
    // No frame is stepped between the two calls, so the interval is exactly 0.
    EXPECT_EQ(TimeData::Instance().GetIntervalTime(), 0.0);
    // Holds because this test never creates the GameData record, whose loading would write the
    // local preference.
    EXPECT_TRUE(writes.empty());
    EXPECT_TRUE(published.empty());
}

struct UnreadableCase {
    const char* key;
    const char* text;
};

TEST_F(GameDataRecordTest, UnreadableStoredValuesFallBackToTheDefaultAndAreKeptAside) {
    // Covers broken JSON, a wrong type, an absent field, an object in place of an array and the
    // reverse, and null. 4294967296 is 2 to the power 32 and would wrap to 0 if it were cut to 32
    // bits. One bad element makes the whole shape list unreadable. For the balance, trailing
    // letters, a fraction and a blank after the sign are refused.
    const UnreadableCase cases[] = {
        {"curCurrency", "{gold:1"},
        {"curCurrency", R"({"gold":"many","diamond":1})"},
        {"curCurrency", R"({"gold":1})"},
        {"curCurrency", R"({"gold":4294967296,"diamond":1})"},
        {"curShape", "[1]"},
        {"unlockShapes", R"({"shapeId":1})"},
        {"unlockShapes", R"([{"shapeId":1},2])"},
        {"localPreference", R"({"viberate":1,"bgSound":1.0,"fxSound":1.0})"},
        {"localPreference", "null"},
        {"curMoney", "12abc"},
        {"curMoney", "1.5"},
        {"curMoney", "- 3"},
    };
    for (const UnreadableCase& c : cases) {
        GameData::ResetForTests();
        engine::Preferences::DeleteAll();
        Store(c.key, std::string(c.text));
        // Cleared just before loading, so a warning from an earlier case cannot satisfy the search
        // below.
        world.console().Clear();
        GameData& record = GameData::Instance();
        // The text is kept under the key plus ".unreadable", so falling back to the default does
        // not lose what was stored.
        EXPECT_EQ(engine::Preferences::GetString(std::string(c.key) + ".unreadable"), c.text) << c.key << c.text;
        bool warned = false;
        for (const auto& line : world.console().Lines()) {
            // The warning must name the key in quotes; for the balance it must also show the text
            // that could not be read.
            warned |= line.text.find(std::string("\"") + c.key + "\"") != std::string::npos &&
                      (std::string(c.key) != "curMoney" || line.text.find(c.text) != std::string::npos);
        }
        EXPECT_TRUE(warned) << c.key << " " << c.text;
        // The same defaults hold for each case, because the store was emptied and the one stored
        // value is unreadable.
        EXPECT_EQ(record.GetCurCurrency().gold, 0);
        EXPECT_EQ(record.GetCurrentShape()->shapeId, 0);
        EXPECT_TRUE(record.GetUnlockShapeList().empty());
        EXPECT_TRUE(record.GetLocalPreference()->viberate);
        EXPECT_EQ(record.GetCurMoney(), 0);
    }
    // A balance with blanks or a plus sign is still a decimal integer.
    GameData::ResetForTests();
    engine::Preferences::DeleteAll();
    Store("curMoney", std::string(" +17 "));
    EXPECT_EQ(GameData::Instance().GetCurMoney(), 17);
    // An accepted value leaves no copy aside.
    EXPECT_FALSE(engine::Preferences::HasKey("curMoney.unreadable"));
}

TEST_F(GameDataRecordTest, LevelIdsInOrderCycleOverTheRows) {
    OpenLevels(10);
    GameDataHooks::Get().levelsRepeatAtRandom = [] { return false; };
    int reported = 0;
    // The hook refers to a local variable; TearDown resets the hooks, so it does not stay behind
    // for a later test.
    GameDataHooks::Get().setAnalysisLevelId = [&](int id) { reported = id; };
    GameData& record = GameData::Instance();
    // With 10 rows the counter is reduced modulo 10, and a remainder of 0 means the last row: 25
    // gives 5 and so 10005, while 10 and 0 give 10010. A negative counter is taken as 1, so -3
    // gives 10001.
    const std::pair<int, int> cases[] = {{1, 10001}, {10, 10010}, {11, 10001}, {25, 10005}, {0, 10010}, {-3, 10001}};
    for (const auto& [counter, id] : cases) {
        record.SetCurId(counter);
        writes.clear();
        EXPECT_EQ(record.GetConfigId(true), id) << counter;
        // The hook receives the row number, not the id: 10005 is reported as 5.
        EXPECT_EQ(reported, id - 10000);
        // Choosing in order depends on the counter alone, so neither a level number nor a round
        // flag is saved.
        EXPECT_TRUE(writes.empty()) << counter;
    }
    EXPECT_EQ(record.GetMax(), 10);
}

TEST_F(GameDataRecordTest, RandomRepeatDrawsAnotherLevelAfterTheLastAndKeepsItOverARestart) {
    OpenLevels(10);
    Store("curId", 10);
    Store("levelId", 10);
    GameData& record = GameData::Instance();
    // Counter 10 with 10 rows is the last level in order; random choice starts at 11.
    EXPECT_EQ(record.GetConfigId(false), 10010);  // still in the first round
    record.SetCurId(11);
    writes.clear();
    const int drawn = record.GetConfigId(true);
    EXPECT_GE(drawn, 10001);
    // Level 10 was the last one played, so the draw leaves it out and 10009 is the highest
    // possible id.
    EXPECT_LE(drawn, 10009);  // another than the last level played
    EXPECT_EQ(engine::Preferences::GetInt("roundFlag"), 1);
    EXPECT_EQ(engine::Preferences::GetInt("levelId"), drawn - 10000);
    // The new flag goes to the store while the value the record loaded stays 0, so the next round
    // is visible through RoundFlag() only after a restart.
    EXPECT_EQ(record.RoundFlag(), 0);  // the loaded flag stays for the run

    GameData::ResetForTests();  // a restart
    // Passing false returns the saved level instead of drawing, so a restart stays on the same
    // one.
    EXPECT_EQ(GameData::Instance().GetConfigId(false), drawn);
    GameData::Instance().SetCurId(3);  // below the row count, but the round flag is saved: still random
    EXPECT_EQ(GameData::Instance().GetConfigId(false), drawn);
    // Passing true draws again and leaves out the current level, so the result must differ.
    EXPECT_NE(GameData::Instance().GetConfigId(true), drawn);
}

TEST_F(GameDataRecordTest, LevelIdsThatNameNoRowAreReplaced) {
    OpenLevels(1);
    Store("curId", 5);
    GameData& one = GameData::Instance();
    // With a single row there is no other level to draw, so the one row must be returned each time
    // instead of searching for a different one.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(one.GetConfigId(true), 10001);

    // Random, round flag set, "levelId" never saved: the in-order number, written.
    OpenLevels(10);
    GameData::ResetForTests();
    engine::Preferences::DeleteAll();
    Store("curId", 13);
    Store("roundFlag", 1);
    writes.clear();
    // 13 modulo 10 is 3, hence 10003. The number is also saved, so later calls find a valid level.
    EXPECT_EQ(GameData::Instance().GetConfigId(false), 10003);
    EXPECT_EQ(engine::Preferences::GetInt("levelId"), 3);

    // A saved number above the rows (the table shrank).
    GameData::ResetForTests();
    // Stored between the reset and the next Instance(), because the record reads its keys when it
    // loads. The counter is still 13 and the flag still 1, so the replacement is again 3.
    Store("levelId", 40);
    EXPECT_EQ(GameData::Instance().GetConfigId(false), 10003);
    EXPECT_EQ(engine::Preferences::GetInt("levelId"), 3);

    // A negative counter counts as 1.
    GameData::ResetForTests();
    Store("curId", -7);
    // Clearing the round flag returns to choosing in order, where the saved level number plays no
    // part.
    Store("roundFlag", 0);
    EXPECT_EQ(GameData::Instance().GetConfigId(false), 10001);
}

TEST_F(GameDataRecordTest, AnEmptyLevelTableGivesZeroAndWritesNothing) {
    OpenLevels(0);
    GameData& record = GameData::Instance();
    // Creating the record has already written the local preference; clearing leaves just the
    // writes of GetConfigId to be seen.
    writes.clear();
    world.console().Clear();
    // There is no row to reduce the counter over, so the result is 0, which is no level's id, and
    // the cause goes to the log.
    EXPECT_EQ(record.GetConfigId(true), 0);
    EXPECT_TRUE(writes.empty());
    bool logged = false;
    for (const auto& line : world.console().Lines()) logged |= line.text.find("level table is empty") != std::string::npos;
    EXPECT_TRUE(logged);
}

}  // namespace
