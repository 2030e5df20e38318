#pragma once
// Lum::KcpPump: the KCP side of a connection, shared by KcpChannel and ClientSocket: the engine::Kcp
// instance (nodelay 1, 10, 2, 1, stream mode), the datagram buffer it is read through, the 1,024-byte
// receive buffer frames are read from, and the pump step the connection's thread repeats.
//
//   auto pump = std::make_shared<Lum::KcpPump>(conv, socket, clock, output);
//   pump->Step(sends);              // update at the check time, offer queued sends, read datagrams
//   long n = pump->Take(into);      // what has arrived, 0 when nothing yet
//   pump->Wait(wake);               // until the next update is due (at most 10 ms) or a send wakes it
//
// Contracts: one thread (the connection's) calls Step, Take and Wait; a KcpSendQueue takes sends from
// any thread. The conversation id comes from NextConversation: random in [1, 2^31 - 1), seedable.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "engine/platform/kcp.h"
#include "engine/platform/socket.h"

namespace Lum {

// A framed message waiting for the KCP instance; `index` is how much of it the instance took.
struct KcpBuffer {
    std::vector<std::uint8_t> data;
    int length = 0;
    int index = 0;
};

// Sends queued in order, under a lock of their own.
class KcpSendQueue {
  public:
    void Push(KcpBuffer buffer) {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(buffer));
    }
    bool Front(KcpBuffer& out) const {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return false;
        out = queue_.front();
        return true;
    }
    void PopFront() {
        std::lock_guard lock(mutex_);
        if (!queue_.empty()) queue_.pop_front();
    }
    std::size_t size() const {
        std::lock_guard lock(mutex_);
        return queue_.size();
    }

  private:
    mutable std::mutex mutex_;
    std::deque<KcpBuffer> queue_;
};

class KcpPump {
  public:
    using Clock = std::function<std::uint32_t()>;
    using Output = std::function<void(std::span<const std::uint8_t>)>;
    enum class Result { Ok, Close, RecvErrorClose };

    // The system's monotonic milliseconds, as u32.
    static std::uint32_t MonotonicMs();
    // Random in [1, 2,147,483,647).
    static std::uint32_t NextConversation();
    static void SeedConversations(std::uint32_t seed);

    KcpPump(std::uint32_t conv, std::shared_ptr<engine::Socket> socket, Clock clock, Output output);

    bool writeDelay = false;
    bool ackNoDelay = false;

    // One pump step: update when due, offer the queued sends in order, read what datagrams are ready.
    Result Step(KcpSendQueue& sends);
    // Copies what has arrived (up to into.size()); 0 when nothing has.
    long Take(std::span<std::uint8_t> into);
    // Polls the socket until the next update is due, at most 10 ms, or until `wake` is raised.
    void Wait(engine::WakeSignal& wake) const;

    engine::Kcp& kcp() { return kcp_; }
    const std::shared_ptr<engine::Socket>& socket() const { return socket_; }

  private:
    // 0 when refused (the waiting count reached a window), -1 without a socket, else `length`.
    int Offer(std::span<const std::uint8_t> data);
    // The count copied, 0 when nothing is ready, negative when the input was refused or the socket failed.
    long ReadFromKcp(std::uint8_t* data, std::size_t length);

    std::shared_ptr<engine::Socket> socket_;
    Clock clock_;
    engine::Kcp kcp_;
    std::uint32_t nextUpdateTime_ = 0;
    std::vector<std::uint8_t> kcpRecvBuffer_;  // datagrams, then what the instance gives
    std::size_t kcpRead_ = 0;
    std::size_t kcpWrite_ = 0;
    std::vector<std::uint8_t> recvBuffer_ = std::vector<std::uint8_t>(1024);
    std::size_t readIndex_ = 0;
    std::size_t writeIndex_ = 0;
};

}  // namespace Lum
