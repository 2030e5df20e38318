#include "engine/platform/kcp.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace engine {

namespace {

constexpr std::uint32_t kDefaultReceiveWindow = 128;
constexpr std::uint32_t kProbeFirstWait = 7000;
constexpr std::uint32_t kProbeMaxWait = 120000;
constexpr std::int32_t kMaxRto = 60000;

// a - b on the wrapping millisecond / sequence clock.
constexpr std::int32_t Diff(std::uint32_t a, std::uint32_t b) {
    return static_cast<std::int32_t>(a - b);
}

void Put16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint16_t Get16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t Get32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

void Kcp::EncodeHeader(const Header& h, std::uint8_t* out) {
    Put32(out, h.conv);
    out[4] = h.cmd;
    out[5] = h.frg;
    Put16(out + 6, h.wnd);
    Put32(out + 8, h.ts);
    Put32(out + 12, h.sn);
    Put32(out + 16, h.una);
    Put32(out + 20, h.len);
}

Kcp::Header Kcp::DecodeHeader(const std::uint8_t* in) {
    Header h;
    h.conv = Get32(in);
    h.cmd = in[4];
    h.frg = in[5];
    h.wnd = Get16(in + 6);
    h.ts = Get32(in + 8);
    h.sn = Get32(in + 12);
    h.una = Get32(in + 16);
    h.len = Get32(in + 20);
    return h;
}

Kcp::Kcp(std::uint32_t conv, Output output) : conv_(conv), output_(std::move(output)) {
    datagram_.reserve(mtu_);
}

int Kcp::Send(std::span<const std::uint8_t> data) {
    int queued = 0;
    if (stream_ && !sendQueue_.empty()) {
        Segment& last = sendQueue_.back();
        if (last.data.size() < mss_) {
            const std::size_t take = std::min<std::size_t>(mss_ - last.data.size(), data.size());
            last.data.insert(last.data.end(), data.begin(), data.begin() + static_cast<std::ptrdiff_t>(take));
            last.header.frg = 0;
            data = data.subspan(take);
            queued += static_cast<int>(take);
            if (data.empty()) return queued;
        }
    }
    std::size_t count = data.size() <= mss_ ? 1 : (data.size() + mss_ - 1) / mss_;
    if (count >= receiveWindow_) return stream_ && queued > 0 ? queued : -2;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t size = std::min<std::size_t>(data.size(), mss_);
        Segment segment;
        segment.data.assign(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(size));
        segment.header.frg = stream_ ? 0 : static_cast<std::uint8_t>(count - i - 1);
        sendQueue_.push_back(std::move(segment));
        data = data.subspan(size);
        queued += static_cast<int>(size);
    }
    return queued;
}

void Kcp::UpdateRtt(std::int32_t rtt) {
    if (smoothedRtt_ == 0) {
        smoothedRtt_ = rtt;
        rttVariance_ = rtt / 2;
    } else {
        const std::int32_t delta = std::abs(rtt - smoothedRtt_);
        rttVariance_ = (3 * rttVariance_ + delta) / 4;
        smoothedRtt_ = std::max((7 * smoothedRtt_ + rtt) / 8, 1);
    }
    const std::int32_t rto = smoothedRtt_ + std::max(static_cast<std::int32_t>(interval_), 4 * rttVariance_);
    rto_ = std::clamp(rto, minRto_, kMaxRto);
}

void Kcp::ShrinkSendBuffer() {
    sendUna_ = sendBuffer_.empty() ? sendNext_ : sendBuffer_.front().header.sn;
}

void Kcp::AcknowledgeUpTo(std::uint32_t una) {
    while (!sendBuffer_.empty() && Diff(una, sendBuffer_.front().header.sn) > 0) sendBuffer_.pop_front();
}

void Kcp::Acknowledge(std::uint32_t sn) {
    if (Diff(sn, sendUna_) < 0 || Diff(sn, sendNext_) >= 0) return;
    for (auto it = sendBuffer_.begin(); it != sendBuffer_.end(); ++it) {
        if (it->header.sn == sn) {
            sendBuffer_.erase(it);
            return;
        }
        if (Diff(sn, it->header.sn) < 0) return;
    }
}

