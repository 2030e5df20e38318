#pragma once
// NetworkPeerBase: a component owning one protocol channel to one server. What the channel's threads
// receive or report (notices 1-4 with no data: disconnected, connect error, send error, receive error)
// is queued under a lock and dispatched on the main thread at every physics step, in arrival order,
// optionally held back by an emulated delay on the engine clock's UTC time.
//
//   auto& peer = object.AddComponent<NetworkPeer>();
//   peer.Connect("127.0.0.1", 7000, [](bool ok) { ... }, NetworkProtocol::TCP);   // callback off-thread
//   peer.SendMessageToServer(1001, &body);
//   peer.Stop();
//
// Contracts:
// - A peer that already has a channel answers Connect with true without connecting, even when that
//   channel's own connect failed: an owner calls Stop before connecting again. A name that does not
//   resolve raises engine::SocketError from Connect.
// - Dispatch takes the queue out under its lock and dispatches outside it, so a handler may call Stop
//   (its notices arrive at the next step). With a delay, a message is due once the whole milliseconds
//   since its stamp exceed the delay; messages still held when the delay is switched off come first at
//   the next step.
// - Disabling or destroying the component stops it.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "framework/net/byte_stream.h"
#include "framework/net/network_protocol.h"
#include "framework/net/protocol_channel.h"

class NetworkPeerBase : public engine::Component {
  public:
    struct MsgData {
        std::uint32_t MsgID = 0;
        std::optional<Lum::ByteStream> Data;  // none for a notice
    };
    struct DelayMsgData {
        std::uint32_t MsgID = 0;
        std::optional<Lum::ByteStream> Data;
        engine::UtcTime tick;
    };

    ~NetworkPeerBase() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    NetworkProtocol Protocol() const { return _protocol; }
    const std::string& Address() const { return _address; }
    int Port() const { return _port; }
    std::uint32_t EmulateDelayMS() const { return _emulateDelayMS; }
    void SetEmulateDelayMS(std::uint32_t ms) { _emulateDelayMS = ms; }

    void Connect(const std::string& address, int port, std::function<void(bool)> callback,
                 NetworkProtocol protocol);
    // Frames and sends; a zero id or missing data, or no channel, is logged and dropped.
    void SendMessageToServer(std::uint16_t msgId, const std::vector<std::uint8_t>* msgData);
    void SendMessageToServer(std::uint16_t msgId, const std::vector<std::uint8_t>& msgData) {
        SendMessageToServer(msgId, &msgData);
    }
    void Stop();
    bool Valid() const;
    // From the channel's threads.
    void PostStream(std::uint32_t msgID, std::optional<Lum::ByteStream> stream);
    // Every physics step, main thread.
    void Polling();
    virtual void ProcessStream(std::uint32_t msgid, const std::optional<Lum::ByteStream>& stream);

    void FixedUpdate() override { Polling(); }
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

    std::shared_ptr<ProtocolChannel> channel() const { return _channel; }

  private:
    // The queue, shared with the channel's handlers, which may outlive the component.
    struct Inbox {
        std::mutex guard;
        std::deque<MsgData> queue;
    };

    std::string _name;
    NetworkProtocol _protocol = NetworkProtocol::TCP;
    std::string _address;
    int _port = 0;
    std::shared_ptr<ProtocolChannel> _channel;
    std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
    std::uint32_t _disconnected = 1;
    std::uint32_t _connectError = 2;
    std::uint32_t _sendError = 3;
    std::uint32_t _recvError = 4;
    std::deque<DelayMsgData> _delayQueue;
    std::uint32_t _emulateDelayMS = 0;
};
