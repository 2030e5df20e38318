/*
 * Checks the file stream against real files in temporary folders: what each open mode does, how
 * the position and length move, which accesses are refused, and how shared and exclusive opens
 * exclude each other. Failures are expected as IoError exceptions. A stream holds its file until
 * it is closed or destroyed, so several tests use inner blocks to set how long the file is held.
 * Content is read back through the stream itself or, after closing it, through the fs helpers.
 */
#include "engine/platform/file_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/fs.h"
#include "engine/platform/io_error.h"
#include "tests/engine/temp_folder.h"

namespace {

using engine::FileAccess;
using engine::FileMode;
using engine::FileStream;
using engine::IoError;
using engine::SeekOrigin;
using engine::testing::TempFolder;

// Makes a single Read of up to 1024 bytes from the current position and cuts the buffer to the
// count returned. That suits the short contents used here; longer ones would be cut off.
std::string ReadRest(FileStream& in) {
    std::vector<std::uint8_t> buffer(1024);
    buffer.resize(in.Read(buffer));
    return {buffer.begin(), buffer.end()};
}

TEST(FileStream, ModesTable) {
    struct Case {
        FileMode mode;
        bool fileExists;
        bool opens;
        std::int64_t lengthAfterOpen;
        std::int64_t positionAfterOpen;
    };
    // An existing file holds the 5 bytes of "hello". Open and OpenOrCreate keep them and start at
    // 0, Append keeps them and starts at 5, while Create and Truncate empty the file. In the rows
    // that do not open, the last two numbers are unused.
    const Case cases[] = {
        {FileMode::CreateNew, false, true, 0, 0},    {FileMode::CreateNew, true, false, 0, 0},
        {FileMode::Create, false, true, 0, 0},       {FileMode::Create, true, true, 0, 0},
        {FileMode::Open, false, false, 0, 0},        {FileMode::Open, true, true, 5, 0},
        {FileMode::OpenOrCreate, false, true, 0, 0}, {FileMode::OpenOrCreate, true, true, 5, 0},
        {FileMode::Truncate, false, false, 0, 0},    {FileMode::Truncate, true, true, 0, 0},
        {FileMode::Append, false, true, 0, 0},       {FileMode::Append, true, true, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " exists " << c.fileExists);
        // A new folder for each row, so no file from an earlier row decides whether this one
        // exists.
        TempFolder dir;
        const std::string path = dir / "f";
        if (c.fileExists) engine::fs::WriteAllText(path, "hello");
        if (!c.opens) {
            EXPECT_THROW(FileStream(path, c.mode, FileAccess::Write), IoError);
            continue;
        }
        FileStream stream(path, c.mode, FileAccess::Write);
        EXPECT_EQ(stream.Length(), c.lengthAfterOpen);
        EXPECT_EQ(stream.Position(), c.positionAfterOpen);
    }
}

TEST(FileStream, ReadWriteSeekAndLength) {
    TempFolder dir;
    FileStream stream(dir / "f", FileMode::Create, FileAccess::ReadWrite);
    stream.Write(std::string_view("0123456789"));
    EXPECT_EQ(stream.Position(), 10);
    EXPECT_EQ(stream.Length(), 10);
    EXPECT_EQ(stream.Seek(2), 2);
    EXPECT_EQ(ReadRest(stream), "23456789");
    // Ten bytes less 3 gives 7, and one step on from there gives 8, which leaves "89" to read.
    EXPECT_EQ(stream.Seek(-3, SeekOrigin::End), 7);
    EXPECT_EQ(stream.Seek(1, SeekOrigin::Current), 8);
    EXPECT_EQ(ReadRest(stream), "89");
    std::uint8_t none[4];
    // At the end of the file Read returns 0 and does not throw.
    EXPECT_EQ(stream.Read(none), 0u);

    // The position was 10, past the new end, so shrinking the file pulls it back to 4.
    stream.SetLength(4);
    EXPECT_EQ(stream.Length(), 4);
    EXPECT_EQ(stream.Position(), 4);
    // Growing the file fills the new bytes with zeros. The expected string needs its explicit
    // length of 6, as it would otherwise end at the first zero.
    stream.SetLength(6);
    stream.Seek(0);
    EXPECT_EQ(ReadRest(stream), std::string("0123\0\0", 6));
    stream.Flush(true);
    stream.Close();
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_THROW(stream.Position(), IoError);
}

TEST(FileStream, WriteAtLeavesThePositionAndKeepsTheRules) {
    TempFolder dir;
    FileStream stream(dir / "f", FileMode::Create, FileAccess::ReadWrite);
    stream.Write(std::string_view("0123456789"));
    stream.Seek(3);
    const std::string patch = "abcd";
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(patch.data()), patch.size());
    // Four bytes at offset 8 overwrite "89" and add two more, so the length becomes 12. The
    // position stays at 3.
    stream.WriteAt(8, bytes);
    EXPECT_EQ(stream.Position(), 3);
    EXPECT_EQ(stream.Length(), 12);
    stream.Seek(0);
    EXPECT_EQ(ReadRest(stream), "01234567abcd");
    EXPECT_THROW(stream.WriteAt(-1, bytes), IoError);
    {
        // The limit of 3 is below the 4 bytes of the patch, so the write must be refused as a
        // whole, not cut to 3 bytes. The block ends the limit before the content is checked.
        engine::fs::ScopedWriteLimit limit(dir.path(), 3);
        EXPECT_THROW(stream.WriteAt(0, bytes), IoError);
    }
    stream.Seek(0);
    EXPECT_EQ(ReadRest(stream), "01234567abcd") << "a refused write writes nothing";
    // An append stream may not write at a chosen offset, even with write access, because that
    // could change the old content.
    FileStream appender(dir / "f", FileMode::Append, FileAccess::Write);
    EXPECT_THROW(appender.WriteAt(0, bytes), IoError);
    FileStream reader(dir / "f", FileMode::Open, FileAccess::Read);
    EXPECT_THROW(reader.WriteAt(0, bytes), IoError);
}

