// Network peers: messages from the channel's threads published on the main thread at the next physics
// step under their decimal id, the emulated delay, the notices, the send checks, Stop from inside a
// handler, the peer manager, and a peer over a real TcpChannel.
#include "framework/net/network_peer.h"

#include <gtest/gtest.h>

#include <any>
#include <thread>

#include "engine/core/world.h"
#include "framework/core/core_testing.h"
#include "framework/core/cross_ctx_evt_manager.h"
#include "framework/net/peer_mgr.h"
#include "tests/framework/net/loopback.h"

namespace {

using namespace net_test;

// One delivery as a listener saw it. `hasBody` is false when the event's std::any held no
// ByteStream, which tells a notice from a message whose body is merely empty.
struct Published {
    std::string id;
    bool hasBody;
    Bytes body;
    std::size_t position;
};

class NetworkPeerTest : public ::testing::Test {
  protected:
    NetworkPeerTest() {
        Lum::CoreTesting::ResetAll();
        Lum::CoreTesting::ResetSingletonComponent<PeerMgr>();
        peer = &world.CreateObject("peer").AddComponent<NetworkPeer>();
        world.Step(0.02);  // started: physics steps reach it from the next frame on
    }
    // Stop runs first because `world`, which owns the peer, is destroyed only after this body. The
    // peer may already have been stopped by the test itself, so Stop has to bear a second call.
    ~NetworkPeerTest() override {
        peer->Stop();
        Lum::CoreTesting::ResetAll();
        Lum::CoreTesting::ResetSingletonComponent<PeerMgr>();
    }
    void Listen(const std::string& id) {
        // The pointer form of any_cast gives null for another content type instead of throwing, so
        // notices are recorded too. The bytes are copied out, since the pointer belongs to a body
        // lent for the call only.
        Lum::CrossCtxEvtManager::AddEvtListener(id, [this, id](const std::any& body) {
            const auto* stream = std::any_cast<Lum::ByteStream>(&body);
            published.push_back(
                {id, stream != nullptr, stream ? stream->Bytes() : Bytes{}, stream ? stream->Position() : 0});
        });
    }
    // From another thread, joined, so the steps that follow are deterministic.
    void Post(std::uint32_t id, std::optional<Lum::ByteStream> data) {
        // The lambda may borrow `id` and `data` by reference because join() returns before either
        // goes out of scope.
        std::thread([&] { peer->PostStream(id, std::move(data)); }).join();
    }
    // A framework log line, at whatever level the desktop console shows it.
    bool Logged(std::string_view text) {
        for (auto level : {engine::LogLevel::Info, engine::LogLevel::Warning, engine::LogLevel::Error})
            if (world.console().Contains(level, text)) return true;
        return false;
    }
    // A frame is 0.02 s, the figure the delay tests count with: five steps make 100 ms.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(0.02);
    }

    engine::World world;
    NetworkPeer* peer = nullptr;
    std::vector<Published> published;
};

TEST_F(NetworkPeerTest, AMessageIsPublishedAtTheNextPhysicsStepUnderItsDecimalId) {
    Listen("1001");
    Post(1001, Lum::ByteStream(Bytes{1, 2, 3}));
    // Posting publishes nothing by itself; listeners run only inside world.Step, on the thread
    // that calls it.
    EXPECT_TRUE(published.empty());
    Step();
    ASSERT_EQ(published.size(), 1u);
    EXPECT_TRUE(published[0].hasBody);
    EXPECT_EQ(published[0].body, (Bytes{1, 2, 3}));
    // Position 0 means that the listener gets the stream unread, so it can decode from the first
    // byte.
    EXPECT_EQ(published[0].position, 0u);
}

TEST_F(NetworkPeerTest, WithADelayMessagesComeAtTheFirstStepPastItInOrder) {
    Listen("7");
    Listen("8");
    peer->SetEmulateDelayMS(100);
    Post(7, Lum::ByteStream(Bytes{7}));
    Post(8, Lum::ByteStream(Bytes{8}));
    Step();                              // taken from the queue and stamped: t0
    for (int i = 0; i < 5; ++i) Step();  // 100 ms later: not strictly more
    EXPECT_TRUE(published.empty());
    Step();  // 120 ms
    // Both messages were stamped in the same step, so they fall due together and keep the order in
    // which they were queued.
    ASSERT_EQ(published.size(), 2u);
    EXPECT_EQ(published[0].id, "7");
    EXPECT_EQ(published[1].id, "8");
}

TEST_F(NetworkPeerTest, HeldMessagesComeFirstOnceTheDelayIsSwitchedOff) {
    Listen("7");
    Listen("8");
    peer->SetEmulateDelayMS(1000);
    Post(7, Lum::ByteStream(Bytes{7}));
    // This step moves message 7 from the queue to the held ones. Without it both messages would
    // still be queued when the delay goes to 0, and the order of held before new would go
    // untested.
    Step();
    peer->SetEmulateDelayMS(0);
    Post(8, Lum::ByteStream(Bytes{8}));
    Step();
    ASSERT_EQ(published.size(), 2u);
    EXPECT_EQ(published[0].id, "7");
    EXPECT_EQ(published[1].id, "8");
}

