/*
 * Carries messages from a channel's threads to the main thread. Connect builds the channel and
 * gives it handlers that only append to a locked inbox, and Polling empties that inbox and passes
 * each message to ProcessStream, directly or through the delay queue. Only the inbox is locked:
 * the channel pointer and the delay queue have no guard and rely on one thread.
 */
#include "framework/net/network_peer_base.h"

#include <chrono>
#include <utility>

#include "engine/core/world.h"
#include "framework/core/log.h"
#include "framework/net/kcp_channel.h"
#include "framework/net/tcp_channel.h"

NetworkPeerBase::~NetworkPeerBase() {
    if (_channel) _channel->Close();
}

void NetworkPeerBase::Connect(const std::string& address, int port, std::function<void(bool)> callback,
                              NetworkProtocol protocol) {
    if (_channel) {
        Log::VAX("警告：已连接网络");
        if (callback) callback(true);
        return;
    }
    std::shared_ptr<ProtocolChannel> channel;
    if (protocol == NetworkProtocol::KCP) {
        channel = std::make_shared<KcpChannel>();
    } else if (protocol == NetworkProtocol::TCP) {
        channel = std::make_shared<TcpChannel>();
    } else {
        Log::Error(std::string("创建通信管道失败：未找到对应协议的管道对象 ") +
                   std::to_string(static_cast<int>(protocol)));
        if (callback) callback(false);
        return;
    }
    // The handlers capture the inbox and not the component, so a late report from a channel thread
    // lands in a live queue even after the peer is destroyed.
    const std::shared_ptr<Inbox> inbox = inbox_;
    auto post = [inbox](std::uint32_t id, std::optional<Lum::ByteStream> data) {
        std::lock_guard lock(inbox->guard);
        inbox->queue.push_back({id, std::move(data)});
    };
    channel->recvCallback.Add(
        [post](std::uint32_t id, Lum::ByteStream stream) { post(id, std::move(stream)); });
    channel->errCallback.Add(
        [post, recv = _recvError, send = _sendError, connect = _connectError](NetworkReason r) {
            if (r == NetworkReason::RecvError) post(recv, std::nullopt);
            if (r == NetworkReason::SendError) post(send, std::nullopt);
            if (r == NetworkReason::ConnectError) post(connect, std::nullopt);
        });
    channel->disconnectCallback.Add([post, id = _disconnected] { post(id, std::nullopt); });
    // Stored before connecting, because a KCP connect finishes inside the call and its callback
    // may already want to send through this peer.
    _channel = channel;
    _protocol = protocol;
    _address = address;
    _port = port;
    channel->Connect(address, port, std::move(callback));
}

void NetworkPeerBase::SendMessageToServer(std::uint16_t msgId, const std::vector<std::uint8_t>* msgData) {
    if (msgId != 0 && msgData != nullptr && _channel) {
        const std::vector<std::uint8_t> frame = ProtocolChannel::PackMessage(msgId, *msgData);
        // An empty frame means PackMessage refused and logged an oversized body.
        if (!frame.empty()) _channel->SendMessage(frame);
        return;
    }
    if (msgId != 0 && msgData != nullptr)
        Log::Error("发送消息出错：消息通道为空！");
    else
        Log::Error("发送消息出错：消息id为0或者消息数据为空！");
}

void NetworkPeerBase::Stop() {
    if (!_channel) return;
    // The member is emptied before Close runs, so a callback made during the close already finds
    // the peer without a channel.
    std::shared_ptr<ProtocolChannel> channel = std::move(_channel);
    _channel.reset();
    channel->Close();
}

bool NetworkPeerBase::Valid() const {
    return _channel && _channel->IsConnected();
}

void NetworkPeerBase::PostStream(std::uint32_t msgID, std::optional<Lum::ByteStream> stream) {
    std::lock_guard lock(inbox_->guard);
    inbox_->queue.push_back({msgID, std::move(stream)});
}

void NetworkPeerBase::Polling() {
    // One reading serves the whole step, so messages taken out together share a stamp.
    const engine::UtcTime now = engine::World::Current().clock().UtcNow();
    if (_emulateDelayMS > 0) {
        while (!_delayQueue.empty()) {
            const auto waited =
                std::chrono::duration_cast<std::chrono::milliseconds>(now - _delayQueue.front().tick);
            // The queue is in arrival order, so the first message not yet due ends the scan. With
            // a delay of 100, one that has waited 100 ms stays and one at 101 goes.
            if (waited.count() <= static_cast<long long>(_emulateDelayMS)) break;
            // Taken off the queue before dispatch, so the handler runs with the message no longer
            // held.
            DelayMsgData message = std::move(_delayQueue.front());
            _delayQueue.pop_front();
            ProcessStream(message.MsgID, message.Data);
        }
    } else {
        // The delay was switched off: what it still held goes first.
        while (!_delayQueue.empty()) {
            DelayMsgData message = std::move(_delayQueue.front());
            _delayQueue.pop_front();
            ProcessStream(message.MsgID, message.Data);
        }
    }
    std::deque<MsgData> arrived;
    {
        std::lock_guard lock(inbox_->guard);
        // Swapping keeps the lock short and leaves an empty queue for the channel threads to fill
        // during dispatch.
        arrived.swap(inbox_->queue);
    }
    // Outside the lock: a handler may Stop, whose notices queue for the next step.
    for (MsgData& message : arrived) {
        // Held messages were checked above, so a new one waits at least until the next step,
        // however small the delay.
        if (_emulateDelayMS > 0)
            _delayQueue.push_back({message.MsgID, std::move(message.Data), now});
        else
            ProcessStream(message.MsgID, message.Data);
    }
}

// The base drops what it is given; a derived peer overrides this to deliver it.
void NetworkPeerBase::ProcessStream(std::uint32_t, const std::optional<Lum::ByteStream>&) {}