TEST(FileStream, AccessIsChecked) {
    TempFolder dir;
    engine::fs::WriteAllText(dir / "f", "abc");
    FileStream reader(dir / "f", FileMode::Open, FileAccess::Read);
    EXPECT_THROW(reader.Write(std::string_view("x")), IoError);
    EXPECT_THROW(reader.SetLength(0), IoError);
    FileStream writer(dir / "f", FileMode::Open, FileAccess::Write);
    std::uint8_t buffer[2];
    EXPECT_THROW(writer.Read(buffer), IoError);
    // Append makes sense only for writing, so asking for read access is refused at the open.
    EXPECT_THROW(FileStream(dir / "f", FileMode::Append, FileAccess::Read), IoError);
    EXPECT_THROW(FileStream(dir.path(), FileMode::Open, FileAccess::Read), IoError);
}

TEST(FileStream, AppendCannotSeekBeforeTheOldEnd) {
    TempFolder dir;
    engine::fs::WriteAllText(dir / "f", "abc");
    FileStream stream(dir / "f", FileMode::Append, FileAccess::Write);
    // The old end is 3, so offset 1 lies in protected content. Seeking to exactly 3 is allowed,
    // and the "D" written there replaces the "d" this stream added, giving "abcDe".
    EXPECT_THROW(stream.Seek(1), IoError);
    stream.Write(std::string_view("de"));
    stream.Seek(3);
    stream.Write(std::string_view("D"));
    stream.Close();
    EXPECT_EQ(engine::fs::ReadAllText(dir / "f"), "abcDe");
}

