// The game start and the scene flow on the real configuration tables (built into a test database), with
// analytics channels that report ready when the test says, every request caught by a fake transport, and
// the level row pointing at the small scene "login" so the level load stays cheap.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/platform/application.h"
#include "engine/platform/haptics.h"
#include "engine/platform/memory_preference_store.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scenes.h"
#include "framework/app/mono_initer.h"
#include "framework/app/service_origin.h"
#include "framework/app/shake_mgr.h"
#include "framework/app/sound_mgr.h"
#include "framework/core/config_pool.h"
#include "framework/core/core_testing.h"
#include "framework/core/data_sqlite.h"
#include "framework/core/in_game_log.h"
#include "framework/net/fake_http_transport.h"
#include "framework/net/http_default_request.h"
#include "game/app/game_data.h"
#include "game/app/game_sound_mgr.h"
#include "game/app/global_behaviour_manger.h"
#include "game/app/level_config.h"
#include "game/app/register_game_app_types.h"
#include "game/app/switch_manager.h"
#include "game/app/time_data.h"
#include "game/app/views/game_manager.h"
#include "game/app/views/game_start.h"
#include "game/app/views/game_views.h"
#include "game/app/views/loading_mediator.h"
#include "game/sdk/ad_sdk.h"
#include "game/sdk/analysis_mgr.h"
#include "game/sdk/game_sdk_testing.h"
#include "game/sdk/register_game_sdk_types.h"
#include "game/sdk/sdk_center.h"
#include "tests/framework/core/temp_folder.h"
#include "tests/game/app/views/views_fixture.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Builds the content's configuration database into `folder` with tools/configdb of this build tree, the
// SQL of `extra` applied after the content's own.
std::string BuildConfigDatabase(const TempFolder& folder, const std::string& extra) {
    // Found from the running test's own path. The first parent_path drops the file name and the
    // other four climb from tests/game/app/views to the build root: /b/tests/game/app/views/x
    // gives /b. It relies on /proc, so it works on Linux only.
    const fs::path build = fs::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path()
                               .parent_path().parent_path();
    const std::string sources = std::string(NIGHTBAR_SOURCE_DIR) + "/content/config/";
    const std::string out = folder / "config.db";
    const std::string extraFile = folder / "extra.sql";
    // The temporary stream closes at the end of this statement, so the SQL is on disk before the
    // tool reads it.
    std::ofstream(extraFile) << extra;
    // The extra file comes last because its statements change rows that data.sql has inserted. The
    // tool's output is discarded, so a failure shows only in the exit status, reported with the
    // command.
    const std::string command = (build / "tools/configdb/configdb").string() + " --out " + out + " " + sources +
                                "schema.sql " + sources + "data.sql " + extraFile + " > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return out;
}

// Stands in for the idle view: a window (the loading template) with no behaviour of its own.
class IdleStandIn : public Lum::GameView {
  public:
    IdleStandIn() { CreateWindow("Loading", "loadingView"); }
};

