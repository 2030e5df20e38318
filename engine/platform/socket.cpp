/*
 * Wraps POSIX sockets, resolved addresses and an eventfd wake signal, and finishes asynchronous
 * connects on one background thread. BeginConnect makes the socket non-blocking, starts the
 * connect and hands it to that thread, which polls until the socket is ready or its deadline
 * passes. The thread then makes the socket blocking again, sets the connected flag and runs the
 * completion. Shared pointers keep each descriptor open while a connect is pending.
 */
#include "engine/platform/socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include <fmt/format.h>

namespace engine {

EndPoint::EndPoint(const sockaddr* address, socklen_t length) {
    // The clamp keeps the copy inside storage_; the stored length is later passed to connect.
    length_ = std::min<socklen_t>(length, sizeof(storage_));
    std::memcpy(&storage_, address, length_);
}

int EndPoint::port() const {
    // Ports are stored in network byte order: bytes 0x1B 0x58 read as 7000.
    if (family() == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in*>(&storage_)->sin_port);
    if (family() == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6*>(&storage_)->sin6_port);
    return 0;
}

std::string EndPoint::address() const {
    // Zero-filled, so an endpoint of another family gives an empty string.
    char text[INET6_ADDRSTRLEN] = {};
    if (family() == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(&storage_)->sin_addr, text, sizeof(text));
    else if (family() == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(&storage_)->sin6_addr, text, sizeof(text));
    return text;
}

std::string EndPoint::ToString() const {
    return family() == AF_INET6 ? fmt::format("[{}]:{}", address(), port())
                                : fmt::format("{}:{}", address(), port());
}

// Non-blocking, so Clear on a signal nobody raised returns instead of hanging.
WakeSignal::WakeSignal() : fd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (fd_ < 0) throw SocketError(fmt::format("eventfd: {}", std::strerror(errno)));
}

WakeSignal::~WakeSignal() {
    close(fd_);
}

void WakeSignal::Raise() {
    const std::uint64_t one = 1;
    // Adds to the eventfd's counter, so several raises before a Clear merge into one wake.
    [[maybe_unused]] const ssize_t n = write(fd_, &one, sizeof(one));
}

void WakeSignal::Clear() {
    std::uint64_t value = 0;
    [[maybe_unused]] const ssize_t n = read(fd_, &value, sizeof(value));
}

// The one thread that finishes the process's asynchronous TCP connects: a poll over the pending ones.
class ConnectThread {
  public:
    static ConnectThread& Get() {
        static ConnectThread instance;
        return instance;
    }

    void Add(std::shared_ptr<Socket> socket, std::chrono::steady_clock::time_point deadline,
             Socket::ConnectCompletion done) {
        {
            std::lock_guard lock(mutex_);
            pending_.push_back({std::move(socket), deadline, std::move(done)});
            // Started by the first Add, under the lock so that two callers cannot both start it.
            if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        }
        // Without this the thread could sleep on in a poll that does not include the new socket.
        wake_.Raise();
    }

    ~ConnectThread() {
        {
            std::lock_guard lock(mutex_);
            // The flag is set before the wake, so the woken loop sees it and the join can finish.
            stopping_ = true;
        }
        wake_.Raise();
        if (thread_.joinable()) thread_.join();
    }

  private:
    struct Pending {
        std::shared_ptr<Socket> socket;
        std::chrono::steady_clock::time_point deadline;
        Socket::ConnectCompletion done;
    };

    void Run() {
        for (;;) {
            std::vector<Pending> snapshot;
            {
                std::lock_guard lock(mutex_);
                if (stopping_) break;
                // The copy lets poll run without the lock, and its shared pointers keep the
                // descriptors open meanwhile. Entry i matches fds[i + 1], as slot 0 is the wake
                // signal.
                snapshot = pending_;
            }
            const auto now = std::chrono::steady_clock::now();
            int timeout = -1;
            std::vector<pollfd> fds{{wake_.fd(), POLLIN, 0}};
            for (const Pending& p : snapshot) {
                fds.push_back({p.socket->fd_, POLLOUT, 0});
                const auto left =
                    std::chrono::duration_cast<std::chrono::milliseconds>(p.deadline - now).count();
                // Clamped because a negative timeout makes poll wait forever. With 3000 ms and 500
                // ms left, the poll waits 500.
                const int wait = static_cast<int>(std::max<long long>(0, left));
                timeout = timeout < 0 ? wait : std::min(timeout, wait);
            }
            poll(fds.data(), fds.size(), timeout);
            // Cleared before the next snapshot: Add queues its entry before raising, so an entry
            // whose wake is consumed here is seen in the next pass.
            if (fds[0].revents != 0) wake_.Clear();
            std::vector<std::pair<Pending, bool>> finished;
            const auto after = std::chrono::steady_clock::now();
            {
                std::lock_guard lock(mutex_);
                for (std::size_t i = 0; i < snapshot.size(); ++i) {
                    const bool ready = fds[i + 1].revents != 0;
                    // Readiness wins over the deadline: a socket that is ready late is still
                    // judged by its error.
                    if (!ready && after < snapshot[i].deadline) continue;
                    bool ok = false;
                    if (ready) {
                        int error = 0;
                        socklen_t length = sizeof(error);
                        // Writable only says the attempt has ended; SO_ERROR tells whether it
                        // succeeded.
                        ok =
                            getsockopt(snapshot[i].socket->fd_, SOL_SOCKET, SO_ERROR, &error, &length) == 0 &&
                            error == 0 && (fds[i + 1].revents & (POLLERR | POLLHUP)) == 0;
                    }
                    // Matched by socket, not index, since Add may have grown the list since the
                    // snapshot.
                    std::erase_if(pending_, [&](const Pending& p) { return p.socket == snapshot[i].socket; });
                    finished.emplace_back(snapshot[i], ok);
                }
            }
            // Run after the lock is released, so a completion may call BeginConnect, whose Add
            // takes the same mutex.
            for (auto& [p, ok] : finished) {
                p.socket->FinishConnect(ok);
                p.done(ok);
            }
        }
    }

