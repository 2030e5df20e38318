// Manifests: reading (order of the text, types, failures that change nothing), the cloud-against-local
// diff, the map diffs and the name rule.
#include "framework/net/res_manifest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using Lum::ResManifest;

// A failed parse is recorded with its reason, but the helper still returns the manifest. It has to
// be EXPECT here, as ASSERT works only in functions returning void.
ResManifest Manifest(const std::string& text) {
    ResManifest manifest;
    std::string why;
    EXPECT_TRUE(manifest.ParseText(text, &why)) << why;
    return manifest;
}

// Writes a manifest of version 3 in which every file has the size "10". Names and hashes go in
// unescaped, so a quote or backslash in them would break the JSON.
std::string Files(std::initializer_list<std::pair<const char*, const char*>> files) {
    std::string text = R"({"version": 3, "files": {)";
    bool first = true;
    for (auto [name, hash] : files) {
        text += std::string(first ? "" : ",") + "\"" + name + R"(": {"hash": ")" + hash + R"(", "size": "10"})";
        first = false;
    }
    return text + "}}";
}

TEST(ResManifestTest, ReadsTheVersionAndTheFilesInTheOrderOfTheText) {
    const std::string path = ::testing::TempDir() + "/res_manifest_read.json";
    std::ofstream(path, std::ios::binary)
        << R"({"version": 12, "files": {"z/last.orv": {"hash": "AA", "size": "900"}, "a.zip": {"hash": "bb", "size": "0"}}})";
    ResManifest manifest;
    ASSERT_TRUE(manifest.Parse(path));
    EXPECT_EQ(manifest.AppVersionCode(), 12);
    ASSERT_EQ(manifest.AllResMd5().size(), 2u);
    // Sorting by name would put "a.zip" first; "z/last.orv" in front shows that the order of the
    // text is kept.
    EXPECT_EQ(manifest.AllResMd5()[0].first, "z/last.orv");
    EXPECT_EQ(manifest.AllResMd5()[0].second->hash, "AA");
    EXPECT_EQ(manifest.AllResMd5()[0].second->size, "900");
    EXPECT_EQ(manifest.AllResMd5()[1].first, "a.zip");

    // Members left out keep their defaults.
    ResManifest bare = Manifest("{}");
    EXPECT_EQ(bare.AppVersionCode(), 0);
    EXPECT_TRUE(bare.AllResMd5().empty());
}

TEST(ResManifestTest, FailuresReturnFalseWithTheReasonAndChangeNothing) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // The entries that fail inside "files" carry a valid version 2 before the fault. A parser that
    // stored values as it read them would leave 2 behind, where the check below wants the old 3.
    const Case cases[] = {
        {R"({"version": 12)", "not JSON"},
        {"", "not JSON"},
        {"[12]", "not a JSON object"},
        {R"({"version": "12"})", "\"version\" is not an integer"},
        {R"({"version": 2, "files": {"a": {"hash": "h", "size": 10}}})", "\"size\" of 'a' is not a string"},
        {R"({"version": 2, "files": {"a": {"hash": 5, "size": "10"}}})", "\"hash\" of 'a' is not a string"},
        {R"({"version": 2, "files": ["a"]})", "\"files\" is not an object"},
        {R"({"version": 2, "files": {"a": "h"}})", "the entry of 'a' is not an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case starts from a filled manifest, since an empty one could not show that a
        // failure left the old contents alone.
        ResManifest manifest = Manifest(Files({{"kept", "h1"}}));
        std::string why;
        EXPECT_FALSE(manifest.ParseText(c.text, &why));
        EXPECT_EQ(why, c.reason);
        EXPECT_EQ(manifest.AppVersionCode(), 3);
        ASSERT_EQ(manifest.AllResMd5().size(), 1u);
        EXPECT_EQ(manifest.AllResMd5()[0].first, "kept");
    }
    ResManifest missing = Manifest(Files({{"kept", "h1"}}));
    std::string why;
    EXPECT_FALSE(missing.Parse(::testing::TempDir() + "/res_manifest_nowhere.json", &why));
    EXPECT_NE(why.find("cannot read"), std::string::npos);
    EXPECT_EQ(missing.AllResMd5().size(), 1u);
}

