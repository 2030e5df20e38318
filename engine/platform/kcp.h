#pragma once
// engine::Kcp: reliable, ordered delivery over datagrams, speaking the published KCP protocol, so any
// server of that protocol accepts us. One instance is one conversation; it owns no socket and no clock:
// the owner feeds it received datagrams (Input), calls Update with its millisecond clock, and takes each
// datagram the instance produces through the output callback.
//
//   engine::Kcp kcp(conv, [&](std::span<const std::uint8_t> d) { socket.SendAll(d); });
//   kcp.NoDelay(1, 10, 2, 1);
//   kcp.SetStreamMode(true);
//   kcp.Send(bytes);                       // queued, cut into MSS pieces
//   kcp.Update(nowMs);                     // again at kcp.Check(nowMs)
//   kcp.Input(datagram, true, false);      // segments from the peer
//   while (kcp.PeekSize() > 0) kcp.Recv(buffer);
//
// Contracts:
// - Segment: a 24-byte little-endian header (conv u32, cmd u8, frg u8, wnd u16, ts u32, sn u32, una u32,
//   len u32), then len data bytes; a datagram carries several, up to the MTU.
// - Defaults: MTU 1400, MSS = MTU - 24, send window 32, receive window 128, interval 100 ms, first rto
//   200 ms, minimum rto 100 ms (30 ms with nodelay), a link dead after 20 transmissions of one segment.
// - Input refuses another conversation (-1), a length past the datagram's end (-2) and an unknown
//   command (-3); the segments before the bad one have been applied.
// - The clock is u32 milliseconds; every comparison is a signed difference, so it may wrap.
// - Not thread-safe: one thread drives an instance.
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <vector>

namespace engine {

class Kcp {
  public:
    using Output = std::function<void(std::span<const std::uint8_t> datagram)>;

    static constexpr std::uint32_t kOverhead = 24;
    static constexpr std::uint8_t kPush = 81;        // data
    static constexpr std::uint8_t kAck = 82;         // acknowledges one sn
    static constexpr std::uint8_t kWindowAsk = 83;   // "what is your window?"
    static constexpr std::uint8_t kWindowTell = 84;  // "here is my window"

    struct Header {
        std::uint32_t conv = 0;
        std::uint8_t cmd = 0;
        std::uint8_t frg = 0;
        std::uint16_t wnd = 0;
        std::uint32_t ts = 0;
        std::uint32_t sn = 0;
        std::uint32_t una = 0;
        std::uint32_t len = 0;
        bool operator==(const Header&) const = default;
    };
    // The 24 header bytes at `out` / from `in`.
    static void EncodeHeader(const Header& header, std::uint8_t* out);
    static Header DecodeHeader(const std::uint8_t* in);

    Kcp(std::uint32_t conv, Output output);

    // Queues `data` as one message (stream mode: as more of the stream, first filling the last unsent
    // segment). The bytes queued, or -2 when a message needs more fragments than the receive window.
    int Send(std::span<const std::uint8_t> data);
    // Applies the segments of one datagram; 0, or -1 / -2 / -3 as above. `regular` input updates the
    // remote window; `ackNoDelay` flushes the acknowledgements at once.
    int Input(std::span<const std::uint8_t> datagram, bool regular = true, bool ackNoDelay = false);
    // The size of the next whole message (stream mode: of the next segment), -1 when none is complete.
    int PeekSize() const;
    // Takes the next message into `buffer`: its size, -1 when none, -3 when `buffer` is too small.
    int Recv(std::span<std::uint8_t> buffer);

    // Advances the clock to `now`; flushes when an interval has passed.
    void Update(std::uint32_t now);
    // When Update is next needed (now, or up to one interval later).
    std::uint32_t Check(std::uint32_t now) const;
    // Sends the pending acknowledgements, window probes, new and due segments. Nothing before the first
    // Update.
    void Flush();

    int WaitSnd() const { return static_cast<int>(sendBuffer_.size() + sendQueue_.size()); }
    std::uint32_t SndWnd() const { return sendWindow_; }
    std::uint32_t RmtWnd() const { return remoteWindow_; }
    std::uint32_t Mss() const { return mss_; }
    std::uint32_t conv() const { return conv_; }
    // 0, or -1 once a segment was sent the dead-link number of times.
    int State() const { return dead_ ? -1 : 0; }

    // nodelay 0/1 (minimum rto 100/30 ms, gentler rto growth), interval 10..5000 ms, fast resend after
    // `resend` skips (0 = off), nc 1 = no congestion window. A negative argument leaves its setting.
    void NoDelay(int nodelay, int interval, int resend, int nc);
    void SetStreamMode(bool on) { stream_ = on; }
    // A receive window below the default is raised to it; a non-positive argument leaves its setting.
    void SetWindowSize(int send, int receive);
    // 0, or -1 for an MTU below 50.
    int SetMtu(int mtu);

  private:
    struct Segment {
        Header header;
        std::uint32_t resendAt = 0;
        std::uint32_t rto = 0;
        std::uint32_t skips = 0;  // acknowledgements of later segments while this one was outstanding
        std::uint32_t transmissions = 0;
        std::vector<std::uint8_t> data;
    };
    struct PendingAck {
        std::uint32_t sn;
        std::uint32_t ts;
    };

    std::uint16_t UnusedWindow() const;
    void UpdateRtt(std::int32_t rtt);
    void AcknowledgeUpTo(std::uint32_t una);
    void Acknowledge(std::uint32_t sn);
    void CountSkips(std::uint32_t sn);
    void ShrinkSendBuffer();
    void Receive(Segment segment);
    void Emit(const Header& header, std::span<const std::uint8_t> data);
    void EmitBuffered();

    std::uint32_t conv_;
    Output output_;
    std::uint32_t mtu_ = 1400;
    std::uint32_t mss_ = 1400 - kOverhead;
    bool dead_ = false;
    std::uint32_t sendUna_ = 0;      // oldest unacknowledged sn
    std::uint32_t sendNext_ = 0;     // sn of the next new segment
    std::uint32_t receiveNext_ = 0;  // next sn expected in order
    std::uint32_t slowStartThreshold_ = 2;
    std::int32_t rttVariance_ = 0;
    std::int32_t smoothedRtt_ = 0;
    std::int32_t rto_ = 200;
    std::int32_t minRto_ = 100;
    std::uint32_t sendWindow_ = 32;
    std::uint32_t receiveWindow_ = 128;
    std::uint32_t remoteWindow_ = 128;
    std::uint32_t congestionWindow_ = 0;
    std::uint32_t increment_ = 0;
    bool askWindow_ = false;   // send a WASK at the next flush
    bool tellWindow_ = false;  // send a WINS at the next flush
    std::uint32_t current_ = 0;
    std::uint32_t interval_ = 100;
    std::uint32_t nextFlush_ = 100;
    int nodelay_ = 0;
    bool updated_ = false;
    std::uint32_t nextProbe_ = 0;
    std::uint32_t probeWait_ = 0;
    std::uint32_t deadLink_ = 20;
    std::uint32_t fastResend_ = 0;
    std::uint32_t fastResendLimit_ = 5;
    bool noCongestionWindow_ = false;
    bool stream_ = false;

    std::deque<Segment> sendQueue_;      // not yet given an sn
    std::deque<Segment> sendBuffer_;     // sent, waiting for acknowledgement
    std::deque<Segment> receiveQueue_;   // in order, for Recv
    std::deque<Segment> receiveBuffer_;  // out of order, sorted by sn
    std::vector<PendingAck> acks_;
    std::vector<std::uint8_t> datagram_;  // the datagram being assembled by Flush
};

}  // namespace engine
