#pragma once
// engine::Socket: a POSIX TCP or UDP socket for the framework's protocol channels and client socket, with
// the connected flag they read, an asynchronous TCP connect finished on the engine's connect thread, and
// a poll that a wake signal can end early.
//
//   auto addresses = engine::Socket::Resolve("127.0.0.1", 7000);   // SocketError when it cannot
//   auto socket = engine::Socket::Create(addresses[0].family(), engine::Socket::Kind::Stream);
//   socket->BeginConnect(addresses[0], std::chrono::seconds(10), [socket](bool ok) { ... });
//   socket->SendAll(frame);                 // MSG_NOSIGNAL: a closed peer is a failure, not a signal
//   long n = socket->Receive(buffer);       // blocks; 0 = the peer closed, -1 = a failure
//   socket->Shutdown();                     // wakes a blocked Receive on another thread
//
// Contracts:
// - connected() is true from a successful connect until a send or receive fails (or MarkFailed); a
//   receive of 0 bytes (the peer closed) leaves it set, as does Shutdown.
// - A socket is closed only by its last owner (the destructor), after every thread that used it has
//   left: threads hold a shared_ptr, so its descriptor number is never reused under them.
// - The connect thread is one thread for the process, polling every pending connect; a completion runs
//   there and must not block. A connect still pending at its timeout completes with false.
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SocketError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// An IPv4 or IPv6 address and port.
class EndPoint {
  public:
    EndPoint() = default;
    EndPoint(const sockaddr* address, socklen_t length);
    int family() const { return storage_.ss_family; }
    int port() const;
    std::string address() const;
    std::string ToString() const;  // "127.0.0.1:7000", "[::1]:7000"
    const sockaddr* data() const { return reinterpret_cast<const sockaddr*>(&storage_); }
    socklen_t length() const { return length_; }

  private:
    sockaddr_storage storage_{};
    socklen_t length_ = 0;
};

// An eventfd that ends a Poll early; raised from any thread, cleared by the polling one.
class WakeSignal {
  public:
    WakeSignal();
    ~WakeSignal();
    WakeSignal(const WakeSignal&) = delete;
    WakeSignal& operator=(const WakeSignal&) = delete;
    void Raise();
    void Clear();
    int fd() const { return fd_; }

  private:
    int fd_ = -1;
};

class Socket : public std::enable_shared_from_this<Socket> {
  public:
    enum class Kind { Stream, Datagram };
    enum class PollResult { Ready, Timeout, Woken, Failed };
    using ConnectCompletion = std::function<void(bool connected)>;

    // getaddrinfo; SocketError with the resolver's text when it fails or finds nothing.
    static std::vector<EndPoint> Resolve(const std::string& host, int port);
    // A literal IPv4 or IPv6 address.
    static bool IsIpLiteral(std::string_view text);
    // A TCP (Stream) or UDP (Datagram) socket of `family`; SocketError when the system refuses.
    static std::shared_ptr<Socket> Create(int family, Kind kind);

    ~Socket();
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    Kind kind() const { return kind_; }
    // TCP: starts a non-blocking connect; `done` runs on the connect thread. False (and no completion)
    // when the connect fails at once.
    bool BeginConnect(const EndPoint& to, std::chrono::milliseconds timeout, ConnectCompletion done);
    // A blocking connect (UDP: fixes the peer, so foreign datagrams are dropped).
    bool Connect(const EndPoint& to);
    // Every byte, or false (and the connected flag cleared).
    bool SendAll(std::span<const std::uint8_t> data);
    // Blocks for at least one byte (UDP: one datagram): the count, 0 when the peer closed, -1 on failure
    // (the connected flag cleared).
    long Receive(std::span<std::uint8_t> into);
    // Waits up to `timeoutMs` (0 = just look) for something to read, or for `wake`.
    PollResult Poll(int timeoutMs, WakeSignal* wake = nullptr) const;
    // Both directions, failures ignored.
    void Shutdown();
    // Clears the connected flag, for a failure found above the socket (a malformed frame).
    void MarkFailed() { connected_ = false; }
    bool connected() const { return connected_; }
    std::optional<EndPoint> LocalEndPoint() const;
    std::optional<EndPoint> RemoteEndPoint() const;

  private:
    friend class ConnectThread;
    Socket(int fd, Kind kind) : fd_(fd), kind_(kind) {}
    void FinishConnect(bool ok);

    int fd_;
    Kind kind_;
    std::atomic<bool> connected_{false};
};

}  // namespace engine
