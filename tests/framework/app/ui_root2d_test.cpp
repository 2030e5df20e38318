// The UI root on the real "UIRoot" template: its shape, the layers, the sorting orders per layer, the
// orders freed by a destroyed window, and the reload chain against recording steps.
#include "framework/app/ui_root2d.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/platform/fs.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "framework/app/view_binder.h"
#include "framework/core/c_renderer_order.h"
#include "framework/core/path_helper.h"
#include "tests/engine/temp_folder.h"
#include "tests/framework/app/app_fixture.h"
#include "tests/framework/app/ui_root_template.h"

namespace {

// The root takes plain layer numbers, 0 to 3 from the lowest layer up. A layer's orders start at
// its number times 1000 minus 1000, which gives -1000, 0, 1000 and 2000.
constexpr int kLow = static_cast<int>(UILayer::LowLayer);
constexpr int kMid = static_cast<int>(UILayer::MidLayer);
constexpr int kHigh = static_cast<int>(UILayer::HighLayer);
constexpr int kHighest = static_cast<int>(UILayer::HighestLayer);

// Places a copy of the template and finds log lines for the tests. Tests that need an unprepared
// or incomplete root skip Root() and build their own.
class UIRoot2dTest : public AppFixture {
  protected:
    // The placed template's root, initialised, with its lists made.
    Lum::UIRoot2d& Root() {
        placed = PlaceUIRoot();
        EXPECT_TRUE(placed);
        Lum::UIRoot2d* root = Lum::UIRoot2d::Instance();
        // A fatal ASSERT cannot be used in a function that returns a value, so these checks are
        // EXPECT ones.
        EXPECT_NE(root, nullptr);
        root->InitUIRoot();
        // Without this call no layer has a list yet, and every order would be answered as for an
        // unknown layer.
        root->GenSortingOrderList();
        return *root;
    }
    // The console line holding `fragment`, if any.
    std::optional<engine::ConsoleLine> Line(std::string_view fragment) {
        // Gives a copy of the first matching line. The search respects case, so "error layer" and
        // "Error layer" are different messages.
        for (const auto& line : console().Lines())
            if (line.text.find(fragment) != std::string::npos) return line;
        return std::nullopt;
    }
    engine::Ref<engine::SceneObject> placed;
};

// Looks at the loaded template itself, before a copy is placed. Each child that is neither a
// camera nor an event system is taken for a layer, so an extra child fails the list check at the
// end.
TEST_F(UIRoot2dTest, TemplateIsARaycastCanvasWithAnUnTaggedUICameraAndFourStretchedLayers) {
    engine::Ref<engine::SceneObject> prototype = LoadUIRootTemplate();
    ASSERT_TRUE(prototype);
    EXPECT_EQ(prototype->name(), "UIRoot");
    EXPECT_NE(prototype->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_NE(prototype->GetComponent<engine::GraphicRaycaster>(), nullptr);
    auto* root = prototype->GetComponent<Lum::UIRoot2d>();
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(root->uiCam);
    EXPECT_EQ(root->uiCam->transform().parent(), &prototype->transform());
    // The main tag belongs to the scene's camera; the UI camera must not carry it.
    EXPECT_FALSE(root->uiCam->object().CompareTag(engine::Camera::kMainTag));

    std::vector<std::string> layers;
    bool eventSystem = false;
    const engine::Transform& t = prototype->transform();
    for (int i = 0; i < t.childCount(); ++i) {
        engine::SceneObject& child = t.GetChild(i).object();
        if (child.GetComponent<engine::Camera>() != nullptr) continue;
        if (child.GetComponent<engine::EventSystem>() != nullptr) {
            eventSystem = child.name() == "EventSystem";
            continue;
        }
        layers.push_back(child.name());
        auto* rect = child.GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr) << child.name();
        // Anchors at 0 and 1 with zero offsets make the rectangle fill its parent at every size.
        EXPECT_EQ(rect->anchorMin(), engine::Vector2(0, 0)) << child.name();
        EXPECT_EQ(rect->anchorMax(), engine::Vector2(1, 1)) << child.name();
        EXPECT_EQ(rect->offsetMin(), engine::Vector2(0, 0)) << child.name();
        EXPECT_EQ(rect->offsetMax(), engine::Vector2(0, 0)) << child.name();
    }
    // The comparison includes the order of the children, which runs from the lowest layer to the
    // highest.
    EXPECT_EQ(layers, (std::vector<std::string>{"LowLayer", "MidLayer", "HighLayer", "HighestLayer"}));
    EXPECT_TRUE(eventSystem) << "the UI's pointer events need the root's own event system";
    EXPECT_TRUE(console().Lines(engine::LogLevel::Error).empty());
}

// The copy's references must point inside the copy: its camera and layers are compared by address
// with the children found by name under the placed object.
TEST_F(UIRoot2dTest, PlacedCopyRegistersAndPointsAtItsOwnCameraAndLayers) {
    Lum::UIRoot2d& root = Root();
    EXPECT_EQ(&root.object(), placed.Get());
    ASSERT_TRUE(root.uiCam);
    EXPECT_EQ(&root.uiCam->object(), &placed->transform().Find("UICamera")->object());
    EXPECT_EQ(root.Canvas(), placed->GetComponent<engine::Canvas>());
    for (int i = 0; i < kUILayerCount; ++i)
        EXPECT_EQ(root.GetLayerByIndex(i), placed->transform().Find(UILayerName(i))) << i;
    auto info = Line("InitUIRoot");
    ASSERT_TRUE(info);
    EXPECT_NE(info->text.find("[INFO "), std::string::npos);
    EXPECT_TRUE(console().Lines(engine::LogLevel::Error).empty());
}

// Builds a root by hand with one layer left out. Initialising must go on past the gap, and the
// missing layer is reported twice, once as a plain console line and once through the log channel
// with its tag.
TEST_F(UIRoot2dTest, MissingLayerIsReportedOnTheConsoleAndTheErrorChannel) {
    engine::SceneObject& go = world->CreateObject("UIRoot");
    go.AddComponent<engine::Canvas>();
    for (const char* name : {"LowLayer", "MidLayer", "HighestLayer"}) world->CreateObject(name, go);
    auto& root = go.AddComponent<Lum::UIRoot2d>();
    root.InitUIRoot();

    auto plain = Line("error layer HighLayer");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->level, engine::LogLevel::Error);
    EXPECT_EQ(plain->text, "error layer HighLayer");
    auto channel = Line("Can not find layer transform HighLayer");
    ASSERT_TRUE(channel);
    EXPECT_NE(channel->text.find("[ERROR "), std::string::npos);

