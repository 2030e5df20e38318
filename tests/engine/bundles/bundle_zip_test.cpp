// The checked zip container under bundles, and the writer that makes bundle bytes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/bundles/bundle_writer.h"
#include "engine/bundles/zip_archive.h"
#include "tests/engine/bundle_fixtures.h"

namespace {

using bundle_fixtures::Bytes;
using engine::BundleWriter;
using engine::ZipArchive;

// The first entry is stored as plain bytes, so the damage tests can alter it directly; the second
// uses the writer's default compression, so both ways of reading are covered.
Bytes TwoEntries(BundleWriter::Form form = BundleWriter::Form::BareZip) {
    BundleWriter w(form);
    w.Add("Default/a.txt", std::string_view("alpha"), BundleWriter::Compression::Store);
    w.Add("Default/b.txt", std::string_view("bravo bravo bravo"));
    return w.ToBytes();
}

// A failed read is reported but does not stop the test.
std::string ReadText(const ZipArchive& zip, std::size_t i) {
    std::vector<std::uint8_t> out;
    std::string error;
    EXPECT_TRUE(zip.Read(i, out, error)) << error;
    return std::string(out.begin(), out.end());
}

using bundle_fixtures::TempFolder;

void WriteBytes(const std::string& path, const Bytes& bytes) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a caller opens it again.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(BundleZip, ReadsEntriesInArchiveOrderFromMemory) {
    std::string error;
    // Opened straight from the bytes with no offset, so these must be in the BareZip form.
    auto zip = ZipArchive::OpenMemory(TwoEntries(), error);
    ASSERT_TRUE(zip) << error;
    ASSERT_EQ(zip->entries().size(), 2u);
    EXPECT_EQ(zip->entries()[0].path, "Default/a.txt");
    EXPECT_EQ(zip->entries()[1].path, "Default/b.txt");
    EXPECT_EQ(ReadText(*zip, 0), "alpha");
    EXPECT_EQ(ReadText(*zip, 1), "bravo bravo bravo");
}

TEST(BundleZip, OpensAtOffsetSevenWhateverTheHeaderBytes) {
    TempFolder folder;
    Bytes bytes = TwoEntries(BundleWriter::Form::Orv);
    // Confirms that the header is really there before the loop overwrites it; otherwise the loop
    // would be damaging zip data.
    ASSERT_TRUE(std::equal(BundleWriter::kOrvHeader.begin(), BundleWriter::kOrvHeader.end(), bytes.begin()));
    for (std::size_t i = 0; i < 7; ++i) bytes[i] = static_cast<std::uint8_t>(0xF0 + i);  // never read
    WriteBytes(folder.File("x.orv"), bytes);
    std::string error;
    auto zip = ZipArchive::OpenFile(folder.File("x.orv"), 7, error);
    ASSERT_TRUE(zip) << error;
    // Reading the second entry also shows that positions inside the archive are counted correctly
    // past the seven bytes.
    EXPECT_EQ(ReadText(*zip, 1), "bravo bravo bravo");
}

TEST(BundleZip, BareZipOpensAtZero) {
    TempFolder folder;
    WriteBytes(folder.File("StandaloneWindows"), TwoEntries());
    std::string error;
    auto zip = ZipArchive::OpenFile(folder.File("StandaloneWindows"), 0, error);
    ASSERT_TRUE(zip) << error;
    EXPECT_EQ(zip->entries().size(), 2u);
}

TEST(BundleZip, FileFailuresNameTheCause) {
    TempFolder folder;
    WriteBytes(folder.File("x.orv"), TwoEntries(BundleWriter::Form::Orv));
    std::string error;
    EXPECT_FALSE(ZipArchive::OpenFile(folder.File("missing.orv"), 7, error));
    EXPECT_EQ(error, "no such file");
    // An offset of 1048576 bytes, far beyond the end of this small file.
    EXPECT_FALSE(ZipArchive::OpenFile(folder.File("x.orv"), 1u << 20, error));
    EXPECT_NE(error.find("past the end"), std::string::npos) << error;
    EXPECT_FALSE(ZipArchive::OpenFile(folder.File("x.orv"), 3, error));  // wrong offset: offsets do not fit
}

TEST(BundleZip, WriterOutputIsTheSameEveryTimeAndInEveryTimeZone) {
    const Bytes first = TwoEntries(BundleWriter::Form::Orv);
    const char* oldZone = getenv("TZ");
    // Copied into a string because the pointer from getenv may stop being valid once setenv
    // changes the variable.
    const std::string saved = oldZone ? oldZone : "";
    setenv("TZ", "Asia/Tokyo", 1);
    // Makes the C library take up the changed TZ value before the second archive is written.
    tzset();
    const Bytes second = TwoEntries(BundleWriter::Form::Orv);
    // A variable that was not set before has to be removed again, not set to some value, so that
    // later tests see the same environment.
    if (oldZone)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    // Zip entries carry a timestamp without a zone, so writing local time would make the two
    // differ. The comparison comes after the zone is restored, so a failure cannot leave it
    // changed.
    EXPECT_EQ(first, second);
}

TEST(BundleZip, WriteFileIsAtomicAndLeavesNoTemporary) {
    TempFolder folder;
    BundleWriter w;
    w.Add("a.txt", std::string_view("one"));
    std::string error;
    ASSERT_TRUE(w.WriteFile(folder.File("a.orv"), error)) << error;
    ASSERT_TRUE(w.WriteFile(folder.File("a.orv"), error)) << error;  // replaces
    int files = 0;
    // Two writes to the same name must leave one file; a leftover temporary in this folder would
    // raise the count.
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(folder.File(""))) ++files;
    EXPECT_EQ(files, 1);
    // The parent folder does not exist, so the write must return false and fill in the error
    // rather than create the folder.
    EXPECT_FALSE(w.WriteFile(folder.File("no/such/folder/a.orv"), error));
    EXPECT_NE(error.find("write '"), std::string::npos);
}

