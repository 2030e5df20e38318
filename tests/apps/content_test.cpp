// The sample content: packed from content/, every scene, template and data asset builds with every
// registered type and no console error, and "loader" heads the built-in scene list.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <type_traits>
#include <string>
#include <utility>
#include <vector>

#include "apps/nightbar/start_up/register_types.h"
#include "apps/nightbar/start_up/compose_runtime.h"
#include "engine/platform/application.h"
#include "engine/bundles/bundle_file.h"
#include "engine/scene/content_loaders.h"
#include "engine/platform/fs.h"
#include "engine/scene/resource_store.h"
#include "engine/scene/scenes.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_records.h"
#include "engine/animation/animation.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/ui.h"
#include "framework/app/game_tutorial_mgr.h"
#include "framework/app/ui_currency_collect.h"
#include "framework/core/in_game_log.h"
#include "framework/flowchart/step_flowchart.h"
#include "game/app/views/game_manager_view.h"
#include "game/app/views/setting_view.h"
#include "game/idle/idle_configuration.h"
#include "tests/apps/packed_content_fixture.h"
#include "tests/engine/temp_folder.h"

namespace {

using engine::BundleFile;

// Adds to the packed-content fixture a world to build in and helpers that load the content and
// collect the console's errors.
class ContentTest : public PackedContentTest {
  protected:
    // Returns the texts and not a count, so that a failed comparison with an empty list prints the
    // messages themselves.
    std::vector<std::string> Errors() {
        std::vector<std::string> out;
        for (const auto& line : world.console().Lines(engine::LogLevel::Error)) out.push_back(line.text);
        return out;
    }

    // Loads every entry of every packed bundle and the built-in scenes; returns how many were built.
    int LoadEverything() {
        const std::string folder = out / "StreamingAssets/AssetBundles/StandaloneWindows";
        int built = 0;
        // Every bundle is open before any entry builds, as the manager opens dependencies first.
        std::vector<std::pair<std::string, engine::Ref<BundleFile>>> bundles;
        // The first pass only opens the bundles. The vector holds a reference to each one, which
        // keeps them all open through the second pass.
        for (const std::string& file : engine::fs::ListFiles(folder)) {
            // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is
            // kept.
            const std::string name = file.substr(file.rfind('/') + 1);
            // The length is tested first because size() - 4 would wrap for a shorter name and make
            // substr throw.
            if (name.size() < 4 || name.substr(name.size() - 4) != ".orv") continue;
            engine::Ref<BundleFile> bundle = BundleFile::Open(folder + "/" + name, 7);
            EXPECT_TRUE(bundle) << name;
            if (bundle) bundles.emplace_back(name, bundle);
        }
        for (const auto& [name, bundle] : bundles) {
            for (const std::string& entry : bundle->AssetNames()) {
                // A failed entry is reported with its bundle and name, and the loop goes on, so
                // one run lists all the broken entries.
                EXPECT_TRUE(bundle->Load(entry)) << name << ": " << entry;
                ++built;
            }
        }
        for (const char* scene : {"loader", "example", "start"}) {
            EXPECT_TRUE(engine::Scenes::IsRegistered(scene)) << scene;
            // Loaded additively, so that each scene stays beside the earlier ones and callers can
            // inspect them all afterwards.
            engine::Scenes::Load(scene, engine::LoadSceneMode::Additive);
            ++built;
        }
        return built;
    }