class GameStartTest : public ViewsFixture {
  protected:
    GameStartTest() {
        RegisterGameAppTypes(engine::TypeRegistry::Global());
        RegisterGameSdkTypes(engine::TypeRegistry::Global());
        engine::TypeRegistry::Global().Class<IdleStandIn>("Test.IdleStandIn").Base<Lum::GameView>();
        // The view record is static and outlives the test, so its real class is kept here and put
        // back by the destructor.
        idleClass = Game::GameViews::s_idleView->viewClass;
        Game::GameViews::s_idleView->viewClass = Game::ViewClass::Of("Test.IdleStandIn");
        GameSdkTesting::ResetAll();
        Lum::CoreTesting::ResetSingleton<GlobalBehaviourManger>();
        TimeData::ResetForTests();
        engine::Haptics::Reset();
        fake = std::make_shared<Lum::FakeHttpTransport>();
        Lum::HttpDefaultRequest::SetTransport(fake);
        engine::Preferences::Install(std::make_unique<engine::MemoryPreferenceStore>());
        GameData::ResetForTests();
        // Cached rows and the open database are dropped before Init, or tables read by an earlier
        // test could answer in place of this one's.
        ConfigPool::ClearCache();
        Lum::CoreTesting::ResetConfigDatabase();
        Lum::DataSqlite::Init(BuildConfigDatabase(folder, "UPDATE level SET level = 'login';\n"));
    }
    ~GameStartTest() override {
        // The UI goes first, then the record's runtime state, and only then does the record get
        // its real class back.
        Game::UIManager::ResetForTests();
        Game::GameViews::s_idleView->ClearRuntime();
        Game::GameViews::s_idleView->viewClass = idleClass;
        Lum::CoreTesting::ResetSingleton<GlobalBehaviourManger>();
        GameSdkTesting::ResetAll();
        GameData::ResetForTests();
        TimeData::ResetForTests();
        ConfigPool::ClearCache();
        Lum::CoreTesting::ResetConfigDatabase();
        Lum::HttpDefaultRequest::ResetTransport();
        engine::Preferences::Install(nullptr);
        engine::Haptics::Reset();
        engine::Application::Reset();
    }

    // The start object, as the scene "start" holds it.
    Game::GameStart& PlaceStart() {
        // The member is a plain pointer and dangles once a level load frees the start scene. A
        // test that looks at the start after a load must hold an engine::Ref instead.
        engine::SceneObject& obj = world->CreateObject("GameStart");
        start = &obj.AddComponent<Game::GameStart>();
        return *start;
    }
    // A centre with `channels` analytics channels (ready when AnalysisManager counts them) and, when
    // `adapter`, an advertising adapter.
    void PlaceCentre(int channels, bool adapter) {
        // The number of channels is what the ready count is measured against: with two channels a
        // count of 1 is progress 0.5. The adapter decides whether the entry asks for the
        // advertising pacing.
        engine::BuildScope scope(*world);
        engine::SceneObject& root = world->CreateObject("SdkCenter");
        auto& analysis = world->CreateObject("AnalysisManager", &root.transform()).AddComponent<AnalysisManager>();
        for (int i = 0; i < channels; ++i)
            analysis.analysesList.emplace_back(
                &world->CreateObject("Channel", &analysis.transform()).AddComponent<BaseAnalysis>());
        auto& ads = world->CreateObject("AdManager", &root.transform()).AddComponent<AdManager>();
        if (adapter) ads.adSdk = engine::Ref<AdSdk>(&world->CreateObject("Adapter", &ads.transform()).AddComponent<AdSdk>());
        auto& centre = root.AddComponent<SdkCenter>();
        centre.analysisMgr = engine::Ref<AnalysisManager>(&analysis);
        centre.adMgr = engine::Ref<AdManager>(&ads);
    }
    // The console's lines holding `text`, in order.
    Lines LinesWith(const std::string& text) {
        Lines out;
        for (const auto& line : console().Lines())
            if (line.text.find(text) != std::string::npos) out.push_back(line.text);
        return out;
    }
    // The complete address with its query. Requests and replies are matched against it as a whole,
    // so a wrong key counts as no request.
    static std::string PacingUrl() {
        return ServiceOrigin::Get() + "/api/game/gamekey/ad?gamekey=" + MonoIniter::GAMEKEY;
    }
    std::size_t PacingRequests() const {
        std::size_t n = 0;
        for (const auto& request : fake->Requests()) n += request.url == PacingUrl();
        return n;
    }
    // The pairs of the posted record holding actionId 1005, "key=value" in order, first four only.
    Lines TimingRecord() const {
        // The pairs are compared in the order they were posted, and actionId has to come first. An
        // empty result means that no such record was sent; a found one always has four entries.
        for (const auto& request : fake->Requests()) {
            Lines pairs;
            for (const auto& [key, value] : request.parameters) pairs.push_back(key + "=" + value);
            if (!pairs.empty() && pairs.front() == "actionId=1005") {
                pairs.resize(4);
                return pairs;
            }
        }
        return {};
    }
    // Whether a sound effect plays now (effects stay off until the preferences switch them on).
    static bool EffectsPlay() { return static_cast<bool>(SoundMgr::Instance()->PlayAudio("button", 1, false)); }
    // Runs the start (default switches, the wait) with the entry held back, then blocks the entry gate:
    // the test enters by hand and no level is loaded.
    void StartWithoutEntry() {
        // Set before the frame runs, so the start takes its entry as already done. VALID is
        // written after the frame because the start puts its default switches in place during it.
        start->hasInitComplete = true;
        Step(1);
        SwitchManager::Instance()->SetSwitch(SwitchState::VALID, 0);
    }
    // Forgets the centre and the start of the previous case of a table.
    void NextCase() {
        // Either object may be missing, in the first case of a table or after a level load has
        // freed the scene. The frame after the Destroy calls lets them go before the SDK state is
        // reset.
        for (const char* name : {"SdkCenter", "GameStart"})
            if (engine::SceneObject* obj = world->FindObject(name)) engine::Destroy(engine::Ref<engine::Object>(obj));
        Step(1);
        GameSdkTesting::ResetAll();
        SwitchManagerTesting::Reset();
        // A new transport starts with no recorded requests and no prepared replies, so the counts
        // of a case begin at zero.
        fake = std::make_shared<Lum::FakeHttpTransport>();
        Lum::HttpDefaultRequest::SetTransport(fake);
        console().Clear();
    }

