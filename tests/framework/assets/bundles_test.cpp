/*
 * Drives the bundle layer with small packed sets written to the fixture's directory. A test packs
 * files, initialises from the manifest, loads by name and then checks reference counts, errors or
 * asset text. Unloading only lowers a count; the record leaves the map in a later Update pass. The
 * platform manifest is itself a counted record, which is why a fully released state has a size of
 * one rather than zero. Ordinary loads need Initialize first, while BundleWWW opens a file by
 * address without it.
 */
#include "framework/assets/bundles.h"

#include "assets_fixture.h"
#include "engine/bundles/text_asset.h"

namespace {

using assets_test::AssetsFixture;
using assets_test::FakeBundle;

class BundlesTest : public AssetsFixture {
  protected:
    // Looks the name up with find, so asking about a closed bundle gives null and adds no record.
    // The reference checks dereference the result directly and so need the bundle to be open.
    std::shared_ptr<Lum::Bundle> Record(const std::string& name) {
        const auto& all = Lum::Bundles::bundles();
        const auto it = all.find(name);
        return it == all.end() ? nullptr : it->second;
    }
};

TEST_F(BundlesTest, SharedDependencyClosesOneLevelPerPass) {
    Pack({{"a.orv", {{"Default/A/a.txt", "a"}}, {"b.orv", "c.orv"}, ""},
          {"b.orv", {{"Default/B/b.txt", "b"}}, {"c.orv"}, ""},
          {"c.orv", {{"Default/C/c.txt", "c"}}, {}, ""}});
    ASSERT_TRUE(Lum::Bundles::Initialize(dir_));
    auto a = Lum::Bundles::Load("a.orv");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->references(), 1);
    EXPECT_EQ(Record("b.orv")->references(), 1);
    // Two holders: a.orv lists c.orv directly, and b.orv lists it as well. b.orv has only a.orv as
    // holder, hence 1.
    EXPECT_EQ(Record("c.orv")->references(), 2);
    Lum::Bundles::Unload(a);
    // The first pass closes a.orv, which frees b.orv and takes c.orv from 2 to 1. The second
    // closes b.orv and frees c.orv, and the third closes c.orv. A bundle freed during a pass must
    // wait for the next one.
    Lum::Bundles::Update();
    EXPECT_FALSE(Record("a.orv"));
    EXPECT_TRUE(Record("b.orv"));
    Lum::Bundles::Update();
    EXPECT_FALSE(Record("b.orv"));
    EXPECT_TRUE(Record("c.orv"));
    Lum::Bundles::Update();
    EXPECT_FALSE(Record("c.orv"));
    // Only the platform manifest stays open.
    EXPECT_EQ(Lum::Bundles::bundles().size(), 1u);
    EXPECT_EQ(engine::BundleFile::Loaded().size(), 1u);
}

