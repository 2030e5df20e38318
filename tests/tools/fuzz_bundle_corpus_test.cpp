// The bundle fuzz entry point over its seed corpus: every packed sample, and damaged forms of them (the
// bad-input fixtures: truncations, flipped directory bytes, unsafe names, JSON bombs).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/bundles/bundle_writer.h"
#include "tools/fuzz/fuzz_bundle.h"
#include "tools/orvpack/packer.h"

namespace {

namespace stdfs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes Slurp(const stdfs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    const std::string text = s.str();
    return Bytes(text.begin(), text.end());
}

// Packs the real content into a temporary folder, reads the written files back, and then derives
// damaged inputs from them. The folder can go before the damage step because the bytes are already
// in memory.
std::vector<Bytes> SeedCorpus() {
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/fuzz_corpus_XXXXXX";
    const std::string out = mkdtemp(pattern);
    orvpack::RegisterContentChecks();
    const orvpack::Result packed = orvpack::Pack(std::string(NIGHTBAR_SOURCE_DIR) + "/content", out);
    EXPECT_EQ(packed.exitCode, 0);
    std::vector<Bytes> corpus;
    for (const std::string& file : packed.written) {
        Bytes bytes = Slurp(stdfs::path(out) / file);
        if (bytes.size() > 7 && bytes[0] == 'O')
            bytes.erase(bytes.begin(), bytes.begin() + 7);  // the zip part
        corpus.push_back(bytes);
    }
    stdfs::remove_all(out);

    // The count is fixed before the corpus grows, so damaged forms are not damaged again. The base
    // is copied because appending may reallocate the vector and leave a reference dangling.
    const std::size_t samples = corpus.size();
    for (std::size_t s = 0; s < samples; ++s) {
        const Bytes base = corpus[s];
        // Cuts at one to seven eighths: a sample of 80 bytes gives prefixes of 10, 20 and so on up
        // to 70.
        for (std::size_t k = 1; k < 8; ++k)
            corpus.emplace_back(base.begin(), base.begin() + base.size() * k / 8);
        // One copy per flipped byte: a sample of 100 bytes gives three, with offsets 0, 37 and 74
        // inverted.
        for (std::size_t at = 0; at < base.size(); at += 37) {
            Bytes flipped = base;
            flipped[at] ^= 0xFF;
            corpus.push_back(std::move(flipped));
        }
    }
    // A climb to the parent, an absolute path, a backslash, a drive prefix and an empty path
    // segment.
    for (const char* name : {"../x", "/abs", "a\\b", "C:/x", "a//b"}) {
        engine::BundleWriter w(engine::BundleWriter::Form::BareZip);
        w.Add(name, std::string_view("x"));
        corpus.push_back(w.ToBytes());
    }
    // Deep nesting, a number as a name, a duplicate key, bytes that are not UTF-8, and an empty
    // input.
    for (const std::string& text :
         {std::string(4096, '['), std::string("{\"format\":1,\"bundles\":[{\"name\":1}]}"),
          std::string("{\"a\":1,\"a\":2}"), std::string("\xFF\xFE"), std::string()})
        corpus.emplace_back(text.begin(), text.end());
    return corpus;
}

TEST(FuzzBundleCorpus, EveryInputRunsClean) {
    const std::vector<Bytes> corpus = SeedCorpus();
    // The fixed names and texts add 10 inputs, so at least 41 must come from packed samples and
    // their damaged forms.
    ASSERT_GT(corpus.size(), 50u);
    for (const Bytes& input : corpus) EXPECT_EQ(fuzz_bundle::FuzzOne(input.data(), input.size()), 0);
}

}  // namespace
