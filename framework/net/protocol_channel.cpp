/*
 * Runs the life of one connection: resolve, try each address, start a receive thread, report,
 * close. Connect leads through TryAddress and HandleConnectResult to HandleConnected, which starts
 * ThreadLoop; the loop calls the derived class's OnThreadUpdate until its socket is no longer the
 * current one. State, socket and running flag each have a small lock, while _closeGuard orders
 * reports against Close. Threads are detached and never joined, so each holds the channel and its
 * own socket alive.
 */
#include "framework/net/protocol_channel.h"

#include <utility>

#include <fmt/format.h>

#include "framework/core/log.h"

ProtocolChannel::~ProtocolChannel() {
    Close();
    std::lock_guard lock(_threadRunningGurad);
    if (_thread.joinable()) _thread.detach();  // the last owner was the channel thread itself
}

std::string ProtocolChannel::ToString() const {
    return std::string(Protocol() == TransportProtocol::Tcp ? "Tcp" : "Udp") + "协议通道";
}

std::shared_ptr<engine::Socket> ProtocolChannel::CurrentSocket() const {
    // The caller gets its own reference, so the socket object outlives a Close that happens while
    // it is in use.
    std::lock_guard lock(socketGuard_);
    return _socket;
}

bool ProtocolChannel::IsConnected() const {
    const auto socket = CurrentSocket();
    return socket && socket->connected();
}

ProtocolChannel::EnumState ProtocolChannel::State() const {
    std::lock_guard lock(_stateGuard);
    return _state;
}

void ProtocolChannel::SetState(EnumState state) {
    std::lock_guard lock(_stateGuard);
    _state = state;
}

bool ProtocolChannel::IsThreadRunning() const {
    std::lock_guard lock(_threadRunningGurad);
    return _threadRunning;
}

std::vector<std::uint8_t> ProtocolChannel::PackMessage(std::uint16_t msgId,
                                                       std::span<const std::uint8_t> msgData) {
    if (msgData.size() > Lum::kMaxFrameBody) {
        Log::Error(fmt::format("PackMessage: a body of {} bytes is above 65533; not sent", msgData.size()));
        return {};
    }
    return Lum::PackFrame(msgId, msgData);
}

void ProtocolChannel::Connect(const std::string& ip, int port, std::function<void(bool)> callback) {
    {
        // Test and change share one lock, so of two simultaneous calls only one goes on; the other
        // returns without running its callback. IsConnected takes socketGuard_ inside this lock,
        // so code holding socketGuard_ must not ask for _stateGuard.
        std::lock_guard lock(_stateGuard);
        if (IsConnected() || _state != EnumState::kNone) return;
        _state = EnumState::kGettingHostEntry;
    }
    _ip = ip;
    _port = port;
    _connectCallback = std::move(callback);
    try {
        addresses_ = engine::Socket::Resolve(ip, port);
    } catch (const engine::SocketError&) {
        SetState(EnumState::kNone);  // or every later Connect would be ignored
        throw;
    }
    TryAddress(0);
}

// Needs an index below addresses_.size().
void ProtocolChannel::TryAddress(std::size_t index) {
    const engine::EndPoint& to = addresses_[index];
    std::shared_ptr<engine::Socket> socket;
    try {
        socket = engine::Socket::Create(to.family(), Way());
    } catch (const engine::SocketError&) {
        socket = nullptr;
    }
    {
        std::lock_guard lock(socketGuard_);
        _socket = socket;
    }
    bool started = false;
    if (socket) {
        // Set before the attempt starts, because the result may come on another thread and
        // HandleConnectResult accepts it only in this state.
        SetState(EnumState::kBeginConnect);
        if (Way() == engine::Socket::Kind::Stream) {
            // A pending connect doesn't keep the channel alive; if the channel is gone, its result
            // is dropped.
            std::weak_ptr<ProtocolChannel> weak = weak_from_this();
            started = socket->BeginConnect(to, kConnectTimeout, [weak, index](bool connected) {
                if (auto self = weak.lock()) self->HandleConnectResult(index, connected);
            });
            if (started) return;
        } else if (socket->Connect(to)) {
            HandleConnected(true);
            return;
        }
    }
    HandleConnectResult(index, false);
}

void ProtocolChannel::HandleConnectResult(std::size_t index, bool connected) {
    if (State() != EnumState::kBeginConnect) {  // closed meanwhile
        HandleConnected(false);
        return;
    }
    if (connected) {
        HandleConnected(true);
        return;
    }
    // With three addresses, a failure at index 1 tries index 2, and a failure at index 2 falls
    // through to the final report.
    if (index + 1 < addresses_.size()) {
        TryAddress(index + 1);
        return;
    }
    HandleConnected(false);
    Error(NetworkReason::ConnectError, true);
}

