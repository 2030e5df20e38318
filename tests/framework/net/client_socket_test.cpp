// ClientSocket on 127.0.0.1 over TCP and KCP: literal addresses only, empty frames, KCP sends beyond the
// window in order, the KCP connect callback inside Connect, and a frame the server sends at once.
#include "framework/net/client_socket.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/world.h"
#include "tests/framework/net/loopback.h"

namespace {

using namespace net_test;

struct Received {
    std::uint32_t id;
    Bytes body;
};

class ClientSocketTest : public ::testing::Test {
  protected:
    ClientSocketTest() {
        client = std::make_shared<ClientSocket>();
        client->recvCallback.Add([this](std::uint32_t id, Lum::ByteStream b) {
            received.Add({id, b.Bytes()});
        });
        client->errCallback.Add([this](NetworkReason r) { errors.Add(r); });
        client->disconnectCallback.Add([this] { disconnects.Add(true); });
    }
    ~ClientSocketTest() override { client->Stop(); }

    engine::World world;
    std::shared_ptr<ClientSocket> client;
    Events<Received> received;
    Events<NetworkReason> errors;
    Events<bool> disconnects;
    Events<bool> connects;
};

TEST_F(ClientSocketTest, AHostNameFailsBeforeAnySocket) {
    TcpServer server;
    EXPECT_THROW(client->Connect(
                     "localhost", server.port(), [this](bool ok) { connects.Add(ok); }, NetworkProtocol::TCP),
                 std::invalid_argument);
    EXPECT_EQ(client->Stage(), ClientSocket::EnumStage::kNone);
    EXPECT_FALSE(server.HasPendingClient());
    EXPECT_EQ(connects.size() + errors.size(), 0u);
}

TEST_F(ClientSocketTest, OverTcpAGreetingAndEmptyFramesArriveAndSendsGoOut) {
    TcpServer server;
    client->Connect(
        "127.0.0.1", server.port(), [this](bool ok) { connects.Add(ok); }, NetworkProtocol::TCP);
    const int peer = server.Accept();
    // Sent the moment the client is seen: the receive thread must already be running.
    TcpServer::Write(peer, Lum::PackFrame(77, Bytes{1, 2}));
    TcpServer::Write(peer, Bytes{0, 0, 5, 0});  // size 0
    TcpServer::Write(peer, Bytes{2, 0, 6, 0});  // size 2
    ASSERT_TRUE(connects.WaitFor(1));
    EXPECT_TRUE(connects.Items()[0]);
    ASSERT_TRUE(received.WaitFor(3));
    const auto got = received.Items();
    EXPECT_EQ(got[0].id, 77u);
    EXPECT_EQ(got[0].body, (Bytes{1, 2}));
    EXPECT_EQ(got[1].id, 5u);
    EXPECT_TRUE(got[1].body.empty());
    EXPECT_EQ(got[2].id, 6u);
    EXPECT_TRUE(got[2].body.empty());
    client->SendPacket(9, Bytes{3});
    EXPECT_EQ(TcpServer::Read(peer, 5), (Bytes{3, 0, 9, 0, 3}));
    server.CloseClient(peer);
    ASSERT_TRUE(disconnects.WaitFor(1));
}

TEST_F(ClientSocketTest, ASizeOfOneReportsRecvErrorAndCloses) {
    TcpServer server;
    client->Connect(
        "127.0.0.1", server.port(), [this](bool ok) { connects.Add(ok); }, NetworkProtocol::TCP);
    const int peer = server.Accept();
    TcpServer::Write(peer, Bytes{1, 0, 5, 0});
    // The receive thread starts before the connect callback runs, so the error may come first; the
    // callback must have run before the fixture it writes into goes.
    ASSERT_TRUE(connects.WaitFor(1));
    ASSERT_TRUE(errors.WaitFor(1));
    EXPECT_EQ(errors.Items()[0], NetworkReason::RecvError);
    EXPECT_EQ(disconnects.size(), 0u);
}

TEST_F(ClientSocketTest, OverKcpTheConnectCallbackRunsInsideConnectAndSendsBeyondTheWindowKeepOrder) {
    KcpEchoServer server(Lum::PackFrame(77, Bytes{5}));
    bool inside = false;
    client->Connect(
        "127.0.0.1", server.port(), [&](bool ok) { inside = ok; }, NetworkProtocol::KCP);
    EXPECT_TRUE(inside);
    EXPECT_EQ(client->Stage(), ClientSocket::EnumStage::kReady);
    ASSERT_TRUE(client->RemoteAddress.has_value());
    EXPECT_EQ(client->RemoteAddress->port(), server.port());
    ASSERT_TRUE(client->LocalAddress.has_value());
    EXPECT_NE(client->LocalAddress->port(), 0);
    // 40 packets of 30,000 bytes: far past the send window, so most wait.
    for (std::uint16_t id = 1; id <= 40; ++id)
        client->SendPacket(id, Bytes(30000, static_cast<std::uint8_t>(id)));
    ASSERT_TRUE(received.WaitFor(41, std::chrono::seconds(20)));
    const auto got = received.Items();
    EXPECT_EQ(got[0].id, 77u);  // the server's greeting at the client's first datagram
    for (std::uint16_t id = 1; id <= 40; ++id) {
        EXPECT_EQ(got[id].id, id);
        EXPECT_TRUE(got[id].body == Bytes(30000, static_cast<std::uint8_t>(id)));
    }
}

}  // namespace
