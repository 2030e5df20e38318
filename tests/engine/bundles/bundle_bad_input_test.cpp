// Bad bundle bytes, one table: each case gives one console error naming the bundle (and the entry when
// only that entry fails), fails only what it must, and leaves other bundles working.
#include <gtest/gtest.h>

#include <functional>

#include "engine/bundles/bundle_file.h"
#include "engine/bundles/bundle_writer.h"
#include "engine/bundles/text_asset.h"
#include "engine/core/world.h"
#include "tests/engine/bundle_fixtures.h"

namespace {

using bundle_fixtures::Bytes;
using engine::BundleFile;
using engine::BundleWriter;
using engine::LogLevel;
using engine::Ref;

// Its stem is what the loop passes to Load("victim"), and the byte-editing helpers find the entry
// by this full path, so the three must change together.
constexpr const char* kVictim = "Default/Role/victim.manifest";

// A stored bundle whose entry `kVictim` holds `victim`, beside a healthy text entry.
Bytes Bundle(const std::string& victim, const std::string& victimName = kVictim) {
    // BareZip puts no header before the zip data, which suits OpenFromMemory, since that call
    // takes no offset. Healthy goes in first and the victim second.
    BundleWriter w(BundleWriter::Form::BareZip);
    w.Add("Default/Role/healthy.txt", std::string_view("still here"), BundleWriter::Compression::Store);
    w.Add(victimName, victim, BundleWriter::Compression::Store);
    return w.ToBytes();
}

// The smallest manifest these tests accept, 25 bytes long. Cases that damage the container use it
// so that the JSON cannot be the cause of the error.
const std::string kGoodManifest = R"({"format":1,"bundles":[]})";

// Builds the bundle with a run of 'q' as long as the wanted name, then overwrites that name in the
// finished bytes. Equal length keeps the recorded name lengths and offsets right, so the name is
// the only thing wrong: "C:/x" goes in as "qqqq".
Bytes Renamed(const std::string& to) {
    const std::string placeholder(to.size(), 'q');
    Bytes b = Bundle(kGoodManifest, placeholder);
    bundle_fixtures::Rename(b, 0, placeholder, to);
    return b;
}

// The cast drops the fractional part, so 0.9999 removes exactly one byte while the archive stays
// under 10000 bytes: 300 bytes give 299.97, cut to 299.
Bytes Cut(double fraction) {
    Bytes b = Bundle(kGoodManifest);
    b.resize(static_cast<std::size_t>(static_cast<double>(b.size()) * fraction));
    return b;
}

struct BadCase {
    const char* name;
    // Run inside the loop, so each case builds its own bytes after its World exists.
    std::function<Bytes()> make;
    bool opens;            // false: the whole open fails; true: only the victim entry fails
    const char* fragment;  // part of the one error line
};

TEST(BundleBadInput, OneTable) {
    const std::vector<BadCase> cases = {
        {"truncated to a quarter", [] { return Cut(0.25); }, false, "could not open bundle 'bad.orv'"},
        {"truncated to half", [] { return Cut(0.5); }, false, "could not open bundle 'bad.orv'"},
        {"truncated in the directory", [] { return Cut(0.9); }, false, "could not open bundle 'bad.orv'"},
        {"truncated by one byte", [] { return Cut(0.9999); }, false, "could not open bundle 'bad.orv'"},
        {"empty", [] { return Bytes{}; }, false, "could not open bundle 'bad.orv'"},
        {"corrupt central directory",
         [] {
             Bytes b = Bundle(kGoodManifest);
             const std::size_t at = bundle_fixtures::CentralStart(b, 0);
             // XOR with a nonzero value changes each of the eight bytes: the record's four-byte
             // signature and the two version fields after it.
             for (std::size_t i = at; i < at + 8; ++i) b[i] ^= 0x33;
             return b;
         },
         false, "could not open bundle 'bad.orv'"},
        {"absolute path", [] { return Renamed("/etc/passwd"); }, false, "absolute path"},
        {"dot segment", [] { return Renamed("Default/./x"); }, false, "'.' segment"},
        {"dotdot segment", [] { return Renamed("Default/../x"); }, false, "'..' segment"},
        {"empty segment", [] { return Renamed("Default//x"); }, false, "empty path segment"},
        {"backslash", [] { return Renamed("Default\\x"); }, false, "backslash"},
        {"nul byte", [] { return Renamed(std::string("Default/a\0b", 11)); }, false, "NUL byte"},
        {"control byte", [] { return Renamed("Default/a\tb"); }, false, "control byte"},
        {"colon in first segment", [] { return Renamed("C:/x"); }, false, "':' in the first path segment"},
        {"longer than 512 bytes", [] { return Renamed(std::string(513, 'x')); }, false, "longer than 512"},
        {"not utf-8", [] { return Renamed("Default/\xC3\x28"); }, false, "not UTF-8"},
        {"duplicate names ignoring case",
         [] {
             // The names differ only in letter case. The expected message quotes the name as the
             // second entry spells it.
             BundleWriter w(BundleWriter::Form::BareZip);
             w.Add("Default/A.txt", std::string_view("1"));
             w.Add("default/a.txt", std::string_view("2"));
             return w.ToBytes();
         },
         false, "two entries named 'default/a.txt' ignoring case"},
        {"entry declares more than 64 MiB",
         [] {
             Bytes b = Bundle(kGoodManifest);
             // This is 67108865, one byte over the limit. Only the declared size grows; the stored
             // data remains 25 bytes, so the refusal must come from the declaration, before any
             // read.
             bundle_fixtures::DeclareSize(b, 0, kVictim, 64u * 1024 * 1024 + 1);
             return b;
         },
         false, "declares more than"},
        {"bad bundle info",
         [] {
             BundleWriter w(BundleWriter::Form::BareZip);
             // No victim is needed here: the info entry is read while opening, so one unknown key
             // in it fails the whole bundle.
             w.Add(".bundle.json", std::string_view(R"({"format":1,"name":"x","extra":true})"));
             return w.ToBytes();
         },
         false, "entry '.bundle.json': /extra: unknown key"},
        {"crc mismatch",
         [] {
             Bytes b = Bundle(kGoodManifest);
             // The bundle still opens, because the checksum mismatch comes to light only when this
             // entry is read.
             bundle_fixtures::SpoilData(b, 0, kVictim);
             return b;
         },
         true, "CRC"},
        {"encrypted entry",
         [] {
             Bytes b = Bundle(kGoodManifest);
             bundle_fixtures::MarkEncrypted(b, 0, kVictim);
             return b;
         },
         true, "password"},
        {"unsupported method",
         [] {
             Bytes b = Bundle(kGoodManifest);
             // The expected fragment leaves out its first letter, so it matches "Compression" as
             // well as "compression".
             bundle_fixtures::SetMethod(b, 0, kVictim, 97);
             return b;
         },
         true, "ompression"},
        {"malformed json", [] { return Bundle("{\"format\":1,\n  \"bundles\": [}"); }, true,
         "2:15: syntax error"},
        {"nesting bomb", [] { return Bundle(std::string(100000, '[')); }, true,
         "1:513: nesting deeper than 512"},
        {"schema error", [] { return Bundle(R"({"format":1,"bundles":[{"name":7}]})"); }, true,
         "/bundles/0/name: a string is needed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new World per case gives an empty console and no loaded bundles, which the exact
        // counts below depend on.
        engine::World world;
        BundleWriter goodWriter(BundleWriter::Form::BareZip);
        goodWriter.Add("good.txt", std::string_view("good"));
        // Opened before the bad bundle, so the checks at the end show that a later failure leaves
        // an already open bundle working.
        const Ref<BundleFile> good = BundleFile::OpenFromMemory(goodWriter.ToBytes(), "good.orv");
        ASSERT_TRUE(good);

        const Ref<BundleFile> bad = BundleFile::OpenFromMemory(c.make(), "bad.orv");
        if (!c.opens) {
            EXPECT_FALSE(bad);
        } else {
            ASSERT_TRUE(bad);
            // Opening must be silent in these cases; the error belongs to the first load of the
            // victim.
            EXPECT_EQ(world.console().Count(LogLevel::Error), 0u);
            EXPECT_FALSE(bad->Load("victim"));
            EXPECT_FALSE(bad->Load("victim"));  // logged once
            // An entry in the same bundle as the broken one still loads.
            EXPECT_TRUE(bad->Load<engine::TextAsset>("healthy"));
            EXPECT_TRUE(world.console().Contains(LogLevel::Error,
                                                 std::string("bundle 'bad.orv': entry '") + kVictim));
        }
        const auto errors = world.console().Lines(LogLevel::Error);
        // Exactly one line, even after two failed loads. It is an ASSERT because errors[0] is read
        // next.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].text.find("bad.orv"), std::string::npos) << errors[0].text;
        EXPECT_NE(errors[0].text.find(c.fragment), std::string::npos) << errors[0].text;
        ASSERT_TRUE(good->Load<engine::TextAsset>("good"));
        EXPECT_EQ(good->Load<engine::TextAsset>("good")->text(), "good");
        // A bundle that opened stays loaded beside the good one, giving 2, even though its victim
        // failed. A failed open leaves no trace, giving 1.
        EXPECT_EQ(BundleFile::Loaded().size(), c.opens ? 2u : 1u);
    }
}

}  // namespace