struct PathCase {
    const char* name;
    // A std::string, unlike the plain pointer used for the name, can hold a NUL byte in the middle
    // of a path.
    std::string path;
    bool safe;
};

TEST(BundleZip, EntryPathRules) {
    // The length limit is inclusive: 512 bytes pass, 513 fail. A colon is refused only in the
    // first segment, and a leading dot is fine when the segment is more than dots. C0 AF is an
    // overlong form of '/', and ED A0 80 encodes a surrogate; both are invalid UTF-8.
    const std::vector<PathCase> cases = {
        {"plain", "Default/Level/start.scene", true},
        {"utf8", "Default/\xE4\xB8\xAD\xE6\x96\x87.txt", true},
        {"colon later", "Default/a:b.txt", true},
        {"reserved", ".bundle.json", true},
        {"empty", "", false},
        {"absolute", "/etc/passwd", false},
        {"dot", "Default/./a.txt", false},
        {"dotdot", "Default/../a.txt", false},
        {"leading dotdot", "../a.txt", false},
        {"empty segment", "Default//a.txt", false},
        {"trailing slash", "Default/", false},
        {"backslash", "Default\\a.txt", false},
        {"nul", std::string("a\0b", 3), false},
        {"control", "a\x01.txt", false},
        {"delete", "a\x7F.txt", false},
        {"drive", "C:/a.txt", false},
        {"long", std::string(513, 'a'), false},
        {"longest", std::string(512, 'a'), true},
        {"bad utf8", "a\xC3(.txt", false},
        {"overlong utf8", "a\xC0\xAF.txt", false},
        {"surrogate", "a\xED\xA0\x80.txt", false},
    };
    // The function returns the reason a path is refused, or an empty string when it is accepted,
    // so emptiness is compared with the expected flag.
    for (const auto& c : cases)
        EXPECT_EQ(engine::EntryPathProblem(c.path).empty(), c.safe)
            << c.name << ": " << engine::EntryPathProblem(c.path);
}

