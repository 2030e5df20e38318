/*
 * Ties one KcpPump to each connection of the channel. Senders only queue bytes and raise the wake
 * signal, while the channel thread hands pump, queue and signal to a frame source and reads from
 * it. The pump pointer has its own lock, because connecting, closing and the channel thread all
 * reach it.
 */
#include "framework/net/kcp_channel.h"

#include <algorithm>

#include "framework/net/frame_sources.h"

std::shared_ptr<Lum::KcpPump> KcpChannel::CurrentPump() const {
    std::lock_guard lock(kcpGuard_);
    return _kcp;
}

std::uint32_t KcpChannel::conversation() const {
    const auto pump = CurrentPump();
    return pump ? pump->kcp().conv() : 0;
}

int KcpChannel::SendMessage(const std::vector<std::uint8_t>& data, int length) {
    const int n = std::clamp(length, 0, static_cast<int>(data.size()));
    _buffers->Push({std::vector<std::uint8_t>(data.begin(), data.begin() + n), n, 0});
    wake_->Raise();
    return 0;
}

void KcpChannel::OnChannelConnected() {
    // The channel owns the pump and the pump owns this function, so a shared pointer here would
    // form a cycle.
    std::weak_ptr<ProtocolChannel> weak = weak_from_this();
    auto pump =
        std::make_shared<Lum::KcpPump>(Lum::KcpPump::NextConversation(), CurrentSocket(), kcpClock,
                                       [weak](std::span<const std::uint8_t> datagram) {
                                           if (auto self = std::static_pointer_cast<KcpChannel>(weak.lock()))
                                               self->SendOnSocket(datagram);
                                       });
    // The flags are copied once per connection; a later change to them waits for the next connect.
    pump->writeDelay = WriteDelay;
    pump->ackNoDelay = AckNoDelay;
    std::lock_guard lock(kcpGuard_);
    _kcp = std::move(pump);
}

void KcpChannel::OnChannelClosed() {
    {
        std::lock_guard lock(kcpGuard_);
        _kcp.reset();
    }
    wake_->Raise();  // the channel thread leaves its wait
}

void KcpChannel::OnThreadUpdate() {
    auto socket = ThreadSocket();
    auto pump = CurrentPump();
    // Pump and socket are fetched separately, so a reconnect can fall between the two reads; this
    // check stops a thread from driving another connection's pump.
    if (!pump || !Serves(socket) || pump->socket() != socket) return;
    Lum::KcpFrameSource source(std::move(pump), _buffers, wake_,
                               {[this, socket] { return Serves(socket) && socket->connected(); },
                                [this, socket] { WhileServing(socket, [this] { Close(); }); },
                                [this, socket] {
                                    WhileServing(socket, [this] { Error(NetworkReason::RecvError, true); });
                                }});
    ReceiveFrame(source);
}
