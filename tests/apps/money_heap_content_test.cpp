// The packed "Props" templates with the registered types, the clips behind every sound of the sound
// table, and a begun sample bar whose money heap takes payments and one tap.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/nightbar/start_up/compose_runtime.h"
#include "engine/bundles/bundle_file.h"
#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scenes.h"
#include "engine/ui/input.h"
#include "engine/ui/ui.h"
#include "framework/app/pool_manager.h"
#include "game/floor/drinks_table_attributes.h"
#include "game/idle/idle_mgr.h"
#include "game/idle/item_heap.h"
#include "game/idle/money_heap.h"
#include "game/idle/time_counter.h"
#include "tests/apps/pack_content.h"
#include "tests/engine/temp_folder.h"

namespace {

// Each test gets its own freshly packed folder, World and list of opened bundles. The bundle
// files, scenes, input and application paths live in static engine state rather than in the
// fixture, so SetUp and TearDown have to reset them or one test would see what another left.
class MoneyHeapContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // An ASSERT inside a helper only leaves that helper, so the wrapper is what stops SetUp
        // when packing fails. The runtime below is composed from the resources.orv that this step
        // writes.
        ASSERT_NO_FATAL_FAILURE(PackRealContent(out.path()));
        engine::Scenes::Reset();
        engine::Application::SetDataPath(out / "Data");
        engine::Application::SetStreamingAssetsPath(out / "StreamingAssets");
        ASSERT_TRUE(Nightbar::ComposeRuntime(out / "Data/resources.orv"));
    }
    // Runs before the members are destroyed, so the bundles are unloaded while the World and the
    // folder still exist.
    void TearDown() override {
        engine::Input::Reset();
        engine::BundleFile::UnloadAll(true);
        engine::Scenes::Reset();
        engine::Application::Reset();
    }
    // Opens one packed bundle by file name and keeps a reference to it in `bundles` for the rest
    // of the test. The result is pushed even when opening failed, so `bundles.back()` is what the
    // latest call returned. A function with a return value cannot use ASSERT, so a failure is only
    // recorded here and callers that need the bundle assert on it themselves.
    engine::Ref<engine::BundleFile> Open(const std::string& name) {
        auto bundle = engine::BundleFile::Open((out / "StreamingAssets/AssetBundles/StandaloneWindows") + "/" + name, 7);
        EXPECT_TRUE(bundle) << name;
        bundles.push_back(bundle);
        return bundle;
    }

    engine::testing::TempFolder out;
    engine::World world;
    std::vector<engine::Ref<engine::BundleFile>> bundles;
};

// Checks the authored templates field by field. The heap is examined on an instance, while the
// coin and the time counter are read from the loaded templates directly.
TEST_F(MoneyHeapContentTest, ThePropsTemplatesBuildWithTheirParts) {
    auto props = Open("props.orv");
    ASSERT_TRUE(props);
    auto coin = props->Load<engine::SceneObject>("coin");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->transform().localScale(), engine::Vector3::one);

    auto heapTemplate = props->Load<engine::SceneObject>("moneyHeap");
    ASSERT_TRUE(heapTemplate);
    engine::Ref<engine::SceneObject> heap = engine::Instantiate(heapTemplate);
    EXPECT_EQ(heap->layer(), engine::Layers::Number("MoneyHeap"));
    EXPECT_NE(heap->GetComponent<engine::BoxCollider>(), nullptr);
    const ItemHeap* items = heap->GetComponent<ItemHeap>();
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->PointCount(), 12);
    EXPECT_EQ(items->_overlayCount, 6);
    const MoneyHeap* money = heap->GetComponent<MoneyHeap>();
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->_bornMode, MoneyHeap::EBornMode::Multi);
    // Compares addresses: the heap's prefab reference has to resolve to the very object that the
    // bundle hands out for "coin", not to an equal copy of it.
    EXPECT_EQ(money->_moneyPrefab.Get(), coin.Get());
    EXPECT_EQ(money->_pickMask, engine::Layers::Mask({"MoneyHeap"}));
    EXPECT_TRUE(money->_bornPoint);

    // The places are what CreatePoints lays out for the heap's own grid settings.
    engine::Ref<engine::SceneObject> regenerated = engine::Instantiate(heapTemplate);
    // The second instance is rebuilt while the first keeps its authored points, so positions and
    // names can be compared index by index. A change to the grid settings without new points in
    // the template, or the reverse, fails here.
    ItemHeap* copy = regenerated->GetComponent<ItemHeap>();
    std::vector<engine::Vector3> authored;
    for (const auto& point : items->Points()) authored.push_back(point->localPosition());
    copy->CreatePoints();
    copy->InitItemPoints();
    // Fatal, because the loop below indexes the points up to 12.
    ASSERT_EQ(copy->PointCount(), 12);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(copy->Points()[i]->localPosition(), authored[i]) << i;
        EXPECT_EQ(copy->Points()[i]->object().name(), items->Points()[i]->object().name());
    }

    auto counterTemplate = props->Load<engine::SceneObject>("timeCounter");
    ASSERT_TRUE(counterTemplate);
    const TimeCounter* counter = counterTemplate->GetComponent<TimeCounter>();
    ASSERT_NE(counter, nullptr);
    ASSERT_TRUE(counter->_bar);
    EXPECT_EQ(counter->_bar->type(), engine::ImageType::Filled);
    EXPECT_EQ(counterTemplate->GetComponent<engine::Canvas>()->renderMode(), engine::CanvasRenderMode::World);
    EXPECT_TRUE(world.console().Lines(engine::LogLevel::Error).empty());
}

