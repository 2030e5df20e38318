/*
 * Checks how one manager turns mission, mini-level and VIP calls into reports and hands them to a
 * list of channels in list order. A recording channel writes each report down as text, so the
 * order and the type of its arguments can be compared. The manager keeps state between calls, such
 * as the mission id, the mini-level number and the arguments of the last start, and stores part of
 * it in Preferences. Mini-level and VIP reports carry the mission id, so the tests call
 * StartMission before them.
 */
#include "game/sdk/analysis_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/preferences.h"
#include "game/sdk/farwind_analysis.h"
#include "game/sdk/lanternby_analysis.h"
#include "sdk_fixture.h"

namespace {

// A channel that writes down every report it gets: "event level key=value ...".
class RecordingChannel : public BaseAnalysis {
  public:
    std::vector<std::string> seen;
    bool throwOnTrack = false;

    // Arguments are written in the order they are held. Text is quoted and an int is bare, so
    // balance='5' and balance=12 differ by type as well as by value. An empty value prints "-" and
    // any other type "?".
    static std::string Describe(const AnalysisArgs& args) {
        std::string text;
        for (const auto& [key, value] : args) {
            text += " " + key + "=";
            if (!value.has_value()) {
                // The pointer form of any_cast returns null on a type mismatch instead of
                // throwing, which lets the chain try one type after another.
                text += "-";
            } else if (const auto* s = std::any_cast<std::string>(&value)) {
                text += "'" + *s + "'";
            } else if (const auto* i = std::any_cast<int>(&value)) {
                text += std::to_string(*i);
            } else {
                text += "?";
            }
        }
        return text;
    }
    void Track(const std::string& evt) override {
        // Throws before anything is written, so a failed report leaves seen as it was.
        if (throwOnTrack) throw std::runtime_error("channel down");
        seen.push_back("Track " + evt);
    }
    void LevelStart(int level, const AnalysisArgs& args) override {
        seen.push_back("LevelStart " + std::to_string(level) + Describe(args));
    }
    void LevelComplete(int level, const AnalysisArgs& args) override {
        seen.push_back("LevelComplete " + std::to_string(level) + Describe(args));
    }
    void LevelFailed(int level, const AnalysisArgs& args) override {
        seen.push_back("LevelFailed " + std::to_string(level) + Describe(args));
    }
    void CustomEvent(const std::string& e, const AnalysisArgs& args) override { seen.push_back(e + Describe(args)); }
    void TkUser(const std::string& method, const AnalysisArgs&) override { seen.push_back("TkUser " + method); }
};

class AnalysisManagerTest : public SdkFixture {
  protected:
    AnalysisManagerTest() {
        // Mission data in Preferences outlasts a manager object, as the restart check further down
        // relies on, so it is cleared before the manager is made.
        engine::Preferences::DeleteAll();
        manager = &world->CreateObject("AnalysisManager").AddComponent<AnalysisManager>();
    }
    RecordingChannel& AddChannel() {
        auto& channel = world->CreateObject("Channel").AddComponent<RecordingChannel>();
        manager->analysesList.emplace_back(&channel);
        return channel;
    }
    static AnalysisArgs MissionArgs(const std::string& name) {
        return {{"missionStartedType", std::string("new")}, {"balance", std::string("5")}, {"missionName", name}};
    }
    AnalysisManager* manager = nullptr;
};

TEST_F(AnalysisManagerTest, ProgressCountsReportsOverTheListLength) {
    EXPECT_FLOAT_EQ(manager->InitProgress(), 1.0f);  // nothing to wait for
    AddChannel();
    AddChannel();
    EXPECT_FLOAT_EQ(manager->InitProgress(), 0.0f);
    // The count of ready channels is static and is set by hand here: 1 ready out of 2 listed gives
    // 0.5.
    AnalysisManager::s_initCompleteCnt = 1;
    EXPECT_FLOAT_EQ(manager->InitProgress(), 0.5f);
    EXPECT_FLOAT_EQ(AnalysisReadiness(manager), 0.5f);
    // A missing manager counts as fully ready, so a caller waiting for 1 is not held up.
    EXPECT_FLOAT_EQ(AnalysisReadiness(nullptr), 1.0f);
    EXPECT_EQ(console().Count(engine::LogLevel::Warning), 1u);
}

TEST_F(AnalysisManagerTest, FanOutSkipsMissingEntriesAndStopsAtAFailure) {
    RecordingChannel& first = AddChannel();
    RecordingChannel& gone = AddChannel();
    manager->analysesList.emplace_back();  // never set
    RecordingChannel& last = AddChannel();
    // The entry in the list now refers to a destroyed object, and the local reference must not be
    // used again. Together with the empty entry it covers both kinds of missing channel.
    engine::DestroyImmediate(gone.object());
    manager->TrackEvt("tap");
    manager->TkUser("login", {});
    EXPECT_EQ(first.seen, (std::vector<std::string>{"Track tap"}));
    EXPECT_EQ(last.seen, (std::vector<std::string>{"Track tap"}));
    first.throwOnTrack = true;
    // The exception passes through TrackEvt to the caller, so the channels listed after the
    // throwing one miss this report while those before it would have had it.
    EXPECT_THROW(manager->TrackEvt("again"), std::runtime_error);
    EXPECT_EQ(last.seen.size(), 1u);
    EXPECT_FLOAT_EQ(manager->InitProgress(), 0.0f);  // missing entries still count in the divisor
}

TEST_F(AnalysisManagerTest, LevelRandomnessIsTheLastMakerChannels) {
    // With no channel to ask, the answer is kRandom.
    EXPECT_EQ(manager->ToggleLevelRandom(false), LevelRandomType::kRandom);
    AddChannel();
    auto& a = world->CreateObject("A").AddComponent<LanternbyAnalysis>();
    auto& b = world->CreateObject("B").AddComponent<LanternbyAnalysis>();
    a.IsRandomLevel = LevelRandomType::kRandom;
    b.IsRandomLevel = LevelRandomType::kNormal;
    manager->analysesList.emplace_back(&a);
    manager->analysesList.emplace_back(&b);
    // The recording channel has no say. Of the two Lanternby channels the later in the list
    // decides, so b's kNormal wins over a's kRandom.
    EXPECT_EQ(manager->ToggleLevelRandom(true), LevelRandomType::kNormal);
}

TEST_F(AnalysisManagerTest, MissionsAreMarkedStartedAndRemembered) {
    RecordingChannel& channel = AddChannel();
    EXPECT_EQ(manager->MissionId(), 0);
    EXPECT_EQ(manager->GetMissionStartType(7), "new");
    // Starting a mission stores it, which turns the answer for mission 7 from "new" to "retry".
    // The report itself still says 'new', because it carries the arguments the caller passed.
    manager->StartMission(7, MissionArgs("ReachLevel7"));
    EXPECT_EQ(manager->GetMissionStartType(7), "retry");
    EXPECT_EQ(channel.seen.back(), "LevelStart 7 missionStartedType='new' balance='5' missionName='ReachLevel7'");
    engine::Preferences::SetString("curCurrency", R"({"gold":12,"diamond":3})");
    // Finishing reuses the arguments kept from StartMission but swaps the balance for the current
    // gold: the text '5' becomes the int 12 in the same place, and missionType is added at the
    // end.
    manager->FinishMission();
    EXPECT_EQ(channel.seen.back(),
              "LevelComplete 7 missionStartedType='new' balance=12 missionName='ReachLevel7' missionType='regular'");
    manager->FailMission();
    // rfind with position 0 can match only at the start, so comparing it with 0 is a prefix test.
    EXPECT_EQ(channel.seen.back().rfind("LevelFailed 7 ", 0), 0u);

    auto& fresh = world->CreateObject("Fresh").AddComponent<AnalysisManager>();  // as after a restart
    // The new manager has seen no StartMission, so the id and the "retry" come from Preferences.
    EXPECT_EQ(fresh.MissionId(), 7);
    EXPECT_EQ(fresh.GetMissionStartType(7), "retry");
}

TEST_F(AnalysisManagerTest, StartMissionRefusesMissingOrNonTextKeys) {
    RecordingChannel& channel = AddChannel();
    AnalysisArgs noName{{"missionStartedType", std::string("new")}};
    EXPECT_THROW(manager->StartMission(4, noName), std::invalid_argument);
    AnalysisArgs numberName{{"missionStartedType", std::string("new")}, {"missionName", 4}};
    EXPECT_THROW(manager->StartMission(5, numberName), std::invalid_argument);
    EXPECT_EQ(manager->m_missionId, 5);  // set before the check
    // The preference is written only after the check, so a refused mission leaves nothing stored
    // and the read falls back to 0.
    EXPECT_EQ(engine::Preferences::GetInt(AnalysisManager::MISSION_KEY, 0), 0);
    EXPECT_TRUE(channel.seen.empty());
    // The key is present but its value is empty, and that is accepted; only a missing key or a
    // value of another type is refused.
    AnalysisArgs absentName{{"missionStartedType", std::string("new")}, {"missionName", std::any()}};
    manager->StartMission(6, absentName);
    EXPECT_EQ(channel.seen.size(), 1u);
}

TEST_F(AnalysisManagerTest, GoldComesFromTheStoredCurrency) {
    EXPECT_EQ(manager->GetGoldNum(), 0);
    engine::Preferences::SetString("curCurrency", R"({"gold":12,"diamond":3})");
    EXPECT_EQ(manager->GetGoldNum(), 12);
    // Broken text is not treated as zero gold: the parser's exception reaches the caller, unlike
    // an absent entry, which gives 0.
    engine::Preferences::SetString("curCurrency", "{not json");
    EXPECT_THROW(manager->GetGoldNum(), nlohmann::json::exception);
    const CurrencyType sum = CurrencyType{1, 2} + CurrencyType{10, 20};
    EXPECT_EQ(sum.gold, 11);
    EXPECT_EQ(sum.diamond, 22);
}

TEST_F(AnalysisManagerTest, MiniLevelsNumberAndReplay) {
    RecordingChannel& channel = AddChannel();
    manager->StartMission(2, MissionArgs("ReachLevel2"));
    // Each new name takes the next number within the mission: a is 1, b is 2 and c is 3.
    manager->StartMiniLevel("a");
    manager->StartMiniLevel("b");
    manager->StartMiniLevel("c");
    EXPECT_EQ(channel.seen.back(),
              "miniLevelStarted missionID=2 miniMissionID=3 miniMissionName='c' balance=0 miniMissionStartedType='new'");
    manager->BackMiniLevel();
    // After the step back from c, b gets its number 2 again instead of a fresh 4, and the start is
    // reported as 'replay'.
    manager->StartMiniLevel("b");
    EXPECT_EQ(channel.seen.back(),
              "miniLevelStarted missionID=2 miniMissionID=2 miniMissionName='b' balance=0 "
              "miniMissionStartedType='replay'");
    manager->FinishMiniLevel();
    // The completed report holds the balance as text, hence the quotes, while the started report
    // holds it as an int.
    EXPECT_EQ(channel.seen.back(),
              "miniLevelCompleted missionID=2 miniMissionID=2 miniMissionName='b' balance='0' "
              "miniMissionStartedType='replay'");
    EXPECT_TRUE(console().Contains(engine::LogLevel::Info, "StartMiniLevel MiniMissionId: 3"));
    // A new mission starts the numbering afresh and forgets the names used before, so a is number
    // 1 and 'new' once more.
    manager->StartMission(3, MissionArgs("ReachLevel3"));
    manager->StartMiniLevel("a");
    EXPECT_EQ(channel.seen.back(),
              "miniLevelStarted missionID=3 miniMissionID=1 miniMissionName='a' balance=0 miniMissionStartedType='new'");
}

TEST_F(AnalysisManagerTest, VipLevelsSilenceOnlyTheRegularMiniLevels) {
    RecordingChannel& channel = AddChannel();
    manager->StartMission(2, MissionArgs("ReachLevel2"));
    // The VIP report names the regular mission, 2, and not the VIP id 9.
    manager->StartVIP(9);
    EXPECT_EQ(channel.seen.back(), "VIPLevelStarted lastMissionID=2");
    const size_t before = channel.seen.size();
    manager->StartMiniLevel("a");
    manager->FinishMiniLevel();
    EXPECT_EQ(channel.seen.size(), before);
    EXPECT_EQ(manager->MiniMissionId(), 1);  // the number still advances
    // The optional reports are still sent during a VIP level, so exactly four are added to the
    // count taken before.
    manager->OptionalMissionStarted("bonus", "Cellar");
    manager->OptionalStartMiniLevel("x");
    manager->OptionalFinishMiniLevel();
    manager->OptionalLevelCompleted();
    ASSERT_EQ(channel.seen.size(), before + 4);
    EXPECT_EQ(channel.seen[before], "optionalMissionStarted lastMissionID=2 optionalLevelName='Cellar' optionalLevelType='bonus'");
    // The optional mini level reports number 1 even though the regular "a" has already taken
    // number 1.
    EXPECT_EQ(channel.seen[before + 1].rfind("optionalMiniLevelStarted missionID=2 miniMissionID=1 ", 0), 0u);
    EXPECT_EQ(channel.seen[before + 2].rfind("optionalMiniLevelCompleted ", 0), 0u);
    EXPECT_EQ(channel.seen[before + 3].rfind("optionalLevelCompleted ", 0), 0u);
    manager->FinishVIP();
    EXPECT_EQ(channel.seen.back(), "VIPLevelCompleted lastMissionID=2");
    // Finishing the VIP level leaves its id readable.
    EXPECT_EQ(manager->VipId(), 9);
}

}  // namespace
