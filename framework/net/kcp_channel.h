#pragma once
// KcpChannel: the protocol channel over KCP on a connected UDP socket (nodelay 1, 10, 2, 1, stream mode,
// a random conversation id). Sends are queued and go out from the channel thread, which runs the pump:
// it updates the instance at its check time, offers queued sends while the windows allow, reads what
// datagrams are ready, and waits in poll until the next update (at most 10 ms) or the next send.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "framework/net/kcp_pump.h"
#include "framework/net/protocol_channel.h"

class KcpChannel final : public ProtocolChannel {
  public:
    TransportProtocol Protocol() const override { return TransportProtocol::Udp; }
    engine::Socket::Kind Way() const override { return engine::Socket::Kind::Datagram; }
    using ProtocolChannel::SendMessage;
    // Queues the first `length` bytes for the channel thread; 0.
    int SendMessage(const std::vector<std::uint8_t>& data, int length) override;

    bool WriteDelay = false;
    bool AckNoDelay = false;
    // The KCP clock in milliseconds; the system's monotonic clock unless a test sets one before Connect.
    Lum::KcpPump::Clock kcpClock;

    // The conversation id of the current connection, 0 when there is none.
    std::uint32_t conversation() const;

  protected:
    void OnChannelConnected() override;
    void OnChannelClosed() override;
    void OnThreadUpdate() override;

  private:
    std::shared_ptr<Lum::KcpPump> CurrentPump() const;

    mutable std::mutex kcpGuard_;
    std::shared_ptr<Lum::KcpPump> _kcp;
    std::shared_ptr<Lum::KcpSendQueue> _buffers = std::make_shared<Lum::KcpSendQueue>();
    std::shared_ptr<engine::WakeSignal> wake_ = std::make_shared<engine::WakeSignal>();
};