void Kcp::CountSkips(std::uint32_t sn) {
    if (Diff(sn, sendUna_) < 0 || Diff(sn, sendNext_) >= 0) return;
    for (Segment& segment : sendBuffer_) {
        if (Diff(sn, segment.header.sn) <= 0) break;
        ++segment.skips;
    }
}

void Kcp::Receive(Segment segment) {
    const std::uint32_t sn = segment.header.sn;
    if (Diff(sn, receiveNext_ + receiveWindow_) >= 0 || Diff(sn, receiveNext_) < 0) return;
    auto at = receiveBuffer_.end();
    while (at != receiveBuffer_.begin()) {
        auto before = std::prev(at);
        if (before->header.sn == sn) return;  // a duplicate
        if (Diff(sn, before->header.sn) > 0) break;
        at = before;
    }
    receiveBuffer_.insert(at, std::move(segment));
    while (!receiveBuffer_.empty() && receiveBuffer_.front().header.sn == receiveNext_ &&
           receiveQueue_.size() < receiveWindow_) {
        receiveQueue_.push_back(std::move(receiveBuffer_.front()));
        receiveBuffer_.pop_front();
        ++receiveNext_;
    }
}

int Kcp::Input(std::span<const std::uint8_t> datagram, bool regular, bool ackNoDelay) {
    const std::uint32_t previousUna = sendUna_;
    if (datagram.size() < kOverhead) return -1;
    bool acked = false;
    std::uint32_t latestSn = 0;
    while (datagram.size() >= kOverhead) {
        const Header h = DecodeHeader(datagram.data());
        if (h.conv != conv_) return -1;
        if (datagram.size() - kOverhead < h.len) return -2;
        if (h.cmd != kPush && h.cmd != kAck && h.cmd != kWindowAsk && h.cmd != kWindowTell) return -3;
        if (regular) remoteWindow_ = h.wnd;
        AcknowledgeUpTo(h.una);
        ShrinkSendBuffer();
        if (h.cmd == kAck) {
            if (Diff(current_, h.ts) >= 0) UpdateRtt(Diff(current_, h.ts));
            Acknowledge(h.sn);
            ShrinkSendBuffer();
            if (!acked || Diff(h.sn, latestSn) > 0) latestSn = h.sn;
            acked = true;
        } else if (h.cmd == kPush) {
            if (Diff(h.sn, receiveNext_ + receiveWindow_) < 0) {
                acks_.push_back({h.sn, h.ts});  // duplicates too: their first ACK may have been lost
                if (Diff(h.sn, receiveNext_) >= 0) {
                    Segment segment;
                    segment.header = h;
                    const auto body = datagram.subspan(kOverhead, h.len);
                    segment.data.assign(body.begin(), body.end());
                    Receive(std::move(segment));
                }
            }
        } else if (h.cmd == kWindowAsk) {
            tellWindow_ = true;
        }
        datagram = datagram.subspan(kOverhead + h.len);
    }
    if (acked) CountSkips(latestSn);
    if (Diff(sendUna_, previousUna) > 0 && congestionWindow_ < remoteWindow_) {
        // Slow start below the threshold, then about one segment per round trip.
        if (congestionWindow_ < slowStartThreshold_) {
            ++congestionWindow_;
            increment_ += mss_;
        } else {
            increment_ = std::max(increment_, mss_);
            increment_ += (mss_ * mss_) / increment_ + mss_ / 16;
            if ((congestionWindow_ + 1) * mss_ <= increment_)
                congestionWindow_ = (increment_ + mss_ - 1) / mss_;
        }
        if (congestionWindow_ > remoteWindow_) {
            congestionWindow_ = remoteWindow_;
            increment_ = remoteWindow_ * mss_;
        }
    }
    if (ackNoDelay && !acks_.empty()) Flush();
    return 0;
}

int Kcp::PeekSize() const {
    if (receiveQueue_.empty()) return -1;
    const Segment& first = receiveQueue_.front();
    if (first.header.frg == 0) return static_cast<int>(first.data.size());
    if (receiveQueue_.size() < static_cast<std::size_t>(first.header.frg) + 1) return -1;
    std::size_t size = 0;
    for (const Segment& segment : receiveQueue_) {
        size += segment.data.size();
        if (segment.header.frg == 0) break;
    }
    return static_cast<int>(size);
}