    EXPECT_EQ(root.GetLayerByIndex(kHigh), nullptr);
    EXPECT_TRUE(Line("Error layer index 2"));
    // The layer after the gap keeps its own number 3, so a missing layer does not shift the
    // others.
    EXPECT_NE(root.GetLayerByIndex(kHighest), nullptr);
    EXPECT_EQ(root.GetLayerByIndex(7), nullptr);
    EXPECT_TRUE(Line("Error layer index 7"));
}

// A window's order is the last one in the layer's list plus 50 and is added to it; a mask's is the
// last one minus 1 and is not. Freeing 100 leaves 0 and 50, so the third window gets 50 + 50 = 100
// again.
TEST_F(UIRoot2dTest, MidLayerOrdersWindowsAndMasksAndReusesTheNewestFreedOrder) {
    Lum::UIRoot2d& root = Root();
    // One row either takes an order or, when removed is 0 or more, gives one back; expected is not
    // read for a row that gives back.
    struct Step {
        const char* what;
        int removed;  // -1: take an order
        bool isMask;
        int expected;
    };
    const std::vector<Step> steps = {
        {"first window", -1, false, 50},  {"its mask", -1, true, 49},      {"second window", -1, false, 100},
        {"its mask", -1, true, 99},       {"close second", 100, false, 0}, {"close its mask", 99, false, 0},
        {"third window", -1, false, 100}, {"its mask", -1, true, 99},
    };
    for (const Step& step : steps) {
        if (step.removed >= 0) {
            root.RemoveSortingOrder(kMid, step.removed);
            continue;
        }
        EXPECT_EQ(root.GenerateSortingOrder(kMid, step.isMask), step.expected) << step.what;
    }
    // The masks' 49 and 99 never entered the list, so removing 99 above had nothing to take out.
    EXPECT_EQ(root.GetSortingOrderList(kMid), (std::vector<int>{0, 50, 100}));
}

TEST_F(UIRoot2dTest, EachLayerCountsFromItsOwnBase) {
    Lum::UIRoot2d& root = Root();
    EXPECT_EQ(root.GenerateSortingOrder(kLow, false), -950);
    EXPECT_EQ(root.GenerateSortingOrder(kHigh, false), 1050);
    EXPECT_EQ(root.GenerateSortingOrder(kHighest, false), 2050);
    // The mask follows the layer's last window: -950 minus 1.
    EXPECT_EQ(root.GenerateSortingOrder(kLow, true), -951);
    // No upper bound: the 20th window of a layer reaches the next layer's base.
    for (int i = 2; i < 20; ++i) root.GenerateSortingOrder(kLow, false);
    // One window above, 18 in the loop and this one make 20, so the order is -1000 + 20 * 50 = 0.
    // The mask does not count, as it adds nothing to the list.
    EXPECT_EQ(root.GenerateSortingOrder(kLow, false), 0);
}