    TempFolder folder;
    Game::ViewClass idleClass;
    // Shared with HttpDefaultRequest, which sends through it, while the tests read the requests
    // back from it.
    std::shared_ptr<Lum::FakeHttpTransport> fake;
    Game::GameStart* start = nullptr;
};

TEST_F(GameStartTest, EntersOnceOnTheFirstFrameEveryChannelIsReady) {
    PlaceCentre(2, false);
    PlaceStart();
    Step(1);
    // Keeps the entry from loading a level, which would free the start object that is read below.
    SwitchManager::Instance()->SetSwitch(SwitchState::VALID, 0);
    ASSERT_TRUE(start->startEnterGame);
    EXPECT_NE(LoadingMediator::Current(), nullptr);  // the loading view is up while the game waits
    // Neither 0 nor 1 of the two channels is enough, however many frames pass.
    for (int ready : {0, 1}) {
        AnalysisManager::s_initCompleteCnt = ready;  // progress 0, then 0.5
        Step(3);
        EXPECT_FALSE(start->hasInitComplete) << ready;
        EXPECT_TRUE(LinesWith("开关管理").empty()) << ready;
    }
    AnalysisManager::s_initCompleteCnt = 2;
    Step(1);
    EXPECT_TRUE(start->hasInitComplete);
    // One entry writes five switch lines. The count is still five after three more frames, which
    // shows that the entry did not run again.
    EXPECT_EQ(LinesWith("开关管理").size(), 5u);
    Step(3);
    EXPECT_EQ(LinesWith("开关管理").size(), 5u);
    EXPECT_EQ(LinesWith("no analytics manager").size(), 0u);
}

// Without an SdkCenter there is nothing to wait for, so the game enters instead of hanging on the
// loading view. The warning appears once although three frames run.
TEST_F(GameStartTest, NoAnalyticsCentreCountsAsReadyWithOneWarning) {
    PlaceStart();
    Step(3);
    EXPECT_TRUE(start->hasInitComplete);
    EXPECT_EQ(LinesWith("开关管理 打印日志状态").size(), 1u);
    EXPECT_EQ(LinesWith("no analytics manager").size(), 1u);
}

