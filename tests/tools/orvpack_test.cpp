// The content packer: a fixture tree packs, every entry reads back, a second pack is byte-identical, and
// every error comes as file:line:column.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/bundles/bundle_file.h"
#include "engine/bundles/bundle_manifest.h"
#include "engine/core/json_text.h"
#include "engine/scene/resource_store.h"
#include "engine/core/world.h"
#include "engine/bundles/zip_archive.h"
#include "tools/orvpack/packer.h"

#include <xxhash.h>

namespace {

namespace stdfs = std::filesystem;

// Binary mode keeps the bytes exact, which the prefix, hash and byte-identity checks rely on. A
// file that cannot be opened yields an empty string rather than an error.
std::string Slurp(const stdfs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives each test its own temporary root, with the content tree under "in" and any output beside
// it, so a pack never writes into its own source. Tests change the tree with Put and then call
// Pack on In().
class OrvpackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp overwrites the X characters in place, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/orvpack_XXXXXX";
        root_ = mkdtemp(pattern);
        // Runs again for every test and every error case in the same process, so registration has
        // to tolerate being repeated.
        orvpack::RegisterContentChecks();
        // The three bundles form a chain: level_cn.orv depends on level.orv, which depends on
        // base.orv. level.orv and level_cn.orv share the raw path "Level" and differ in language,
        // so their scenes meet under one path-map key.
        Put("pack.json", R"({
  "format": 1,
  "platformName": "StandaloneWindows",
  "resources": {"source": "resources", "output": "Data/resources.orv"},
  "bundleFolder": "AssetBundles/StandaloneWindows",
  "bundles": [
    {"name": "base.orv", "source": "base", "rawPath": "Role"},
    {"name": "level.orv", "source": "level", "rawPath": "Level", "dependencies": ["base.orv"]},
    {"name": "level_cn.orv", "source": "level_cn", "rawPath": "Level", "language": "Zh-cn",
     "dependencies": ["level.orv"]}
  ]
})");
        Put("resources/Scenes/loader.scene", R"({"format":1,"objects":[]})");
        Put("resources/Settings/motd.txt", "hello\r\n");
        Put("base/coin.asset", R"({"format":1,"type":"Coin","fields":{}})");
        Put("base/sub/tree.template", R"({"format":1,"root":{"name":"T"}})");
        // A hidden file and a file in a hidden folder. The exact listing of base.orv in the first
        // test fails if either one gets packed.
        Put("base/.hidden", "skipped");
        Put("base/.git/config", "skipped");
        Put("level/start.scene",
            R"({"format":1,"objects":[{"name":"A","components":[{"type":"X","fields":{"c":{"bundle":"base.orv","asset":"coin"}}}]}]})");
        // This scene refers to base.orv, while level_cn.orv lists only level.orv as a dependency.
        // The fixture therefore packs only if a reference may also reach a bundle through a
        // dependency's own dependencies.
        Put("level_cn/start.scene",
            R"({"format":1,"objects":[{"name":"A","components":[{"type":"X","fields":{"c":{"bundle":"base.orv","asset":"coin"}}}]}]})");
    }
    void TearDown() override { stdfs::remove_all(root_); }

    // Creates missing folders and replaces a file that exists, so an error case can either break
    // one fixture file or add a new one.
    void Put(const std::string& relative, const std::string& text) {
        const stdfs::path p = stdfs::path(root_) / "in" / relative;
        stdfs::create_directories(p.parent_path());
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before Pack reads it.
        std::ofstream(p, std::ios::binary) << text;
    }
    std::string In() const { return root_ + "/in"; }
    std::string Out(const std::string& name = "out") const { return root_ + "/" + name; }

    // Lists the entries in archive order and reads each one on the way, so a damaged entry fails
    // the test even when its name is right. The offset is where the zip data starts: 7 skips the
    // "ORVPACK" prefix, 0 is for the platform bundle, which is opened as a plain zip.
    std::vector<std::string> Entries(const std::string& file, std::uint64_t offset) {
        std::string error;
        auto zip = engine::ZipArchive::OpenFile(file, offset, error);
        // ASSERT_ macros return void and cannot be used in a function that returns a vector, hence
        // EXPECT here and the separate null check below.
        EXPECT_TRUE(zip) << file << ": " << error;
        std::vector<std::string> names;
        if (!zip) return names;
        for (std::size_t i = 0; i < zip->entries().size(); ++i) {
            std::vector<std::uint8_t> bytes;
            EXPECT_TRUE(zip->Read(i, bytes, error)) << error;
            names.push_back(zip->entries()[i].path);
        }
        return names;
    }

    std::string root_;
};

