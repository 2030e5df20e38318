/*
 * Checks the parser of the text manifest, which maps bundles to asset paths in both directions. An
 * unindented line ending in a colon opens a section, and tab-indented lines below it are its
 * assets. Faulty input is logged and parsing goes on, and lookups of unknown names give empty
 * results.
 */
#include "framework/assets/manifest.h"

#include <gtest/gtest.h>

#include "engine/core/console.h"
#include "engine/core/world.h"
#include "framework/assets/assets_testing.h"

namespace {

class ManifestTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Lum::AssetsTesting::ResetAll();
        world_.console().SetCapture(true);
    }
    engine::World world_;
};

TEST_F(ManifestTest, SectionsAndPaths) {
    Lum::Manifest m;
    m.Load("a.orv:\n\tDefault/A/one.txt\n\tDefault/A/two.txt\n\nb.orv:\n\tDefault/B/three.txt\n");
    EXPECT_EQ(m.allBundles(), (std::vector<std::string>{"a.orv", "b.orv"}));
    ASSERT_EQ(m.allAssets().size(), 3u);
    EXPECT_EQ(m.GetBundleName(m.allAssets()[2]), "b.orv");
    EXPECT_EQ(m.GetBundleName("Default/A/one.txt"), "a.orv");
    EXPECT_EQ(m.GetBundleAssets("a.orv"),
              (std::vector<std::string>{"Default/A/one.txt", "Default/A/two.txt"}));
    EXPECT_TRUE(m.GetBundleAssets("nope.orv").empty());
    EXPECT_EQ(m.GetBundleName("missing"), "");
}

TEST_F(ManifestTest, LaterSectionWinsAndRepeatedNameJoinsFirst) {
    Lum::Manifest m;
    // The path x is listed in both sections, and the later one, b, owns it in the reverse lookup,
    // though a still lists it. The second a section adds z to the first, while the bundle list
    // keeps the repeated name.
    m.Load("a:\n\tx\nb:\n\tx\n\ty\na:\n\tz\n");
    EXPECT_EQ(m.GetBundleName("x"), "b");
    EXPECT_EQ(m.GetBundleName("z"), "a");
    EXPECT_EQ(m.allBundles(), (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_EQ(m.GetBundleAssets("a"), (std::vector<std::string>{"x", "z"}));
    EXPECT_TRUE(world_.console().Contains(engine::LogLevel::Error, "发现重复的包名字，需要检查：a"));
}

TEST_F(ManifestTest, LineBeforeAnySectionIsReportedAndSkipped) {
    Lum::Manifest m;
    // The carriage returns must be stripped too, or the names would not match.
    m.Load("\tlost.txt\r\na:\r\n\tfound.txt\r\n");
    EXPECT_EQ(m.allAssets(), (std::vector<std::string>{"found.txt"}));
    EXPECT_TRUE(world_.console().Contains(engine::LogLevel::Error,
                                          "Manifest.txt: asset line outside a bundle section: lost.txt"));
}

TEST_F(ManifestTest, AssetNameIsTheFilePart) {
    EXPECT_EQ(Lum::Manifest::GetAssetName("Default/Level/start.scene"), "start.scene");
    // A path without a slash is returned whole.
    EXPECT_EQ(Lum::Manifest::GetAssetName("plain"), "plain");
}

}  // namespace