TEST_F(GameStartTest, SwitchLinesInOrderAndTheInGameLogDisabled) {
    engine::SceneObject& app = world->CreateObject("GameApp");
    InGameLog& log = app.AddComponent<InGameLog>();
    PlaceStart();
    StartWithoutEntry();
    // Switched on by hand so that the third line reads on between two that read off; lines in the
    // wrong order would then fail the comparison.
    SwitchManager::Instance()->SetSwitch(SwitchState::PURCHASE, 1);
    start->EnterGame();
    const Lines lines = LinesWith("开关管理");
    ASSERT_EQ(lines.size(), 5u);
    const char* const expected[] = {"开关管理 打印日志状态 : 开启", "开关管理 跳过广告状态 : 关闭",
                                    "开关管理 内购显示状态 : 开启", "开关管理 评价显示状态 : 关闭",
                                    "开关管理 进入游戏权限状态 : 关闭"};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_NE(lines[i].find(expected[i]), std::string::npos) << lines[i];
    EXPECT_FALSE(log.enabled());
    // VALID is 0, so the entry stops before it reaches the level.
    EXPECT_TRUE(LinesWith("lvid:").empty());
}

TEST_F(GameStartTest, AdvertisingSwitchFromTheSavedFlag) {
    // The saved flag and the switch run in opposite directions: the switch means skipping the
    // advertisements, so a saved 1 gives 0, while 0 and -1 both give 1.
    struct Case {
        int adSwitch;
        int ads;
        const char* line;
    };
    PlaceStart();
    StartWithoutEntry();
    for (const Case c : {Case{1, 0, "跳过广告状态 : 关闭"}, Case{0, 1, "跳过广告状态 : 开启"},
                         Case{-1, 1, "跳过广告状态 : 开启"}}) {
        GameData::Instance().SetAdSwitch(c.adSwitch);
        // The last two rows expect the same line, so the growth is checked: the third row finds
        // one such line already and must end with two.
        const std::size_t before = LinesWith(c.line).size();
        start->EnterGame();
        EXPECT_EQ(SwitchManager::Instance()->GetSwitch(SwitchState::ADS), c.ads) << c.adSwitch;
        EXPECT_EQ(LinesWith(c.line).size(), before + 1) << c.adSwitch;
    }
}

// VALID absent, 0 and 1, each with and without an advertising adapter: only 1 loads the level; the pacing
// request goes out whenever there is an adapter.
TEST_F(GameStartTest, EntryGateAndThePacingRequest) {
    struct Case {
        int valid;  // -1: no switch
        bool adapter;
    };
    const Case cases[] = {{-1, false}, {-1, true}, {0, false}, {0, true}, {1, false}, {1, true}};
    for (const Case c : cases) {
        SCOPED_TRACE(testing::Message() << "VALID " << c.valid << " adapter " << c.adapter);
        NextCase();
        PlaceCentre(0, c.adapter);
        PlaceStart();
        StartWithoutEntry();
        // StartWithoutEntry has left VALID at 0. The reset removes it again, and a row with -1
        // leaves it absent.
        SwitchManagerTesting::Reset();
        if (c.valid >= 0) SwitchManager::Instance()->SetSwitch(SwitchState::VALID, c.valid);
        std::vector<std::string> loaded;
        // The handler refers to a local of this round, so it has to be removed before the round
        // ends.
        const auto token = engine::Scenes::onLoaded().Add(
            [&](engine::Scene& scene, engine::LoadSceneMode) { loaded.push_back(scene.name()); });
        start->EnterGame();
        // Leaves half a second for a level load to finish, and the same time for a wrong load to
        // show itself.
        StepSeconds(0.5);
        engine::Scenes::onLoaded().Remove(token);
        EXPECT_EQ(loaded, c.valid == 1 ? Lines{"login"} : Lines{});
        EXPECT_EQ(LinesWith("lvid:10001").size(), c.valid == 1 ? 1u : 0u);
        EXPECT_EQ(PacingRequests(), c.adapter ? 1u : 0u);
    }
}

