// The built-in scene list: the resource store's scenes, ordered by its "SceneList.txt" entry when present.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/bundles/bundle_writer.h"
#include "engine/scene/content_loaders.h"
#include "engine/scene/resource_store.h"
#include "engine/scene/scenes.h"
#include "engine/core/world.h"
#include "tests/engine/temp_folder.h"

namespace {

using List = std::vector<std::string>;

constexpr const char* kEmptyScene = R"({"format":1,"objects":[]})";

class SceneListTest : public ::testing::Test {
  protected:
    // Scene registrations are static state that outlives a fixture, so they are cleared before
    // each test and again in TearDown.
    void SetUp() override {
        engine::Scenes::Reset();
        engine::InstallContentLoaders();
    }
    void TearDown() override { engine::Scenes::Reset(); }

    // Writes the pairs in the order given to a bundle in the temporary folder, then mounts that
    // file. A failing ASSERT marks the test as failed but returns only from this helper, not from
    // the calling test.
    void Mount(const std::vector<std::pair<std::string, std::string>>& entries) {
        engine::BundleWriter writer(engine::BundleWriter::Form::Orv);
        for (const auto& [path, text] : entries) writer.Add(path, text);
        std::string error;
        ASSERT_TRUE(writer.WriteFile(folder / "resources.orv", error)) << error;
        ASSERT_TRUE(engine::ResourceStore::Mount(folder / "resources.orv", 7));
    }

    engine::testing::TempFolder folder;
    engine::World world;
};

TEST_F(SceneListTest, NothingMountedGivesAnEmptyList) {
    EXPECT_EQ(engine::BuiltInSceneList(), List{});
}

// The list holds bare names: "Scenes/init.scene" becomes "init", without folder and extension.
TEST_F(SceneListTest, WithoutAListTheScenesFollowArchiveOrder) {
    Mount({{"Scenes/init.scene", kEmptyScene}, {"Scenes/loader.scene", kEmptyScene}});
    EXPECT_EQ(engine::BuiltInSceneList(), (List{"init", "loader"}));
}

// Archive order alone would give example, init, loader. A repeated name keeps its first position,
// so loader stays ahead of init.
TEST_F(SceneListTest, TheListedScenesComeFirstInListOrder) {
    Mount({{"Scenes/example.scene", kEmptyScene},
           {"Scenes/init.scene", kEmptyScene},
           {"Scenes/loader.scene", kEmptyScene},
           {"SceneList.txt", " loader \r\n\nnone\ninit\nloader\n"}});
    // Blanks trimmed, the unknown name and the repeat skipped, the unlisted scene last.
    EXPECT_EQ(engine::BuiltInSceneList(), (List{"loader", "init", "example"}));
    // The bare name is also the one the scene is registered under.
    EXPECT_TRUE(engine::Scenes::IsRegistered("loader"));
}

}  // namespace