TEST_F(BundlesTest, OrvSkipsItsHeaderOtherFilesOpenFromZero) {
    engine::BundleWriter orv(engine::BundleWriter::Form::Orv);
    orv.Add("Default/X/x.txt", Bytes("orv"));
    auto bytes = orv.ToBytes();
    // Overwrites the seven header bytes with 0xA0 to 0xA6. The later load can only succeed if the
    // header is skipped by length and its content is not compared.
    for (int i = 0; i < 7; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(0xA0 + i);
    WriteFile("x.orv", bytes);
    engine::BundleWriter bare(engine::BundleWriter::Form::BareZip);
    bare.Add("Default/Y/y.txt", Bytes("bare"));
    WriteFile("y.bin", bare.ToBytes());
    // The last list names bundles that go into the manifest without Pack writing their files, so
    // the bytes written by hand above stay in place.
    Pack({{"x.orv", {{"Default/X/x.txt", "orv"}}, {}, ""}, {"y.bin", {{"Default/Y/y.txt", "bare"}}, {}, ""}},
         {}, {"x.orv", "y.bin"});
    ASSERT_TRUE(Lum::Bundles::Initialize(dir_));
    auto x = Lum::Bundles::Load("x.orv");
    auto y = Lum::Bundles::Load("y.bin");
    ASSERT_FALSE(x->error());
    ASSERT_FALSE(y->error());
    // Asset names resolve both without the extension, as here, and with it, as in the next check.
    EXPECT_EQ(x->LoadAsset<engine::TextAsset>("x")->text(), "orv");
    EXPECT_EQ(y->LoadAsset<engine::TextAsset>("y.txt")->text(), "bare");
}

TEST_F(BundlesTest, FailedOpensKeepAnErroredCountedRecord) {
    // Covers three ways to fail: no file at all, a file of three bytes that is shorter than the
    // seven-byte header, and a full header followed by data that is no zip archive.
    Pack({{"gone.orv", {{"Default/G/g.txt", "g"}}, {}, ""},
          {"short.orv", {}, {}, ""},
          {"junk.orv", {}, {}, ""}},
         {}, {"gone.orv", "short.orv", "junk.orv"});
    WriteText("short.orv", "ORV");
    WriteText("junk.orv", "ORVPACKthis is not a zip archive");
    ASSERT_TRUE(Lum::Bundles::Initialize(dir_));
    for (const char* name : {"gone.orv", "short.orv", "junk.orv"}) {
        SCOPED_TRACE(name);
        auto b = Lum::Bundles::Load(name);
        ASSERT_TRUE(b);
        ASSERT_TRUE(b->error());
        EXPECT_NE(b->error()->find("LoadFromFile failed."), std::string::npos);
        EXPECT_EQ(b->references(), 1);
        EXPECT_FALSE(b->LoadAsset<engine::TextAsset>("g"));
        EXPECT_GE(Count(engine::LogLevel::Error, std::string("[") + name + "]"), 1);
        // A failed load still holds one reference, so it must be unloaded like a good one.
        // Otherwise its record would remain and the final size would exceed one.
        Lum::Bundles::Unload(b);
    }
    Lum::Bundles::Update();
    EXPECT_EQ(Lum::Bundles::bundles().size(), 1u);
}

TEST_F(BundlesTest, OrdinaryOpensNeedTheManifest) {
    Pack({{"a.orv", {}, {}, ""}});
    // Without Initialize the result is null, unlike a failed open after it, which returns a record
    // carrying an error.
    EXPECT_FALSE(Lum::Bundles::Load("a.orv"));
    EXPECT_FALSE(Lum::Bundles::LoadAsync("a.orv"));
}

struct VariantCase {
    std::vector<std::string> active;
    std::string expected;
    bool warns;
};

class BundlesVariantTest : public BundlesTest, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(BundlesVariantTest, ChoosesByActiveVariant) {
    Pack({{"ui.hd", {}, {}, "hd"}, {"ui.sd", {}, {}, "sd"}});
    ASSERT_TRUE(Lum::Bundles::Initialize(dir_));
    Lum::Bundles::activeVariants() = GetParam().active;
    EXPECT_EQ(Lum::Bundles::RemapVariantName("ui"), GetParam().expected);
    EXPECT_EQ(Count(engine::LogLevel::Warning, "Ambigious asset bundle variant chosen") == 1,
              GetParam().warns);
}

// The order of the active list decides: with sd before hd the result is ui.sd. With no active
// variant, or only an unknown one such as xx, ui.hd is taken and the warning is logged.
INSTANTIATE_TEST_SUITE_P(Table, BundlesVariantTest,
                         ::testing::Values(VariantCase{{}, "ui.hd", true},
                                           VariantCase{{"sd"}, "ui.sd", false},
                                           VariantCase{{"sd", "hd"}, "ui.sd", false},
                                           VariantCase{{"hd"}, "ui.hd", false},
                                           VariantCase{{"xx"}, "ui.hd", true}));

TEST_F(BundlesTest, AsyncOpenWaitsFramesAndMissingFileEndsWithoutBundle) {
    Pack({{"a.orv", {{"Default/A/a.txt", "a"}}, {}, ""}, {"none.orv", {}, {}, ""}}, {}, {"none.orv"});
    ASSERT_TRUE(Lum::Bundles::Initialize(dir_));
    engine::AsyncFrames::Current().bundleOpen = 2;
    auto a = Lum::Bundles::LoadAsync("a.orv");
    auto none = Lum::Bundles::LoadAsync("none.orv");
    EXPECT_FALSE(a->isDone());
    Step();
    EXPECT_FALSE(a->isDone());
    Step();
    EXPECT_TRUE(a->isDone());
    EXPECT_TRUE(a->assetBundle());
    // Done means only that the wait is over. The missing file finishes on the same second frame as
    // the good one, so callers must check assetBundle as well.
    EXPECT_TRUE(none->isDone());
    EXPECT_FALSE(none->assetBundle());
    EXPECT_EQ(Count(engine::LogLevel::Error, "opened no bundle."), 1);
}

TEST_F(BundlesTest, WwwHandlesOnlyFileAddresses) {
    Pack({{"a.orv", {{"Default/A/a.txt", "a"}}, {}, ""}});
    Lum::BundleWWW remote("https://example.invalid/a.orv", {});
    remote.Load();
    // A refused address finishes inside Load with an error, before any frame has run. The local
    // file below needs one step.
    EXPECT_TRUE(remote.isDone());
    EXPECT_TRUE(remote.error());
    WriteFile("plain.zip", BundleBytes({"plain.zip", {{"Default/P/p.txt", "p"}}, {}, ""}));
    Lum::BundleWWW local("file://" + dir_ + "/plain.zip", {});
    local.Load();
    EXPECT_FALSE(local.error());
    Step();
    EXPECT_TRUE(local.isDone());
    ASSERT_TRUE(local.assetBundle());
    local.Unload();
}

}  // namespace