TEST_F(NetworkPeerTest, NoticesCarryNoBody) {
    Listen("4");
    Listen("1");
    Post(4, std::nullopt);
    Post(1, std::nullopt);
    Step();
    ASSERT_EQ(published.size(), 2u);
    EXPECT_EQ(published[0].id, "4");
    EXPECT_FALSE(published[0].hasBody);
    EXPECT_EQ(published[1].id, "1");
    EXPECT_FALSE(published[1].hasBody);
}

TEST_F(NetworkPeerTest, InvalidSendsAreLogged) {
    const Bytes data{1};
    struct Case {
        std::uint16_t id;
        const Bytes* data;
        const char* logged;
    };
    // No channel exists in any of these cases, yet the first two report the bad argument: the id
    // and data check comes before the channel check. Only the third, with a valid id and data,
    // reaches the latter.
    const Case cases[] = {
        {0, &data, "发送消息出错：消息id为0或者消息数据为空！"},
        {5, nullptr, "发送消息出错：消息id为0或者消息数据为空！"},
        {5, &data, "发送消息出错：消息通道为空！"},
    };
    for (const Case& c : cases) {
        // The first two cases expect the same text, so a line left from one would let the next
        // pass without logging anything.
        world.console().Clear();
        peer->SendMessageToServer(c.id, c.data);
        EXPECT_TRUE(Logged(c.logged)) << c.logged;
    }
    // Starts as true so that only a callback with false can change it. It is read right after
    // Connect, so the refusal must be answered before Connect returns.
    bool answered = true;
    peer->Connect(
        "127.0.0.1", 1, [&](bool ok) { answered = ok; }, static_cast<NetworkProtocol>(7));
    EXPECT_FALSE(answered);
    EXPECT_TRUE(Logged("创建通信管道失败：未找到对应协议的管道对象 7"));
    EXPECT_FALSE(peer->channel());
}

TEST_F(NetworkPeerTest, APeerOverTcpPublishesWhatTheServerSendsAndConnectsOnce) {
    TcpServer server;
    Listen("1001");
    // The answer may come from another thread, hence Events with a deadline and not a plain bool.
    Events<bool> connects;
    peer->Connect(
        "127.0.0.1", server.port(), [&](bool ok) { connects.Add(ok); }, NetworkProtocol::TCP);
    const int client = server.Accept();
    ASSERT_TRUE(connects.WaitFor(1));
    EXPECT_TRUE(peer->Valid());
    EXPECT_EQ(peer->Port(), server.port());
    // Connect again: true at once, no second connection.
    bool again = false;
    peer->Connect(
        "127.0.0.1", server.port(), [&](bool ok) { again = ok; }, NetworkProtocol::TCP);
    EXPECT_TRUE(again);
    EXPECT_FALSE(server.HasPendingClient());
    EXPECT_TRUE(Logged("警告：已连接网络"));

    peer->SendMessageToServer(9, Bytes{4, 5});
    // The frame is two length bytes, two id bytes and the body, low byte first. The length 4
    // counts the id and the body but not itself: 2 + 2, then id 9, then 4 and 5.
    EXPECT_EQ(TcpServer::Read(client, 6), (Bytes{4, 0, 9, 0, 4, 5}));
    Events<bool> arrived;  // after the peer's own handler, which queues the message
    peer->channel()->recvCallback.Add([&](std::uint32_t, Lum::ByteStream) { arrived.Add(true); });
    TcpServer::Write(client, ProtocolChannel::PackMessage(1001, Bytes{1, 2}));
    ASSERT_TRUE(arrived.WaitFor(1));
    // The message is known to be queued by now, so an empty list shows that the channel's thread
    // does not publish it.
    EXPECT_TRUE(published.empty());
    Step();
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0].body, (Bytes{1, 2}));
}

TEST_F(NetworkPeerTest, AHandlerThatStopsThePeerNeitherDeadlocksNorLosesTheNotice) {
    TcpServer server;
    Events<bool> connects;
    peer->Connect(
        "127.0.0.1", server.port(), [&](bool ok) { connects.Add(ok); }, NetworkProtocol::TCP);
    server.Accept();
    ASSERT_TRUE(connects.WaitFor(1));
    // Stop runs here from within the peer's own publishing step and queues a notice. A queue lock
    // held while handlers run would deadlock at this point.
    Lum::CrossCtxEvtManager::AddEvtListener("5", [this](const std::any&) { peer->Stop(); });
    Listen("1");
    Post(5, Lum::ByteStream(Bytes{}));
    Step();  // the handler stops the peer: its disconnect notice is queued
    EXPECT_FALSE(peer->channel());
    Step();
    // The notice outlives the channel: it was queued during the previous step, and the stopped
    // peer still publishes it in this one.
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0].id, "1");
}

TEST_F(NetworkPeerTest, ThePeerManagerKeepsOnePeerPerName) {
    PeerMgr& manager = world.CreateObject("PeerMgr").AddComponent<PeerMgr>();
    ASSERT_EQ(PeerMgr::Instance(), &manager);
    // The first Get for a name creates the peer, on an object of that name below the manager.
    // Later calls must return the same component, so the addresses are compared.
    NetworkPeer& lobby = manager.Get("lobby");
    EXPECT_EQ(&manager.Get("lobby"), &lobby);
    EXPECT_NE(&manager.Get("battle"), &lobby);
    EXPECT_EQ(lobby.Name(), "lobby");
    EXPECT_EQ(lobby.object().name(), "lobby");
    EXPECT_EQ(lobby.transform().parent(), &manager.transform());
}

}  // namespace
