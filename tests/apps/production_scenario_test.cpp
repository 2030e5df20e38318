// Production on the packed sample bar, played by taps: the bar begins (the test answers "idleStart" as the
// idle view does) and its first entry opens production with the one unlocked beer on the shelf; a tap on
// "Point0" makes it through the whole sequence on fixed frames, a tap on the finished drink flies it off,
// its record is kept and saved and holds its kind's slot; "Point1" is bought; the main camera shows the
// production view while production is on and the idle view, which a drag pans, after it; a new World over
// the same preference store restores the bought point and the made drink.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "apps/nightbar/start_up/compose_runtime.h"
#include "engine/bundles/bundle_file.h"
#include "engine/core/world.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "engine/platform/sqlite_preference_store.h"
#include "engine/render/camera.h"
#include "engine/render/virtual_camera.h"
#include "engine/scene/scenes.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "framework/app/ui_root2d.h"
#include "framework/assets/asset_bundle_manager.h"
#include "framework/assets/assets_testing.h"
#include "framework/core/core_testing.h"
#include "framework/core/cross_ctx_evt_manager.h"
#include "framework/core/path_helper.h"
#include "game/app/game_data.h"
#include "game/app/game_layers.h"
#include "game/idle/idle_hooks.h"
#include "game/idle/idle_mgr.h"
#include "game/idle/product_item.h"
#include "game/idle/product_mgr.h"
#include "game/idle/product_point.h"
#include "tests/apps/pack_content.h"
#include "tests/engine/temp_folder.h"
#include "tests/framework/app/ui_root_template.h"

namespace {

constexpr double kFrame = 1.0 / 30;

class ProductionScenarioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PackRealContent(content.path()));
        hooks = IdleHooks::Get();
    }
    void TearDown() override {
        CloseWorld();
        IdleHooks::Get() = hooks;
        engine::Application::Reset();
    }

    // A World with the runtime composed on the packed content, the UI root, and bar_01 loaded through the
    // asset manager over the store in `folder`; "idleStart" is answered with Begin(1).
    void OpenBar() {
        Lum::CoreTesting::ResetAll();
        Lum::AssetsTesting::ResetAll();
        engine::Scenes::Reset();
        GameData::ResetForTests();
        world = std::make_unique<engine::World>();
        engine::Application::SetDataPath(content / "Data");
        engine::Application::SetStreamingAssetsPath(content / "StreamingAssets");
        ASSERT_TRUE(Nightbar::ComposeRuntime(content / "Data/resources.orv"));
        GameLayers::Apply();
        IdleHooks::Get().closeLoading = [](std::function<void()> closed) { closed(); };
        IdleHooks::Get().showProductView = [this] { log.push_back("productView"); };
        engine::Preferences::Install(std::make_unique<engine::SqlitePreferenceStore>(store / "preferences.db"));
        Lum::PathHelper::Init(Lum::EnumI18nType::kDefault);
        Lum::PathHelper::AddSearchPath(content / "StreamingAssets/AssetBundles/StandaloneWindows/", true);
        engine::SceneObject& app = world->CreateObject("App");
        world->MarkPersistent(app);
        app.AddComponent<Lum::AssetBundleManager>();
        ASSERT_TRUE(Lum::AssetBundleManager::Initialize());
        uiRoot = PlaceUIRoot();
        ASSERT_TRUE(uiRoot);
        world->MarkPersistent(*uiRoot);
        Lum::UIRoot2d::Instance()->InitUIRoot();
        Lum::CrossCtxEvtManager::AddEvtListener("idleStart", Lum::EvtObjCallback([](const std::any&) {
                                                    if (IdleMgr* idle = IdleMgr::Instance()) idle->Begin(1);
                                                }));
        Lum::AssetBundleManager::Instance()->LoadScene("Level", "bar_01", false);
        for (int i = 0; i < 20 && !(IdleMgr::Instance() && IdleMgr::Instance()->IsBegan); ++i) Step();
        idle = IdleMgr::Instance();
        products = ProductMgr::Instance();
        ASSERT_NE(idle, nullptr);
        ASSERT_TRUE(idle->IsBegan);
        ASSERT_NE(products, nullptr);
        ASSERT_EQ(products->ProductPoints().size(), 3u);
    }
    void CloseWorld() {
        world.reset();
        engine::BundleFile::UnloadAll(true);
        Lum::AssetsTesting::ResetAll();
        engine::Scenes::Reset();
        Lum::CoreTesting::ResetAll();
        GameData::ResetForTests();
        engine::Preferences::Install(nullptr);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Step(kFrame);
    }
    template <class F>
    bool StepUntil(F done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) Step();
        return done();
    }
    // A press and a release at the screen point of `where` through the main camera.
    void Tap(const engine::Vector3& where) {
        engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        const engine::Vector3 screen = camera->WorldToScreen(where);
        engine::InputSnapshot input;
        input.mousePosition = {screen.x, screen.y};
        input.mouseButtons[0] = true;
        engine::Input::SetSnapshot(input);
        Step();
        input.mouseButtons[0] = false;
        engine::Input::SetSnapshot(input);
        Step();
    }
    ProductPoint& Point(int i) { return *products->ProductPoints()[static_cast<std::size_t>(i)]; }
    engine::Vector3 ButtonOf(int i) { return Point(i).btnPoint->transform().position(); }
    // A vertical mouse drag of `dy` pixels (up positive) from the lower left of the screen, off the bar's
    // buttons, then the release.
    void Drag(float dy) {
        engine::InputSnapshot input;
        input.mousePosition = {60, 400};
        input.mouseButtons[0] = true;
        engine::Input::SetSnapshot(input);
        Step();
        for (int i = 1; i <= 4; ++i) {
            input.mousePosition = {60, 400 + dy * static_cast<float>(i) / 4};
            engine::Input::SetSnapshot(input);
            Step();
        }
        input.mouseButtons[0] = false;
        engine::Input::SetSnapshot(input);
        Step();
    }
    engine::Camera& MainCamera() {
        engine::Camera* camera = engine::Camera::main();
        EXPECT_NE(camera, nullptr);
        return *camera;
    }
    // The main camera stands where `view` stands, with its lens, in the projection of its mode.
    void ExpectView(const engine::VirtualCamera* view, bool orthographic) {
        ASSERT_NE(view, nullptr);
        ASSERT_NE(engine::Camera::main(), nullptr);
        const engine::Camera& camera = MainCamera();
        EXPECT_EQ(camera.transform().position(), view->transform().position()) << view->object().name();
        EXPECT_EQ(camera.transform().rotation(), view->transform().rotation()) << view->object().name();
        EXPECT_EQ(camera.orthographicSize, view->lens.orthographicSize) << view->object().name();
        EXPECT_EQ(camera.fieldOfView, view->lens.fieldOfView) << view->object().name();
        EXPECT_EQ(camera.orthographic, orthographic) << view->object().name();
    }
    std::vector<std::string> CameraWarnings() const {
        std::vector<std::string> lines;
        for (const auto& line : world->console().Lines(engine::LogLevel::Warning))
            if (line.text.find("amera") != std::string::npos) lines.push_back(line.text);
        return lines;
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> lines;
        for (const auto& line : world->console().Lines(engine::LogLevel::Error)) lines.push_back(line.text);
        return lines;
    }

    engine::testing::TempFolder content;
    engine::testing::TempFolder store;
    IdleHooks hooks;
    std::unique_ptr<engine::World> world;
    engine::Ref<engine::SceneObject> uiRoot;
    IdleMgr* idle = nullptr;
    ProductMgr* products = nullptr;
    std::vector<std::string> log;
};

