// The socket frame: packing, and one reader assembling frames from any pattern of chunks.
#include "framework/net/socket_frame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <vector>

#include "framework/net/protocol_channel.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Gives the bytes in the chunk sizes asked for (the last size repeats), then stops.
class ChunkSource : public Lum::FrameSource {
  public:
    // The chunk list needs at least one size: ReadSome indexes it up to chunks_.size() - 1, which
    // wraps around for an empty list.
    ChunkSource(Bytes bytes, std::vector<std::size_t> chunks)
        : bytes_(std::move(bytes)), chunks_(std::move(chunks)) {}
    long ReadSome(std::span<std::uint8_t> into) override {
        if (at_ == bytes_.size()) return 0;
        const std::size_t chunk = chunks_[std::min(next_, chunks_.size() - 1)];
        ++next_;
        // The smallest of the chunk, the room offered and the bytes left wins. The chunk index
        // moves on with every call, so the unused part of a chunk is not carried over to the next
        // read.
        const std::size_t n = std::min({chunk, into.size(), bytes_.size() - at_});
        std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(at_), n, into.begin());
        at_ += n;
        return static_cast<long>(n);
    }

  private:
    Bytes bytes_;
    std::vector<std::size_t> chunks_;
    std::size_t at_ = 0, next_ = 0;
};

TEST(SocketFrame, PackWritesSizeIdAndBodyLittleEndian) {
    EXPECT_EQ(ProtocolChannel::PackMessage(7, {}), (Bytes{0x02, 0x00, 0x07, 0x00}));
    EXPECT_EQ(ProtocolChannel::PackMessage(0x1234, Bytes{9, 8, 7}), (Bytes{0x05, 0x00, 0x34, 0x12, 9, 8, 7}));
    // The size field counts the two id bytes and the body: 65533 + 2 = 65535, the most that 16
    // bits hold. The frame adds the two size bytes, which makes 65537. One more body byte would
    // need a count of 65536.
    const Bytes largest(65533, 1);
    const Bytes frame = ProtocolChannel::PackMessage(1, largest);
    ASSERT_EQ(frame.size(), 65537u);
    EXPECT_EQ(frame[0], 0xFF);
    EXPECT_EQ(frame[1], 0xFF);
    EXPECT_TRUE(ProtocolChannel::PackMessage(1, Bytes(65534, 1)).empty());  // cannot be counted
}

TEST(SocketFrame, TheReaderAssemblesFramesFromAnyChunks) {
    Bytes stream = ProtocolChannel::PackMessage(1001, Bytes{1, 2, 3, 4, 5, 6, 7});
    const Bytes second = ProtocolChannel::PackMessage(9, Bytes(3000, 0xAB));
    stream.insert(stream.end(), second.begin(), second.end());
    const std::vector<std::vector<std::size_t>> patterns = {
        {1},              // a byte at a time
        {2, 2, 3, 2, 2},  // the header in two parts, the body in three
        {11},             // the first frame in one read
        {4096},           // everything at once
        {3, 1000, 7},
    };
    for (const auto& pattern : patterns) {
        ChunkSource source(stream, pattern);
        // One Frame serves both reads, so the second read must replace the id and body of the
        // first.
        Lum::Frame f;
        ASSERT_EQ(Lum::ReadFrame(source, f), Lum::FrameRead::Frame);
        EXPECT_EQ(f.id, 1001);
        EXPECT_EQ(f.body, (Bytes{1, 2, 3, 4, 5, 6, 7}));
        ASSERT_EQ(Lum::ReadFrame(source, f), Lum::FrameRead::Frame);
        EXPECT_EQ(f.id, 9);
        EXPECT_EQ(f.body, Bytes(3000, 0xAB));
        EXPECT_EQ(Lum::ReadFrame(source, f), Lum::FrameRead::Stopped);
    }
}

TEST(SocketFrame, SizesZeroAndTwoAreEmptyAndOneIsMalformed) {
    struct Case {
        Bytes bytes;
        Lum::FrameRead result;
        std::uint16_t id;
    };
    // A size of 2 covers the id alone, and 0 is accepted as the same. A size of 1 cannot cover the
    // id. A size of 9 promises seven body bytes, but two follow.
    const Case cases[] = {
        {{0, 0, 5, 0}, Lum::FrameRead::Frame, 5},
        {{2, 0, 6, 0}, Lum::FrameRead::Frame, 6},
        {{1, 0, 7, 0, 99}, Lum::FrameRead::Malformed, 7},
        {{9, 0, 8, 0, 1, 2}, Lum::FrameRead::Stopped, 8},  // the body never completes
        {{9, 0}, Lum::FrameRead::Stopped, 0},
    };
    for (const Case& c : cases) {
        ChunkSource source(c.bytes, {1});
        Lum::Frame f;
        EXPECT_EQ(Lum::ReadFrame(source, f), c.result);
        // The id and body are compared for complete frames only; the ids in the other rows are
        // there for reading.
        if (c.result == Lum::FrameRead::Frame) {
            EXPECT_EQ(f.id, c.id);
            EXPECT_TRUE(f.body.empty());
        }
    }
}

}  // namespace
