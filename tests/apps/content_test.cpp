// The sample content: packed from content/, every scene, template and data asset builds with every
// registered type and no console error, and "loader" heads the built-in scene list.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "apps/nightbar/start_up/register_types.h"
#include "apps/nightbar/start_up/compose_runtime.h"
#include "engine/platform/application.h"
#include "engine/bundles/bundle_file.h"
#include "engine/scene/content_loaders.h"
#include "engine/platform/fs.h"
#include "engine/scene/resource_store.h"
#include "engine/scene/scenes.h"
#include "engine/core/world.h"
#include "tests/apps/pack_content.h"
#include "tests/engine/temp_folder.h"

namespace {

using engine::BundleFile;

class ContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PackRealContent(out.path()));
        engine::Scenes::Reset();
        engine::Application::SetDataPath(out / "Data");
        engine::Application::SetStreamingAssetsPath(out / "StreamingAssets");
        ASSERT_TRUE(Nightbar::ComposeRuntime(out / "Data/resources.orv"));
    }
    void TearDown() override {
        BundleFile::UnloadAll(true);
        engine::Scenes::Reset();
        engine::Application::Reset();
    }
    std::vector<std::string> Errors() {
        std::vector<std::string> out;
        for (const auto& line : world.console().Lines(engine::LogLevel::Error)) out.push_back(line.text);
        return out;
    }

    engine::testing::TempFolder out;
    engine::World world;
};

TEST_F(ContentTest, EveryPackedSceneTemplateAndAssetBuildsWithoutErrors) {
    const std::string folder = out / "StreamingAssets/AssetBundles/StandaloneWindows";
    int built = 0;
    for (const std::string& file : engine::fs::ListFiles(folder)) {
        const std::string name = file.substr(file.rfind('/') + 1);
        if (name.size() < 4 || name.substr(name.size() - 4) != ".orv") continue;
        engine::Ref<BundleFile> bundle = BundleFile::Open(folder + "/" + name, 7);
        ASSERT_TRUE(bundle) << name;
        for (const std::string& entry : bundle->AssetNames()) {
            EXPECT_TRUE(bundle->Load(entry)) << name << ": " << entry;
            ++built;
        }
    }
    for (const char* scene : {"loader", "example", "start"}) {
        ASSERT_TRUE(engine::Scenes::IsRegistered(scene)) << scene;
        engine::Scenes::Load(scene, engine::LoadSceneMode::Additive);
        ++built;
    }
    EXPECT_GE(built, 5);
    EXPECT_EQ(engine::BuiltInSceneList().front(), "loader");
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// content/ holds what is authored only: runs and tests write their data folder and logs elsewhere (the
// packed copy under the build folder, or a temporary folder).
TEST(SourceContentTest, HoldsNoRunOutput) {
    std::vector<std::string> output;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::string(NIGHTBAR_SOURCE_DIR) + "/content")) {
        const std::string name = entry.path().filename().string();
        if (name == "orvframework" || entry.path().extension() == ".log") output.push_back(entry.path().string());
    }
    EXPECT_TRUE(output.empty()) << ::testing::PrintToString(output);
}

}  // namespace