TEST(ResManifestTest, TheCloudDiffListsChangedAndNewFilesThenRemovedOnes) {
    const ResManifest cloud = Manifest(Files({{"a", "h1"}, {"b", "h2"}, {"c.zip", "h3"}}));
    const ResManifest local = Manifest(Files({{"a", "h1"}, {"b", "hX"}, {"d", "h4"}}));
    // "a" has equal hashes and gives no line. "b" differs: state 0 with the cloud's hash. "c.zip"
    // is only in the cloud: state 1. "d" is only local: state -1, with no hash and size "0", as
    // there is nothing to fetch.
    const auto lines = ResManifest::CloudDiffWithLocal(cloud, local);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].url, "b");
    EXPECT_EQ(lines[0].state, 0);
    EXPECT_EQ(lines[0].hash, "h2");
    EXPECT_FALSE(lines[0].isZip);
    EXPECT_EQ(lines[1].url, "c.zip");
    EXPECT_EQ(lines[1].state, 1);
    EXPECT_TRUE(lines[1].isZip);
    EXPECT_EQ(lines[2].url, "d");
    EXPECT_EQ(lines[2].state, -1);
    EXPECT_EQ(lines[2].hash, "");
    EXPECT_EQ(lines[2].size, "0");

    EXPECT_TRUE(ResManifest::CloudDiffWithLocal(cloud, cloud).empty());
    // An empty local manifest stands for a first download: every cloud file counts as new, none as
    // changed.
    const auto fresh = ResManifest::CloudDiffWithLocal(cloud, ResManifest());
    ASSERT_EQ(fresh.size(), 3u);
    for (const auto& line : fresh) EXPECT_EQ(line.state, 1);
    // Hashes are text: letter case counts.
    const auto cased = ResManifest::CloudDiffWithLocal(Manifest(Files({{"a", "ABC"}})), Manifest(Files({{"a", "abc"}})));
    ASSERT_EQ(cased.size(), 1u);
    EXPECT_EQ(cased[0].state, 0);
}

TEST(ResManifestTest, MapDiffsKeepTheBundlesOwnEntries) {
    const ResManifest bundle = Manifest(Files({{"a", "h1"}, {"b", "h2"}, {"c", "h3"}}));
    const ResManifest writable = Manifest(Files({{"a", "h1"}, {"b", "hX"}}));
    // The result holds "b", whose hash differs, and "c", which the writable side lacks; "a" is
    // equal and drops out.
    const auto changed = ResManifest::Diff(bundle, writable);
    EXPECT_EQ(changed.size(), 2u);
    ASSERT_TRUE(changed.contains("b"));
    // Compares pointers: the map must hold the bundle's entry with hash "h2", not the writable
    // side's "hX" and not a copy.
    EXPECT_EQ(changed.at("b"), bundle.Find("b")) << "shared, not copied";
    EXPECT_EQ(ResManifest::DiffAll(bundle, writable).size(), 2u);
    const auto added = ResManifest::CheckAdd(bundle, writable);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_TRUE(added.contains("c"));
    EXPECT_EQ(ResManifest::DiffAllByFile(bundle, writable).size(), 1u);
}

TEST(ResManifestTest, UnsafeNamesAreNamed) {
    // Refused are parent and "." steps, absolute and drive paths, empty segments, backslashes, the
    // empty name and control characters. "a/../../x" climbs out only after a harmless start, so
    // looking at the first segment is not enough.
    for (const char* name : {"../x", "/abs/x", "a/../../x", "a//b", "..\\x", "C:/x", "a/./b", "", "tab\there"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(ResManifest::NameProblem(name), "");
    }
    // Spaces, '#' and non-ASCII letters are legal and must give an empty problem text.
    for (const char* name : {"AssetBundles/StandaloneWindows/level.orv", "Settings/config.db", "a b#c.txt", "中文.zip"})
        EXPECT_EQ(ResManifest::NameProblem(name), "") << name;
    const ResManifest bad = Manifest(Files({{"ok", "h"}, {"../up", "h"}}));
    // rfind with position 0 tests for a prefix: the text starts with the offending name, and "ok"
    // before it is passed over.
    EXPECT_EQ(bad.FirstNameProblem().rfind("../up: ", 0), 0u);
}

}  // namespace
