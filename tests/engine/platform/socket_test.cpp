// engine::Socket on 127.0.0.1: literal addresses, resolution failures, the asynchronous connect and its
// refusal, the connected flag, sends to a closed peer without a signal, a poll ended by its wake signal.
#include "engine/platform/socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace {

using engine::Socket;
using namespace std::chrono_literals;

// A listening socket on 127.0.0.1 with a system-chosen port.
struct Listener {
    Listener() {
        fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a));
        socklen_t n = sizeof(a);
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
        port = ntohs(a.sin_port);
        listen(fd, 4);
    }
    ~Listener() { close(fd); }
    int fd = -1;
    int port = 0;
};

// Waits for a connect's completion, with a deadline.
struct Completion {
    std::mutex m;
    std::condition_variable cv;
    std::optional<bool> result;
    Socket::ConnectCompletion Handler() {
        return [this](bool ok) {
            std::lock_guard lock(m);
            result = ok;
            cv.notify_all();
        };
    }
    std::optional<bool> Wait() {
        std::unique_lock lock(m);
        cv.wait_for(lock, 5s, [&] { return result.has_value(); });
        return result;
    }
};

TEST(Socket, LiteralAddresses) {
    for (const char* yes : {"127.0.0.1", "0.0.0.0", "::1", "fe80::1", "2001:db8::8a2e:370:7334"})
        EXPECT_TRUE(Socket::IsIpLiteral(yes)) << yes;
    for (const char* no : {"localhost", "", "127.0.0", "256.1.1.1", "example.com", "::g"})
        EXPECT_FALSE(Socket::IsIpLiteral(no)) << no;
}

TEST(Socket, ResolveGivesEndPointsOrRaises) {
    const auto found = Socket::Resolve("127.0.0.1", 7000);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].ToString(), "127.0.0.1:7000");
    EXPECT_EQ(Socket::Resolve("::1", 80)[0].ToString(), "[::1]:80");
    EXPECT_THROW(Socket::Resolve("", 80), engine::SocketError);
}

TEST(Socket, ConnectsSendsAndSeesThePeerClose) {
    Listener listener;
    const auto to = Socket::Resolve("127.0.0.1", listener.port)[0];
    auto socket = Socket::Create(to.family(), Socket::Kind::Stream);
    EXPECT_FALSE(socket->connected());
    Completion done;
    ASSERT_TRUE(socket->BeginConnect(to, 5s, done.Handler()));
    EXPECT_EQ(done.Wait(), std::optional<bool>(true));
    EXPECT_TRUE(socket->connected());
    EXPECT_EQ(socket->RemoteEndPoint()->port(), listener.port);
    const int peer = accept(listener.fd, nullptr, nullptr);
    const std::uint8_t hello[] = {1, 2, 3};
    ASSERT_TRUE(socket->SendAll(hello));
    std::uint8_t got[3] = {};
    ASSERT_EQ(recv(peer, got, 3, MSG_WAITALL), 3);
    close(peer);
    std::uint8_t buffer[16];
    EXPECT_EQ(socket->Receive(buffer), 0);  // the peer closed: the flag stays set
    EXPECT_TRUE(socket->connected());
    // Sending on: the first send may still be taken; then the reset shows, as a failure, not a signal.
    bool failed = false;
    for (int i = 0; i < 100 && !failed; ++i) failed = !socket->SendAll(hello);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(socket->connected());
}

TEST(Socket, ARefusedConnectCompletesFalse) {
    int port = 0;
    {
        Listener gone;
        port = gone.port;
    }
    const auto to = Socket::Resolve("127.0.0.1", port)[0];
    auto socket = Socket::Create(to.family(), Socket::Kind::Stream);
    Completion done;
    if (socket->BeginConnect(to, 5s, done.Handler())) {
        EXPECT_EQ(done.Wait(), std::optional<bool>(false));
    }
    EXPECT_FALSE(socket->connected());
}

TEST(Socket, ShutdownWakesABlockedReceiveAndAWakeSignalEndsAPoll) {
    Listener listener;
    const auto to = Socket::Resolve("127.0.0.1", listener.port)[0];
    auto socket = Socket::Create(to.family(), Socket::Kind::Stream);
    ASSERT_TRUE(socket->Connect(to));
    const int peer = accept(listener.fd, nullptr, nullptr);
    engine::WakeSignal wake;
    EXPECT_EQ(socket->Poll(0, &wake), Socket::PollResult::Timeout);
    wake.Raise();
    EXPECT_EQ(socket->Poll(5000, &wake), Socket::PollResult::Woken);
    long received = 1;
    std::thread reader([&] {
        std::uint8_t buffer[8];
        received = socket->Receive(buffer);
    });
    socket->Shutdown();
    reader.join();
    EXPECT_EQ(received, 0);
    close(peer);
}

}  // namespace
