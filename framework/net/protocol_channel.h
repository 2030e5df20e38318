#pragma once
// ProtocolChannel: one connection to a game server, carrying socket frames (framework/net/socket_frame.h).
// It connects its socket, runs one channel thread that reads whole frames and hands each to recvCallback,
// and sends already framed messages. TcpChannel and KcpChannel are its two variants; a network peer
// (framework/net/network_peer_base.h) drives one and moves what arrives to the main thread.
//
//   auto channel = std::make_shared<TcpChannel>();           // always owned by a shared_ptr
//   channel->recvCallback.Add([](std::uint32_t id, Lum::ByteStream body) { ... });  // before Connect
//   channel->Connect("127.0.0.1", 7000, [](bool ok) { ... });  // SocketError when the name does not resolve
//   channel->SendMessage(ProtocolChannel::PackMessage(1001, body));
//   channel->Close();                                        // owners close before letting go
//
// Contracts:
// - Callbacks run on the thread that raised them: receive on the channel thread; connect on the caller's
//   thread (KCP) or the engine's connect thread (TCP); disconnect and error on whichever thread closed
//   or failed. Owners add their handlers before Connect.
// - Connect is ignored while connected or while the state is not kNone. A host name resolving to several
//   addresses is tried in the resolver's order until one connects; one ConnectError follows the last
//   failure. A TCP connect still pending after 10 s fails. The channel can connect again after Close.
// - The channel thread holds a shared_ptr to the channel and its socket: Close shuts the socket down
//   (which wakes a blocked receive) and does not wait, and the descriptor closes only after the thread
//   has left. A Close reached from inside Close's own callbacks returns at once.
// - Received size fields: 0 and 2 are empty messages; 1 reports RecvError and closes, with no disconnect
//   callback (a failed receive). TCP sends use MSG_NOSIGNAL: a send to a closed peer reports SendError and
//   leaves the channel open until its thread notices.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/multicast.h"
#include "engine/platform/socket.h"
#include "framework/net/byte_stream.h"
#include "framework/net/network_reason.h"
#include "framework/net/socket_frame.h"

class ProtocolChannel : public std::enable_shared_from_this<ProtocolChannel> {
  public:
    enum class EnumState { kNone = 0, kGettingHostEntry = 1, kBeginConnect = 2, kReady = 3 };
    enum class TransportProtocol { Tcp, Udp };
    static constexpr int PACKET_HEADER_SIZE = Lum::kPacketHeaderSize;
    static constexpr int MSG_ID_LENGTH = Lum::kMsgIdLength;
    static constexpr std::chrono::milliseconds kConnectTimeout{10000};

    ProtocolChannel() = default;
    ProtocolChannel(const ProtocolChannel&) = delete;
    ProtocolChannel& operator=(const ProtocolChannel&) = delete;
    virtual ~ProtocolChannel();

    // The protocol's name followed by "协议通道".
    virtual std::string ToString() const;
    virtual TransportProtocol Protocol() const { return TransportProtocol::Tcp; }
    virtual engine::Socket::Kind Way() const { return engine::Socket::Kind::Stream; }
    // Sends the first `length` bytes of a framed message: TCP on the caller's thread (the count sent, 0
    // after a SendError); KCP queues it for the channel thread (0).
    virtual int SendMessage(const std::vector<std::uint8_t>& data, int length);
    int SendMessage(const std::vector<std::uint8_t>& data) {
        return SendMessage(data, static_cast<int>(data.size()));
    }

    void Connect(const std::string& ip, int port, std::function<void(bool)> callback);
    bool IsConnected() const;
    EnumState State() const;
    bool IsThreadRunning() const;
    // The frame for a message; empty (with a console error) for a body above 65,533 bytes.
    static std::vector<std::uint8_t> PackMessage(std::uint16_t msgId, std::span<const std::uint8_t> msgData);
    void Error(NetworkReason reason, bool close);
    void Close();

    engine::Multicast<std::uint32_t, Lum::ByteStream> recvCallback;
    engine::Multicast<NetworkReason> errCallback;
    engine::Multicast<> disconnectCallback;

  protected:
    virtual void OnChannelConnected() {}
    virtual void OnChannelClosed() {}
    virtual void OnThreadUpdate() {}

    std::shared_ptr<engine::Socket> CurrentSocket() const;
    // On the channel thread: the socket of the connection it serves.
    std::shared_ptr<engine::Socket> ThreadSocket() const;
    // `socket` is still the channel's current connection.
    bool Serves(const std::shared_ptr<engine::Socket>& socket) const;
    // Runs `report` (a delivery or an error of the connection on `socket`) only while that connection is
    // current and not closing, under the close lock: once Close returned, nothing of the closed connection
    // reaches the callbacks. False when it did not run.
    bool WhileServing(const std::shared_ptr<engine::Socket>& socket, const std::function<void()>& report);
    // Reads one frame through `source` and delivers it; a malformed size reports RecvError and closes.
    void ReceiveFrame(Lum::FrameSource& source);
    // The base send: every byte on the socket, on the calling thread.
    int SendOnSocket(std::span<const std::uint8_t> data);

    std::array<std::uint8_t, 1024> _recvBuffer{};

  private:
    void SetState(EnumState state);
    void TryAddress(std::size_t index);
    void HandleConnected(bool result);
    void HandleConnectResult(std::size_t index, bool connected);
    void ThreadLoop(std::shared_ptr<engine::Socket> own);

    mutable std::mutex socketGuard_;
    std::shared_ptr<engine::Socket> _socket;
    std::string _ip;
    int _port = 0;
    std::function<void(bool)> _connectCallback;
    std::vector<engine::EndPoint> addresses_;
    mutable std::mutex _stateGuard;
    EnumState _state = EnumState::kNone;
    std::recursive_mutex _closeGuard;  // only to see a nested Close; the nested call returns at once
    bool closing_ = false;
    mutable std::mutex _threadRunningGurad;
    std::thread _thread;
    bool _threadRunning = false;
};