    engine::World world;
};

TEST_F(ContentTest, EveryPackedSceneTemplateAndAssetBuildsWithoutErrors) {
    // The three scenes alone give 3, so at least two bundle entries are needed as well. This keeps
    // an empty bundle folder from passing unnoticed.
    EXPECT_GE(LoadEverything(), 5);
    EXPECT_EQ(engine::BuiltInSceneList().front(), "loader");
    // Compared after everything was loaded, so an error logged by any entry or scene fails the
    // test.
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// Prototypes never wake, so the check is run on each flowchart of every template and scene itself.
TEST_F(ContentTest, EveryFlowchartPassesTheLoadCheck) {
    LoadEverything();
    // Loaded templates are kept under the world's prototype root. The argument true includes
    // inactive objects, without which hidden parts would be skipped.
    std::vector<Lum::StepFlowchart*> flowcharts =
        world.prototypeRoot().object().GetComponentsInChildren<Lum::StepFlowchart>(true);
    // Scene objects are not under the prototype root, so the flowcharts of each scene are gathered
    // from its root objects.
    for (engine::Scene* scene : world.Scenes())
        for (engine::SceneObject* root : scene->GetRootObjects())
            for (Lum::StepFlowchart* f : root->GetComponentsInChildren<Lum::StepFlowchart>(true))
                flowcharts.push_back(f);
    // Guards the loop below, which would pass without checking anything if no flowchart were
    // found.
    EXPECT_GE(flowcharts.size(), 2u);
    for (const Lum::StepFlowchart* f : flowcharts) {
        // Called directly, since a prototype's own start-up never runs it; the object's path and
        // the status message name the flowchart that failed.
        const engine::Status status = f->Validate();
        EXPECT_TRUE(status) << f->ObjectPath() << ": " << status.message();
    }
}

// The bars' economy configurations, the screen effects and the start scene's log view.
TEST_F(ContentTest, TheEconomyContentBuildsWithItsValues) {
    // Ends with a slash, so bundle file names can be appended directly.
    const std::string folder = out / "StreamingAssets/AssetBundles/StandaloneWindows/";
    engine::Ref<BundleFile> configurations = BundleFile::Open(folder + "configurations.orv", 7);
    ASSERT_TRUE(configurations);
    for (const char* name : {"idle_001", "idle_002", "idle_003"}) {
        // The typed load gives null when the entry is missing, and the assertion stops the test
        // before the configuration is read.
        engine::Ref<IdleConfiguration> config = configurations->Load<IdleConfiguration>(name);
        ASSERT_TRUE(config) << name;
        EXPECT_EQ(config->UpgradeInfos().size(), 5u) << name;
        // Fatal because the next lines index into the list; with fewer than three entries they
        // would read past its end.
        ASSERT_EQ(config->ProductInfos().size(), 3u) << name;
        EXPECT_EQ(config->ProductInfos()[2].ProductType(), ProductInfo::EProductType::Special) << name;
        EXPECT_EQ(config->ProductInfos()[1].UnlockType(), ProductInfo::EUnlockType::IdleLevel) << name;
        ASSERT_EQ(config->WaiterInfos().size(), 3u) << name;
        EXPECT_EQ(config->WaiterInfos()[0].ResPath(), "Role/waiter_01") << name;
    }
    // The loop checks what the three configurations share; from here on, exact values are checked
    // for the first one only.
    engine::Ref<IdleConfiguration> first = configurations->Load<IdleConfiguration>("idle_001");
    EXPECT_EQ(first->FirstReward(), 150);
    EXPECT_EQ(first->UpgradeInfos()[1]._upgradeExp, 3000);
    EXPECT_TRUE(first->UpgradeInfos()[3]._isAddMax);
    EXPECT_EQ(first->ProductInfos()[1].IconPath(), "Icons/mojito");
    EXPECT_EQ(first->ProductInfos()[2].ProductDuration(), 3);

    engine::Ref<BundleFile> effects = BundleFile::Open(folder + "fx.orv", 7);
    ASSERT_TRUE(effects);
    for (const char* name : {"fx_star", "fx_smoke"}) {
        engine::Ref<engine::SceneObject> effect = effects->Load<engine::SceneObject>(name);
        ASSERT_TRUE(effect) << name;
        // Inactive children are searched as well, so an effect whose particle systems start
        // switched off still counts.
        EXPECT_FALSE(effect->GetComponentsInChildren<engine::ParticleSystem>(true).empty()) << name;
    }

    ASSERT_TRUE(engine::Scenes::IsRegistered("init"));
    // The additive load builds the scene's objects in this test's world, where FindObject can then
    // look for the application object by name.
    engine::Scenes::Load("init", engine::LoadSceneMode::Additive);
    engine::SceneObject* app = world.FindObject("GameApp");
    ASSERT_NE(app, nullptr);
    EXPECT_NE(app->GetComponent<InGameLog>(), nullptr);
}

// The loading window's template: every element its view finds, with its component; the background takes
// hits so that nothing is tapped through the view.
TEST_F(ContentTest, TheLoadingTemplateHoldsEveryElementOfItsView) {
    const std::string folder = out / "StreamingAssets/AssetBundles/StandaloneWindows/";
    engine::Ref<BundleFile> loading = BundleFile::Open(folder + "loading.orv", 7);
    ASSERT_TRUE(loading);
    engine::Ref<engine::SceneObject> view = loading->Load<engine::SceneObject>("loadingView");
    ASSERT_TRUE(view);
    const engine::Transform& root = view->transform();
    // The second argument is a null pointer that carries only a type; T is the type it points to.
    // A missing child and a child without the component both give false.
    auto has = [&](const char* path, auto* type) {
        using T = std::remove_pointer_t<decltype(type)>;
        const engine::Transform* child = root.Find(path);
        return child != nullptr && child->object().GetComponent<T>() != nullptr;
    };
    // These are plain layout anchors, so only their RectTransform is required.
    for (const char* path : {"bg", "bottom", "top", "left", "right", "topRight", "bottomLeft", "bottomRight",
                             "topLeft"}) {
        EXPECT_TRUE(has(path, static_cast<engine::RectTransform*>(nullptr))) << path;
    }
    for (const char* path : {"bg/image", "center/img_logo", "bottom/img_bg", "bottom/img_bg/img_fr"}) {
        EXPECT_TRUE(has(path, static_cast<engine::Image*>(nullptr))) << path;
    }
    EXPECT_TRUE(has("center", static_cast<engine::Animator*>(nullptr)));
    EXPECT_TRUE(has("bottom/img_bg/img_load", static_cast<engine::Text*>(nullptr)));
    // The loading bar's image must be of the filled type, in which a fill amount decides how much
    // of the picture is drawn.
    const engine::Image* fill = root.Find("bottom/img_bg/img_fr")->object().GetComponent<engine::Image>();
    EXPECT_EQ(fill->type(), engine::ImageType::Filled);
    EXPECT_TRUE(root.Find("bg/image")->object().GetComponent<engine::Image>()->raycastTarget());
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// The level and result windows and the level view's list item: every element their views find, with its
// component; the item list builds its items from "defaultItem", and every item picture of the item table
// is a sprite of "Customer".
TEST_F(ContentTest, TheLevelAndResultTemplatesHoldEveryElementOfTheirViews) {
    const std::string folder = out / "StreamingAssets/AssetBundles/StandaloneWindows/";
    // Component kinds in the table below. The last one, kListener, is what the final branch of the
    // check stands for, so a new kind needs a branch of its own before it.
    enum Kind { kRect, kImage, kText, kButton, kList, kRaw, kListener };
    // Each row names a bundle, a template in it and the paths to find. A path is listed once per
    // component, so topleft/btn_set appears as a button and again as an image.
    const struct {
        const char* bundle;
        const char* asset;
        std::vector<std::pair<const char*, Kind>> elements;
    } templates[] = {
        {"level.orv",
         "levelView",
         {{"topleft", kRect},
          {"topleft/btn_set", kButton},
          {"topleft/btn_set", kImage},
          {"topleft/btn_set/img_set", kImage},
          {"topright", kRect},
          {"topright/gold_bg", kImage},
          {"topright/gold_bg/img_box", kImage},
          {"topright/gold_bg/lbl_gold", kText},
          {"left", kRect},
          {"top", kRect},
          {"top/level", kImage},
          {"top/level/img_level", kImage},
          {"top/level/lbl_level", kText},
          {"top/step_list", kList},
          {"top/step_list/v_scroll_view", kImage},
          {"top/step_list/v_scroll_view/c_scroll_view", kRect},
          {"top/level_pb", kImage},
          {"top/level_pb/pb_yellow", kImage},
          {"top/level_pb/img_girl", kImage},
          {"top/level_pb/lbl_step", kText},
          {"center", kRect},
          {"bottom", kRect},
          {"bottom/btn_finish", kButton},
          {"bottom/btn_finish", kImage},
          {"bottom/pl_select_item", kImage},
          {"bottom/pl_select_item/img_bg_item", kImage},
          {"bottom/pl_select_item/choose_select_item", kList},
          {"right", kRect},
          {"bottomleft", kRect},
          {"bottomright", kRect},
          {"win_point", kRect}}},
        {"level.orv",
         "defaultItem",
         {{"img_bg", kButton}, {"img_bg", kImage}, {"img_bg", kListener}, {"img_bg/img_default", kImage},
          {"img_bg/img_default_ck", kImage}}},
        {"result.orv",
         "resultView",
         {{"top", kRect},
          {"bottom", kRect},
          {"left", kRect},
          {"right", kRect},
          {"topLeft", kRect},
          {"topRight", kRect},
          {"bottomLeft", kRect},
          {"bottomRight", kRect},
          {"center", kRect},
          {"center/img_bg", kImage},
          {"center/img_win", kImage},
          {"center/img_photo_bg", kImage},
          {"center/img_photo_bg/img_photo", kRaw},
          {"center/btn_next", kButton},
          {"center/btn_next", kImage},
          {"center/btn_next/img_next", kImage}}},
    };
    std::map<std::string, engine::Ref<BundleFile>> opened;  // a bundle opens once
    for (const auto& t : templates) {
        // The map's operator creates an empty reference on first use, and the line after it opens
        // the bundle then. The second template from level.orv finds the bundle already open.
        engine::Ref<BundleFile>& bundle = opened[t.bundle];
        if (!bundle) bundle = BundleFile::Open(folder + t.bundle, 7);
        ASSERT_TRUE(bundle) << t.bundle;
        engine::Ref<engine::SceneObject> view = bundle->Load<engine::SceneObject>(t.asset);
        ASSERT_TRUE(view) << t.asset;
        // Only the template's root object is checked for its layer here, not its children.
        EXPECT_EQ(view->layer(), 2) << t.asset;
        for (const auto& [path, kind] : t.elements) {
            const engine::Transform* child = view->transform().Find(path);
            // Fatal, because the child is dereferenced next; the path in the message tells which
            // element was renamed or moved.
            ASSERT_NE(child, nullptr) << t.asset << ": " << path;
            const engine::SceneObject& obj = child->object();
            // Picks the component test by kind. The chain falls through to the click listener when
            // none of the earlier kinds match.
            const bool found = kind == kRect     ? obj.GetComponent<engine::RectTransform>() != nullptr
                               : kind == kImage  ? obj.GetComponent<engine::Image>() != nullptr
                               : kind == kText   ? obj.GetComponent<engine::Text>() != nullptr
                               : kind == kButton ? obj.GetComponent<engine::Button>() != nullptr
                               : kind == kList   ? obj.GetComponent<engine::ScrollList>() != nullptr
                               : kind == kRaw    ? obj.GetComponent<engine::RawImage>() != nullptr
                                                 : obj.GetComponent<engine::ScrollListClickListener>() != nullptr;
            EXPECT_TRUE(found) << t.asset << ": " << path << " kind " << kind;
        }
    }
    // Loads the level view once more, because the loop's own reference ended with its iteration.
    engine::Ref<engine::SceneObject> view = opened["level.orv"]->Load<engine::SceneObject>("levelView");
    ASSERT_TRUE(view);
    const engine::ScrollList* items =
        view->transform().Find("bottom/pl_select_item/choose_select_item")->object().GetComponent<engine::ScrollList>();
    // Exactly one template is expected, and the assertion must come before the index 0 below.
    ASSERT_EQ(items->itemTemplates.size(), 1u);
    EXPECT_EQ(items->itemTemplates[0].name, "defaultItem");
    ASSERT_TRUE(items->itemTemplates[0].item);
    // The list's key and the name of the object it refers to are checked separately, as either
    // could change without the other.
    EXPECT_EQ(items->itemTemplates[0].item->name(), "defaultItem");
    EXPECT_TRUE(items->viewport && items->content);
    // The finish button and the win point must be inactive in the template, so the window does not
    // show them when it is first created.
    EXPECT_FALSE(view->transform().Find("bottom/btn_finish")->object().activeSelf());
    EXPECT_FALSE(view->transform().Find("win_point")->object().activeSelf());

    engine::Ref<BundleFile> customer = BundleFile::Open(folder + "customer.orv", 7);
    ASSERT_TRUE(customer);
    // Loading by type also fails when an entry of that name exists but is not a sprite.
    for (const char* sprite : {"tie_red", "tie_blue", "dec_star", "dec_heart", "col_blue", "col_pink"})
        EXPECT_TRUE(customer->Load<engine::Sprite>(sprite)) << sprite;
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// The settings and game manager templates: every element of their views' own tables, with its component;
// the privacy panel is inactive so that it covers nothing, and each input field shows its text child.
TEST_F(ContentTest, TheSettingAndGameManagerTemplatesHoldEveryElementOfTheirViews) {
    const std::string folder = out / "StreamingAssets/AssetBundles/StandaloneWindows/";
    engine::Ref<BundleFile> setting = BundleFile::Open(folder + "setting.orv", 7);
    engine::Ref<BundleFile> manager = BundleFile::Open(folder + "gamemanager.orv", 7);
    ASSERT_TRUE(setting);
    ASSERT_TRUE(manager);
    engine::Ref<engine::SceneObject> settingView = setting->Load<engine::SceneObject>("settingView");
    engine::Ref<engine::SceneObject> managerView = manager->Load<engine::SceneObject>("gameManagerView");
    ASSERT_TRUE(settingView);
    ASSERT_TRUE(managerView);
    // Holds the view's own table of paths and fields, so the test follows the view when an element
    // is added or moved.
    Game::SettingViewElements settingFields;
    // Calling find looks the element up and also fills the matching field. This loop must
    // therefore run before settingFields is used below.
    for (const Game::ViewElement& e : settingFields.Elements())
        EXPECT_TRUE(e.find(settingView->transform())) << "settingView: " << e.path;
    EXPECT_FALSE(settingFields.m_privacy->object().activeSelf());
    for (const char* path : {"btn_bgm", "btn_sound", "btn_zd"}) {
        // path + 4 skips the four characters "btn_": for btn_bgm this gives
        // center/setting_box/set_list/set_bgm/btn_bgm.
        const engine::Transform* button = settingView->transform().Find(
            std::string("center/setting_box/set_list/set_") + (path + 4) + "/" + path);
        ASSERT_NE(button, nullptr) << path;
        // Each of these buttons needs both children; they are found relative to the button, not to
        // the window.
        EXPECT_NE(button->Find("kg_s"), nullptr) << path;
        EXPECT_NE(button->Find("kg_ns"), nullptr) << path;
    }
    Game::GameManagerViewElements managerFields;
    // As with the settings, this loop fills the fields, and the input fields checked below come
    // from it.
    for (const Game::ViewElement& e : managerFields.Elements())
        EXPECT_TRUE(e.find(managerView->transform())) << "gameManagerView: " << e.path;
    for (const engine::InputField* field :
         {managerFields.m_InputFieldCoins.Get(), managerFields.m_InputFieldDiamond.Get(),
          managerFields.m_InputFieldLevel.Get()}) {
        // Stops before the field is used if the lookup above did not find it.
        ASSERT_NE(field, nullptr);
        ASSERT_NE(field->textComponent(), nullptr);
        // The name tells the text child from the placeholder, so a field whose two references were
        // swapped fails.
        EXPECT_EQ(field->textComponent()->object().name(), "Text");
        ASSERT_NE(field->placeholder(), nullptr);
        EXPECT_EQ(field->placeholder()->object().name(), "Placeholder");
    }
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// The "Idle" windows: every element path of their views with its component; only the buttons' images take
// pointer hits, so a tap beside a button reaches the bar's money heaps and production points.
TEST_F(ContentTest, TheIdleTemplatesHoldEveryElementOfTheirViews) {
    const std::string folder = out / "StreamingAssets/AssetBundles/StandaloneWindows/";
    engine::Ref<BundleFile> idle = BundleFile::Open(folder + "idle.orv", 7);
    ASSERT_TRUE(idle);
    // Component kinds for the path tables below. Btn asks for two components on the same object,
    // the others for one.
    enum Kind { Rect, Img, Txt, Btn, Fly, Group };
    struct Path {
        const char* path;
        Kind kind;
    };
    // Loads a template and checks its listed paths, then the hit flags of its graphics. A fatal
    // assertion inside ends only this lambda and not the test, so the code after each call loads
    // the view again and asserts it itself.
    const auto check = [&](const char* asset, std::initializer_list<Path> paths) {
        engine::Ref<engine::SceneObject> view = idle->Load<engine::SceneObject>(asset);
        ASSERT_TRUE(view) << asset;
        const engine::Transform& root = view->transform();
        EXPECT_EQ(view->layer(), 2) << asset;
        for (const Path& p : paths) {
            const engine::Transform* child = root.Find(p.path);
            ASSERT_NE(child, nullptr) << asset << ": " << p.path;
            const engine::SceneObject& obj = child->object();
            // Listed elements must share the root's layer; a child left on another layer is named
            // in the message.
            EXPECT_EQ(obj.layer(), 2) << asset << ": " << p.path;
            bool found = false;
            switch (p.kind) {
                case Rect: found = obj.GetComponent<engine::RectTransform>() != nullptr; break;
                case Img: found = obj.GetComponent<engine::Image>() != nullptr; break;
                case Txt: found = obj.GetComponent<engine::Text>() != nullptr; break;
                // A button needs an image on the same object, since the image is the graphic that
                // receives the pointer.
                case Btn: found = obj.GetComponent<engine::Button>() && obj.GetComponent<engine::Image>(); break;
                case Fly: found = obj.GetComponent<UICurrencyCollect>() != nullptr; break;
                case Group: found = obj.GetComponent<GameTutorialGroup>() != nullptr; break;
            }
            EXPECT_TRUE(found) << asset << ": " << p.path;
        }
        // Covers all graphics in the template, inactive ones included, and not just the listed
        // paths.
        for (const engine::Graphic* g : view->GetComponentsInChildren<engine::Graphic>(true)) {
            // Looks at the graphic's own object only. The picture inside a button, such as
            // topLeft/btn_set/img_set, is not a button itself and so must not take hits.
            const bool isButton = g->object().GetComponent<engine::Button>() != nullptr;
            // Checked both ways: a button's graphic that ignores the pointer fails just as a plain
            // picture that takes it does.
            EXPECT_EQ(g->raycastTarget(), isButton) << asset << ": " << g->object().name();
        }
    };
    // Kinds follow the components and not the name prefixes: bottomLeft/btn_product/lbl_product is
    // listed as an image.
    check("idleView", {{"top", Rect},
                       {"top/level_pb", Img},
                       {"top/level_pb/img_progress", Img},
                       {"top/level_pb/lbl_progress", Txt},
                       {"top/level_pb/img_curr_levelbg", Img},
                       {"top/level_pb/img_curr_levelbg/lbl_curr_level", Txt},
                       {"top/level_pb/img_next_levelbg", Img},
                       {"top/level_pb/img_next_levelbg/lbl_next_level", Txt},
                       {"bottom", Rect},
                       {"left", Rect},
                       {"right", Rect},
                       {"topLeft", Rect},
                       {"topLeft/btn_set", Btn},
                       {"topLeft/btn_set/img_set", Img},
                       {"topRight", Rect},
                       {"topRight/gold_bg", Img},
                       {"topRight/gold_bg/img_box", Img},
                       {"topRight/gold_bg/lbl_gold", Txt},
                       {"bottomLeft", Rect},
                       {"bottomLeft/btn_product", Btn},
                       {"bottomLeft/btn_product/lbl_product", Img},
                       {"bottomLeft/btn_product/img_arrow", Img},
                       {"bottomLeft/btn_product/tu_click", Rect},
                       {"bottomLeft/btn_product/tu_click/lbl_tip", Txt},
                       {"bottomRight", Rect},
                       {"center", Rect},
                       {"center/fly_currency", Fly},
                       {"tutorials", Group},
                       {"tutorials/tu_click_dressing", Rect},
                       {"tutorials/tu_click_waiter", Rect},
                       {"tutorials/tu_click_vip", Rect}});

    engine::Ref<engine::SceneObject> view = idle->Load<engine::SceneObject>("idleView");
    ASSERT_TRUE(view);
    const engine::Transform& root = view->transform();
    // The level progress picture must be of the filled type, as the loading bar is.
    EXPECT_EQ(root.Find("top/level_pb/img_progress")->object().GetComponent<engine::Image>()->type(),
              engine::ImageType::Filled);
    // The arrow and the tutorial hints must be inactive in the template, so none of them is
    // visible until something switches it on.
    for (const char* path : {"bottomLeft/btn_product/img_arrow", "bottomLeft/btn_product/tu_click",
                             "tutorials/tu_click_dressing", "tutorials/tu_click_waiter", "tutorials/tu_click_vip"})
        EXPECT_FALSE(root.Find(path)->object().activeSelf()) << path;
    const auto* fly = root.Find("center/fly_currency")->object().GetComponent<UICurrencyCollect>();
    // The coin that gets copied is a child of the effect itself, and the check after this one
    // requires it to be inactive, so the original does not show beside its copies.
    EXPECT_EQ(fly->prefab.Get(), root.Find("center/fly_currency/coin"));
    EXPECT_FALSE(fly->prefab->object().activeSelf());
    // Coins start at the effect's own position and end at the gold box in the top right corner;
    // both are compared as objects, so an equally named element elsewhere would not do.
    EXPECT_EQ(fly->startTarget.Get(), root.Find("center/fly_currency"));
    EXPECT_EQ(fly->collectTarget.Get(), root.Find("topRight/gold_bg/img_box"));
    EXPECT_FLOAT_EQ(fly->range, 80);
    EXPECT_FLOAT_EQ(fly->timeToStop, 0.2f);
    EXPECT_FLOAT_EQ(fly->minTimeToCollect, 0.4f);
    EXPECT_FLOAT_EQ(fly->maxTimeToCollect, 0.7f);
    EXPECT_FLOAT_EQ(fly->endScale, 0.6f);
    EXPECT_EQ(fly->cnt, 1);
    // (hint object's name, key) of the window's tutorial group.
    const auto tutorials = [](const engine::Transform& window) {
        // Flattens the group into pairs that can be compared and printed. An item without a hint
        // object gives an empty name, which shows as a mismatch and not as a null access.
        std::vector<std::pair<std::string, std::string>> items;
        for (const GameTutorialItem& item :
             window.Find("tutorials")->object().GetComponent<GameTutorialGroup>()->_tutorials)
            items.emplace_back(item._gameObject ? item._gameObject->name() : "", item._tutorialType);
        return items;
    };
    // The order of the items counts as well. The first hint, tu_click, lies under the product
    // button and not under tutorials, so the group must refer to it across the window.
    EXPECT_EQ(tutorials(root), (std::vector<std::pair<std::string, std::string>>{{"tu_click", "ClickProductButton"},
                                                                      {"tu_click_dressing", "ClickUnlockDressing"},
                                                                      {"tu_click_waiter", "ClickEmployeWaiter"},
                                                                      {"tu_click_vip", "ClickVipCustomer"}}));

    // The same checks for the production window, including the rule that only buttons take hits.
    check("productView", {{"top", Rect},
                          {"bottom", Rect},
                          {"left", Rect},
                          {"right", Rect},
                          {"topLeft", Rect},
                          {"topLeft/btn_set", Btn},
                          {"topLeft/btn_set/img_set", Img},
                          {"topRight", Rect},
                          {"topRight/gold_bg", Img},
                          {"topRight/gold_bg/img_box", Img},
                          {"topRight/gold_bg/lbl_gold", Txt},
                          {"bottomLeft", Rect},
                          {"bottomLeft/btn_max", Btn},
                          {"bottomLeft/btn_max/img_max", Img},
                          {"bottomLeft/btn_max/lbl_shop", Txt},
                          {"bottomLeft/btn_max/lbl_max_cost", Txt},
                          {"bottomRight", Rect},
                          {"bottomRight/btn_shop", Btn},
                          {"bottomRight/btn_shop/fly_point", Rect},
                          {"bottomRight/btn_shop/tu_click", Rect},
                          {"bottomRight/btn_shop/tu_click/lbl_tip", Txt},
                          {"center", Rect},
                          {"tutorials", Group},
                          {"tutorials/tu_click_point", Rect},
                          {"tutorials/tu_click_pick", Rect}});
    engine::Ref<engine::SceneObject> product = idle->Load<engine::SceneObject>("productView");
    ASSERT_TRUE(product);
    const engine::Transform& productRoot = product->transform();
    // The shop button's animator is checked apart from the path table, which has no kind for it.
    const auto* animator = productRoot.Find("bottomRight/btn_shop")->object().GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_TRUE(animator->controller);
    // The controller's name is compared too, because an animator with some other controller would
    // pass the null check.
    EXPECT_EQ(animator->controller->name(), "btn_shop");
    for (const char* path : {"bottomRight/btn_shop/tu_click", "tutorials/tu_click_point", "tutorials/tu_click_pick"})
        EXPECT_FALSE(productRoot.Find(path)->object().activeSelf()) << path;
    // Two keys share one hint object: tu_click_point serves both ClickProductPoint and
    // ClickProductPoint2. Renaming or removing that object affects both steps.
    EXPECT_EQ(tutorials(productRoot), (std::vector<std::pair<std::string, std::string>>{{"tu_click", "ClickShopButton"},
                                                                      {"tu_click_point", "ClickProductPoint"},
                                                                      {"tu_click_point", "ClickProductPoint2"},
                                                                      {"tu_click_pick", "ClickPickProduct"}}));

    // This window has two panels under center, and the table lists the elements of both.
    check("unlockView", {{"top", Rect},
                         {"bottom", Rect},
                         {"left", Rect},
                         {"right", Rect},
                         {"topLeft", Rect},
                         {"topRight", Rect},
                         {"bottomLeft", Rect},
                         {"bottomRight", Rect},
                         {"center", Rect},
                         {"center/img_vipbg", Img},
                         {"center/img_vipbg/img_itembg", Img},
                         {"center/img_vipbg/img_itembg/img_item", Img},
                         {"center/img_vipbg/img_itembg/lbl_itemtip", Txt},
                         {"center/img_vipbg/btn_accept", Btn},
                         {"center/img_vipbg/btn_accept/lbl_accept", Txt},
                         {"center/img_maxbg", Img},
                         {"center/img_maxbg/img_iconbg", Img},
                         {"center/img_maxbg/img_iconbg/img_max", Img},
                         {"center/img_maxbg/img_iconbg/lbl_maxtip", Txt},
                         {"center/img_maxbg/btn_clam", Btn}});
    engine::Ref<engine::SceneObject> unlock = idle->Load<engine::SceneObject>("unlockView");
    ASSERT_TRUE(unlock);
    // Both panels must start inactive, so the template itself shows neither of them.
    for (const char* path : {"center/img_vipbg", "center/img_maxbg"})
        EXPECT_FALSE(unlock->transform().Find(path)->object().activeSelf()) << path;

    // The drinks' icons of every economy configuration.
    engine::Ref<BundleFile> icons = BundleFile::Open(folder + "icons.orv", 7);
    ASSERT_TRUE(icons);
    // The names are those at the end of the icon paths in the configurations, such as mojito in
    // Icons/mojito, so a drink added there needs its sprite here.
    for (const char* icon : {"beer", "mojito", "royal"}) EXPECT_TRUE(icons->Load<engine::Sprite>(icon)) << icon;
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// content/ holds what is authored only: runs and tests write their data folder and logs elsewhere (the
// packed copy under the build folder, or a temporary folder).
// The rows the game start reads name what the content holds: each level's scene in "Level", each sound
// name's clip in "Audio", and a feature switch row that lets the game be entered.
TEST_F(ContentTest, TheGameStartsRowsNameExistingContent) {
    // The database lives in memory and is built from the SQL sources, so the check needs no
    // database file and leaves none behind.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    // The schema must run before the data, whose rows go into the tables it creates.
    for (const char* file : {"schema.sql", "data.sql"}) {
        const std::string sql = engine::fs::ReadAllText(std::string(NIGHTBAR_SOURCE_DIR) + "/content/config/" + file);
        // sqlite3_exec runs all the statements of the text in turn and stops at the first error,
        // which the assertion reports with the file's name.
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << file;
    }
    // Runs a query and returns its first column as strings. The column must not be NULL, as a
    // std::string cannot be built from a null pointer.
    auto column = [&](const char* query) {
        std::vector<std::string> out;
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, query, -1, &statement, nullptr), SQLITE_OK) << query;
        // A query that fails to prepare leaves the statement null: the loop is skipped, and
        // finalising a null statement does nothing. Each text is copied at once, because SQLite
        // may release it on the next step.
        while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW)
            out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        return out;
    };
    const std::string folder = out / "StreamingAssets/AssetBundles/StandaloneWindows/";
    engine::Ref<BundleFile> level = BundleFile::Open(folder + "level.orv", 7);
    engine::Ref<BundleFile> audio = BundleFile::Open(folder + "audio.orv", 7);
    ASSERT_TRUE(level);
    ASSERT_TRUE(audio);
    const std::vector<std::string> scenes = level->ScenePaths();
    // The whole path must match: a row with bar_01 needs Default/Level/bar_01.scene in the bundle.
    for (const std::string& name : column("SELECT level FROM level ORDER BY id"))
        EXPECT_NE(std::find(scenes.begin(), scenes.end(), "Default/Level/" + name + ".scene"), scenes.end()) << name;
    // A row may name several clips separated by '#', and each of them is looked up on its own.
    for (const std::string& names : column("SELECT soundName FROM sound ORDER BY id")) {
        std::size_t from = 0;
        while (from <= names.size()) {
            // Without a further '#', find gives npos and min turns it into the end of the text.
            // For "a#b" the pieces are "a" from 0 to 1 and "b" from 2 to 3.
            const std::size_t at = std::min(names.find('#', from), names.size());
            const std::string name = names.substr(from, at - from);
            // Empty pieces are skipped, so an empty row or a trailing '#' asks for no clip.
            if (!name.empty()) {
                EXPECT_TRUE(audio->Contains(name)) << name;
            }
            // Steps over the separator. After the last piece this is one past the size, which ends
            // the loop.
            from = at + 1;
        }
    }
    // One matching row is enough; the test does not ask how many there are.
    EXPECT_FALSE(column("SELECT id FROM func_switch WHERE enumType = 3 AND state = 1").empty());
    sqlite3_close(db);
}

// Uses no fixture, since it looks at the source folder itself and needs neither packed content nor
// a world.
TEST(SourceContentTest, HoldsNoRunOutput) {
    std::vector<std::string> output;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::string(NIGHTBAR_SOURCE_DIR) + "/content")) {
        const std::string name = entry.path().filename().string();
        // Matches the name orvframework for files and folders alike, and any entry with the .log
        // extension, at whatever depth.
        if (name == "orvframework" || entry.path().extension() == ".log") output.push_back(entry.path().string());
    }
    // All the matches are collected first, so a failure prints the full list of paths to remove.
    EXPECT_TRUE(output.empty()) << ::testing::PrintToString(output);
}

}  // namespace
