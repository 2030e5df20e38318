#pragma once
// ClientSocket: a stand-alone client for one server over TCP or KCP, speaking the socket frame, with no
// hand-over to the main thread: its callbacks run on its own threads. One object holds the socket, the
// KCP state, the receive thread and the send queue.
//
//   auto client = std::make_shared<ClientSocket>();          // always owned by a shared_ptr
//   client->recvCallback.Add([](std::uint32_t id, Lum::ByteStream body) { ... });   // before Connect
//   client->Connect("127.0.0.1", 7000, [](bool ok) { ... }, NetworkProtocol::KCP);
//   client->SendPacket(1001, &body);
//   client->Stop();
//
// Contracts:
// - Only literal IPv4 or IPv6 addresses: a host name raises std::invalid_argument before any socket
//   exists, and the stage stays kNone.
// - The connect callback runs inside Connect on the caller's thread for KCP, on the engine's connect
//   thread for TCP. The running flag and the stage are set before the receive thread starts.
// - TCP: a detached receive thread holding the object; sends on the caller's thread. KCP: the receive
//   thread (which also runs the pump and sends) is kept, woken by Close, and joined when the object is
//   destroyed; sends wait in order while the window is full.
// - SendPacket frames into one reused buffer under a lock, so two sending threads cannot mix frames.
// - Received size fields: 0 and 2 are empty messages; 1 reports RecvError and closes.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/multicast.h"
#include "engine/platform/socket.h"
#include "framework/net/byte_stream.h"
#include "framework/net/kcp_pump.h"
#include "framework/net/network_protocol.h"
#include "framework/net/network_reason.h"
#include "framework/net/socket_frame.h"

class ClientSocket : public std::enable_shared_from_this<ClientSocket> {
  public:
    enum class EnumStage { kNone = 0, kGettingHostEntry = 1, kBeginConnect = 2, kReady = 3 };
    static constexpr int PACKET_HEADER_SIZE = Lum::kPacketHeaderSize;
    static constexpr int MSG_ID_LENGTH = Lum::kMsgIdLength;

    ClientSocket() = default;
    ClientSocket(const ClientSocket&) = delete;
    ClientSocket& operator=(const ClientSocket&) = delete;
    ~ClientSocket();

    void Connect(const std::string& ip, int port, std::function<void(bool)> callback,
                 NetworkProtocol netProtocol);
    void SendPacket(std::uint16_t msgID, const std::vector<std::uint8_t>* data);
    void SendPacket(std::uint16_t msgID, const std::vector<std::uint8_t>& data) { SendPacket(msgID, &data); }
    void Stop() { Close(); }
    void Error(NetworkReason reason, bool close);
    void Close();
    bool IsConnected() const;
    bool IsKcpConnected() const { return IsConnected(); }
    // Records the protocol; std::invalid_argument unless `ip` is a literal address.
    void Protocol(const std::string& ip, int port, NetworkProtocol netProtocol);
    EnumStage Stage() const;
    const std::string& Address() const { return m_ip; }

    engine::Multicast<std::uint32_t, Lum::ByteStream> recvCallback;
    engine::Multicast<NetworkReason> errCallback;
    engine::Multicast<> disconnectCallback;

    bool WriteDelay = false;
    bool AckNoDelay = false;
    // The KCP clock; the system's monotonic milliseconds unless a test sets one before Connect.
    Lum::KcpPump::Clock kcpClock;
    std::optional<engine::EndPoint> RemoteAddress;
    std::optional<engine::EndPoint> LocalAddress;

  private:
    std::shared_ptr<engine::Socket> CurrentSocket() const;
    // Runs `report` (a delivery or an error of the connection on `own`) only while that connection is
    // current and not closing, under the close lock: once Close returned, nothing of the closed connection
    // reaches the callbacks.
    bool WhileServing(const std::shared_ptr<engine::Socket>& own, const std::function<void()>& report);
    void SetStage(EnumStage stage);
    bool ThreadRunning() const;
    void SetThreadRunning(bool running);
    void ConnectFailed();
    void TcpCompleted(bool connected);
    void ReceiveLoop(std::shared_ptr<engine::Socket> own, std::shared_ptr<Lum::KcpPump> pump);

    mutable std::mutex socketGuard_;
    std::shared_ptr<engine::Socket> _socket;
    mutable std::mutex _stageGuard;
    EnumStage _stage = EnumStage::kNone;
    std::string m_ip;
    std::function<void(bool)> m_connectCallback;
    NetworkProtocol m_networkProtocol = NetworkProtocol::TCP;
    std::shared_ptr<Lum::KcpPump> m_KCP;  // under socketGuard_
    std::thread m_threadRecv;
    mutable std::mutex _threadRunningGurad;
    bool _threadRunning = false;
    std::array<std::uint8_t, 1024> _recvBuffer{};
    std::mutex pktGuard_;
    std::vector<std::uint8_t> pktStream;
    std::shared_ptr<Lum::KcpSendQueue> kcpPackets = std::make_shared<Lum::KcpSendQueue>();
    std::shared_ptr<engine::WakeSignal> wake_ = std::make_shared<engine::WakeSignal>();
    std::recursive_mutex _closeGuard;
    bool closing_ = false;
};
