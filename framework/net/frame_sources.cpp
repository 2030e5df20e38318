#include "framework/net/frame_sources.h"

#include <algorithm>
#include <cstring>

namespace Lum {

long TcpFrameSource::ReadSome(std::span<std::uint8_t> into) {
    if (!socket_->connected() || !hooks_.alive()) return 0;
    const long n = socket_->Receive(scratch_.first(std::min(scratch_.size(), into.size())));
    if (n == 0) {
        hooks_.close();
        return 0;
    }
    if (n < 0) {
        hooks_.receiveError();
        return 0;
    }
    std::memcpy(into.data(), scratch_.data(), static_cast<std::size_t>(n));
    return n;
}

long KcpFrameSource::ReadSome(std::span<std::uint8_t> into) {
    for (;;) {
        if (!hooks_.alive()) return 0;
        switch (pump_->Step(*sends_)) {
            case KcpPump::Result::Close:
                hooks_.close();
                return 0;
            case KcpPump::Result::RecvErrorClose:
                hooks_.receiveError();
                return 0;
            case KcpPump::Result::Ok:
                break;
        }
        if (const long n = pump_->Take(into); n > 0) return n;
        pump_->Wait(*wake_);
    }
}

}  // namespace Lum