// A second call must neither add another base nor drop the orders in use: the middle layer still
// holds 50.
TEST_F(UIRoot2dTest, GenSortingOrderListTwiceKeepsOneBasePerLayer) {
    Lum::UIRoot2d& root = Root();
    root.GenerateSortingOrder(kMid, false);
    root.GenSortingOrderList();
    EXPECT_TRUE(root.hasInit());
    EXPECT_EQ(root.GetSortingOrderList(kLow), (std::vector<int>{-1000}));
    EXPECT_EQ(root.GetSortingOrderList(kMid), (std::vector<int>{0, 50}));
    EXPECT_EQ(root.GetSortingOrderList(kHigh), (std::vector<int>{1000}));
    EXPECT_EQ(root.GetSortingOrderList(kHighest), (std::vector<int>{2000}));
}

// For a layer without a list the base is worked out from the number and the answer comes from a
// list that is not kept. Layer 7 has the base 6000, so its first window gets 6050.
TEST_F(UIRoot2dTest, UnknownLayerIsAnsweredFromATemporaryListAndLoggedByName) {
    placed = PlaceUIRoot();
    // Taken directly instead of through Root(), because the lists must not exist yet.
    Lum::UIRoot2d& root = *Lum::UIRoot2d::Instance();
    // Before the lists exist a layer is unknown too: named by its layer name.
    EXPECT_EQ(root.GetSortingOrderList(kMid), (std::vector<int>{0}));
    auto named = Line("Could not find ui layer MidLayer");
    ASSERT_TRUE(named);
    EXPECT_NE(named->text.find("[INFO "), std::string::npos);  // the ErrorFormat channel writes as INFO

    root.GenSortingOrderList();
    EXPECT_EQ(root.GenerateSortingOrder(7, false), 6050);
    EXPECT_EQ(root.GenerateSortingOrder(7, false), 6050);  // not remembered
    // Layer -1 has the base -2000, and a mask without a window below it is one under the base.
    EXPECT_EQ(root.GenerateSortingOrder(-1, true), -2001);
    EXPECT_TRUE(Line("Could not find ui layer 7"));
    EXPECT_TRUE(Line("Could not find ui layer -1"));
    root.RemoveSortingOrder(7, 6050);  // nothing to remove from
    // The calls for unknown layers must leave the lists of the real ones alone.
    EXPECT_EQ(root.GetSortingOrderList(kMid), (std::vector<int>{0}));
}

// Removal goes by value and ignores an order that is not in the list. The base 0 is in it but must
// survive, since the next order is counted from the last entry.
TEST_F(UIRoot2dTest, RemovingAnAbsentOrderChangesNothing) {
    Lum::UIRoot2d& root = Root();
    root.GenerateSortingOrder(kMid, false);
    root.GenerateSortingOrder(kMid, false);
    for (int absent : {49, 75, 99, 150, 0})  // a mask's, never handed out, the base
        root.RemoveSortingOrder(kMid, absent);
    EXPECT_EQ(root.GetSortingOrderList(kMid), (std::vector<int>{0, 50, 100}));
    root.RemoveSortingOrder(kMid, 50);  // the first occurrence of an older window's order
    EXPECT_EQ(root.GetSortingOrderList(kMid), (std::vector<int>{0, 100}));
}

// SetOrder takes an order and applies it through a CRendererOrder, adding that component, a canvas
// and a raycaster to the object. The canvas overrides its parent's sorting, so the order holds
// inside the layer.
TEST_F(UIRoot2dTest, SetOrderPutsTheOrderOnTheObjectsOwnCanvas) {
    Lum::UIRoot2d& root = Root();
    engine::SceneObject& win = world->CreateObject("win", root.GetLayerByIndex(kHigh));
    EXPECT_EQ(root.SetOrder(kHigh, win, false), 1050);
    EXPECT_EQ(root.curSortingOrder(), 1050);
    auto* sorting = win.GetComponent<CRendererOrder>();
    ASSERT_NE(sorting, nullptr);
    EXPECT_EQ(sorting->order, 1050);
    auto* canvas = win.GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->overrideSorting());
    EXPECT_EQ(canvas->sortingOrder(), 1050);
    EXPECT_NE(win.GetComponent<engine::GraphicRaycaster>(), nullptr);

    engine::SceneObject& mask = world->CreateObject("winMask", root.GetLayerByIndex(kHigh));
    EXPECT_EQ(root.SetOrder(kHigh, mask, true), 1049);
    // The window's first order, 1050, is still in the list and the mask added nothing, so the next
    // is 1050 + 50 = 1100. The pointer to the canvas stays valid because the component is reused.
    EXPECT_EQ(root.SetOrder(kHigh, win, false), 1100);  // the same component, reapplied
    EXPECT_EQ(win.GetComponents<CRendererOrder>().size(), 1u);
    EXPECT_EQ(canvas->sortingOrder(), 1100);
}