// The "is the file in use" probe: an exclusive open fails while another stream holds the file, and holds
// off other opens while it lives.
TEST(FileStream, ExclusiveOpenFailsWhileTheFileIsHeld) {
    TempFolder dir;
    const std::string path = dir / "log.txt";
    {
        FileStream writer(path, FileMode::OpenOrCreate, FileAccess::ReadWrite);
        // Caught by hand instead of with EXPECT_THROW, because the text is checked too: callers
        // can tell a held file from a missing one by it.
        try {
            FileStream probe(path, FileMode::Open, FileAccess::Read, true);
            ADD_FAILURE() << "exclusive open succeeded while held";
        } catch (const IoError& e) {
            EXPECT_EQ(std::string(e.what()), "open '" + path + "': file is in use");
        }
        // Two shared opens may coexist, and the failed probe has left nothing behind that would
        // block this one.
        FileStream secondShared(path, FileMode::Open, FileAccess::Read);
    }
    {
        FileStream probe(path, FileMode::Open, FileAccess::Read, true);
        EXPECT_THROW(FileStream(path, FileMode::Open, FileAccess::Read), IoError);
    }
    // The probe is gone by now, so an exclusive open succeeds again. A throw here would fail the
    // test.
    FileStream again(path, FileMode::Open, FileAccess::Read, true);
}

// A create that fails on the lock leaves the held file as it was.
TEST(FileStream, AFailedCreateDoesNotTruncateAHeldFile) {
    TempFolder dir;
    engine::fs::WriteAllText(dir / "f", "in use");
    FileStream holder(dir / "f", FileMode::Open, FileAccess::Read, true);
    EXPECT_THROW(FileStream(dir / "f", FileMode::Create, FileAccess::Write), IoError);
    EXPECT_THROW(FileStream(dir / "f", FileMode::Truncate, FileAccess::Write), IoError);
    // Still the 6 bytes of "in use". The lock therefore has to be taken before the file is
    // emptied; opening with truncation first would wipe it even though the open then fails.
    EXPECT_EQ(holder.Length(), 6);
}

TEST(FileStream, CopyToCopiesTheRestInBlocks) {
    TempFolder dir;
    std::string content;
    // The letters repeat every 26 bytes, which does not divide 8192, so blocks copied twice,
    // dropped or swapped would change the text.
    for (int i = 0; i < 20000; ++i) content += static_cast<char>('a' + i % 26);
    engine::fs::WriteAllText(dir / "src", content);
    for (std::size_t block : {std::size_t{1}, std::size_t{8192}, FileStream::kDefaultCopyBlock}) {
        SCOPED_TRACE(block);
        FileStream in(dir / "src", FileMode::Open, FileAccess::Read);
        // Copying starts at the current position, so 19993 of the 20000 bytes are expected. With
        // 8192-byte blocks that is two full ones and a last one of 3609.
        in.Seek(7);
        FileStream out(dir / "dst", FileMode::Create, FileAccess::Write);
        in.CopyTo(out, block);
        out.Close();
        EXPECT_EQ(engine::fs::ReadAllText(dir / "dst"), content.substr(7));
    }
    FileStream in(dir / "src", FileMode::Open, FileAccess::Read);
    FileStream out(dir / "dst", FileMode::Create, FileAccess::Write);
    // A block of zero bytes could make no progress, so it is refused.
    EXPECT_THROW(in.CopyTo(out, 0), IoError);
}

TEST(FileStream, MovedFromStreamIsClosed) {
    TempFolder dir;
    FileStream first(dir / "f", FileMode::Create, FileAccess::Write);
    FileStream second(std::move(first));
    // The file passes to the new stream. The old one must report itself closed, so that its
    // destructor does not close a file it no longer owns.
    EXPECT_FALSE(first.IsOpen());  // NOLINT(bugprone-use-after-move)
    EXPECT_TRUE(second.IsOpen());
    second.Write(std::string_view("x"));
    EXPECT_EQ(second.Length(), 1);
}

}  // namespace
