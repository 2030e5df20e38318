#pragma once
// The UI manager on the real content: content/ packed once per test binary into a temporary folder on the
// search path, the asset facade started on it, a main scene camera, and a copy of the real "UIRoot"
// template initialised as the UI root.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app_fixture.h"
#include "engine/bundles/bundle_file.h"
#include "engine/render/camera.h"
#include "engine/scene/content_loaders.h"
#include "engine/scene/scenes.h"
#include "framework/app/ui_manager.h"
#include "framework/app/ui_root2d.h"
#include "framework/assets/asset_bundle_manager.h"
#include "framework/assets/assets_testing.h"
#include "framework/core/path_helper.h"
#include "tests/engine/temp_folder.h"
#include "tools/orvpack/packer.h"
#include "ui_root_template.h"

class UIFixture : public AppFixture {
  protected:
    UIFixture() {
        engine::InstallContentLoaders();
        engine::Scenes::Reset();
        Lum::AssetsTesting::ResetAll();
        Lum::PathHelper::Init(Lum::EnumI18nType::kDefault);
        Lum::PathHelper::AddSearchPath(BundleFolder(), true);
        engine::SceneObject& app = world->CreateObject("App");
        world->MarkPersistent(app);
        app.AddComponent<Lum::AssetBundleManager>();
        Lum::AssetBundleManager::Initialize();

        engine::SceneObject& cameraObject = world->CreateObject("Main Camera");
        cameraObject.SetTag(std::string(engine::Camera::kMainTag));
        sceneCamera = &cameraObject.AddComponent<engine::Camera>();

        uiRoot = PlaceUIRoot();
        if (uiRoot) world->MarkPersistent(*uiRoot);
        if (Lum::UIRoot2d* root = Lum::UIRoot2d::Instance()) root->InitUIRoot();
    }
    ~UIFixture() override {
        Game::UIManager::ResetForTests();
        world.reset();
        engine::BundleFile::UnloadAll(true);
        Lum::AssetsTesting::ResetAll();
        engine::Scenes::Reset();
    }

    static Game::UIManager& ui() { return Game::UIManager::Instance(); }
    engine::Transform* Layer(const char* name) const {
        return uiRoot ? uiRoot->transform().Find(name) : nullptr;
    }
    static int OrderOf(const engine::Ref<engine::SceneObject>& obj) {
        const auto* order = obj ? obj->GetComponent<CRendererOrder>() : nullptr;
        return order != nullptr ? order->order : -99999;
    }

    // A line of the framework's log channels, at whatever level the desktop console shows it.
    bool Logged(std::string_view text) {
        return console().Contains(engine::LogLevel::Info, text) ||
               console().Contains(engine::LogLevel::Warning, text) ||
               console().Contains(engine::LogLevel::Error, text);
    }

    // The packed bundle folder, made on first use and kept for the whole test binary.
    static const std::string& BundleFolder() {
        static const std::unique_ptr<engine::testing::TempFolder> out = [] {
            auto folder = std::make_unique<engine::testing::TempFolder>();
            const orvpack::Result result =
                orvpack::Pack(std::string(NIGHTBAR_SOURCE_DIR) + "/content", folder->path());
            for (const auto& e : result.errors) ADD_FAILURE() << e.Text();
            return folder;
        }();
        static const std::string bundles = *out / "StreamingAssets/AssetBundles/StandaloneWindows/";
        return bundles;
    }

    engine::Ref<engine::SceneObject> uiRoot;
    engine::Ref<engine::Camera> sceneCamera;
};
