/*
 * Packs and reads the length-prefixed frames. ReadFrame takes the four header bytes first and then
 * exactly the body they announce, both through FillFrom, which hides how the source splits its
 * chunks.
 */
#include "framework/net/socket_frame.h"

#include <array>

namespace Lum {

std::vector<std::uint8_t> PackFrame(std::uint16_t msgId, std::span<const std::uint8_t> body) {
    if (body.size() > kMaxFrameBody) return {};
    const std::size_t size = body.size() + kMsgIdLength;
    std::vector<std::uint8_t> frame;
    frame.reserve(kFrameHeader + body.size());
    // Low byte first: a 300-byte body gives size 302 (0x012E), sent as 2E 01.
    frame.push_back(static_cast<std::uint8_t>(size));
    frame.push_back(static_cast<std::uint8_t>(size >> 8));
    frame.push_back(static_cast<std::uint8_t>(msgId));
    frame.push_back(static_cast<std::uint8_t>(msgId >> 8));
    frame.insert(frame.end(), body.begin(), body.end());
    return frame;
}

// An empty target succeeds without touching the source.
bool FillFrom(FrameSource& source, std::span<std::uint8_t> target) {
    while (!target.empty()) {
        const long n = source.ReadSome(target);
        if (n <= 0) return false;
        target = target.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

FrameRead ReadFrame(FrameSource& source, Frame& out) {
    std::array<std::uint8_t, kFrameHeader> header{};
    if (!FillFrom(source, header)) return FrameRead::Stopped;
    const std::size_t size = header[0] | (header[1] << 8);
    out.id = static_cast<std::uint16_t>(header[2] | (header[3] << 8));
    out.body.clear();
    // The id is already stored and the body cleared here, so `out` is meaningful only when the
    // result is Frame.
    if (size == 1) return FrameRead::Malformed;
    if (size <= kMsgIdLength) return FrameRead::Frame;  // 0 and 2: an empty message
    out.body.resize(size - kMsgIdLength);               // at most 65,533 bytes: the field is 16 bits
    return FillFrom(source, out.body) ? FrameRead::Frame : FrameRead::Stopped;
}

}  // namespace Lum