int Kcp::Recv(std::span<std::uint8_t> buffer) {
    const int size = PeekSize();
    if (size < 0) return -1;
    if (static_cast<std::size_t>(size) > buffer.size()) return -3;
    const bool windowWasFull = receiveQueue_.size() >= receiveWindow_;
    std::size_t at = 0;
    while (!receiveQueue_.empty()) {
        Segment& segment = receiveQueue_.front();
        std::copy(segment.data.begin(), segment.data.end(), buffer.begin() + static_cast<std::ptrdiff_t>(at));
        at += segment.data.size();
        const bool last = segment.header.frg == 0;
        receiveQueue_.pop_front();
        if (last) break;
    }
    while (!receiveBuffer_.empty() && receiveBuffer_.front().header.sn == receiveNext_ &&
           receiveQueue_.size() < receiveWindow_) {
        receiveQueue_.push_back(std::move(receiveBuffer_.front()));
        receiveBuffer_.pop_front();
        ++receiveNext_;
    }
    // The window opens again: tell the sender at once instead of waiting for its probe.
    if (windowWasFull && receiveQueue_.size() < receiveWindow_) tellWindow_ = true;
    return size;
}

std::uint16_t Kcp::UnusedWindow() const {
    const std::size_t used = receiveQueue_.size();
    return used < receiveWindow_ ? static_cast<std::uint16_t>(receiveWindow_ - used) : 0;
}

void Kcp::EmitBuffered() {
    if (datagram_.empty()) return;
    output_(datagram_);
    datagram_.clear();
}

void Kcp::Emit(const Header& header, std::span<const std::uint8_t> data) {
    if (datagram_.size() + kOverhead + data.size() > mtu_) EmitBuffered();
    const std::size_t at = datagram_.size();
    datagram_.resize(at + kOverhead);
    EncodeHeader(header, datagram_.data() + at);
    datagram_.insert(datagram_.end(), data.begin(), data.end());
}

void Kcp::Flush() {
    if (!updated_) return;
    Header control;
    control.conv = conv_;
    control.cmd = kAck;
    control.wnd = UnusedWindow();
    control.una = receiveNext_;
    for (const PendingAck& ack : acks_) {
        control.sn = ack.sn;
        control.ts = ack.ts;
        Emit(control, {});
    }
    acks_.clear();
    control.sn = 0;
    control.ts = 0;

    // A closed remote window: ask after 7 s, then backing off by half up to 120 s.
    if (remoteWindow_ == 0) {
        if (probeWait_ == 0) {
            probeWait_ = kProbeFirstWait;
            nextProbe_ = current_ + probeWait_;
        } else if (Diff(current_, nextProbe_) >= 0) {
            probeWait_ = std::max(probeWait_, kProbeFirstWait);
            probeWait_ = std::min(probeWait_ + probeWait_ / 2, kProbeMaxWait);
            nextProbe_ = current_ + probeWait_;
            askWindow_ = true;
        }
    } else {
        nextProbe_ = 0;
        probeWait_ = 0;
    }
    if (askWindow_) {
        control.cmd = kWindowAsk;
        Emit(control, {});
    }
    if (tellWindow_) {
        control.cmd = kWindowTell;
        Emit(control, {});
    }
    askWindow_ = tellWindow_ = false;

    std::uint32_t window = std::min(sendWindow_, remoteWindow_);
    if (!noCongestionWindow_) window = std::min(window, congestionWindow_);
    while (Diff(sendNext_, sendUna_ + window) < 0 && !sendQueue_.empty()) {
        Segment segment = std::move(sendQueue_.front());
        sendQueue_.pop_front();
        segment.header.conv = conv_;
        segment.header.cmd = kPush;
        segment.header.ts = current_;
        segment.header.sn = sendNext_++;
        segment.header.una = receiveNext_;
        segment.resendAt = current_;
        segment.rto = static_cast<std::uint32_t>(rto_);
        sendBuffer_.push_back(std::move(segment));
    }

    const std::uint32_t resendAfter = fastResend_ > 0 ? fastResend_ : 0xffffffffu;
    const std::uint32_t rtoSlack = nodelay_ == 0 ? static_cast<std::uint32_t>(rto_ >> 3) : 0;
    bool lost = false;
    bool fastResent = false;
    for (Segment& segment : sendBuffer_) {
        bool send = false;
        if (segment.transmissions == 0) {
            send = true;
            segment.rto = static_cast<std::uint32_t>(rto_);
            segment.resendAt = current_ + segment.rto + rtoSlack;
        } else if (Diff(current_, segment.resendAt) >= 0) {
            send = true;
            if (nodelay_ == 0)
                segment.rto += std::max(segment.rto, static_cast<std::uint32_t>(rto_));  // doubles
            else
                segment.rto += (nodelay_ < 2 ? segment.rto : static_cast<std::uint32_t>(rto_)) / 2;
            segment.resendAt = current_ + segment.rto;
            lost = true;
        } else if (segment.skips >= resendAfter &&
                   (segment.transmissions <= fastResendLimit_ || fastResendLimit_ == 0)) {
            send = true;
            segment.skips = 0;
            segment.resendAt = current_ + segment.rto;
            fastResent = true;
        }
        if (!send) continue;
        ++segment.transmissions;
        segment.header.ts = current_;
        segment.header.wnd = control.wnd;
        segment.header.una = receiveNext_;
        segment.header.len = static_cast<std::uint32_t>(segment.data.size());
        Emit(segment.header, segment.data);
        if (segment.transmissions >= deadLink_) dead_ = true;
    }
    EmitBuffered();

    if (fastResent) {
        const std::uint32_t inFlight = sendNext_ - sendUna_;
        slowStartThreshold_ = std::max(inFlight / 2, 2u);
        congestionWindow_ = slowStartThreshold_ + resendAfter;
        increment_ = congestionWindow_ * mss_;
    }
    if (lost) {
        slowStartThreshold_ = std::max(congestionWindow_ / 2, 2u);
        congestionWindow_ = 1;
        increment_ = mss_;
    }
    if (congestionWindow_ < 1) {
        congestionWindow_ = 1;
        increment_ = mss_;
    }
}

