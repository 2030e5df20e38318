// The bundle-manifest object: names, variants, hashes and dependency closures.
#include <gtest/gtest.h>

#include "engine/bundles/bundle_manifest.h"

namespace {

using engine::BundleManifest;

// The span views the text's own bytes without copying, so the text must live through the call. On
// failure the result is null and the error says where.
std::unique_ptr<BundleManifest> ParseText(const std::string& text, std::string& error) {
    return BundleManifest::Parse(
        "BundleManifest", std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error);
}

// The deps argument is raw JSON pasted between the brackets: names must already be quoted and
// separated by commas.
std::string Record(const std::string& name, const std::string& deps, const std::string& variant = "",
                   const std::string& hash = "000102030405060708090a0b0c0d0e0f") {
    return R"({"name":")" + name + R"(","variant":")" + variant + R"(","hash":")" + hash +
           R"(","dependencies":[)" + deps + "]}";
}

std::unique_ptr<BundleManifest> Sample() {
    // d -> b, c; b -> c, a; c -> b (a cycle); a -> nothing; e is listed first.
    const std::string text = R"({"format":1,"bundles":[)" + Record("e.orv", "") + "," +
                             Record("c.orv", R"("b.orv")") + "," + Record("a.orv", "") + "," +
                             Record("b.orv", R"("c.orv","a.orv")") + "," +
                             Record("d.orv", R"("b.orv","c.orv")") + "," + Record("ui.hd", "", "hd") + "]}";
    std::string error;
    auto m = ParseText(text, error);
    // ASSERT cannot be used in a function that returns a value, so this check does not stop the
    // test; callers test the pointer before using it.
    EXPECT_TRUE(m) << error;
    return m;
}

TEST(BundleManifest, BundlesAndVariantsInManifestOrder) {
    auto m = Sample();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Bundles(), (std::vector<std::string>{"e.orv", "c.orv", "a.orv", "b.orv", "d.orv", "ui.hd"}));
    EXPECT_EQ(m->BundlesWithVariant(), std::vector<std::string>{"ui.hd"});  // ".orv" is no variant
}

TEST(BundleManifest, AllDependenciesComeInManifestOrderAndTolerateCycles) {
    auto m = Sample();
    // Direct dependencies keep the order of the record itself, b before c, unlike the full closure
    // below.
    EXPECT_EQ(m->Dependencies("d.orv"), (std::vector<std::string>{"b.orv", "c.orv"}));
    // From b and c the walk also reaches a. The result is sorted by place in the manifest, where
    // c, a and b come in that order.
    EXPECT_EQ(m->AllDependencies("d.orv"), (std::vector<std::string>{"c.orv", "a.orv", "b.orv"}));
    // The walk goes c to b and back to c; it has to stop there and leave out the bundle asked
    // about.
    EXPECT_EQ(m->AllDependencies("c.orv"), (std::vector<std::string>{"a.orv", "b.orv"}));  // not itself
    EXPECT_TRUE(m->AllDependencies("a.orv").empty());
    // An unknown name gives an empty list rather than a failure, so it looks the same as a bundle
    // without dependencies.
    EXPECT_TRUE(m->AllDependencies("unknown.orv").empty());
    EXPECT_TRUE(m->Dependencies("unknown.orv").empty());
}

TEST(BundleManifest, HashesParseAndUnknownNamesGiveZero) {
    auto m = Sample();
    EXPECT_EQ(m->Hash("a.orv").ToString(), "000102030405060708090a0b0c0d0e0f");
    EXPECT_FALSE(m->Hash("nope").isValid());
}

TEST(BundleManifest, SchemaErrorsNameTheirPlace) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{\"format\":1,\n\"bundles\":[", "2:12: "},
        {R"({"format":2,"bundles":[]})", "/format: "},
        {R"({"format":1,"bundles":{}})", "/bundles: "},
        {R"({"format":1,"bundles":[],"x":1})", "/x: unknown key"},
        {R"({"format":1,"bundles":[{"name":"a","hash":"00"}]})", "/bundles/0/hash: 32 lower-case hex"},
        {R"({"format":1,"bundles":[{"name":"a","hash":"000102030405060708090A0B0C0D0E0F"}]})",
         "/bundles/0/hash: "},
        {R"({"format":1,"bundles":[{"name":"a"}]})", "/bundles/0/hash: missing"},
        {R"({"format":1,"bundles":[{"name":"a","hash":"000102030405060708090a0b0c0d0e0f","dependencies":[1]}]})",
         "/bundles/0/dependencies/0: "},
        {"{\"format\":1,\"bundles\":[" + Record("a", "") + "," + Record("a", "") + "]}",
         "/bundles/1/name: 'a' is listed twice"},
        {R"({"format":1,"format":1,"bundles":[]})", "1:13: duplicate key"},
    };
    for (const auto& [text, expected] : cases) {
        std::string error;
        EXPECT_FALSE(ParseText(text, error)) << text;
        // Only the start of the message is compared, so the wording after the expected part may
        // change freely.
        EXPECT_EQ(error.substr(0, expected.size()), expected) << text << " -> " << error;
    }
}

}  // namespace
