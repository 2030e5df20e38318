// KcpChannel over loopback UDP against an echo server built from engine::Kcp: order kept, sends queued
// while the window is full go out in order, and a foreign conversation closes the channel.
#include "framework/net/kcp_channel.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"
#include "tests/framework/net/loopback.h"

namespace {

using namespace net_test;

struct Received {
    std::uint32_t id;
    Bytes body;
};

class KcpChannelTest : public ::testing::Test {
  protected:
    KcpChannelTest() {
        Lum::KcpPump::SeedConversations(2024);
        channel = std::make_shared<KcpChannel>();
        channel->recvCallback.Add([this](std::uint32_t id, Lum::ByteStream body) {
            received.Add({id, body.Bytes()});
        });
        channel->errCallback.Add([this](NetworkReason r) { errors.Add(r); });
        channel->disconnectCallback.Add([this] { disconnects.Add(true); });
    }
    ~KcpChannelTest() override { channel->Close(); }

    void Connect(int port) {
        bool called = false;
        channel->Connect("127.0.0.1", port, [&](bool ok) { called = ok; });
        ASSERT_TRUE(called);  // on the caller's thread, inside Connect
        ASSERT_EQ(channel->State(), ProtocolChannel::EnumState::kReady);
    }

    engine::World world;
    std::shared_ptr<KcpChannel> channel;
    Events<Received> received;
    Events<NetworkReason> errors;
    Events<bool> disconnects;
};

Bytes Body(std::size_t n, std::uint8_t seed) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(seed + i * 7);
    return b;
}

TEST_F(KcpChannelTest, FramesComeBackInOrder) {
    KcpEchoServer server;
    Connect(server.port());
    EXPECT_EQ(channel->ToString(), "Udp协议通道");
    for (std::uint16_t id = 1; id <= 50; ++id)
        EXPECT_EQ(channel->SendMessage(
                      ProtocolChannel::PackMessage(id, Body(id * 3, static_cast<std::uint8_t>(id)))),
                  0);
    ASSERT_TRUE(received.WaitFor(50));
    const auto got = received.Items();
    for (std::uint16_t id = 1; id <= 50; ++id) {
        EXPECT_EQ(got[id - 1].id, id);
        EXPECT_EQ(got[id - 1].body, Body(id * 3, static_cast<std::uint8_t>(id)));
    }
    EXPECT_EQ(server.conv.load(), channel->conversation());
    EXPECT_GE(channel->conversation(), 1u);
    EXPECT_LT(channel->conversation(), 2147483647u);
}

TEST_F(KcpChannelTest, SendsBeyondTheWindowWaitAndGoOutInOrder) {
    KcpEchoServer server;
    Connect(server.port());
    // 60 frames of 20,000 bytes: about 900 segments against a send window of 32.
    for (std::uint16_t id = 1; id <= 60; ++id)
        channel->SendMessage(ProtocolChannel::PackMessage(id, Body(20000, static_cast<std::uint8_t>(id))));
    ASSERT_TRUE(received.WaitFor(60, std::chrono::seconds(20)));
    const auto got = received.Items();
    for (std::uint16_t id = 1; id <= 60; ++id) {
        EXPECT_EQ(got[id - 1].id, id);
        EXPECT_TRUE(got[id - 1].body == Body(20000, static_cast<std::uint8_t>(id)));
    }
    EXPECT_EQ(errors.size(), 0u);
}

TEST_F(KcpChannelTest, AForeignConversationClosesTheChannel) {
    KcpEchoServer server;
    server.foreignConv = true;
    Connect(server.port());
    channel->SendMessage(ProtocolChannel::PackMessage(1, Bytes{1}));
    ASSERT_TRUE(disconnects.WaitFor(1));
    EXPECT_EQ(received.size(), 0u);
    EXPECT_EQ(channel->State(), ProtocolChannel::EnumState::kNone);
}

TEST_F(KcpChannelTest, AGreetingSentAtTheFirstDatagramArrives) {
    KcpEchoServer server(ProtocolChannel::PackMessage(77, Bytes{5, 6}));
    Connect(server.port());
    channel->SendMessage(ProtocolChannel::PackMessage(1, Bytes{1}));
    ASSERT_TRUE(received.WaitFor(2));
    EXPECT_EQ(received.Items()[0].id, 77u);
    EXPECT_EQ(received.Items()[1].id, 1u);
}

}  // namespace
