/*
 * Checks the file helpers and the error type they throw, using real files in temporary folders.
 * One group fixes the exact error texts, which name the operation, the path and the reason. The
 * rest covers existence checks, listing, reading and writing text, and moving, copying and atomic
 * replacement. Where a helper can either return false or throw, the tests pin down which: finding
 * nothing to delete gives false, while a refused or impossible operation throws IoError. The move
 * between devices needs a second writable file system and is skipped without one.
 */
#include "engine/platform/fs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/platform/file_stream.h"
#include "engine/platform/io_error.h"
#include "tests/engine/temp_folder.h"

namespace {

using engine::IoError;
using engine::testing::TempFolder;
namespace fs = engine::fs;

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(IoError, TextNamesOperationPathAndReason) {
    EXPECT_STREQ(IoError("copy", "a/b.txt", "disk full").what(), "copy 'a/b.txt': disk full");
    // The reason is the system's own text for the error number, so callers need not translate it.
    const IoError fromErrno = IoError::FromErrno("open", "x", ENOENT);
    EXPECT_STREQ(fromErrno.what(), "open 'x': No such file or directory");
    EXPECT_EQ(fromErrno.operation(), "open");
    EXPECT_EQ(fromErrno.path(), "x");
    EXPECT_EQ(fromErrno.reason(), "No such file or directory");
}

// The texts callers log when a file operation fails.
TEST(IoError, FailuresOfFileOperationsCarryTheirText) {
    TempFolder dir;
    const std::string missing = dir / "missing.bin";
    const std::string existing = dir / "here.txt";
    fs::WriteAllText(existing, "x");
    struct Case {
        const char* name;
        std::function<void()> run;
        std::string text;
    };
    // The lambdas capture the local paths by reference and run in the loop below, while those
    // locals are still alive. Each expected text begins with the operation that failed underneath:
    // reading a missing file reports "open", not "read".
    const std::vector<Case> cases = {
        {"read missing", [&] { fs::ReadAllBytes(missing); },
         "open '" + missing + "': No such file or directory"},
        {"open missing",
         [&] { engine::FileStream(missing, engine::FileMode::Open, engine::FileAccess::Read); },
         "open '" + missing + "': No such file or directory"},
        {"create new existing",
         [&] { engine::FileStream(existing, engine::FileMode::CreateNew, engine::FileAccess::Write); },
         "open '" + existing + "': File exists"},
        {"move missing", [&] { fs::Move(missing, dir / "b", false); },
         "move '" + missing + "': No such file or directory"},
        {"copy onto existing", [&] { fs::Copy(existing, existing, false); },
         "copy '" + existing + "': destination exists"},
        {"list missing", [&] { fs::ListFiles(missing); },
         "list '" + missing + "': No such file or directory"},
        {"write into a file as folder", [&] { fs::WriteAllText(existing + "/x", "y"); },
         "open '" + existing + "/x': Not a directory"},
        {"append to folder", [&] { fs::AppendAllText(dir.path(), "y"); },
         "open '" + dir.path() + "': Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.run();
            // Reached only if the call did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE() << "no IoError";
        } catch (const IoError& e) {
            EXPECT_EQ(std::string(e.what()), c.text);
        }
    }
}

TEST(Fs, ExistenceAndFolders) {
    TempFolder dir;
    EXPECT_TRUE(fs::DirectoryExists(dir.path()));
    EXPECT_FALSE(fs::FileExists(dir.path()));
    EXPECT_FALSE(fs::FileExists(""));
    // The result says whether anything was created. A repeat on the same path returns false and is
    // not an error.
    EXPECT_TRUE(fs::CreateDirectories(dir / "a/b/c"));
    EXPECT_FALSE(fs::CreateDirectories(dir / "a/b/c"));
    fs::WriteAllText(dir / "a/b/c/f.txt", "x");
    EXPECT_TRUE(fs::FileExists(dir / "a/b/c/f.txt"));
    EXPECT_FALSE(fs::DirectoryExists(dir / "a/b/c/f.txt"));
    // Without the recursive flag a folder that still has content is refused, and it must survive
    // for the next line to delete.
    EXPECT_THROW(fs::DeleteDirectory(dir / "a", false), IoError);
    EXPECT_TRUE(fs::DeleteDirectory(dir / "a", true));
    EXPECT_FALSE(fs::DirectoryExists(dir / "a"));
    EXPECT_FALSE(fs::DeleteDirectory(dir / "a", true));
}

TEST(Fs, DeleteFileReportsWhetherSomethingWentAway) {
    TempFolder dir;
    fs::WriteAllText(dir / "f", "x");
    EXPECT_TRUE(fs::DeleteFile(dir / "f"));
    EXPECT_FALSE(fs::DeleteFile(dir / "f"));
    EXPECT_FALSE(fs::FileExists(dir / "f"));
}

TEST(Fs, ListsAreSortedFullPathsOfOneKind) {
    TempFolder dir;
    // The order follows byte values: '.' comes before 'A', and upper case before lower case.
    // Hidden files are listed, and the two folders made below must not appear among the files.
    for (const char* name : {"b.txt", "A.txt", "a.txt", ".hidden"}) fs::WriteAllText(dir / name, "");
    fs::CreateDirectories(dir / "zdir");
    fs::CreateDirectories(dir / "Bdir");
    EXPECT_EQ(fs::ListFiles(dir.path()),
              (std::vector<std::string>{dir / ".hidden", dir / "A.txt", dir / "a.txt", dir / "b.txt"}));
    // The trailing slash must not be doubled in the returned paths.
    EXPECT_EQ(fs::ListDirectories(dir.path() + "/"), (std::vector<std::string>{dir / "Bdir", dir / "zdir"}));
}

TEST(Fs, TextKeepsBytesButDropsALeadingBom) {
    TempFolder dir;
    // Ten bytes are written: a 3-byte mark, "hi", a line break of 2 and a second mark. ReadAllText
    // drops the leading mark alone, since the same bytes further in are content, and it leaves
    // \r\n unchanged. ReadAllBytes returns all ten.
    fs::WriteAllText(dir / "t", "\xEF\xBB\xBFhi\r\n\xEF\xBB\xBF");
    EXPECT_EQ(fs::ReadAllText(dir / "t"), "hi\r\n\xEF\xBB\xBF");
    EXPECT_EQ(fs::ReadAllBytes(dir / "t").size(), 10u);
}

TEST(Fs, WritersTruncateAndAppendAppends) {
    TempFolder dir;
    fs::WriteAllText(dir / "t", "long old content");
    // Shorter than the old text on purpose: without truncation the tail of the old content would
    // remain.
    fs::WriteAllText(dir / "t", "new");
    EXPECT_EQ(fs::ReadAllText(dir / "t"), "new");
    fs::WriteAllBytes(dir / "t", Bytes("ab"));
    fs::AppendAllText(dir / "t", "cd");
    // Appending creates the file if it is missing.
    fs::AppendAllText(dir / "fresh", "e");
    EXPECT_EQ(fs::ReadAllText(dir / "t"), "abcd");
    EXPECT_EQ(fs::ReadAllText(dir / "fresh"), "e");
}

TEST(Fs, MoveAndCopyHonourOverwrite) {
    TempFolder dir;
    fs::WriteAllText(dir / "src", "one");
    fs::WriteAllText(dir / "dst", "two");
    EXPECT_THROW(fs::Move(dir / "src", dir / "dst", false), IoError);
    EXPECT_THROW(fs::Copy(dir / "src", dir / "dst", false), IoError);
    // The source still reads "one" after the two refused calls, so a refusal leaves it in place.
    fs::Copy(dir / "src", dir / "copy", false);
    EXPECT_EQ(fs::ReadAllText(dir / "copy"), "one");
    fs::Move(dir / "src", dir / "dst", true);
    EXPECT_FALSE(fs::FileExists(dir / "src"));
    EXPECT_EQ(fs::ReadAllText(dir / "dst"), "one");
    fs::WriteAllText(dir / "longer", "0123456789");
    // Copies 3 bytes over 10. The old tail "3456789" must be gone.
    fs::Copy(dir / "dst", dir / "longer", true);
    EXPECT_EQ(fs::ReadAllText(dir / "longer"), "one");
}

TEST(Fs, CopyOntoItselfKeepsTheFile) {
    TempFolder dir;
    fs::WriteAllText(dir / "f", "precious");
    // The second path is spelled differently but names the same file, so comparing the strings
    // would not notice. Opening the destination for writing would empty the source before it was
    // read.
    EXPECT_THROW(fs::Copy(dir / "f", dir / "./f", true), IoError);
    EXPECT_EQ(fs::ReadAllText(dir / "f"), "precious");
}

// A rename cannot cross devices: Move copies, then deletes the source.
TEST(Fs, MoveAcrossDevices) {
    TempFolder dir;
    struct stat tmpInfo {};
    struct stat shmInfo {};
    // The test means something only if the two folders are on different devices, which st_dev
    // tells, and if the second one is writable.
    if (::stat("/dev/shm", &shmInfo) != 0 || ::stat(dir.path().c_str(), &tmpInfo) != 0 ||
        shmInfo.st_dev == tmpInfo.st_dev || ::access("/dev/shm", W_OK) != 0) {
        GTEST_SKIP() << "no second writable device";
    }
    // mkdtemp replaces the six X characters in place, so the string must be modifiable and
    // afterwards holds the real folder name.
    std::string other = "/dev/shm/nightbar-move-XXXXXX";
    ASSERT_NE(::mkdtemp(other.data()), nullptr);
    fs::WriteAllText(dir / "src", "payload");
    // A folder with a nested file makes the fallback copy and delete a whole tree, not just a
    // single file.
    fs::CreateDirectories(dir / "tree/sub");
    fs::WriteAllText(dir / "tree/sub/f", "deep");
    fs::Move(dir / "src", other + "/dst", false);
    fs::Move(dir / "tree", other + "/tree", false);
    EXPECT_FALSE(fs::FileExists(dir / "src"));
    EXPECT_FALSE(fs::DirectoryExists(dir / "tree"));
    EXPECT_EQ(fs::ReadAllText(other + "/dst"), "payload");
    EXPECT_EQ(fs::ReadAllText(other + "/tree/sub/f"), "deep");
    // This folder has no TempFolder to remove it, so the test does it by hand.
    fs::DeleteDirectory(other, true);
}

TEST(Fs, WriteAtomicReplacesWholeAndLeavesNoTemporary) {
    TempFolder dir;
    fs::WriteAtomic(dir / "id", Bytes("first"));
    // The second content is shorter than the first and replaces it completely.
    fs::WriteAtomic(dir / "id", Bytes("2nd"));
    EXPECT_EQ(fs::ReadAllText(dir / "id"), "2nd");
    // The id must be the sole file in the folder, which proves that no temporary file stays beside
    // it.
    EXPECT_EQ(fs::ListFiles(dir.path()), std::vector<std::string>{dir / "id"});
    // The parent folder is not created on demand; a missing one is an error.
    EXPECT_THROW(fs::WriteAtomic(dir / "none/id", Bytes("x")), IoError);
    // The file is already writable here, so the call must simply pass without throwing.
    fs::ClearReadOnly(dir / "id");
}

}  // namespace