TEST_F(OrvpackTest, PacksAFixtureTreeThatReadsBack) {
    const orvpack::Result result = orvpack::Pack(In(), Out());
    // Reports every packer error before the assertion on the exit code ends the test.
    for (const auto& e : result.errors) ADD_FAILURE() << e.Text();
    ASSERT_EQ(result.exitCode, 0);
    const std::string folder = Out() + "/AssetBundles/StandaloneWindows/";
    // Resource entries keep their path relative to the source folder. Bundle entries below get
    // language and raw path in front: base/coin.asset with raw path "Role" and no language becomes
    // Default/Role/coin.asset.
    EXPECT_EQ(Entries(Out() + "/Data/resources.orv", 7),
              (std::vector<std::string>{".bundle.json", "Scenes/loader.scene", "Settings/motd.txt"}));
    EXPECT_EQ(Entries(folder + "base.orv", 7),
              (std::vector<std::string>{".bundle.json", "Default/Role/coin.asset",
                                        "Default/Role/sub/tree.template"}));
    EXPECT_EQ(Entries(folder + "level.orv", 7),
              (std::vector<std::string>{".bundle.json", "Default/Level/start.scene"}));
    EXPECT_EQ(Entries(folder + "manifest.orv", 7),
              (std::vector<std::string>{".bundle.json", "Manifest.txt"}));
    EXPECT_EQ(Entries(folder + "StandaloneWindows", 0),
              (std::vector<std::string>{"BundleManifest.manifest"}));
    EXPECT_EQ(Slurp(folder + "base.orv").substr(0, 7), "ORVPACK");

    const auto map = nlohmann::ordered_json::parse(Slurp(folder + "buildInfo.json"));
    // The key is the raw path in lower case, "@" and the file name without extension. Both
    // start.scene files give level@start, so the value lists both, in pack order.
    EXPECT_EQ(map["level@start"],
              (nlohmann::ordered_json{"Default/Level/start.scene", "Zh-cn/Level/start.scene"}));
    // The subfolder is part of the entry path but not of the key: sub/tree.template is found as
    // role@tree.
    EXPECT_EQ(map["role@tree"], (nlohmann::ordered_json{"Default/Role/sub/tree.template"}));
}

TEST_F(OrvpackTest, ManifestAndListingFollowPackOrder) {
    ASSERT_EQ(orvpack::Pack(In(), Out()).exitCode, 0);
    const std::string folder = Out() + "/AssetBundles/StandaloneWindows/";
    std::string error;
    auto zip = engine::ZipArchive::OpenFile(folder + "StandaloneWindows", 0, error);
    ASSERT_TRUE(zip) << error;
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(zip->Read(0, bytes, error));
    const auto manifest = nlohmann::ordered_json::parse(bytes);
    // Three bundles from pack.json plus the generated manifest.orv, which comes last.
    ASSERT_EQ(manifest["bundles"].size(), 4u);
    EXPECT_EQ(manifest["bundles"][0]["name"], "base.orv");
    // Index 2 is level_cn.orv. The manifest stores direct dependencies only, so base.orv is not
    // repeated here.
    EXPECT_EQ(manifest["bundles"][2]["dependencies"], (nlohmann::ordered_json{"level.orv"}));
    EXPECT_EQ(manifest["bundles"][3]["name"], "manifest.orv");
    for (const auto& b : manifest["bundles"]) {
        const std::string hash = b["hash"];
        // A 128-bit hash written as two lower-case hex digits a byte: 16 * 2 = 32.
        EXPECT_EQ(hash.size(), 32u);
        EXPECT_EQ(hash.find_first_not_of("0123456789abcdef"), std::string::npos);
    }
    auto listing = engine::ZipArchive::OpenFile(folder + "manifest.orv", 7, error);
    ASSERT_TRUE(listing);
    // Entry 0 is .bundle.json, so the listing is entry 1. The buffer still holds the JSON read
    // above, so the comparison below also needs Read to replace the old content instead of
    // appending.
    ASSERT_TRUE(listing->Read(1, bytes, error));
    // The listing names the content entries only: neither .bundle.json nor manifest.orv itself
    // appears.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
              "base.orv:\n\tDefault/Role/coin.asset\n\tDefault/Role/sub/tree.template\n"
              "level.orv:\n\tDefault/Level/start.scene\nlevel_cn.orv:\n\tZh-cn/Level/start.scene\n");
}

TEST_F(OrvpackTest, SecondPackIsByteIdentical) {
    ASSERT_EQ(orvpack::Pack(In(), Out("a")).exitCode, 0);
    const orvpack::Result second = orvpack::Pack(In(), Out("b"));
    ASSERT_EQ(second.exitCode, 0);
    // With an empty list the loop below would compare nothing and the test would pass.
    ASSERT_FALSE(second.written.empty());
    // The paths in written are relative to the output folder, so the same name can be looked up in
    // both trees.
    for (const std::string& file : second.written)
        EXPECT_EQ(Slurp(Out("a") + "/" + file), Slurp(Out("b") + "/" + file)) << file;
}