// Reads the sound rows out of the SQL text itself, so a clip named in the table but not packed
// into the audio bundle fails under its own name.
TEST_F(MoneyHeapContentTest, EverySoundOfTheTableHasAClip) {
    // The last quoted text of each sound row is its clip list, "#" between names.
    std::ifstream sql(std::string(NIGHTBAR_SOURCE_DIR) + "/content/config/data.sql");
    // These three are checked as well, whether or not a row of the table names them.
    std::vector<std::string> names = {"button", "bg", "victory1"};
    int rows = 0;
    for (std::string line; std::getline(sql, line);) {
        // Searching backwards from position 0 can only match at the start of the line, so this is
        // a prefix test.
        if (line.rfind("INSERT INTO sound ", 0) != 0) continue;
        ++rows;
        // A row ending in 'a#b'); has `close` on its last quote and `open` on the quote before a,
        // which leaves a#b and adds the names a and b. An empty list leaves an empty text and adds
        // no name.
        const std::size_t close = line.rfind('\'');
        const std::size_t open = line.rfind('\'', close - 1);
        std::stringstream list(line.substr(open + 1, close - open - 1));
        for (std::string name; std::getline(list, name, '#');) names.push_back(name);
    }
    // Without the exact count, a changed layout of the SQL file could match no row and the test
    // would still pass. Adding or removing a sound row means changing this number.
    EXPECT_EQ(rows, 16);
    auto audio = Open("audio.orv");
    ASSERT_TRUE(audio);
    for (const std::string& name : names) EXPECT_TRUE(audio->Load(name)) << name;
}