TEST_F(GameStartTest, PacingReplies) {
    // A manager that got no usable reply keeps 0, 2 and 15. The reply is applied whole or not at
    // all: with ad_start_lv as text, the valid gap of 30 seconds is dropped too and 15 stays. The
    // code may be a number or a text. A refusal or a failed request is silent, whereas an
    // unreadable reply warns once.
    struct Case {
        const char* name;
        const char* reply;  // none: the request fails
        int startLv;
        int interstitialNum;
        float interstitialTime;
        bool warning;
    };
    const Case cases[] = {
        {"number code", R"({"code":200,"data":{"ad_start_lv":3,"ad_min_lv_gap":2,"ad_min_sec_gap":30}})", 3, 2,
         30.0f, false},
        {"text code", R"({"code":"200","msg":"ok","data":{"ad_start_lv":4,"ad_min_lv_gap":1,"ad_min_sec_gap":5}})",
         4, 1, 5.0f, false},
        {"refused", R"({"code":"500","data":{"ad_start_lv":3,"ad_min_lv_gap":2,"ad_min_sec_gap":30}})", 0, 2,
         15.0f, false},
        {"not JSON", "<html>", 0, 2, 15.0f, true},
        {"no data", R"({"code":200})", 0, 2, 15.0f, true},
        {"a text field", R"({"code":200,"data":{"ad_start_lv":"3","ad_min_lv_gap":2,"ad_min_sec_gap":30}})", 0,
         2, 15.0f, true},
        {"failed", nullptr, 0, 2, 15.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NextCase();
        PlaceCentre(0, true);
        // Prepared before the entry sends its request. With no reply set for the address, the fake
        // transport lets the request fail.
        if (c.reply != nullptr) fake->SetReply(PacingUrl(), c.reply);
        PlaceStart();
        StartWithoutEntry();
        start->EnterGame();
        // Frames in which the reply can be handed to the manager.
        Step(2);
        const AdManager& manager = *SdkCenter::Instance()->adMgr;
        EXPECT_EQ(manager.startLv, c.startLv);
        EXPECT_EQ(manager.interstitialNum, c.interstitialNum);
        EXPECT_FLOAT_EQ(manager.interstitialTime, c.interstitialTime);
        EXPECT_EQ(LinesWith("advertising pacing reply").size(), c.warning ? 1u : 0u);
    }
}

// Two hashes in a row keep an empty piece between them, and an empty name gives one empty piece,
// not an empty list. The outer list has one entry for each row, in the same order.
TEST(GameStartSoundsTest, ListsSplitAtHashKeepingEmptyPieces) {
    std::vector<SoundDefine> rows(3);
    rows[0].soundName = "a#b#c";
    rows[1].soundName = "a##b";
    rows[2].soundName = "";
    const auto sounds = Game::GameStart::GetConfigSounds(rows);
    ASSERT_EQ(sounds.size(), 3u);
    EXPECT_EQ(sounds[0], (Lines{"a", "b", "c"}));
    EXPECT_EQ(sounds[1], (Lines{"a", "", "b"}));
    EXPECT_EQ(sounds[2], (Lines{""}));
}

TEST_F(GameStartTest, SwitchReplies) {
    // An entry with type_enum 3 sets VALID to its status, and the last of two such entries wins: 0
    // and then 5 gives 5. A refusal, text that is not JSON, or a type_enum written as text gives
    // 1. So does an error, even when the body that came with it is well formed.
    struct Case {
        const char* text;
        bool failed;
        int valid;
    };
    const Case cases[] = {
        {R"({"code":"500"})", false, 1},
        {R"({"code":200,"data":{"list":[{"type_enum":3,"status":0}]}})", false, 0},
        {R"({"code":"200","data":{"list":[{"type_enum":3,"status":0},{"type_enum":3,"status":5}]}})", false, 5},
        {R"({"code":200,"data":{"list":[{"type_enum":"3","status":0}]}})", false, 1},
        {"not json", false, 1},
        {R"({"code":200,"data":{"list":[{"type_enum":3,"status":0}]}})", true, 1},
    };
    // No frame is run here: the reply handler is called directly on the component.
    PlaceStart();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No row expects 7, so every value checked below must have been written by the handler.
        SwitchManager::Instance()->SetSwitch(SwitchState::VALID, 7);
        start->startEnterGame = false;
        std::optional<Lum::Error> error;
        // The error carries no details; that it is present is enough to make the reply count as
        // failed.
        if (c.failed) error = Lum::Error();
        start->OnSwitchReply(c.text, error);
        EXPECT_EQ(SwitchManager::Instance()->GetSwitch(SwitchState::VALID), c.valid);
        // Raised after a failed reply as well, so a service that cannot be reached does not keep
        // the player from entering.
        EXPECT_TRUE(start->startEnterGame);
    }
}

