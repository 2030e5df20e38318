#include "framework/net/client_socket.h"

#include <stdexcept>

#include <fmt/format.h>

#include "framework/core/log.h"
#include "framework/net/frame_sources.h"

ClientSocket::~ClientSocket() {
    Close();
    if (m_threadRecv.joinable()) {
        if (m_threadRecv.get_id() == std::this_thread::get_id())
            m_threadRecv.detach();
        else
            m_threadRecv.join();  // woken by Close: it leaves at its next check
    }
}

std::shared_ptr<engine::Socket> ClientSocket::CurrentSocket() const {
    std::lock_guard lock(socketGuard_);
    return _socket;
}

bool ClientSocket::IsConnected() const {
    const auto socket = CurrentSocket();
    return socket && socket->connected();
}

ClientSocket::EnumStage ClientSocket::Stage() const {
    std::lock_guard lock(_stageGuard);
    return _stage;
}

void ClientSocket::SetStage(EnumStage stage) {
    std::lock_guard lock(_stageGuard);
    _stage = stage;
}

bool ClientSocket::ThreadRunning() const {
    std::lock_guard lock(_threadRunningGurad);
    return _threadRunning;
}

void ClientSocket::SetThreadRunning(bool running) {
    std::lock_guard lock(_threadRunningGurad);
    _threadRunning = running;
}

void ClientSocket::Protocol(const std::string& ip, int, NetworkProtocol netProtocol) {
    m_networkProtocol = netProtocol;
    if (!engine::Socket::IsIpLiteral(ip))
        throw std::invalid_argument("ClientSocket: not an IP address: " + ip);
}

void ClientSocket::Connect(const std::string& ip, int port, std::function<void(bool)> callback,
                           NetworkProtocol netProtocol) {
    if (IsConnected() || Stage() != EnumStage::kNone) return;
    if (callback) m_connectCallback = std::move(callback);
    Protocol(ip, port, netProtocol);
    m_ip = ip;
    SetStage(EnumStage::kGettingHostEntry);
    std::vector<engine::EndPoint> addresses;
    try {
        addresses = engine::Socket::Resolve(ip, port);
    } catch (const engine::SocketError&) {
        SetStage(EnumStage::kNone);
        throw;
    }
    const engine::EndPoint& to = addresses.front();  // a literal address resolves to itself
    const bool tcp = netProtocol == NetworkProtocol::TCP;
    std::shared_ptr<engine::Socket> socket;
    try {
        socket = engine::Socket::Create(to.family(),
                                        tcp ? engine::Socket::Kind::Stream : engine::Socket::Kind::Datagram);
    } catch (const engine::SocketError&) {
        ConnectFailed();
        return;
    }
    {
        std::lock_guard lock(socketGuard_);
        _socket = socket;
    }
    SetStage(EnumStage::kBeginConnect);
    if (tcp) {
        std::weak_ptr<ClientSocket> weak = weak_from_this();
        const bool started = socket->BeginConnect(to, std::chrono::seconds(10), [weak](bool connected) {
            if (auto self = weak.lock()) self->TcpCompleted(connected);
        });
        if (!started) ConnectFailed();
        return;
    }
    if (!socket->Connect(to)) {
        ConnectFailed();
        return;
    }
    RemoteAddress = socket->RemoteEndPoint();
    LocalAddress = socket->LocalEndPoint();
    std::weak_ptr<ClientSocket> weak = weak_from_this();
    auto pump = std::make_shared<Lum::KcpPump>(Lum::KcpPump::NextConversation(), socket, kcpClock,
                                               [socket, weak](std::span<const std::uint8_t> datagram) {
                                                   if (!socket->SendAll(datagram))
                                                       if (auto self = weak.lock())
                                                           self->WhileServing(socket, [&self] {
                                                               self->Error(NetworkReason::SendError, false);
                                                           });
                                               });
    pump->writeDelay = WriteDelay;
    pump->ackNoDelay = AckNoDelay;
    {
        std::lock_guard lock(socketGuard_);
        m_KCP = pump;
    }
    if (m_threadRecv.joinable()) m_threadRecv.join();  // the previous connection's, already woken
    // Running and ready before the thread starts, or a thread that runs first would find false and end.
    SetThreadRunning(true);
    SetStage(EnumStage::kReady);
    m_threadRecv = std::thread([this, pump, socket] { ReceiveLoop(socket, pump); });
    if (m_connectCallback) m_connectCallback(true);
}