// The binder is told its layer and order, and gives the order back to the root when its object is
// destroyed. The mask has no entry of its own, so freeing the window's 100 frees 99 too.
TEST_F(UIRoot2dTest, DestroyedWindowFreesItsOrderAndItsMasksInTheRoot) {
    Lum::UIRoot2d& root = Root();
    root.GenerateSortingOrder(kMid, false);  // 50
    const int order = root.GenerateSortingOrder(kMid, false);
    ASSERT_EQ(order, 100);
    engine::SceneObject& win = world->CreateObject("win");
    Lum::ViewBinder::Create(win).SetSortingArg(kMid, true, order);
    // Destroyed at once, so the freed order can be checked without stepping a frame.
    engine::DestroyImmediate(win);
    EXPECT_EQ(root.GetSortingOrderList(kMid), (std::vector<int>{0, 50}));
    EXPECT_EQ(root.GenerateSortingOrder(kMid, false), 100);
}

// Replaces the real reload work with steps that only write their names into calls, so the tests
// can compare the order of the chain and the path the database would be opened with.
class UIRoot2dReloadTest : public UIRoot2dTest {
  protected:
    // Steps that record their names; the manifest step keeps its continuation for the test to run.
    void InstallRecorders() {
        Lum::UIRoot2d::ReloadSteps steps;
        steps.resetManifest = [this](std::function<void()> finish) {
            calls.push_back("resetManifest");
            // Kept instead of run, so a test can look at the state while the manifest is still
            // being reset and then go on by calling it.
            pending = std::move(finish);
        };
        steps.closeDatabase = [this] { calls.push_back("closeDatabase"); };
        steps.openDatabase = [this](const std::string& path) { calls.push_back("openDatabase " + path); };
        steps.initJson = [this] { calls.push_back("initJson"); };
        steps.resetSound = [this] { calls.push_back("resetSound"); };
        // The steps are set for the class, not for one root, and they write into this object, so
        // each reload test installs its own.
        Lum::UIRoot2d::SetReloadSteps(std::move(steps));
    }
    // Makes the folders and an empty file, which is enough because the path is only looked up and
    // never opened. The path must contain a slash, since the folder is the part before the last
    // one.
    static void Touch(const std::string& path) {
        engine::fs::CreateDirectories(path.substr(0, path.rfind('/')));
        engine::fs::WriteAllText(path, "");
    }
    std::vector<std::string> calls;
    std::function<void()> pending;
    engine::testing::TempFolder folder;
};

// Nothing after the manifest step may run until its continuation is called; the callback comes
// last.
TEST_F(UIRoot2dReloadTest, ManifestFirstThenDatabaseJsonSoundAndTheCallback) {
    Lum::UIRoot2d& root = Root();
    Touch(folder / "a/Settings/config.db");
    Lum::PathHelper::AddSearchPath(folder / "a/", true);
    InstallRecorders();
    root.EReload([this] { calls.push_back("callback"); });
    EXPECT_EQ(calls, std::vector<std::string>{"resetManifest"});  // the rest waits for the manifest
    ASSERT_TRUE(pending);
    pending();
    // The slash binds tighter than the plus, so the path is joined first and then added to the
    // step's name.
    EXPECT_EQ(calls, (std::vector<std::string>{"resetManifest", "closeDatabase",
                                               "openDatabase " + folder / "a/Settings/config.db", "initJson",
                                               "resetSound", "callback"}));
}

// A found path is remembered, so a file that later appears in an earlier folder would stay unseen.
// The reload has to forget the remembered paths before it looks for the database.
TEST_F(UIRoot2dReloadTest, ReloadForgetsCachedPathsSoAnUpdatedDatabaseIsOpened) {
    Lum::UIRoot2d& root = Root();
    Touch(folder / "a/Settings/config.db");
    Lum::PathHelper::AddSearchPath(folder / "a/", true);
    // This lookup also puts the old path into the cache; without it there would be nothing stale
    // for the reload to forget.
    ASSERT_EQ(Lum::PathHelper::FullPathForFileName("Settings/config.db")->FullPath(),
              folder / "a/Settings/config.db");
    Touch(folder / "patch/Settings/config.db");  // an update lands in an earlier folder
    Lum::PathHelper::AddSearchPath(folder / "patch/", true);
    InstallRecorders();
    root.Reload(nullptr);  // no callback: the chain still ends
    pending();
    // The path must be the one in "patch", although "a" still has its own file.
    EXPECT_EQ(calls, (std::vector<std::string>{"resetManifest", "closeDatabase",
                                               "openDatabase " + folder / "patch/Settings/config.db",
                                               "initJson", "resetSound"}));
}

}  // namespace