// Each damaged archive fails to open as a whole, with a cause.
TEST(BundleZip, DamagedArchivesFailWhole) {
    struct Case {
        const char* name;
        std::function<Bytes()> make;
        const char* cause;  // part of the error text
    };
    const Bytes good = TwoEntries();
    // Returns a maker for the table. The inner lambda copies the name, because the parameter is a
    // reference that is gone by the time the maker runs.
    auto renamed = [&](const std::string& to) {
        return [to] {
            BundleWriter w(BundleWriter::Form::BareZip);
            w.Add(std::string(to.size(), 'q'), std::string_view("x"), BundleWriter::Compression::Store);
            Bytes b = w.ToBytes();
            // The placeholder has the same length as the new name, so no length or offset in the
            // archive needs to change.
            bundle_fixtures::Rename(b, 0, std::string(to.size(), 'q'), to);
            return b;
        };
    };
    // Several makers hold the good archive by reference, so it must be declared before this table
    // and outlive it. Those that change bytes work on a copy.
    const std::vector<Case> cases = {
        {"empty", [] { return Bytes{}; }, "truncated"},
        {"cut in half", [&] { return Bytes(good.begin(), good.begin() + good.size() / 2); }, ""},
        {"cut before end record", [&] { return Bytes(good.begin(), good.end() - 10); }, ""},
        {"cut one byte", [&] { return Bytes(good.begin(), good.end() - 1); }, ""},
        {"not a zip", [] { return bundle_fixtures::Text("just some text that is not an archive at all"); },
         ""},
        {"corrupt directory",
         [&] {
             Bytes b = good;
             // Inverts the first byte of the central directory's signature, so the record is no
             // longer recognised.
             b[bundle_fixtures::CentralStart(b, 0)] ^= 0xFF;
             return b;
         },
         ""},
        {"directory offset past end",
         [&] {
             Bytes b = good;
             // In a zip end record the 32-bit field at byte 16 holds where the central directory
             // starts. 0x7FFFFFFF points about 2 GiB in, far past these few bytes.
             bundle_fixtures::Put32(b, bundle_fixtures::EndRecord(b) + 16, 0x7FFFFFFF);
             return b;
         },
         ""},
        {"duplicate ignoring case",
         [] {
             // The names differ in case both in the folder and in the extension, so folding only
             // the file stem would miss the clash.
             BundleWriter w(BundleWriter::Form::BareZip);
             w.Add("Default/A.txt", std::string_view("1"));
             w.Add("default/a.TXT", std::string_view("2"));
             return w.ToBytes();
         },
         "ignoring case"},
        {"too large",
         [] {
             BundleWriter w(BundleWriter::Form::BareZip);
             w.Add("big.txt", std::string_view("x"), BundleWriter::Compression::Store);
             Bytes b = w.ToBytes();
             // One byte over 64 MiB, though the real content is a single byte.
             bundle_fixtures::DeclareSize(b, 0, "big.txt", 64u * 1024 * 1024 + 1);
             return b;
         },
         "declares more than"},
        {"nul in name", renamed(std::string("ab\0c", 4)), "NUL"},
        {"backslash in name", renamed("ab\\c"), "backslash"},
        {"dotdot name", renamed("../etc"), "segment"},
        {"absolute name", renamed("/etc"), "absolute"},
        {"control in name", renamed("a\nb"), "control"},
        {"colon in first segment", renamed("c:/x"), ":"},
        {"not utf8 name", renamed("a\xFF"), "UTF-8"},
    };
    for (const auto& c : cases) {
        std::string error;
        // The error string is new for each case, so a message from an earlier row cannot satisfy
        // the checks below.
        auto zip = ZipArchive::OpenMemory(c.make(), error);
        EXPECT_FALSE(zip) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_NE(error.find(c.cause), std::string::npos) << c.name << ": " << error;
    }
}

TEST(BundleZip, TooManyEntriesFailWhole) {
    BundleWriter w(BundleWriter::Form::BareZip);
    // The <= is deliberate: it adds one entry more than the limit, 100001 in all, named e0 to
    // e100000. Numbered names keep the duplicate check from failing first.
    for (std::size_t i = 0; i <= ZipArchive::kMaxEntries; ++i)
        w.Add("e" + std::to_string(i), std::string_view(""), BundleWriter::Compression::Store);
    std::string error;
    EXPECT_FALSE(ZipArchive::OpenMemory(w.ToBytes(), error));
    EXPECT_NE(error.find("more than 100000"), std::string::npos) << error;
}

// These fail only the entry's read; the archive and its other entries stay usable.
TEST(BundleZip, BadEntriesFailOnlyTheirRead) {
    struct Case {
        const char* name;
        // Edits the archive in place, which is why the loop builds new bytes for every case.
        std::function<void(Bytes&)> spoil;
    };
    // All rows damage entry 0 and leave entry 1 alone. The last row declares 4 bytes for "alpha",
    // which has 5, so a size mismatch must fail the read too.
    const std::vector<Case> cases = {
        {"crc mismatch", [](Bytes& b) { bundle_fixtures::SpoilData(b, 0, "Default/a.txt"); }},
        {"encrypted", [](Bytes& b) { bundle_fixtures::MarkEncrypted(b, 0, "Default/a.txt"); }},
        {"unsupported method", [](Bytes& b) { bundle_fixtures::SetMethod(b, 0, "Default/a.txt", 97); }},
        {"shorter than declared", [](Bytes& b) { bundle_fixtures::DeclareSize(b, 0, "Default/a.txt", 4); }},
    };
    for (const auto& c : cases) {
        Bytes b = TwoEntries();
        c.spoil(b);
        std::string error;
        auto zip = ZipArchive::OpenMemory(b, error);
        // The archive has to open despite the damage; only the read of the entry may fail.
        ASSERT_TRUE(zip) << c.name << ": " << error;
        std::vector<std::uint8_t> out;
        EXPECT_FALSE(zip->Read(0, out, error)) << c.name;
        // A failed read must hand back no partial data, even if some bytes were already unpacked.
        EXPECT_TRUE(out.empty()) << c.name;
        // The same open archive is still usable after the failed read.
        EXPECT_EQ(ReadText(*zip, 1), "bravo bravo bravo") << c.name;
    }
}

}  // namespace