void ClientSocket::ConnectFailed() {
    if (m_connectCallback) m_connectCallback(false);
    Error(NetworkReason::ConnectError, true);
}

void ClientSocket::TcpCompleted(bool connected) {
    if (Stage() != EnumStage::kBeginConnect) {
        if (m_connectCallback) m_connectCallback(false);
        return;
    }
    if (!connected) {
        ConnectFailed();
        return;
    }
    SetThreadRunning(true);
    SetStage(EnumStage::kReady);
    std::thread([self = shared_from_this(), own = CurrentSocket()] {
        self->ReceiveLoop(own, nullptr);
    }).detach();
    if (m_connectCallback) m_connectCallback(true);
}

void ClientSocket::ReceiveLoop(std::shared_ptr<engine::Socket> own, std::shared_ptr<Lum::KcpPump> pump) {
    // A thread of a closed connection must not act on the next one.
    auto serves = [this, own] { return own && CurrentSocket() == own; };
    const Lum::ConnectionHooks hooks{
        [serves, own, this] { return serves() && own->connected() && ThreadRunning(); },
        [own, this] { WhileServing(own, [this] { Close(); }); },
        [own, this] { WhileServing(own, [this] { Error(NetworkReason::RecvError, true); }); }};
    while (ThreadRunning()) {
        const auto socket = CurrentSocket();
        if (!socket || socket != own) break;
        if (!socket->connected()) {
            Close();
            break;
        }
        Lum::Frame frame;
        Lum::FrameRead read;
        if (pump) {
            Lum::KcpFrameSource source(pump, kcpPackets, wake_, hooks);
            read = Lum::ReadFrame(source, frame);
        } else {
            Lum::TcpFrameSource source(socket, _recvBuffer, hooks);
            read = Lum::ReadFrame(source, frame);
        }
        if (read == Lum::FrameRead::Frame) {
            WhileServing(own, [&] {
                recvCallback.Invoke(static_cast<std::uint32_t>(frame.id), Lum::ByteStream(std::move(frame.body)));
            });
        } else if (read == Lum::FrameRead::Malformed) {
            WhileServing(own, [&] {
                socket->MarkFailed();
                Error(NetworkReason::RecvError, true);
            });
        }
    }
}

void ClientSocket::SendPacket(std::uint16_t msgID, const std::vector<std::uint8_t>* data) {
    const auto socket = CurrentSocket();
    if (!socket || !socket->connected() || data == nullptr) return;
    if (data->size() > Lum::kMaxFrameBody) {
        Log::Error(fmt::format("SendPacket: a body of {} bytes is above 65533; not sent", data->size()));
        return;
    }
    std::lock_guard lock(pktGuard_);  // one framing buffer for every sending thread
    pktStream.resize(Lum::kFrameHeader + data->size());
    const std::size_t size = data->size() + MSG_ID_LENGTH;
    pktStream[0] = static_cast<std::uint8_t>(size);
    pktStream[1] = static_cast<std::uint8_t>(size >> 8);
    pktStream[2] = static_cast<std::uint8_t>(msgID);
    pktStream[3] = static_cast<std::uint8_t>(msgID >> 8);
    std::copy(data->begin(), data->end(), pktStream.begin() + Lum::kFrameHeader);
    if (m_networkProtocol == NetworkProtocol::TCP) {
        if (!socket->SendAll(pktStream)) WhileServing(socket, [this] { Error(NetworkReason::SendError, false); });
        return;
    }
    kcpPackets->Push({pktStream, static_cast<int>(pktStream.size()), 0});
    wake_->Raise();
}

bool ClientSocket::WhileServing(const std::shared_ptr<engine::Socket>& own, const std::function<void()>& report) {
    std::lock_guard guard(_closeGuard);
    if (closing_ || !own || CurrentSocket() != own) return false;
    report();
    return true;
}

void ClientSocket::Error(NetworkReason reason, bool close) {
    errCallback.Invoke(reason);
    if (close) Close();
}

void ClientSocket::Close() {
    std::lock_guard guard(_closeGuard);
    if (closing_) return;  // from inside this Close's own callbacks
    const auto socket = CurrentSocket();
    if (!socket) return;
    closing_ = true;
    SetStage(EnumStage::kNone);
    if (socket->connected()) {
        socket->Shutdown();
        disconnectCallback.Invoke();
    }
    SetThreadRunning(false);
    {
        std::lock_guard lock(socketGuard_);
        _socket.reset();
        m_KCP.reset();
    }
    wake_->Raise();
    closing_ = false;
}