TEST_F(ProductionScenarioTest, ADrinkIsMadeAtAPointFliesOffAndIsKeptAcrossWorlds) {
    ASSERT_NO_FATAL_FAILURE(OpenBar());
    // 1. The first entry opened production: one beer on the shelf, selected.
    EXPECT_TRUE(products->IsEnter);
    EXPECT_TRUE(idle->IsInProduct());
    EXPECT_EQ(log, std::vector<std::string>{"productView"});
    ProductSelector* shelf = products->_productSelector.Get();
    ASSERT_NE(shelf, nullptr);
    ASSERT_EQ(shelf->GetCount(), 1);
    ProductItem* beer = shelf->GetItem(0);
    EXPECT_EQ(beer->Info._resPath, "Drinks/beer");
    EXPECT_EQ(shelf->focusItem(), beer);
    EXPECT_EQ(products->_template.Get(), beer);
    ASSERT_TRUE(beer->View);
    EXPECT_EQ(beer->View->txtPrice->text(), "$" + std::to_string(beer->Info.ProductPrice()));
    EXPECT_EQ(Point(0).State, ProductPoint::EStata::Idle);
    EXPECT_EQ(Point(1).State, ProductPoint::EStata::Lock);
    EXPECT_EQ(Point(2).State, ProductPoint::EStata::Lock);
    // The main camera shows the production view.
    ASSERT_NO_FATAL_FAILURE(ExpectView(products->_productVCam.Get(), true));
    // The product view hands over its fly target, in front of the UI camera.
    engine::Camera* uiCam = Lum::UIRoot2d::Instance()->uiCam.Get();
    ASSERT_NE(uiCam, nullptr);
    engine::SceneObject& flyTarget = world->CreateObject("FlyTarget", &uiCam->transform());
    flyTarget.transform().SetLocalPosition({2, 5, 10});
    products->SetFlyPoint(&flyTarget.transform());

    // 2. A tap on Point0 makes the beer through the whole sequence.
    Tap(ButtonOf(0));
    ASSERT_EQ(Point(0).State, ProductPoint::EStata::Product);
    EXPECT_EQ(Point(0).Item.Get(), beer);
    EXPECT_EQ(shelf->GetCount(), 0);
    EXPECT_EQ(products->_template.Get(), nullptr);
    ProductMachine* machine = Point(0).productMachine.Get();
    ASSERT_NE(machine, nullptr);
    EXPECT_TRUE(machine->object().activeInHierarchy());
    EXPECT_TRUE(machine->IsProducting);
    ASSERT_TRUE(StepUntil([&] { return Point(0).State == ProductPoint::EStata::Pick; }, 300));
    EXPECT_TRUE(beer->IsFinished);
    for (int i = 0; i < beer->LayerCount(); ++i) EXPECT_NEAR(beer->LiquidVolume->layers[static_cast<std::size_t>(i)].amount, beer->GetLayerAmount(i), 1e-4);
    EXPECT_NE(beer->combinesObject(), nullptr) << "the foam cap merged";
    EXPECT_FALSE(machine->object().activeSelf()) << "the machine hides once it is done";
    EXPECT_FLOAT_EQ(Point(0).imgBar->fillAmount(), 1.0f);

    // 3. A tap on the finished drink (over its point) flies it off on the fly layer.
    Tap(beer->transform().position());
    ASSERT_EQ(Point(0).State, ProductPoint::EStata::Fly);
    bool onFlyLayer = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            onFlyLayer |= beer->object().layer() == GameLayers::kProductFly;
            return Point(0).State == ProductPoint::EStata::Idle;
        },
        120));
    EXPECT_TRUE(onFlyLayer);

    // 4. Its record is kept and saved; the refill after it adds no second beer.
    ASSERT_EQ(idle->Data->OwnItemDatas().size(), 1u);
    EXPECT_EQ(idle->Data->OwnItemDatas()[0]->index, 0);
    EXPECT_FALSE(idle->Data->OwnItemDatas()[0]->add);
    const std::string saved = engine::Preferences::GetString("sd_idle_1");
    EXPECT_NE(saved.find(R"("ownItemDatas":[{"index":0,"add":false}])"), std::string::npos) << saved;
    EXPECT_EQ(shelf->GetCount(), 0) << "the beer's slot stays in use until its customer leaves";

    // 5. Buying Point1 with enough money makes it usable.
    GameData::Instance().AddCurMoney(mpz_class(1000));
    const mpz_class before = GameData::Instance().GetCurMoney();
    Tap(ButtonOf(1));
    EXPECT_EQ(Point(1).State, ProductPoint::EStata::Idle);
    const mpz_class after = GameData::Instance().GetCurMoney();
    EXPECT_EQ(after, before - 200);
    EXPECT_TRUE(idle->Data->IsPointUnlocked(1));

    // 6. Leaving production brings the idle view back, which a drag pans; entering again shows production.
    products->Exit();
    Step();
    ASSERT_NO_FATAL_FAILURE(ExpectView(idle->IdleVCam(), false));
    const float idleZ = idle->IdleVCam()->transform().position().z;
    const auto viewZ = [&] { return MainCamera().transform().position().z; };
    Drag(-200);
    ASSERT_TRUE(StepUntil([&] { return viewZ() == idleZ + 1; }, 120)) << "a drag down pans to the +z limit";
    ASSERT_NO_FATAL_FAILURE(ExpectView(idle->IdleVCam(), false));
    products->Enter();
    Step();
    ASSERT_NO_FATAL_FAILURE(ExpectView(products->_productVCam.Get(), true));
    products->Exit();
    Step();
    ASSERT_NO_FATAL_FAILURE(ExpectView(idle->IdleVCam(), false));
    EXPECT_EQ(viewZ(), idleZ + 1) << "the panned view is kept";
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_EQ(CameraWarnings(), std::vector<std::string>{});

    // 7. A new World over the same store restores the bought point and the made drink.
    CloseWorld();
    log.clear();
    ASSERT_NO_FATAL_FAILURE(OpenBar());
    EXPECT_FALSE(products->IsEnter) << "only the first entry opens production";
    EXPECT_EQ(Point(1).State, ProductPoint::EStata::Idle);
    EXPECT_EQ(Point(2).State, ProductPoint::EStata::Lock);
    ASSERT_EQ(idle->Data->OwnItemDatas().size(), 1u);
    EXPECT_EQ(idle->Data->OwnItemDatas()[0]->index, 0);
    EXPECT_EQ(GameData::Instance().GetCurMoney(), after);
    ASSERT_NO_FATAL_FAILURE(ExpectView(idle->IdleVCam(), false));
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_EQ(CameraWarnings(), std::vector<std::string>{});
}

}  // namespace
