#pragma once
// A fixture over the repository's real content, packed into a fresh folder and composed into the runtime
// the app starts with; every test starts and ends with no scene or bundle loaded.
#include <gtest/gtest.h>

#include "apps/nightbar/start_up/compose_runtime.h"
#include "engine/bundles/bundle_file.h"
#include "engine/platform/application.h"
#include "engine/scene/scenes.h"
#include "tests/apps/pack_content.h"
#include "tests/engine/temp_folder.h"

class PackedContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PackRealContent(out.path()));
        engine::Scenes::Reset();
        engine::Application::SetDataPath(out / "Data");
        engine::Application::SetStreamingAssetsPath(out / "StreamingAssets");
        ASSERT_TRUE(Nightbar::ComposeRuntime(out / "Data/resources.orv"));
    }
    void TearDown() override {
        engine::BundleFile::UnloadAll(true);
        engine::Scenes::Reset();
        engine::Application::Reset();
    }

    engine::testing::TempFolder out;
};
