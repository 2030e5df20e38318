/*
 * Exercises the game's sound table and loop tracking, the flowchart operation that drives them,
 * the saved money balance, and the fixed tutorial keys and sound numbers. The sound tests pack a
 * small fake bundle, start the facade on it, fill a table of clip names indexed by AudioType, then
 * compare the live effects in SoundMgr with the loops tracked by GameSoundMgr. The balance tests
 * go through Preferences and count change events. This state outlives a single test, so both
 * fixtures reset it before and after each one.
 */
#include <gtest/gtest.h>

#include <any>
#include <cfloat>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/preferences.h"
#include "framework/app/app_testing.h"
#include "framework/app/pool_manager.h"
#include "framework/app/register_app_types.h"
#include "framework/app/sound_mgr.h"
#include "framework/core/cross_ctx_evt_manager.h"
#include "framework/flowchart/flowchart_builder.h"
#include "framework/flowchart/operation_attribute.h"
#include "game/app/game_data.h"
#include "game/app/game_sound_mgr.h"
#include "game/app/game_tutorial_type.h"
#include "game/app/play_game_sound.h"
#include "game/app/register_game_app_types.h"
#include "tests/framework/assets/assets_fixture.h"

namespace {

// A quarter second is exact in binary, so twelve frames add up to exactly 3 s and a loop's end can
// be pinned to one frame.
constexpr double kFrame = 0.25;

// The name goes into the JSON unescaped, so it must hold no quotes or backslashes.
std::string ClipText(const std::string& name) {
    return R"({"name":")" + name + R"(","length":100})";
}

// An "Audio" bundle with the effect carrier and three long clips, effects switched on.
class GameSoundMgrTest : public assets_test::AssetsFixture {
  protected:
    // The order matters: old singletons are dropped before anything is registered, and the bundle
    // is packed before the facade starts on it. Effects are switched on last, on the SoundMgr the
    // test will then use; a reset after that would drop the instance that was set.
    void SetUp() override {
        AssetsFixture::SetUp();
        ResetShell();
        Lum::RegisterAppTypes(engine::TypeRegistry::Global());
        RegisterGameAppTypes(engine::TypeRegistry::Global());
        assets_test::FakeBundle audio{"audio.orv",
                                      {{"Default/Audio/a.clip", ClipText("a")},
                                       {"Default/Audio/b.clip", ClipText("b")},
                                       {"Default/Audio/loop.clip", ClipText("loop")},
                                       {"Default/Audio/soundEffect.template",
                                        R"({"format":1,"root":{"name":"soundEffect","components":[{"type":"engine.AudioSource"}]}})"}},
                                      {},
                                      ""};
        // The keys use lower-case names, so the soundEffect template is listed as
        // audio@soundeffect while its path keeps the capital.
        nlohmann::ordered_json map = {{"audio@a", {"Default/Audio/a.clip"}},
                                      {"audio@b", {"Default/Audio/b.clip"}},
                                      {"audio@loop", {"Default/Audio/loop.clip"}},
                                      {"audio@soundeffect", {"Default/Audio/soundEffect.template"}}};
        Pack({audio}, map);
        StartFacade();
        SoundMgr::Instance()->SetSoundEffect(true);
    }
    void TearDown() override {
        ResetShell();
        AssetsFixture::TearDown();
    }
    // Shared by set-up and tear-down, so a test neither inherits effects, loops or pooled objects
    // nor leaves them behind.
    static void ResetShell() {
        AppTesting::ResetAll();
        Lum::CoreTesting::ResetSingletonComponent<GameSoundMgr>();
        Lum::CoreTesting::ResetSingletonComponent<SoundMgr>();
        Lum::CoreTesting::ResetSingletonComponent<Lum::PoolManager>();
    }
    static GameSoundMgr& Sounds() { return *GameSoundMgr::Instance(); }
    // Counts one-shots and loops alike, so tests read it beside LoopAudios() to tell the two
    // apart.
    static std::size_t Playing() { return SoundMgr::Instance()->SoundEffects().size(); }
    // Sixteen kinds: ProductMaking loops on "loop", DropMoney picks between "a" and "b", the rest are empty.
    static void FillTable() {
        // Indices 0 to 15 are valid, so ProductMakeFinish, 15, is the last kind that fits.
        std::vector<std::vector<std::string>> table(16);
        table[static_cast<int>(AudioType::ProductMaking)] = {"loop"};
        table[static_cast<int>(AudioType::DropMoney)] = {"a", "b"};
        Sounds().SetSounds(table);
    }
};

// The second play restarts the 3 s from that moment instead of adding to what was left: played at
// 0 s and again at 2 s, the loop ends at 5 s, not at 3 s or 6 s.
TEST_F(GameSoundMgrTest, ALoopPlayedAgainIsExtendedNotDoubled) {
    FillTable();
    Sounds().PlayAudio(AudioType::ProductMaking, 1, true, 3);
    EXPECT_EQ(Playing(), 1u);
    Step(8, kFrame);  // 2 s
    Sounds().PlayAudio(AudioType::ProductMaking, 1, true, 3);
    EXPECT_EQ(Playing(), 1u);
    ASSERT_EQ(Sounds().LoopAudios().size(), 1u);

    // At 4.75 s in all, the first play's 3 s are over, so a loop still here proves that the second
    // play moved its end.
    Step(11, kFrame);  // 2.75 s after the second play: still running
    EXPECT_EQ(Sounds().LoopAudios().size(), 1u);
    EXPECT_EQ(Playing(), 1u);
    Step(1, kFrame);  // 3 s
    EXPECT_TRUE(Sounds().LoopAudios().empty());
    EXPECT_EQ(Playing(), 0u);
}

TEST_F(GameSoundMgrTest, PicksAmongTheKindsNamesAndIgnoresKindsWithoutNames) {
    FillTable();
    std::set<std::string> picked;
    // Forty draws make a miss very unlikely: with an even pick, one of the two names would stay
    // unseen about twice in 2^40 runs.
    for (int i = 0; i < 40; ++i) {
        Sounds().PlayAudio(AudioType::DropMoney, 1, false, FLT_MAX);
        picked.insert(Sounds().CurAudioName());
    }
    EXPECT_EQ(picked, (std::set<std::string>{"a", "b"}));
    EXPECT_TRUE(Sounds().LoopAudios().empty());  // one-shots are not tracked

    const std::size_t before = Playing();
    // Three ways to have no name: an empty list, the first index past the table, and a negative
    // one. The last drawn name was "a" or "b", so the empty result also shows that an ignored play
    // clears it.
    for (auto kind : {AudioType::ClickBtn1, static_cast<AudioType>(16), static_cast<AudioType>(-1)}) {
        Sounds().PlayAudio(kind, 1, true, 3);
        EXPECT_EQ(Sounds().CurAudioName(), "");
    }
    EXPECT_EQ(Playing(), before);
    EXPECT_TRUE(Sounds().LoopAudios().empty());
}

// Without a table the lookup gives no name, and the play request ends without creating an effect.
TEST_F(GameSoundMgrTest, NothingPlaysBeforeTheTableIsSet) {
    Sounds().PlayAudio(AudioType::DropMoney, 1, false, FLT_MAX);
    EXPECT_EQ(Playing(), 0u);
    EXPECT_FALSE(Sounds().GetAudioName(AudioType::DropMoney));
}

TEST_F(GameSoundMgrTest, StopsEndOnlyTheTrackedLoops) {
    FillTable();
    // No frame is stepped in this test, so the loop can only end through a stop call.
    Sounds().PlayAudio(AudioType::ProductMaking, 1, true, 100);
    Sounds().PlayAudio(AudioType::DropMoney, 1, false, FLT_MAX);
    EXPECT_EQ(Playing(), 2u);
    Sounds().StopAudio(AudioType::DropMoney);  // a one-shot: untouched
    EXPECT_EQ(Playing(), 2u);
    Sounds().StopAudio(AudioType::ProductMaking);
    EXPECT_EQ(Playing(), 1u);
    EXPECT_TRUE(Sounds().LoopAudios().empty());

    Sounds().PlayAudio(AudioType::ProductMaking, 1, true, 100);
    Sounds().StopAllAudios();
    // The one left is the DropMoney one-shot from the start of the test, which stop-all passes
    // over as well.
    EXPECT_EQ(Playing(), 1u);
    EXPECT_TRUE(Sounds().LoopAudios().empty());
}

// The game's flowchart operation plays, loops and stops through the game sound manager, and completes.
TEST_F(GameSoundMgrTest, PlayGameSoundPlaysLoopsAndStopsThroughTheManager) {
    FillTable();
    // Builds a one-step flowchart around a single PlayGameSound, lets the caller set its fields,
    // and runs it. Completion is checked right after Begin() with no frame stepped, so the
    // operation must finish at once, even when the loop it started plays on.
    auto run = [](const std::function<void(PlayGameSound&)>& set) {
        Lum::FlowchartBuilder b;
        auto& s = b.Step();
        s.Wire(-1, s.Add<PlayGameSound>(set));
        Lum::StepFlowchart* f = nullptr;
        EXPECT_TRUE(b.AddTo(engine::World::Current().CreateObject("Flow"), &f));
        f->Begin();
        EXPECT_TRUE(f->IsCompleted());
    };
    run([](PlayGameSound& op) { op.AudioType = AudioType::DropMoney; });
    EXPECT_EQ(Playing(), 1u);
    EXPECT_TRUE(Sounds().LoopAudios().empty());
    run([](PlayGameSound& op) {
        op.AudioType = AudioType::ProductMaking;
        op.IsLoop = true;
        op.LoopDuration = 3;
    });
    ASSERT_EQ(Sounds().LoopAudios().size(), 1u);
    EXPECT_EQ(Sounds().LoopAudios()[0].loopDuration, 3);
    run([](PlayGameSound& op) {
        op.IsStopAudio = true;
        op.AudioType = AudioType::DropMoney;  // a one-shot kind: the loop stays
    });
    EXPECT_EQ(Sounds().LoopAudios().size(), 1u);
    run([](PlayGameSound& op) {
        op.IsStopAudio = true;
        op.AudioType = AudioType::ProductMaking;
    });
    EXPECT_TRUE(Sounds().LoopAudios().empty());
    // LoopDuration is left alone here, so the loop gets the default of 999 checked below.
    run([](PlayGameSound& op) {
        op.AudioType = AudioType::ProductMaking;
        op.IsLoop = true;
    });
    run([](PlayGameSound& op) {
        op.IsStopAll = true;
        op.IsStopAudio = true;  // stop-all wins
    });
    EXPECT_TRUE(Sounds().LoopAudios().empty());
    EXPECT_EQ(Lum::OperationMenuPath("PlayGameSound"), "Game/PlayGameSound");
    EXPECT_EQ(PlayGameSound().LoopDuration, 999);
}

class GameDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Preferences::Install(nullptr);
        Lum::CoreTesting::ResetAll();
        GameData::ResetForTests();
        // The callback holds its own copy of the shared pointer, so the counter lives as long as
        // the listener does, even past the fixture. The event carries no body, so a listener has
        // to ask GameData for the new balance.
        Lum::CrossCtxEvtManager::AddEvtListener(
            "moneyChangeNotify", Lum::EvtObjCallback([n = notified](const std::any& body) {
                EXPECT_FALSE(body.has_value());
                ++*n;
            }));
    }
    void TearDown() override {
        GameData::ResetForTests();
        Lum::CoreTesting::ResetAll();
        engine::Preferences::Install(nullptr);
    }
    std::shared_ptr<int> notified = std::make_shared<int>(0);
};