// One fixture file is replaced or added per case; the rest of the tree stays valid, so the first
// error has to come from that file.
struct ErrorCase {
    const char* name;
    const char* file;      // relative to the content folder
    const char* text;      // its new content
    std::string expected;  // "<file>:line:column: <message start>"
};

TEST_F(OrvpackTest, ErrorsComeAsFileLineColumnAndWriteNothing) {
    const std::vector<ErrorCase> cases = {
        {"scene syntax", "level/start.scene", "{\"format\":1,\n \"objects\": [}",
         "level/start.scene:2:14: syntax error"},
        {"duplicate key", "base/coin.asset", "{\"format\":1,\"format\":1}",
         "base/coin.asset:1:13: duplicate key"},
        {"unknown format", "base/coin.asset", "{\"format\":2}", "base/coin.asset:1:11: unknown format 2"},
        {"missing asset", "level/start.scene",
         "{\"format\":1,\"objects\":[{\"name\":\"o\",\"components\":[{\"type\":\"X\",\"fields\":{\"a\":"
         "{\"bundle\":\"base.orv\",\"asset\":\"gem\"}}}]}]}",
         "level/start.scene:1:76: no asset 'gem' in bundle 'base.orv'"},
        {"not a dependency", "base/coin.asset",
         "{\"format\":1,\"type\":\"X\",\"fields\":{\"x\":{\"bundle\":\"level.orv\",\"asset\":\"start\"}}}",
         "base/coin.asset:1:38: bundle 'level.orv' is not a dependency of 'base.orv'"},
        {"unknown pack key", "pack.json",
         "{\"format\":1,\"platformName\":\"P\",\"bundleFolder\":\"B\",\"bundles\":[],\n\"extra\":1}",
         "pack.json:2:9: unknown key \"extra\""},
        {"cycle", "pack.json",
         "{\"format\":1,\"platformName\":\"P\",\"bundleFolder\":\"B\",\"bundles\":[\n"
         "{\"name\":\"a.orv\",\"source\":\"base\",\"rawPath\":\"A\",\"dependencies\":[\"b.orv\"]},\n"
         "{\"name\":\"b.orv\",\"source\":\"level\",\"rawPath\":\"B\",\"dependencies\":[\"a.orv\"]}]}",
         "pack.json:3:64: dependency cycle"},
        {"unsafe name", "pack.json",
         "{\"format\":1,\"platformName\":\"P\",\"bundleFolder\":\"B\",\"bundles\":[\n"
         "{\"name\":\"../evil.orv\",\"source\":\"base\",\"rawPath\":\"A\"}]}",
         "pack.json:2:9: unsafe bundle name"},
        {"ambiguous key", "base/coin.template", "{\"format\":1,\"root\":{\"name\":\"C\"}}",
         "base/coin.template:1:1: path-map key 'role@coin' is ambiguous"},
        {"non-ASCII raw path", "pack.json",
         "{\"format\":1,\"platformName\":\"P\",\"bundleFolder\":\"B\",\"bundles\":[\n"
         "{\"name\":\"a.orv\",\"source\":\"base\",\"rawPath\":\"R\u00f4le\"}]}",
         "pack.json:2:43: non-ASCII raw path"},
        {"non-ASCII bundle name", "pack.json",
         "{\"format\":1,\"platformName\":\"P\",\"bundleFolder\":\"B\",\"bundles\":[\n"
         "{\"name\":\"\u00e9.orv\",\"source\":\"base\",\"rawPath\":\"A\"}]}",
         "pack.json:2:9: non-ASCII bundle name"},
        {"non-ASCII asset name", "base/\u6309\u94ae.txt", "x",
         "base/\u6309\u94ae.txt:1:1: non-ASCII asset name"},
        {"sprite the engine cannot read", "base/btn.sprite", "{\"rect\": [0, 0, 64]}",
         "base/btn.sprite:1:10: expected [x, y, width, height]"},
        {"atlas the engine cannot read", "base/ui.spriteatlas",
         "{\"sprites\": [{\"name\": \"a\"}, {\"rect\": [0, 0, 1, 1]}]}",
         "base/ui.spriteatlas:1:29: a sprite of an atlas needs its \"name\""},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh tree, so a file added by one case, such as
        // base/coin.template, cannot cause the error of the next. Put has to come after this call,
        // or the fixture would overwrite the broken text.
        SetUp();
        Put(c.file, c.text);
        const orvpack::Result result = orvpack::Pack(In(), Out());
        // Exit code 1 means bad content; the I/O failure tested further down gives 2.
        EXPECT_EQ(result.exitCode, 1) << c.name;
        // Has to stop the test, because errors[0] is read next.
        ASSERT_FALSE(result.errors.empty()) << c.name;
        const std::string text = result.errors[0].Text();
        const std::string expected = In() + "/" + c.expected;
        // Only the start of the message is compared, so a case may leave out the rest of the
        // wording.
        EXPECT_EQ(text.substr(0, expected.size()), expected) << c.name << ": " << text;
        // The output folder must not even be created, which holds only if all checks finish before
        // the first write.
        EXPECT_FALSE(stdfs::exists(Out())) << c.name;
        // After the last case the framework calls TearDown once more. remove_all accepts a path
        // that is already gone.
        TearDown();
    }
}