void ProtocolChannel::HandleConnected(bool result) {
    if (result) {
        // Must come before the thread starts: KcpChannel builds here the pump that its
        // OnThreadUpdate looks for.
        OnChannelConnected();
        {
            std::lock_guard lock(_threadRunningGurad);
            // Raised before the thread exists, or ThreadLoop could see false and end at once.
            _threadRunning = true;
            // Assigning to a std::thread that is still joinable ends the program, so an earlier
            // thread is let go first.
            if (_thread.joinable()) _thread.detach();
            _thread =
                std::thread([self = shared_from_this(), own = CurrentSocket()] { self->ThreadLoop(own); });
        }
        SetState(EnumState::kReady);
    }
    if (_connectCallback) _connectCallback(result);
}

namespace {
// The connection the calling channel thread serves: a thread of a closed connection must not act on the
// channel's next one.
thread_local std::shared_ptr<engine::Socket> t_threadSocket;
}  // namespace

std::shared_ptr<engine::Socket> ProtocolChannel::ThreadSocket() const {
    return t_threadSocket;
}

bool ProtocolChannel::Serves(const std::shared_ptr<engine::Socket>& socket) const {
    return socket && CurrentSocket() == socket;
}

void ProtocolChannel::ThreadLoop(std::shared_ptr<engine::Socket> own) {
    t_threadSocket = own;
    while (IsThreadRunning()) {
        const auto socket = CurrentSocket();
        // The running flag belongs to the channel, so after a quick close and reconnect an old
        // thread sees it true again; comparing sockets is what makes that thread leave.
        if (!socket || socket != own) break;
        if (!socket->connected()) {
            Close();
            break;
        }
        OnThreadUpdate();
    }
    t_threadSocket.reset();
}

void ProtocolChannel::ReceiveFrame(Lum::FrameSource& source) {
    Lum::Frame frame;
    switch (Lum::ReadFrame(source, frame)) {
        case Lum::FrameRead::Frame:
            // Handlers run on the channel thread with _closeGuard held, so a Close from another
            // thread waits for them; one that blocks on that other thread would deadlock.
            WhileServing(ThreadSocket(), [&] {
                recvCallback.Invoke(static_cast<std::uint32_t>(frame.id), Lum::ByteStream(std::move(frame.body)));
            });
            break;
        case Lum::FrameRead::Malformed: {
            const auto socket = ThreadSocket();
            WhileServing(socket, [&] {
                socket->MarkFailed();  // a failed receive: no disconnect
                Error(NetworkReason::RecvError, true);
            });
            break;
        }
        case Lum::FrameRead::Stopped:
            break;
    }
}

int ProtocolChannel::SendOnSocket(std::span<const std::uint8_t> data) {
    const auto socket = CurrentSocket();
    if (!socket) return 0;
    if (socket->SendAll(data)) return static_cast<int>(data.size());
    // A failed send is reported but doesn't close the channel, and it is reported only if this
    // socket is still the current one.
    WhileServing(socket, [this] { Error(NetworkReason::SendError, false); });
    return 0;
}

bool ProtocolChannel::WhileServing(const std::shared_ptr<engine::Socket>& socket,
                                   const std::function<void()>& report) {
    // Once Close has returned on another thread, no report for the closed socket can begin. A
    // report may itself call Close, which takes this guard again on the same thread, so the mutex
    // has to be recursive.
    std::lock_guard guard(_closeGuard);
    if (closing_ || !Serves(socket)) return false;
    report();
    return true;
}

int ProtocolChannel::SendMessage(const std::vector<std::uint8_t>& data, int length) {
    // A negative length becomes 0 before the cast, which would otherwise turn -1 into a huge count
    // and send everything. For 10 bytes, a length of 50 sends 10.
    const std::size_t n = std::min(data.size(), static_cast<std::size_t>(std::max(length, 0)));
    return SendOnSocket({data.data(), n});
}

void ProtocolChannel::Error(NetworkReason reason, bool close) {
    // Handlers hear the reason before the close begins, so an error comes ahead of any disconnect
    // notice.
    errCallback.Invoke(reason);
    if (close) Close();
}

void ProtocolChannel::Close() {
    std::lock_guard guard(_closeGuard);
    if (closing_) return;  // from inside this Close's own callbacks
    std::shared_ptr<engine::Socket> socket = CurrentSocket();
    if (!socket) return;
    closing_ = true;
    // A connect still in progress later finds this state instead of kBeginConnect and reports
    // false.
    SetState(EnumState::kNone);
    // A socket that is already unconnected, or was marked failed, is closed without a disconnect
    // notice.
    if (socket->connected()) {
        socket->Shutdown();  // wakes the channel thread; the descriptor closes with its last owner
        disconnectCallback.Invoke();
    }
    {
        std::lock_guard lock(_threadRunningGurad);
        _threadRunning = false;
        if (_thread.joinable())
            _thread.detach();  // not waited for: it leaves on its own, holding what it uses
    }
    {
        std::lock_guard lock(socketGuard_);
        _socket.reset();
    }
    // Called after the socket is dropped, so the thread that KcpChannel wakes here finds it no
    // longer serves the channel and leaves.
    OnChannelClosed();
    closing_ = false;
}
