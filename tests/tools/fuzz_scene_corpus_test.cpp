// The scene and template fuzz entry point over its seed corpus: every JSON sample of content/, files that
// reach every field kind, and the bad-input fixtures (malformed, unknown names, wrong kinds, bombs).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/scene_document.h"
#include "engine/core/type_registry.h"
#include "tools/fuzz/fuzz_scene.h"

namespace {

namespace stdfs = std::filesystem;

// Puts the content samples first, in whatever order the directory walk yields, and a fixed tail of
// 17 seeds after them. The test finds the well-formed seeds by counting back from the end, so the
// order and size of that tail matter.
std::vector<std::string> SeedCorpus() {
    std::vector<std::string> corpus;
    for (const auto& entry :
         stdfs::recursive_directory_iterator(std::string(NIGHTBAR_SOURCE_DIR) + "/content")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".scene" && ext != ".template" && ext != ".asset") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        corpus.push_back(s.str());
    }
    // One component whose fields hold scalars, vectors, a curve, nested parts, lists of lists,
    // references to objects and components, a null reference and an asset link. The value of "l"
    // is 2^53 + 1, which a double cannot hold, so reading it through one would change it to
    // 9007199254740992.
    const std::string everything =
        R"({"type":"Fuzz.Everything","enabled":false,"fields":{"b":true,"i":-5,"l":9007199254740993,"f":1.5,"d":0.1,)"
        R"("s":"x","e":1,"v2":[1,2],"v3":[1,2,3],"v4":[1,2,3,4],"q":[0,0,0,1],"c":[1,1,1,1],"r":[0,0,2,2],)"
        R"("curve":{"keys":[[0,0,0,0],[1,1,1,1]]},"part":{"id":1,"weights":[0.5],"link":{"ref":"R/C"}},)"
        R"("parts":[{"link":{"ref":"R"}},{}],"grid":[[1,2],[3]],"object":{"ref":"R/C"},"transform":{"ref":"R"},)"
        R"("other":{"ref":"R","component":"Fuzz.Everything"},"components":[{"ref":"R/C","component":"Fuzz.Everything"},null],)"
        R"("asset":{"bundle":"none.orv","asset":"x"}}})";
    // Object R with an inactive child C, both carrying the component, so that the paths "R" and
    // "R/C" used by its references exist.
    const std::string node = R"({"name":"R","components":[)" + everything +
                             R"(],"children":[{"name":"C","active":false,)" + R"("components":[)" +
                             everything + "]}]}";
    // The scene form takes a list of roots, here two with the same name, while the template form
    // below takes a single root.
    corpus.push_back(R"({"format":1,"objects":[)" + node + "," + node + "]}");
    corpus.push_back(R"({"format":1,"root":)" + node + "}");
    corpus.push_back(
        R"({"format":1,"type":"Fuzz.Data","fields":{"count":2,"parts":[{"id":3}],"tree":{"asset":"t"}}})");
    // Valid JSON whose sole peculiarity is depth: the root and 200 nested children, 201 objects in
    // all. The second loop closes the children, and the final "}}" closes the root and the
    // document.
    std::string deep = R"({"format":1,"root":{"name":"n")";
    for (int i = 0; i < 200; ++i) deep += R"(,"children":[{"name":"n")";
    for (int i = 0; i < 200; ++i) deep += "}]";
    corpus.push_back(deep + "}}");
    // Each entry is spelled as std::string because a braced list in a range-for needs one common
    // element type.
    for (
        const std::string& bad : {
            // The entries run from broken syntax to well-formed JSON with wrong meaning. For "i",
            // 3.5 has a fraction and 1e20 lies beyond even a 64-bit integer, whose limit is about
            // 9.2e18. The reference "y" names no object, since the only one is "x". The last three
            // are a byte order mark before valid JSON, two bytes that are not UTF-8, and an empty
            // input.
            std::string(4096, '['),
            std::string(R"({"format":1,"objects":[})"),
            std::string(R"({"format":1,"format":1,"objects":[]})"),
            std::string(R"({"format":2,"root":{"name":"x"}})"),
            std::string(R"({"format":1,"root":{"name":"x","components":[{"type":"Fuzz.Nope"}]}})"),
            std::string(
                R"({"format":1,"root":{"name":"x","components":[{"type":"Fuzz.Everything","fields":{"nope":1}}]}})"),
            std::string(
                R"({"format":1,"root":{"name":"x","components":[{"type":"Fuzz.Everything","fields":{"i":3.5}}]}})"),
            std::string(
                R"({"format":1,"root":{"name":"x","components":[{"type":"Fuzz.Everything","fields":{"i":1e20}}]}})"),
            std::string(
                R"({"format":1,"root":{"name":"x","components":[{"type":"Fuzz.Everything","fields":{"f":"x"}}]}})"),
            std::string(
                R"({"format":1,"root":{"name":"x","components":[{"type":"Fuzz.Everything","fields":{"object":{"ref":"y"}}}]}})"),
            std::string("\xEF\xBB\xBF{\"format\":1,\"objects\":[]}"),
            std::string("\xFF\xFE"),
            std::string(),
        })
        corpus.push_back(bad);
    return corpus;
}

// Two checks: the entry point must return 0 for good and bad input alike, and the three
// well-formed seeds must really parse. Without the second, a mistake in those seeds would go
// unnoticed, because a rejected input returns 0 as well.
TEST(FuzzSceneCorpus, EveryInputRunsClean) {
    const std::vector<std::string> corpus = SeedCorpus();
    ASSERT_GT(corpus.size(), 15u);
    for (const std::string& input : corpus)
        EXPECT_EQ(fuzz_scene::FuzzOne(reinterpret_cast<const std::uint8_t*>(input.data()), input.size()), 0);
    // The every-kind seeds pass the check, so building and copying are reached (the entry point has
    // registered its types by now).
    engine::ContentProblem problem;
    // The tail is 3 well-formed seeds, 1 deep one and 13 bad ones, 17 in all, so this is the index
    // of the scene seed, followed by the template and the data asset. A seed added after them must
    // raise this number, or the parses below pick the wrong entries.
    const std::size_t everyKind = corpus.size() - 17;
    EXPECT_TRUE(engine::SceneDocument::Parse(corpus[everyKind], engine::ContentKind::kScene,
                                             &engine::TypeRegistry::Global(), problem))
        << problem.Text();
    EXPECT_TRUE(engine::SceneDocument::Parse(corpus[everyKind + 1], engine::ContentKind::kTemplate,
                                             &engine::TypeRegistry::Global(), problem))
        << problem.Text();
    EXPECT_TRUE(engine::SceneDocument::Parse(corpus[everyKind + 2], engine::ContentKind::kDataAsset,
                                             &engine::TypeRegistry::Global(), problem))
        << problem.Text();
}

}  // namespace