TEST_F(GameStartTest, MissingLevelRowFallsBackToTheFirstRow) {
    const std::optional<LevelDefine> row = GameManager::LevelRow(10999);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->id, 10001);
    // Checked before the next lookup. Row 10002 exists and is returned as it is.
    EXPECT_EQ(console().Count(engine::LogLevel::Error, "no level row for id 10999"), 1u);
    EXPECT_EQ(GameManager::LevelRow(10002)->id, 10002);
}

TEST_F(GameStartTest, WithNoLevelRowsNothingLoadsAndTheLoadingViewStays) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "config.db").c_str(), &db), SQLITE_OK);
    // The rows are removed from the file itself, which the fixture has already opened. The cache
    // and the open database must therefore be dropped and Init called again before the start reads
    // the table.
    ASSERT_EQ(sqlite3_exec(db, "DELETE FROM level;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    ConfigPool::ClearCache();
    Lum::CoreTesting::ResetConfigDatabase();
    Lum::DataSqlite::Init(folder / "config.db");
    std::vector<std::string> loaded;
    engine::Scenes::onLoaded().Add([&](engine::Scene& scene, engine::LoadSceneMode) { loaded.push_back(scene.name()); });
    // VALID is not blocked here and no centre holds the start back, so only the empty table keeps
    // a level from loading.
    PlaceStart();
    Step(10);
    EXPECT_TRUE(start->hasInitComplete);
    // A fresh record asks for id 0, and with no first row to fall back on the lookup finds
    // nothing.
    EXPECT_EQ(console().Count(engine::LogLevel::Error, "no level row for id 0"), 1u);
    EXPECT_EQ(loaded, Lines{});
    EXPECT_NE(LoadingMediator::Current(), nullptr);
}

// The level load frees the start scene, the start component included, before the scene-loaded handler
// runs: the handler needs nothing of it. It shows one idle view, loops "bg" and removes itself.
TEST_F(GameStartTest, TheLevelLoadShowsTheIdleViewOnceAndLoopsTheMusic) {
    // One channel that already counts as ready, so the start does not have to wait for analytics.
    PlaceCentre(1, false);
    AnalysisManager::s_initCompleteCnt = 1;
    // The reference turns null when the component is freed, which makes the check below possible;
    // the fixture's plain pointer would dangle.
    engine::Ref<Game::GameStart> held(&PlaceStart());
    StepSeconds(1);
    EXPECT_EQ(engine::Scenes::Active().name(), "login");
    EXPECT_EQ(held.Get(), nullptr);  // freed with the start scene
    const auto& record = Game::GameViews::s_idleView;
    ASSERT_TRUE(record->uiObj);
    EXPECT_TRUE(record->uiObj->activeSelf());
    const engine::AudioSource* music = SoundMgr::Instance()->BackgroundSource();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->loop);
    EXPECT_TRUE(music->isPlaying());
    ASSERT_TRUE(music->clip);
    EXPECT_EQ(music->clip->name(), "bg");
    // Sound effects on after the entry with the default preferences: the record was first made in the
    // entry, after the scene flow subscribed, so its one preference publication reached it.
    EXPECT_TRUE(EffectsPlay());
    // The analytics address, and no timing record on a desktop.
    EXPECT_EQ(AnalysisMgr::Instance()->analysisHttp(), ServiceOrigin::Get() + "/api/game/analysis/create");
    // The platform is left at its default here; the phone test below expects the record that is
    // absent in this one.
    EXPECT_EQ(TimingRecord(), Lines{});
    // A later load does not show the view again.
    const std::size_t shows = console().Count(engine::LogLevel::Warning, "Load page from cache");
    // Showing a view again from the cache logs a warning, so an unchanged count after this second
    // load means that the handler did not run again.
    engine::Scenes::Load("example");
    Step(2);
    EXPECT_EQ(console().Count(engine::LogLevel::Warning, "Load page from cache"), shows);
}

