// KCP against an independent implementation: a Go peer (built from Debian's KCP package) echoes a stream
// of messages over loopback UDP while both directions lose datagrams on a fixed pattern.
#include "engine/platform/kcp.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/socket.h"

extern char** environ;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The peer program with its output on a pipe; killed and reaped when this goes.
class Peer {
  public:
    explicit Peer(const char* program) {
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        char* argv[] = {const_cast<char*>(program), nullptr};
        if (posix_spawn(&pid_, program, &actions, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        output_ = fdopen(out[0], "r");
    }
    ~Peer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (output_ != nullptr) fclose(output_);
    }
    // "127.0.0.1:<port>": the first line the peer prints, once it listens.
    std::string Address() {
        char line[128] = {};
        if (output_ == nullptr || fgets(line, sizeof line, output_) == nullptr) return {};
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        return text;
    }

  private:
    pid_t pid_ = -1;
    FILE* output_ = nullptr;
};

std::uint32_t NowMs() {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

TEST(KcpInteropTest, AnIndependentPeerEchoesMessagesThroughLossInBothDirections) {
    const std::string program = NIGHTBAR_KCP_PEER;
    if (program.empty()) GTEST_SKIP() << "the Go KCP peer was not built (go or its KCP package is missing)";
    Peer peer(program.c_str());
    const std::string address = peer.Address();
    ASSERT_EQ(address.rfind("127.0.0.1:", 0), 0u) << "the peer printed '" << address << "'";
    const int port = std::stoi(address.substr(address.find(':') + 1));

    const auto to = engine::Socket::Resolve("127.0.0.1", port).front();
    auto socket = engine::Socket::Create(to.family(), engine::Socket::Kind::Datagram);
    ASSERT_TRUE(socket->Connect(to));

    int sent = 0;
    engine::Kcp kcp(0x2a2a, [&](std::span<const std::uint8_t> datagram) {
        if (++sent % 5 == 0) return;  // every fifth datagram of ours is lost
        socket->SendAll(datagram);
    });
    kcp.NoDelay(1, 10, 2, 1);
    kcp.SetWindowSize(128, 128);

    // Sizes around the segment size (1376 bytes) and across several fragments; seeded content.
    std::mt19937 random(7);
    Bytes expected;
    const int sizes[] = {1, 7, 100, 1375, 1376, 1377, 4000, 20000};
    for (int round = 0; round < 12; ++round) {
        for (int size : sizes) {
            Bytes message(static_cast<std::size_t>(size));
            for (auto& b : message) b = static_cast<std::uint8_t>(random());
            ASSERT_EQ(kcp.Send(message), size);
            expected.insert(expected.end(), message.begin(), message.end());
        }
    }

    // The peer splits what it writes back into pieces of at most one segment, so the echo is compared
    // as one stream of bytes.
    Bytes echoed;
    Bytes datagram(2048);
    Bytes message(1 << 16);
    int received = 0;
    const std::uint32_t deadline = NowMs() + 20000;
    while (echoed.size() < expected.size() && static_cast<std::int32_t>(deadline - NowMs()) > 0) {
        kcp.Update(NowMs());
        if (socket->Poll(5) == engine::Socket::PollResult::Ready) {
            const long n = socket->Receive(datagram);
            ASSERT_GT(n, 0);
            if (++received % 6 != 0) {  // every sixth of the peer's datagrams is lost
                ASSERT_GE(kcp.Input(std::span(datagram.data(), static_cast<std::size_t>(n)), true, true), 0);
            }
        }
        while (kcp.PeekSize() > 0) {
            const int n = kcp.Recv(message);
            ASSERT_GT(n, 0);
            echoed.insert(echoed.end(), message.begin(), message.begin() + n);
        }
    }
    ASSERT_EQ(echoed.size(), expected.size()) << "echoed " << echoed.size() << " of " << expected.size() << " bytes";
    EXPECT_TRUE(echoed == expected) << "the echo differs from what was sent";
}

}  // namespace
