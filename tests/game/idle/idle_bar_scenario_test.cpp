// A headless bar: the fixture bar scene with the packed "Configurations" bundle, begun by the "idleStart"
// handshake on a SQLite preference store, then entered again in a second World over the same store.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/platform/fs.h"
#include "engine/platform/sqlite_preference_store.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_document.h"
#include "framework/app/game_tutorial_mgr.h"
#include "framework/core/cross_ctx_evt_manager.h"
#include "tests/engine/temp_folder.h"
#include "tests/framework/app/ui_fixture.h"
#include "tests/game/idle/idle_fixture.h"

namespace {

// Makes BundleFolder callable from a fixture that does not derive from UIFixture; no object of
// this type is created.
struct PackedContent : UIFixture {
    using UIFixture::BundleFolder;
};

class IdleBarScenarioTest : public AppFixture {
  protected:
    // Tears the world down while log and folder still exist, because the money hook captures this
    // fixture and writes to log.
    ~IdleBarScenarioTest() override { CloseWorld(); }

    // A World with the asset facade on the packed bundles, the bar scene loaded, and the idle view's side of
    // the handshake: "idleStart" is answered with Begin(1).
    void OpenBar() {
        ResetIdleState();
        RegisterGameIdleTypes(engine::TypeRegistry::Global());
        // Each opening installs a new store object on the same file, so on the second entry the
        // record has to come back through the database.
        engine::Preferences::Install(std::make_unique<engine::SqlitePreferenceStore>(folder / "preferences.db"));
        IBarFloor::Install(std::make_shared<RecordingFloor>(log));
        IdleHooks::Get().setCurMoney = [this](const mpz_class& money) { log->push_back("money " + money.get_str()); };
        engine::InstallContentLoaders();
        engine::Scenes::Reset();
        Lum::AssetsTesting::ResetAll();
        Lum::PathHelper::Init(Lum::EnumI18nType::kDefault);
        Lum::PathHelper::AddSearchPath(PackedContent::BundleFolder(), true);
        engine::SceneObject& app = world->CreateObject("App");
        // Keeps the asset bundle manager alive when loading the bar scene clears away ordinary
        // objects.
        world->MarkPersistent(app);
        app.AddComponent<Lum::AssetBundleManager>();
        Lum::AssetBundleManager::Initialize();

        engine::Scenes::RegisterDocument("bar", "tests", "bar.scene", [](std::string& error) {
            engine::ContentProblem problem;
            auto document = engine::SceneDocument::Parse(
                engine::fs::ReadAllText(std::string(NIGHTBAR_SOURCE_DIR) + "/tests/game/idle/data/bar.scene"),
                engine::ContentKind::kScene, &engine::TypeRegistry::Global(), problem);
            error = problem.Text();
            return document;
        });
        // Has to be registered before the scene loads, or the handshake would find no listener.
        // The manager is looked up when the event arrives because it comes with the scene and does
        // not exist yet at this point.
        Lum::CrossCtxEvtManager::AddEvtListener("idleStart", Lum::EvtObjCallback([](const std::any&) {
                                                    if (IdleMgr* idle = IdleMgr::Instance()) idle->Begin(1);
                                                }));
        engine::Scenes::Load("bar");
    }
    void CloseWorld() {
        // The world goes first, so its components are destroyed while the bundles, assets and idle
        // state they may use are still there. The shared state is cleared after that.
        world.reset();
        engine::BundleFile::UnloadAll(true);
        Lum::AssetsTesting::ResetAll();
        engine::Scenes::Reset();
        ResetIdleState();
        AppFixture::Reset();
    }

