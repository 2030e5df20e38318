#pragma once
// The socket message frame both protocols carry (docs/formats/socket-frame.md): size (u16, the bytes
// after it: message id + body), message id (u16), body; little-endian. Lum::ReadFrame assembles one from
// whatever chunks a Lum::FrameSource gives, so the channels and the client socket share one reader.
//
//   std::vector<std::uint8_t> frame = Lum::PackFrame(1001, body);     // empty when the body is too long
//   Lum::Frame f;
//   if (Lum::ReadFrame(source, f) == Lum::FrameRead::Frame) Deliver(f.id, f.body);
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Lum {

inline constexpr int kPacketHeaderSize = 2;  // the size field
inline constexpr int kMsgIdLength = 2;
inline constexpr std::size_t kFrameHeader = kPacketHeaderSize + kMsgIdLength;
inline constexpr std::size_t kMaxFrameBody = 65533;  // what the 16-bit size field can count

// The frame for a message; empty when the body is longer than kMaxFrameBody (the caller logs).
std::vector<std::uint8_t> PackFrame(std::uint16_t msgId, std::span<const std::uint8_t> body);

// Where a reader takes its bytes from: up to into.size() bytes, the count, or 0 or less when the source
// has stopped (it reported why itself).
class FrameSource {
  public:
    virtual ~FrameSource() = default;
    virtual long ReadSome(std::span<std::uint8_t> into) = 0;
};

// Fills `target` completely from `source`; false when the source stopped first.
bool FillFrom(FrameSource& source, std::span<std::uint8_t> target);

struct Frame {
    std::uint16_t id = 0;
    std::vector<std::uint8_t> body;
};

// Frame: one whole frame in `out` (sizes 0 and 2 give an empty body). Stopped: the source stopped.
// Malformed: a size field of 1, which counts less than its own message id.
enum class FrameRead { Frame, Stopped, Malformed };
FrameRead ReadFrame(FrameSource& source, Frame& out);

}  // namespace Lum