// Builds the least of a bar that a money heap needs, by hand instead of through the game's start,
// then pays four times and collects everything with one press.
TEST_F(MoneyHeapContentTest, ABegunBarsHeapTakesPaymentsAndATap) {
    Open("props.orv");
    engine::Ref<engine::SceneObject> heapTemplate = bundles.back()->Load<engine::SceneObject>("moneyHeap");
    ASSERT_TRUE(heapTemplate);

    engine::SceneObject& eye = world.CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    // From 8 up and 6 back, a pitch of 50 degrees meets the floor at about z = 0.7, so the heap at
    // the origin is in view near the middle of the screen. The tap below depends on that.
    eye.transform().SetPosition({0, 8, -6});
    eye.transform().SetEulerAngles({50, 0, 0});
    engine::Camera& camera = eye.AddComponent<engine::Camera>();

    engine::SceneObject& ways = world.CreateObject("Way Points");
    world.CreateObject("Way_1", &ways.transform());
    engine::SceneObject& host = world.CreateObject("IdleMgr");
    // The host stays inactive until `_wayRoot` is set, so that nothing run on activation can find
    // the field empty.
    host.SetActive(false);
    IdleMgr& idle = host.AddComponent<IdleMgr>();
    idle._wayRoot = engine::Ref<engine::Transform>(&ways.transform());
    host.SetActive(true);
    // The bar is marked as begun only after its data is in place, and before the heap exists.
    idle.ID = 1;
    idle.Data = std::make_shared<IdleData>();
    idle.Data->Init(1);
    idle.IsBegan = true;

    engine::Ref<engine::SceneObject> object = engine::Instantiate(heapTemplate);
    object->transform().SetPosition({0, 0, 0});
    MoneyHeap& heap = *object->GetComponent<MoneyHeap>();
    // The first argument matches the drinks table read below. With 10 as the last one, a payment
    // of 120 gives twelve coins.
    heap.Init(1, 0, 10);
    for (int pay = 0; pay < 4; ++pay) {
        heap.AddMoney(120);  // twelve coins: the pile fills, then overflows
        // Half a second of frames between payments; the 60 frames after the loop give the last
        // coins two more seconds to finish moving.
        for (int f = 0; f < 15; ++f) world.Step(1.0 / 30);
    }
    for (int f = 0; f < 60; ++f) world.Step(1.0 / 30);
    // Four payments of 120 make 480, which is 48 coins of 10. ItemCount counts them all, while
    // only twelve coin objects stay spawned, one for each of the heap's points.
    EXPECT_EQ(idle.Data->GetOwnDrinksTable(1)->money, 480);
    EXPECT_EQ(heap.ItemHeap()->ItemCount, 48);
    EXPECT_EQ(Lum::PoolManager::Instance()->SpawnedCount(), 12);  // the overflow coins are back already

    // Aims slightly above the heap's base and goes through the camera, so the press lands on the
    // pile wherever the view puts it.
    const engine::Vector3 screen = camera.WorldToScreen(object->transform().position() + engine::Vector3(0, 0.15f, 0));
    engine::InputSnapshot down;
    down.mousePosition = {screen.x, screen.y};
    down.mouseButtons[0] = true;
    // The snapshot has to be set before the step that is to see it. The press alone collects the
    // heap within that one frame; no release is sent.
    engine::Input::SetSnapshot(down);
    world.Step(1.0 / 30);
    EXPECT_EQ(heap.TotalPrice(), 0);
    // The collected 480 arrives as experience one for one, and the table's stored money and the
    // spawned coins both drop to zero.
    EXPECT_EQ(idle.Data->Exp, 480);
    EXPECT_EQ(idle.Data->GetOwnDrinksTable(1)->money, 0);
    EXPECT_EQ(Lum::PoolManager::Instance()->SpawnedCount(), 0);
    for (const auto& line : world.console().Lines(engine::LogLevel::Error)) ADD_FAILURE() << line.text;
}

// Covers the heaps as placed in the real level scene, where the test above used a lone instance.
TEST_F(MoneyHeapContentTest, TheSampleBarsTablesPileOnMoneyHeapCopies) {
    // All five bundles are opened before the scene load and stay referenced in `bundles` while it
    // is examined.
    for (const char* name : {"base.orv", "materials.orv", "props.orv", "level.orv", "role.orv"}) ASSERT_TRUE(Open(name));
    engine::Scenes::Load("bar_01", engine::LoadSceneMode::Additive);
    world.Step(0.02);
    for (const char* table : {"DrinksTable_1", "DrinksTable_2"}) {
        engine::SceneObject* root = world.FindObject(table);
        ASSERT_NE(root, nullptr) << table;
        const auto* attributes = root->GetComponent<DrinksTableAttributes>();
        ASSERT_NE(attributes, nullptr);
        engine::Transform* placed = root->transform().Find("MoneyHeap");
        ASSERT_NE(placed, nullptr);
        // The table's attribute must point to the heap under that same table, not to the template
        // or to the other table's heap.
        EXPECT_EQ(attributes->moneyHeap.Get(), placed->object().GetComponent<MoneyHeap>()) << table;
        EXPECT_EQ(attributes->moneyHeap->ItemHeap()->PointCount(), 12);
        EXPECT_EQ(placed->object().layer(), engine::Layers::Number("MoneyHeap"));
    }
    // The bar's other objects load through the asset manager, which this test does not start.
    for (const auto& line : world.console().Lines(engine::LogLevel::Error))
        if (line.text.find("AssetBundleManager") == std::string::npos) ADD_FAILURE() << line.text;
}

}  // namespace

