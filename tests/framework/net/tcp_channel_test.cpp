// TcpChannel against a scripted server on 127.0.0.1: whole frames from split writes, connect rules and
// failures, the peer closing or resetting, closing under a blocked receive, sends to a closed peer.
#include "framework/net/tcp_channel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "tests/framework/net/loopback.h"

namespace {

using namespace net_test;

struct Received {
    std::uint32_t id;
    Bytes body;
};

// The callbacks may run on the channel's own threads, so each one only appends to an Events list
// and the test thread waits on that list before it checks anything.
class TcpChannelTest : public ::testing::Test {
  protected:
    TcpChannelTest() {
        channel = std::make_shared<TcpChannel>();
        channel->recvCallback.Add([this](std::uint32_t id, Lum::ByteStream body) {
            received.Add({id, body.Bytes()});
        });
        channel->errCallback.Add([this](NetworkReason r) { errors.Add(r); });
        channel->disconnectCallback.Add([this] { disconnects.Add(true); });
    }
    // The event lists are declared after the channel and so are destroyed before it. Closing in
    // the destructor body ends the callbacks' work while the lists they append to still exist. The
    // channel pointer must not be null here.
    ~TcpChannelTest() override { channel->Close(); }

    // Connects to the server and accepts the client: its descriptor.
    int Connected() {
        // Counting from the earlier results lets one test connect twice: on the second call before
        // is 1, so the wait is for a second result and is not satisfied by the first.
        const std::size_t before = connects.size();
        channel->Connect("127.0.0.1", server.port(), [this](bool ok) { connects.Add(ok); });
        const int client = server.Accept();
        EXPECT_GE(client, 0);
        EXPECT_TRUE(connects.WaitFor(before + 1));
        EXPECT_EQ(connects.Items().back(), true);
        return client;
    }