void Kcp::Update(std::uint32_t now) {
    current_ = now;
    if (!updated_) {
        updated_ = true;
        nextFlush_ = current_;
    }
    std::int32_t slap = Diff(current_, nextFlush_);
    if (slap >= 10000 || slap < -10000) {  // the clock jumped: start the rhythm again
        nextFlush_ = current_;
        slap = 0;
    }
    if (slap >= 0) {
        nextFlush_ += interval_;
        if (Diff(current_, nextFlush_) >= 0) nextFlush_ = current_ + interval_;
        Flush();
    }
}

std::uint32_t Kcp::Check(std::uint32_t now) const {
    if (!updated_) return now;
    std::uint32_t flushAt = nextFlush_;
    if (Diff(now, flushAt) >= 10000 || Diff(now, flushAt) < -10000) flushAt = now;
    if (Diff(now, flushAt) >= 0) return now;
    std::uint32_t wait = static_cast<std::uint32_t>(Diff(flushAt, now));
    for (const Segment& segment : sendBuffer_) {
        const std::int32_t due = Diff(segment.resendAt, now);
        if (due <= 0) return now;
        wait = std::min(wait, static_cast<std::uint32_t>(due));
    }
    return now + std::min(wait, interval_);
}

void Kcp::NoDelay(int nodelay, int interval, int resend, int nc) {
    if (nodelay >= 0) {
        nodelay_ = nodelay;
        minRto_ = nodelay != 0 ? 30 : 100;
    }
    if (interval >= 0) interval_ = static_cast<std::uint32_t>(std::clamp(interval, 10, 5000));
    if (resend >= 0) fastResend_ = static_cast<std::uint32_t>(resend);
    if (nc >= 0) noCongestionWindow_ = nc != 0;
}

void Kcp::SetWindowSize(int send, int receive) {
    if (send > 0) sendWindow_ = static_cast<std::uint32_t>(send);
    if (receive > 0) receiveWindow_ = std::max(static_cast<std::uint32_t>(receive), kDefaultReceiveWindow);
}

int Kcp::SetMtu(int mtu) {
    if (mtu < 50) return -1;
    mtu_ = static_cast<std::uint32_t>(mtu);
    mss_ = mtu_ - kOverhead;
    datagram_.reserve(mtu_);
    return 0;
}

}  // namespace engine
