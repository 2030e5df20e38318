// The packer's bundle markers: with "rawMarkers", every bundle gets "<leaf>.bundle" and the key
// "<raw>@<leaf>".
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tools/orvpack/packer.h"

namespace {

namespace stdfs = std::filesystem;

// Builds a small input tree under a fresh temporary folder and packs it from "in" to "out", two
// sibling folders, so output never mixes with input. SetUp writes a configuration that packs as it
// stands; a test can change it with Put before calling Run, since writing a name again replaces
// the file.
class OrvpackMarkersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/orvpack_markers_XXXXXX";
        root_ = mkdtemp(pattern);
        orvpack::ClearSchemaChecks();
        // Both bundles share the raw path "res_ui" and differ in source folder and language, so
        // their assets meet under the same keys.
        Put("pack.json", R"({"format": 1, "platformName": "StandaloneWindows",
  "bundleFolder": "AssetBundles/StandaloneWindows", "rawMarkers": true,
  "bundles": [
    {"name": "ui.orv", "source": "ui", "rawPath": "res_ui"},
    {"name": "ui_cn.orv", "source": "ui_cn", "rawPath": "res_ui", "language": "Zh-cn"}
  ]})");
        Put("ui/btn.sprite", "{}");
        Put("ui_cn/btn.sprite", "{}");
    }
    void TearDown() override { stdfs::remove_all(root_); }
    void Put(const std::string& relative, const std::string& text) {
        const stdfs::path p = stdfs::path(root_) / "in" / relative;
        stdfs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    // A file that cannot be opened reads as "", which the JSON parser rejects with an exception,
    // so an absent output still fails the test.
    std::string Read(const std::string& relative) const {
        std::ifstream in(stdfs::path(root_) / "out" / relative, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    orvpack::Result Run() { return orvpack::Pack(root_ + "/in", root_ + "/out"); }
    std::string root_;
};

TEST_F(OrvpackMarkersTest, EveryBundleGetsItsMarkerPerLanguage) {
    const orvpack::Result result = Run();
    ASSERT_EQ(result.exitCode, 0) << (result.errors.empty() ? "" : result.errors[0].Text());
    const auto map = nlohmann::ordered_json::parse(Read("AssetBundles/StandaloneWindows/buildInfo.json"));
    // The leaf of "res_ui" is "res_ui" itself, hence the doubled key. It lists one marker for each
    // of the two bundles: the bundle without a language goes under "Default", the other under
    // "Zh-cn". The ordinary asset "btn" follows the same pattern with its own file name.
    EXPECT_EQ(map["res_ui@res_ui"],
              (nlohmann::ordered_json{"Default/res_ui/res_ui.bundle", "Zh-cn/res_ui/res_ui.bundle"}));
    EXPECT_EQ(map["res_ui@btn"],
              (nlohmann::ordered_json{"Default/res_ui/btn.sprite", "Zh-cn/res_ui/btn.sprite"}));
}

TEST_F(OrvpackMarkersTest, AnAssetNamedLikeItsFolderFails) {
    // Differs from the folder "res_ui" in case alone and must still be refused, so the comparison
    // ignores case. Such an asset would compete with the marker for the key "res_ui@res_ui".
    Put("ui/Res_UI.sprite", "{}");
    const orvpack::Result result = Run();
    EXPECT_EQ(result.exitCode, 1);
    ASSERT_FALSE(result.errors.empty());
    EXPECT_NE(result.errors[0].Text().find("an asset named like its folder 'res_ui'"), std::string::npos);
    // A failed pack must not leave even the output folder behind.
    EXPECT_FALSE(stdfs::exists(stdfs::path(root_) / "out"));
}

TEST_F(OrvpackMarkersTest, MarkersMustBeABoolean) {
    // Replaces the configuration from SetUp. The bundle list is empty, so no bundle can be the
    // cause of the failure, and the string "yes" must not pass for true.
    Put("pack.json", R"({"format": 1, "platformName": "StandaloneWindows", "bundleFolder": "B",
  "rawMarkers": "yes", "bundles": []})");
    const orvpack::Result result = Run();
    EXPECT_EQ(result.exitCode, 1);
}

}  // namespace
