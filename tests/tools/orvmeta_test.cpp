// The update manifest writer: names in byte order with MD5 and size, unsafe names refused, output skipped.
#include "tools/orvmeta/manifest_writer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "framework/net/res_manifest.h"

namespace {

namespace fsys = std::filesystem;

// Gives each test an empty tree under the test temp folder. The process id in the name keeps
// parallel runs apart, and SetUp removes first what an aborted run with the same id may have left.
class OrvmetaTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fsys::path(::testing::TempDir()) / ("orvmeta_" + std::to_string(::getpid()));
        fsys::remove_all(root);
        fsys::create_directories(root / "AssetBundles" / "StandaloneWindows");
    }
    void TearDown() override { fsys::remove_all(root); }
    // Creates the parent folders first, because an ofstream does not make them and would write
    // nothing.
    void Put(const std::string& name, const std::string& bytes) {
        fsys::create_directories((root / name).parent_path());
        std::ofstream(root / name, std::ios::binary) << bytes;
    }
    fsys::path root;
};

// In byte order 'A' (65) comes before 'Z' (90) and 'b' (98), so Z.zip precedes b.txt, which an
// order that ignores case would reverse.
TEST_F(OrvmetaTest, ListsEveryFileInByteOrderWithItsHashAndSize) {
    Put("b.txt", "abc");
    Put("AssetBundles/StandaloneWindows/level.orv", "");
    Put("Z.zip", "0123456789");
    // The output lies inside the listed tree, so the second run finds the first run's meta.json
    // there. The count of 3 below shows that it was not listed.
    const std::string out = (root / "meta.json").string();
    std::string error;
    ASSERT_TRUE(orvmeta::WriteManifest(root.string(), 7, out, error)) << error;
    ASSERT_TRUE(orvmeta::WriteManifest(root.string(), 7, out, error)) << "the output itself is left out";
    Lum::ResManifest manifest;
    ASSERT_TRUE(manifest.Parse(out));
    EXPECT_EQ(manifest.AppVersionCode(), 7);
    ASSERT_EQ(manifest.AllResMd5().size(), 3u);
    EXPECT_EQ(manifest.AllResMd5()[0].first, "AssetBundles/StandaloneWindows/level.orv");
    // The MD5 of empty input, matching the empty level.orv; b.txt below has the MD5 of "abc".
    // Sizes are compared as text.
    EXPECT_EQ(manifest.AllResMd5()[0].second->hash, "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(manifest.AllResMd5()[0].second->size, "0");
    EXPECT_EQ(manifest.AllResMd5()[1].first, "Z.zip");
    EXPECT_EQ(manifest.AllResMd5()[1].second->size, "10");
    EXPECT_EQ(manifest.AllResMd5()[2].first, "b.txt");
    EXPECT_EQ(manifest.AllResMd5()[2].second->hash, "900150983cd24fb0d6963f7d28e17f72");
}

TEST_F(OrvmetaTest, AnUnsafeNameIsAnErrorAndNothingIsWritten) {
    Put("ok.txt", "x");
    // On a POSIX system a backslash is an ordinary character, so this makes one file in the root,
    // not a folder. The good file beside it shows that a single bad name stops the whole manifest.
    Put("bad\\name.txt", "x");
    const std::string out = (root / "meta.json").string();
    std::string error;
    EXPECT_FALSE(orvmeta::WriteManifest(root.string(), 1, out, error));
    // rfind with position 0 can match just at the start, so this tests that the message begins
    // with the file's name.
    EXPECT_EQ(error.rfind("bad\\name.txt: unsafe name (", 0), 0u) << error;
    EXPECT_FALSE(fsys::exists(out));
    EXPECT_FALSE(orvmeta::WriteManifest((root / "missing").string(), 1, out, error));
    EXPECT_NE(error.find("not a folder"), std::string::npos);
}

}  // namespace
