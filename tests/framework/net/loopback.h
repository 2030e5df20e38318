#pragma once
// Loopback peers for the socket tests: a TCP server on 127.0.0.1 that the test scripts, a KCP echo server
// on 127.0.0.1 built from engine::Kcp, and Events, which collects what callbacks report on other threads
// so a test waits for an outcome with a deadline (never a sleep).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/platform/kcp.h"

namespace net_test {

using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

template <typename T>
class Events {
  public:
    void Add(T value) {
        {
            std::lock_guard lock(mutex_);
            items_.push_back(std::move(value));
        }
        changed_.notify_all();
    }
    // True once at least `count` arrived, false after `deadline`.
    bool WaitFor(std::size_t count, std::chrono::milliseconds deadline = 5s) const {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, deadline, [&] { return items_.size() >= count; });
    }
    std::vector<T> Items() const {
        std::lock_guard lock(mutex_);
        return items_;
    }
    std::size_t size() const {
        std::lock_guard lock(mutex_);
        return items_.size();
    }

  private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<T> items_;
};

// Waits until another thread makes `done` true; false when the deadline passed first.
template <typename Done>
bool WaitUntil(Done done, std::chrono::milliseconds deadline = 5s) {
    const auto until = std::chrono::steady_clock::now() + deadline;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::yield();
    }
    return true;
}

inline sockaddr_in Loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

inline int BoundSocket(int type, int& port) {
    const int fd = socket(AF_INET, type | SOCK_CLOEXEC, 0);
    sockaddr_in a = Loopback(0);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a));
    socklen_t length = sizeof(a);
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
    port = ntohs(a.sin_port);
    return fd;
}

// A port nothing listens on. The socket stays bound (never listening) for the holder's life, so a
// connect is refused and no other test's server can be given the port meanwhile.
class RefusingPort {
  public:
    RefusingPort() : fd_(BoundSocket(SOCK_STREAM, port_)) {}
    ~RefusingPort() { close(fd_); }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    int port() const { return port_; }

  private:
    int port_ = 0;
    int fd_;
};

class TcpServer {
  public:
    TcpServer() {
        fd_ = BoundSocket(SOCK_STREAM, port_);
        listen(fd_, 8);
    }
    ~TcpServer() {
        for (int c : clients_) close(c);
        close(fd_);
    }
    int port() const { return port_; }
    // The next client, -1 when none came before the deadline.
    int Accept(std::chrono::milliseconds deadline = 5s) {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(deadline.count())) != 1) return -1;
        const int c = accept(fd_, nullptr, nullptr);
        const int one = 1;
        setsockopt(c, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
        clients_.push_back(c);
        return c;
    }
    bool HasPendingClient() const {
        pollfd p{fd_, POLLIN, 0};
        return poll(&p, 1, 0) == 1;
    }
    static void Write(int client, const Bytes& bytes) {
        [[maybe_unused]] const ssize_t n = send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }
    // Exactly n bytes, or fewer when the deadline passed or the client closed.
    static Bytes Read(int client, std::size_t n, std::chrono::milliseconds deadline = 5s) {
        Bytes out;
        const auto end = std::chrono::steady_clock::now() + deadline;
        while (out.size() < n) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            pollfd p{client, POLLIN, 0};
            if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) != 1) break;
            std::uint8_t buffer[4096];
            const ssize_t got = recv(client, buffer, std::min(sizeof(buffer), n - out.size()), 0);
            if (got <= 0) break;
            out.insert(out.end(), buffer, buffer + got);
        }
        return out;
    }
    // Closes with a reset instead of an orderly end.
    void Reset(int client) {
        linger l{1, 0};
        setsockopt(client, SOL_SOCKET, SO_LINGER, &l, sizeof(l));
        CloseClient(client);
    }
    void CloseClient(int client) {
        std::erase(clients_, client);
        close(client);
    }

  private:
    int fd_ = -1;
    int port_ = 0;
    std::vector<int> clients_;
};

// A KCP server on 127.0.0.1 that echoes every byte of its one conversation (nodelay 1, 10, 2, 1, stream
// mode), on its own thread. `greeting` goes out as soon as the first datagram arrives; `foreignConv`
// makes it answer with another conversation id.
class KcpEchoServer {
  public:
    explicit KcpEchoServer(Bytes greeting = {}) : greeting_(std::move(greeting)) {
        fd_ = BoundSocket(SOCK_DGRAM, port_);
        thread_ = std::thread([this] { Run(); });
    }
    ~KcpEchoServer() {
        stop_ = true;
        thread_.join();
        close(fd_);
    }
    int port() const { return port_; }
    std::atomic<bool> foreignConv{false};
    std::atomic<std::uint32_t> conv{0};

  private:
    static std::uint32_t Now() {
        return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::steady_clock::now().time_since_epoch())
                                              .count());
    }
    void Run() {
        std::unique_ptr<engine::Kcp> kcp;
        sockaddr_in peer{};
        socklen_t peerLength = sizeof(peer);
        std::vector<std::uint8_t> datagram(65536), piece;
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            poll(&p, 1, 5);
            while (true) {
                peerLength = sizeof(peer);
                const ssize_t n = recvfrom(fd_, datagram.data(), datagram.size(), MSG_DONTWAIT,
                                           reinterpret_cast<sockaddr*>(&peer), &peerLength);
                if (n < static_cast<ssize_t>(engine::Kcp::kOverhead)) break;
                if (!kcp) {
                    conv = engine::Kcp::DecodeHeader(datagram.data()).conv;
                    kcp = std::make_unique<engine::Kcp>(conv, [this, &peer](std::span<const std::uint8_t> d) {
                        Bytes out(d.begin(), d.end());
                        if (foreignConv) {
                            engine::Kcp::Header h = engine::Kcp::DecodeHeader(out.data());
                            ++h.conv;
                            engine::Kcp::EncodeHeader(h, out.data());
                        }
                        sendto(fd_, out.data(), out.size(), 0, reinterpret_cast<sockaddr*>(&peer),
                               sizeof(peer));
                    });
                    kcp->NoDelay(1, 10, 2, 1);
                    kcp->SetStreamMode(true);
                    kcp->Update(Now());
                    if (!greeting_.empty()) kcp->Send(greeting_);
                }
                kcp->Input({datagram.data(), static_cast<std::size_t>(n)});
            }
            if (!kcp) continue;
            for (int size = kcp->PeekSize(); size > 0; size = kcp->PeekSize()) {
                piece.resize(static_cast<std::size_t>(size));
                kcp->Recv(piece);
                kcp->Send(piece);
            }
            kcp->Update(Now());
        }
    }

    int fd_ = -1;
    int port_ = 0;
    Bytes greeting_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace net_test