    engine::World world;
    TcpServer server;
    std::shared_ptr<TcpChannel> channel;
    Events<Received> received;
    Events<NetworkReason> errors;
    Events<bool> disconnects;
    Events<bool> connects;
};

TEST_F(TcpChannelTest, AFrameSplitOverSeveralWritesArrivesOnceAndWhole) {
    const int client = Connected();
    EXPECT_EQ(channel->State(), ProtocolChannel::EnumState::kReady);
    EXPECT_TRUE(channel->IsThreadRunning());
    const Bytes frame = ProtocolChannel::PackMessage(1001, Bytes{1, 2, 3, 4, 5, 6});
    // The frame is 10 bytes: size 8, the id, six body bytes. The first write ends inside the size
    // field, the second completes the header, and the other three cut the body into pairs.
    for (auto [at, n] : {std::pair{0, 1}, {1, 3}, {4, 2}, {6, 2}, {8, 2}})
        TcpServer::Write(client, Bytes(frame.begin() + at, frame.begin() + at + n));
    // An empty frame right behind the split one shows that the reader stops exactly at the end of
    // the first body and starts the next header there.
    TcpServer::Write(client, ProtocolChannel::PackMessage(5, {}));
    ASSERT_TRUE(received.WaitFor(2));
    const auto got = received.Items();
    EXPECT_EQ(got[0].id, 1001u);
    EXPECT_EQ(got[0].body, (Bytes{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(got[1].id, 5u);
    EXPECT_TRUE(got[1].body.empty());
    // And the other way.
    EXPECT_EQ(channel->SendMessage(ProtocolChannel::PackMessage(7, Bytes{9})), 5);
    // The size 3 counts the id and one body byte, while the 5 returned by SendMessage is the
    // length of the whole frame.
    EXPECT_EQ(TcpServer::Read(client, 5), (Bytes{3, 0, 7, 0, 9}));
}

TEST_F(TcpChannelTest, ConnectWhileConnectingOrConnectedDoesNothing) {
    channel->Connect("127.0.0.1", server.port(), [this](bool ok) { connects.Add(ok); });
    // This callback stores the inverted result, so if it ever ran for a successful connection it
    // would add false and the final comparison with a single true would fail.
    channel->Connect("127.0.0.1", server.port(), [this](bool ok) { connects.Add(!ok); });  // still connecting
    const int client = server.Accept();
    ASSERT_GE(client, 0);
    ASSERT_TRUE(connects.WaitFor(1));
    channel->Connect("127.0.0.1", server.port(), [this](bool ok) { connects.Add(!ok); });  // connected
    // The ignored calls must not open a socket either, so the server has nobody else waiting.
    EXPECT_FALSE(server.HasPendingClient());
    EXPECT_EQ(connects.Items(), std::vector<bool>{true});
}

TEST_F(TcpChannelTest, ARefusedPortCallsBackFalseThenConnectErrorAndEndsInNone) {
    const RefusingPort refusing;
    // Shared with the callbacks, which run on the connect thread and may outlive a failed wait.
    auto order = std::make_shared<Events<std::string>>();
    channel->errCallback.Add([order](NetworkReason) { order->Add("error"); });
    channel->Connect("127.0.0.1", refusing.port(), [this, order](bool ok) {
        order->Add(ok ? "connected" : "failed");
        connects.Add(ok);
    });
    ASSERT_TRUE(errors.WaitFor(1));
    // The fixture's error callback filling errors does not prove that the one added here has run
    // too, so both lists are waited for.
    ASSERT_TRUE(order->WaitFor(2));
    // The error is reported before the channel closes.
    ASSERT_TRUE(WaitUntil([&] { return channel->State() == ProtocolChannel::EnumState::kNone; }));
    EXPECT_EQ(errors.Items(), std::vector<NetworkReason>{NetworkReason::ConnectError});
    EXPECT_EQ(order->Items(), (std::vector<std::string>{"failed", "error"}));
    EXPECT_EQ(channel->State(), ProtocolChannel::EnumState::kNone);
    EXPECT_FALSE(channel->IsConnected());
    EXPECT_EQ(disconnects.size(), 0u);
}

TEST_F(TcpChannelTest, AnUnresolvableNameRaisesAndALaterConnectWorks) {
    // An empty host raises out of Connect on the calling thread, before the callback is used. The
    // state must be back at kNone, or the Connected call below would be ignored as a connect
    // already under way.
    EXPECT_THROW(channel->Connect("", server.port(), [this](bool ok) { connects.Add(ok); }),
                 engine::SocketError);
    EXPECT_EQ(channel->State(), ProtocolChannel::EnumState::kNone);
    EXPECT_EQ(connects.size(), 0u);
    Connected();
}

TEST_F(TcpChannelTest, ThePeerClosingGivesOneDisconnect) {
    const int client = Connected();
    server.CloseClient(client);
    ASSERT_TRUE(disconnects.WaitFor(1));
    // The disconnect was already reported when the peer closed, so this Close must not report it
    // again.
    channel->Close();
    EXPECT_EQ(disconnects.size(), 1u);
    EXPECT_EQ(errors.size(), 0u);
    EXPECT_EQ(channel->State(), ProtocolChannel::EnumState::kNone);
}

// A reset makes the pending receive fail, where an orderly close makes it return end of stream.
// The first is an error, the second a disconnect, and the channel reports one of them, not both.
TEST_F(TcpChannelTest, AResetGivesRecvErrorAndNoDisconnect) {
    const int client = Connected();
    server.Reset(client);
    ASSERT_TRUE(errors.WaitFor(1));
    EXPECT_EQ(errors.Items(), std::vector<NetworkReason>{NetworkReason::RecvError});
    channel->Close();
    EXPECT_EQ(disconnects.size(), 0u);
}

TEST_F(TcpChannelTest, AMalformedSizeReportsRecvErrorAndCloses) {
    const int client = Connected();
    // The size 1 cannot cover the two id bytes. The four header bytes are enough to decide this,
    // so no body has to arrive first.
    TcpServer::Write(client, Bytes{1, 0, 7, 0});
    ASSERT_TRUE(errors.WaitFor(1));
    EXPECT_EQ(errors.Items(), std::vector<NetworkReason>{NetworkReason::RecvError});
    EXPECT_EQ(disconnects.size(), 0u);
    EXPECT_EQ(received.size(), 0u);
}

TEST_F(TcpChannelTest, ClosingWhileTheThreadWaitsInAReceiveEndsIt) {
    Connected();
    channel->Close();  // the thread is blocked in its receive
    // This is checked without a wait: the disconnect callback has to have run by the time Close
    // returns.
    EXPECT_EQ(disconnects.size(), 1u);
    EXPECT_FALSE(channel->IsThreadRunning());
    EXPECT_FALSE(channel->IsConnected());
    channel.reset();  // the thread may still hold it; it leaves on its own
    // A new socket may reuse the number; the old thread must not touch it.
    TcpServer other;
    auto next = std::make_shared<TcpChannel>();
    Events<Received> got;
    next->recvCallback.Add([&](std::uint32_t id, Lum::ByteStream b) { got.Add({id, b.Bytes()}); });
    Events<bool> ok;
    next->Connect("127.0.0.1", other.port(), [&](bool r) { ok.Add(r); });
    const int client = other.Accept();
    ASSERT_TRUE(ok.WaitFor(1));
    TcpServer::Write(client, ProtocolChannel::PackMessage(3, Bytes{1}));
    ASSERT_TRUE(got.WaitFor(1));
    EXPECT_EQ(got.Items()[0].body, Bytes{1});
    // The callbacks of this channel refer to the local lists got and ok, so it is closed before
    // they go out of scope.
    next->Close();
    // The fixture's destructor calls Close through this pointer, which was reset above.
    channel = std::make_shared<TcpChannel>();
}

TEST_F(TcpChannelTest, SendingToAClosedPeerReportsAnErrorAndTheProcessLives) {
    const int client = Connected();
    server.Reset(client);
    const Bytes frame = ProtocolChannel::PackMessage(1, Bytes(60000, 1));
    // Whichever notices first, the send or the channel thread's receive, reports; no SIGPIPE either way.
    for (int i = 0; i < 1000 && errors.size() == 0; ++i) channel->SendMessage(frame);
    // The loop may also end after its 1000 sends with no error seen yet; this wait then gives the
    // receiving thread time to report.
    ASSERT_TRUE(errors.WaitFor(1));
    const NetworkReason first = errors.Items()[0];
    EXPECT_TRUE(first == NetworkReason::SendError || first == NetworkReason::RecvError);
}

TEST_F(TcpChannelTest, ClosingAChannelThatNeverConnectedCallsNothing) {
    channel->Close();
    EXPECT_EQ(errors.size() + disconnects.size(), 0u);
    EXPECT_EQ(channel->ToString(), "Tcp协议通道");
}

TEST_F(TcpChannelTest, ItConnectsAgainAfterAClose) {
    Connected();
    channel->Close();
    const int client = Connected();
    // The callbacks were added once, in the fixture, so this also shows that they stay attached
    // over a close and a new connection.
    TcpServer::Write(client, ProtocolChannel::PackMessage(2, Bytes{4}));
    ASSERT_TRUE(received.WaitFor(1));
    EXPECT_EQ(received.Items()[0].id, 2u);
}

}  // namespace