    engine::testing::TempFolder folder;
    // Shared with RecordingFloor, which holds its own reference, so the entries stay valid however
    // long the installed floor lives.
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
};

TEST_F(IdleBarScenarioTest, TheBarBeginsPaysOnceAndKeepsItsRecordAcrossWorlds) {
    OpenBar();
    // This fixture sets no closeLoading hook and calls no completion by hand; a few frames are
    // enough for the handshake and the begin.
    Step(3);
    IdleMgr* idle = IdleMgr::Instance();
    ASSERT_NE(idle, nullptr);
    EXPECT_TRUE(idle->IsBegan);
    EXPECT_EQ(idle->Configuration->name(), "idle_001");
    EXPECT_EQ(*log, (std::vector<std::string>{"buildings", "customers", "money 150"}));
    const std::string record = engine::Preferences::GetString("sd_idle_1");
    // The saved record already says that the first entry is over. That is what stops the second
    // world below from paying the reward again.
    EXPECT_NE(record.find(R"({"isFirstEnter":false,"level":1,)"), std::string::npos) << record;

    // The scene's services: the closed way point is never chosen, the hand follows the bar, the overview
    // camera takes over at once.
    ASSERT_EQ(idle->WayPoints().size(), 3u);
    // The choice is random, so it is repeated: if one of the three points were closed but still
    // drawn evenly, 20 draws would miss it with a chance of (2/3)^20, about 0.03 %.
    for (int i = 0; i < 20; ++i) {
        engine::Transform* point = nullptr;
        engine::Vector3 position;
        idle->RandomWayPosition({0, 0, 0}, nullptr, point, position);
        ASSERT_NE(point, nullptr);
        EXPECT_NE(point->name(), "Closed");
        EXPECT_LE(engine::Vector3::Distance(position, point->position()), 0.75f + 1e-4f);
    }
    GameTutorialItem* tutorial = GameTutorialMgr::Instance()->GetTutorial("ClickEmployeWaiter");
    ASSERT_NE(tutorial, nullptr) << "the scene's tutorial group registered the hand";
    engine::SceneObject* hand = tutorial->gameObject();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->name(), "Hand");
    IdleMgr::SetUITutorialPosByWorldPos("ClickEmployeWaiter", {2, 0, 3}, true);
    // Kept for comparison: the world position stays the same while the camera changes, so the
    // hand's place on the screen has to change too.
    const engine::Vector2 placed = hand->GetComponent<engine::RectTransform>()->anchoredPosition();
    EXPECT_NE(placed, engine::Vector2(0, 0));
    engine::Camera* camera = engine::Camera::main();
    EXPECT_EQ(camera->transform().position(), engine::Vector3(5, 6, -7)) << "the later camera of one priority";
    IdleMgr::SwitchVirtualCamera(idle->IdleVCam(), 0, engine::CameraBlendStyle::Cut, 11);
    // The switch reaches the main camera during the next frame; with a cut and no blend time, one
    // frame is enough for the full move.
    Step();
    EXPECT_EQ(camera->transform().position(), engine::Vector3(0, 10, -10));
    // Works out the hand's anchor again from its world position, now seen through the overview
    // camera.
    idle->OnCamMoved();
    EXPECT_NE(hand->GetComponent<engine::RectTransform>()->anchoredPosition(), placed) << "re-anchored";
    EXPECT_EQ(console().Count(engine::LogLevel::Error), 0u);

    // Entered again in a new World over the same store: no reward, the same record.
    CloseWorld();
    // Has to exist before OpenBar, which creates the App object in it.
    world = std::make_unique<engine::World>();
    log->clear();
    OpenBar();
    Step(3);
    ASSERT_NE(IdleMgr::Instance(), nullptr);
    EXPECT_TRUE(IdleMgr::Instance()->IsBegan);
    // "money 150" is gone, while the buildings and customers are set up as before.
    EXPECT_EQ(*log, (std::vector<std::string>{"buildings", "customers"}));
    EXPECT_EQ(engine::Preferences::GetString("sd_idle_1"), record);
    // Replaces the SQLite store before the folder that holds its file is destroyed with the
    // fixture.
    engine::Preferences::Install(nullptr);
}

}  // namespace