    std::mutex mutex_;
    std::vector<Pending> pending_;
    WakeSignal wake_;
    std::thread thread_;
    bool stopping_ = false;
};

std::vector<EndPoint> Socket::Resolve(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;  // one entry per address
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    const int status = getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
    if (status != 0) throw SocketError(fmt::format("cannot resolve \"{}\": {}", host, gai_strerror(status)));
    std::vector<EndPoint> out;
    // Each address is copied, so the list can be freed afterwards.
    for (addrinfo* a = found; a != nullptr; a = a->ai_next) out.emplace_back(a->ai_addr, a->ai_addrlen);
    freeaddrinfo(found);
    if (out.empty()) throw SocketError(fmt::format("cannot resolve \"{}\": no address", host));
    return out;
}

bool Socket::IsIpLiteral(std::string_view text) {
    // inet_pton needs a terminated string, which a string_view does not promise.
    const std::string s(text);
    in_addr v4;
    in6_addr v6;
    return inet_pton(AF_INET, s.c_str(), &v4) == 1 || inet_pton(AF_INET6, s.c_str(), &v6) == 1;
}

std::shared_ptr<Socket> Socket::Create(int family, Kind kind) {
    const int type = (kind == Kind::Stream ? SOCK_STREAM : SOCK_DGRAM) | SOCK_CLOEXEC;
    const int fd = socket(family, type, 0);
    if (fd < 0) throw SocketError(fmt::format("socket: {}", std::strerror(errno)));
    if (kind == Kind::Stream) {
        const int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));  // frames are small and go at once
    }
    // The constructor is private, which rules out make_shared; BeginConnect's shared_from_this
    // needs a shared_ptr owner.
    return std::shared_ptr<Socket>(new Socket(fd, kind));
}

Socket::~Socket() {
    close(fd_);
}

bool Socket::BeginConnect(const EndPoint& to, std::chrono::milliseconds timeout, ConnectCompletion done) {
    const int flags = fcntl(fd_, F_GETFL);
    fcntl(fd_, F_SETFL, flags | O_NONBLOCK);
    // A connect that succeeds at once is queued too, so the completion never runs inside this
    // call.
    if (connect(fd_, to.data(), to.length()) != 0 && errno != EINPROGRESS) {
        fcntl(fd_, F_SETFL, flags);
        return false;
    }
    ConnectThread::Get().Add(shared_from_this(), std::chrono::steady_clock::now() + timeout, std::move(done));
    return true;
}

void Socket::FinishConnect(bool ok) {
    const int flags = fcntl(fd_, F_GETFL);
    fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);  // receives block from here on
    // Set after blocking mode is restored, so a thread that sees true can already rely on blocking
    // receives.
    connected_ = ok;
}

bool Socket::Connect(const EndPoint& to) {
    const bool ok = connect(fd_, to.data(), to.length()) == 0;
    connected_ = ok;
    return ok;
}

bool Socket::SendAll(std::span<const std::uint8_t> data) {
    while (!data.empty()) {
        const ssize_t n = send(fd_, data.data(), data.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            connected_ = false;
            return false;
        }
        // send may take only part: after 4096 of 10000 bytes the loop goes on with 5904.
        data = data.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

long Socket::Receive(std::span<std::uint8_t> into) {
    for (;;) {
        const ssize_t n = recv(fd_, into.data(), into.size(), 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) connected_ = false;
        return static_cast<long>(n);
    }
}

Socket::PollResult Socket::Poll(int timeoutMs, WakeSignal* wake) const {
    pollfd fds[2] = {{fd_, POLLIN, 0}, {wake != nullptr ? wake->fd() : -1, POLLIN, 0}};
    const int n = poll(fds, wake != nullptr ? 2 : 1, timeoutMs);
    // An interrupted wait counts as a timeout, so Timeout can come before timeoutMs has passed.
    if (n < 0) return errno == EINTR ? PollResult::Timeout : PollResult::Failed;
    if (wake != nullptr && fds[1].revents != 0) {
        wake->Clear();
        // When both fire, the signal is cleared but Ready is returned, so not each Raise yields a
        // Woken.
        if (fds[0].revents == 0) return PollResult::Woken;
    }
    // Errors and hang-ups count as Ready too, leaving the next Receive to report them.
    if (fds[0].revents != 0) return PollResult::Ready;
    return PollResult::Timeout;
}

void Socket::Shutdown() {
    shutdown(fd_, SHUT_RDWR);
}

std::optional<EndPoint> Socket::LocalEndPoint() const {
    sockaddr_storage s{};
    socklen_t length = sizeof(s);
    if (getsockname(fd_, reinterpret_cast<sockaddr*>(&s), &length) != 0) return std::nullopt;
    return EndPoint(reinterpret_cast<const sockaddr*>(&s), length);
}

std::optional<EndPoint> Socket::RemoteEndPoint() const {
    sockaddr_storage s{};
    socklen_t length = sizeof(s);
    // Fails when the socket has no peer, which gives nullopt.
    if (getpeername(fd_, reinterpret_cast<sockaddr*>(&s), &length) != 0) return std::nullopt;
    return EndPoint(reinterpret_cast<const sockaddr*>(&s), length);
}

}  // namespace engine