// Thirty digits do not fit in 64 bits, hence mpz_class in memory and text in the preferences.
// Adding the negative number ending in 891 to the balance ending in 890 gives -1, and 251 more
// gives 250; each addition returns the new balance, saves it and notifies once.
TEST_F(GameDataTest, TheBalanceIsReadOnFirstUseAndSavedAsDecimalText) {
    engine::Preferences::SetString("curMoney", "123456789012345678901234567890");
    EXPECT_EQ(GameData::Instance().GetCurMoney(), mpz_class("123456789012345678901234567890"));
    EXPECT_EQ(GameData::Instance().AddCurMoney(mpz_class("-123456789012345678901234567891")), -1);
    EXPECT_EQ(engine::Preferences::GetString("curMoney"), "-1");  // no lower bound
    EXPECT_EQ(*notified, 1);
    EXPECT_EQ(GameData::Instance().AddCurMoney(251), 250);
    EXPECT_EQ(engine::Preferences::GetString("curMoney"), "250");
    EXPECT_EQ(*notified, 2);

    GameData::ResetForTests();  // as a new run: the saved text is read again
    EXPECT_EQ(GameData::Instance().GetCurMoney(), 250);
}

TEST_F(GameDataTest, AMissingOrUnreadableBalanceIsZero) {
    EXPECT_EQ(GameData::Instance().GetCurMoney(), 0);
    // The balance just read is held in memory, so without this reset the text set next would not
    // be looked at.
    GameData::ResetForTests();
    engine::Preferences::SetString("curMoney", "12abc");
    // Text that merely starts with digits is rejected as a whole: the result is 0, not 12. Neither
    // read raises a change event.
    EXPECT_EQ(GameData::Instance().GetCurMoney(), 0);
    EXPECT_EQ(*notified, 0);
}

TEST(GameTutorialTypeTest, KeysAreTheirOwnNames) {
    EXPECT_STREQ(GameTutorialType::ClickUnlockDressing, "ClickUnlockDressing");
    EXPECT_STREQ(GameTutorialType::ClickEmployeWaiter, "ClickEmployeWaiter");
    EXPECT_STREQ(GameTutorialType::ClickVipCustomer, "ClickVipCustomer");
    EXPECT_STREQ(GameTutorialType::None, "None");
    // The numbers are positions in the table handed to SetSounds, so inserting or moving a kind
    // would make other kinds pick from the wrong list.
    EXPECT_EQ(static_cast<int>(AudioType::UseMoneyUnlock), 6);
    EXPECT_EQ(static_cast<int>(AudioType::NoEnoughMoney), 7);
    EXPECT_EQ(static_cast<int>(AudioType::DropMoney), 13);
    EXPECT_EQ(static_cast<int>(AudioType::ProductMakeFinish), 15);
}

}  // namespace