// Out("nothing") is a folder that no one creates, so pack.json itself cannot be read. There is no
// text to point into, and the position falls back to 1:1.
TEST_F(OrvpackTest, MissingPackFileIsAnIoError) {
    const orvpack::Result result = orvpack::Pack(Out("nothing"), Out());
    EXPECT_EQ(result.exitCode, 2);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_NE(result.errors[0].Text().find("pack.json:1:1: cannot read"), std::string::npos);
}

// The project's own content packs, and the packed tree opens the way the runner walks it.
TEST(OrvpackContent, TheProjectContentPacksAndOpens) {
    char pattern[] = "/tmp/orvpack_content_XXXXXX";
    const std::string out = mkdtemp(pattern);
    orvpack::RegisterContentChecks();
    const orvpack::Result result = orvpack::Pack(std::string(NIGHTBAR_SOURCE_DIR) + "/content", out);
    for (const auto& e : result.errors) ADD_FAILURE() << e.Text();
    ASSERT_EQ(result.exitCode, 0);
    {
        // The World lives in its own block so that it is destroyed before the packed files are
        // removed below.
        engine::World world;
        engine::AssetKinds::RegisterScene(".scene");
        ASSERT_TRUE(engine::ResourceStore::Mount(out + "/Data/resources.orv", 7));
        EXPECT_EQ(
            engine::ResourceStore::ScenePaths(),
            (std::vector<std::string>{"Scenes/example.scene", "Scenes/init.scene", "Scenes/loader.scene"}));
        const std::string folder = out + "/StreamingAssets/AssetBundles/StandaloneWindows/";
        auto platform = engine::BundleFile::Open(folder + "StandaloneWindows", 0);
        ASSERT_TRUE(platform);
        auto manifest = platform->Load<engine::BundleManifest>("BundleManifest");
        ASSERT_TRUE(manifest);
        EXPECT_EQ(manifest->AllDependencies("level.orv"),
                  (std::vector<std::string>{"base.orv", "materials.orv", "props.orv"}));
        // Each hash is the XXH3-128 of the file, in its canonical byte order.
        for (const std::string& name : manifest->Bundles()) {
            const std::string bytes = Slurp(folder + name);
            XXH128_canonical_t canonical;
            // The canonical form stores the most significant byte first, so the hex digits come
            // out the same on hosts of either byte order.
            XXH128_canonicalFromHash(&canonical, XXH3_128bits(bytes.data(), bytes.size()));
            std::string hex;
            for (unsigned char c : canonical.digest) hex += fmt::format("{:02x}", c);
            EXPECT_EQ(manifest->Hash(name).ToString(), hex) << name;
        }
        for (const std::string& name : manifest->Bundles()) {
            auto bundle = engine::BundleFile::Open(folder + name, 7);
            ASSERT_TRUE(bundle) << name;
            EXPECT_EQ(bundle->LoadAll().size(), bundle->AssetNames().size()) << name;  // every entry loads
        }
        // The local references from the loop are gone by now, yet each opened bundle must still be
        // counted: a bundle stays loaded until it is unloaded, not until its last local reference
        // goes.
        auto level = engine::BundleFile::Loaded();
        EXPECT_EQ(level.size(), manifest->Bundles().size() + 1);  // and the platform bundle
        // Index 2 fixes a position in the order of Loaded(). A change to the project's bundle list
        // that moves the level bundle means changing this index too.
        EXPECT_TRUE(level[2]->Contains("start"));
        EXPECT_EQ(level[2]->ScenePaths(),
                  (std::vector<std::string>{"Default/Level/bar_01.scene", "Default/Level/login.scene",
                                            "Default/Level/start.scene"}));
        // Catches problems that were only logged while every call above still succeeded.
        EXPECT_EQ(world.console().Count(engine::LogLevel::Error), 0u);
    }
    stdfs::remove_all(out);
}

}  // namespace