TEST_F(GameStartTest, OnAPhoneTheTimingRecordFollowsTheIdleView) {
    // Set before the start runs, as the platform decides whether the record is sent. The fixture's
    // destructor resets it.
    engine::Application::SetPlatform(engine::PlatformKind::Android);
    // The balance travels in the record as text: 1230 is expected back as parama=1230.
    GameData::Instance().SetCurMoney(1230);
    PlaceStart();
    StepSeconds(1);
    ASSERT_EQ(engine::Scenes::Active().name(), "login");
    const Lines record = TimingRecord();
    ASSERT_EQ(record.size(), 4u);
    EXPECT_EQ(record[0], "actionId=1005");
    EXPECT_EQ(record[1], "moduleId=1000");
    EXPECT_EQ(record[2], "parama=1230");
    // Only the key is compared, not the value; a match at position 0 means that the entry begins
    // with it.
    EXPECT_EQ(record[3].rfind("paramb=", 0), 0u);
    EXPECT_TRUE(TimeData::Instance().overTime().has_value());
}

// The saved preferences applied whenever the record publishes them.
TEST_F(GameStartTest, LocalPreferenceTable) {
    struct Case {
        double bgSound;
        double fxSound;
        bool viberate;
    };
    // The manager is added by hand, without a start object, so that it is listening before the
    // first preferences are published. The music is started as well, so that there is a source to
    // mute.
    GlobalBehaviourManger::Instance()->AddGlobalMeditor<GameManager>(false);
    SoundMgr::Instance()->PlayBackgroundMusic(true, "bg");
    // Both volumes work as plain switches with the limit at zero: 0.5 plays and -1 is off.
    for (const Case c : {Case{1, 1, true}, Case{0, 1, false}, Case{1, 0, true}, Case{0, 0, false}, Case{0.5, -1, true}}) {
        SCOPED_TRACE(testing::Message() << c.bgSound << " " << c.fxSound << " " << c.viberate);
        // Set to true before each row, so the false checked below must come from the preferences
        // being applied. The vibration flag itself shows in Haptics instead.
        ShakeMgr::Instance()->isShake = true;
        // The data takes its fields in another order than the table: vibration first, then music,
        // then effects.
        GameData::Instance().SaveLocalPreference(
            std::make_shared<LocalPreferenceData>(LocalPreferenceData{c.viberate, c.bgSound, c.fxSound}));
        ASSERT_NE(SoundMgr::Instance()->BackgroundSource(), nullptr);
        EXPECT_EQ(SoundMgr::Instance()->BackgroundSource()->mute, !(c.bgSound > 0));
        EXPECT_EQ(EffectsPlay(), c.fxSound > 0);
        EXPECT_FALSE(ShakeMgr::Instance()->isShake);
        EXPECT_EQ(engine::Haptics::active(), c.viberate);
    }
}

TEST_F(GameStartTest, ASecondGameManagerIsRefused) {
    // Takes the place that the start wants to fill in its first frame. The start's own attempt is
    // then refused with one logged error.
    GlobalBehaviourManger::Instance()->AddGlobalMeditor<GameManager>(false);
    PlaceStart();
    Step(1);
    EXPECT_EQ(console().Count(engine::LogLevel::Error, "Can not add same meditor GameManager"), 1u);
}

}  // namespace
