/*
 * Moves bytes between a queue of sends, a KCP instance and a datagram socket. Step runs the
 * instance's timer, offers queued sends, then pulls datagrams through the instance into a fixed
 * receive buffer that Take empties. Wait sleeps until the timer or a new send needs another Step.
 * Apart from the conversation generator, which has a lock, the state here is unguarded and belongs
 * to one thread.
 */
#include "framework/net/kcp_pump.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>

namespace Lum {

namespace {

constexpr std::size_t kDatagramBuffer = 32768;

std::mutex& ConversationGuard() {
    static std::mutex guard;
    return guard;
}

std::mt19937& Conversations() {
    static std::mt19937 random(std::random_device{}());
    return random;
}

}  // namespace

std::uint32_t KcpPump::MonotonicMs() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The cast keeps the low 32 bits, so the clock wraps after about 49.7 days; times must be
    // compared by signed difference, as Step does.
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

std::uint32_t KcpPump::NextConversation() {
    std::lock_guard lock(ConversationGuard());
    // Both bounds are inclusive and 0 is never drawn, which lets KcpChannel::conversation use 0
    // for no connection.
    return std::uniform_int_distribution<std::uint32_t>(1, 2147483646u)(Conversations());
}

void KcpPump::SeedConversations(std::uint32_t seed) {
    std::lock_guard lock(ConversationGuard());
    Conversations().seed(seed);
}

KcpPump::KcpPump(std::uint32_t conv, std::shared_ptr<engine::Socket> socket, Clock clock, Output output)
    : socket_(std::move(socket)),
      clock_(clock ? std::move(clock) : Clock(MonotonicMs)),
      kcp_(conv, std::move(output)),
      kcpRecvBuffer_(kDatagramBuffer) {
    kcp_.NoDelay(1, 10, 2, 1);
    kcp_.SetStreamMode(true);
}

int KcpPump::Offer(std::span<const std::uint8_t> data) {
    if (!socket_) return -1;
    const auto waiting = static_cast<std::uint32_t>(kcp_.WaitSnd());
    // Refusing here is the back-pressure: Step leaves the message at the head of the queue and
    // offers it again next time.
    if (waiting >= kcp_.SndWnd() || waiting >= kcp_.RmtWnd()) return 0;
    // Each piece holds at most one segment's payload: with an Mss of 1000, 2500 bytes go in as
    // 1000, 1000 and 500.
    for (std::size_t at = 0; at < data.size(); at += kcp_.Mss())
        kcp_.Send(data.subspan(at, std::min<std::size_t>(kcp_.Mss(), data.size() - at)));
    const auto after = static_cast<std::uint32_t>(kcp_.WaitSnd());
    // With writeDelay set, data waits for the next Update unless a window has filled; otherwise it
    // is flushed at once.
    if (after >= kcp_.SndWnd() || after >= kcp_.RmtWnd() || !writeDelay) kcp_.Flush();
    return static_cast<int>(data.size());
}

long KcpPump::ReadFromKcp(std::uint8_t* data, std::size_t length) {
    // Leftovers from an earlier call are served before the socket is touched. The body takes one
    // datagram at most, as it either returns or leaves bytes to copy.
    while (kcpWrite_ == kcpRead_) {
        if (!socket_) return -1;
        if (socket_->Poll(0) != engine::Socket::PollResult::Ready) return 0;
        kcpRead_ = kcpWrite_ = 0;
        const long n = socket_->Receive(kcpRecvBuffer_);
        if (n <= 0) return n < 0 ? -1 : 0;
        const int input = kcp_.Input({kcpRecvBuffer_.data(), static_cast<std::size_t>(n)}, true, ackNoDelay);
        if (input < 0) return input;
        // The same buffer now receives the instance's output, overwriting the datagram that Input
        // has already processed.
        for (int size = kcp_.PeekSize(); size > 0; size = kcp_.PeekSize()) {
            if (kcpRecvBuffer_.size() - kcpWrite_ < static_cast<std::size_t>(size))
                kcpRecvBuffer_.resize(kcpWrite_ + static_cast<std::size_t>(size));  // grows only when needed
            const int got = kcp_.Recv({kcpRecvBuffer_.data() + kcpWrite_, static_cast<std::size_t>(size)});
            if (got <= 0) break;
            kcpWrite_ += static_cast<std::size_t>(got);
        }
        // A datagram may carry only acknowledgements or an out-of-order segment, which yields
        // nothing to read yet.
        if (kcpWrite_ == kcpRead_) return 0;
    }
    const std::size_t n = std::min(kcpWrite_ - kcpRead_, length);
    std::memcpy(data, kcpRecvBuffer_.data() + kcpRead_, n);
    kcpRead_ += n;
    if (kcpRead_ == kcpWrite_) kcpRead_ = kcpWrite_ = 0;
    return static_cast<long>(n);
}

KcpPump::Result KcpPump::Step(KcpSendQueue& sends) {
    const std::uint32_t now = clock_();
    // The signed difference survives the clock's wrap: with a due time of 4294967290 and now = 4
    // it is 10, so the update runs. A due time of 0 forces one, as on the first step.
    if (nextUpdateTime_ == 0 || static_cast<std::int32_t>(now - nextUpdateTime_) >= 0) {
        kcp_.Update(now);
        nextUpdateTime_ = kcp_.Check(now);
    }
    KcpBuffer next;
    // Front copies and PopFront follows only an accepted offer, so a refused message keeps its
    // place and order holds.
    while (sends.Front(next)) {
        if (Offer({next.data.data(), static_cast<std::size_t>(next.length)}) <= 0) break;
        sends.PopFront();
    }
    // When the buffer is full nothing is read, and arrived data waits in the instance or the
    // socket until Take makes progress.
    if (writeIndex_ < recvBuffer_.size()) {
        long n = 0;
        try {
            n = ReadFromKcp(recvBuffer_.data() + writeIndex_, recvBuffer_.size() - writeIndex_);
        } catch (const std::exception&) {
            return Result::RecvErrorClose;
        }
        if (n < 0) return Result::Close;
        writeIndex_ += static_cast<std::size_t>(n);
    }
    // Read space is reclaimed only when the buffer is full and over half read: with readIndex_ at
    // 600 of 1024, the last 424 bytes move to the front and 600 become free.
    if (writeIndex_ == recvBuffer_.size() && readIndex_ > recvBuffer_.size() / 2) {
        std::memmove(recvBuffer_.data(), recvBuffer_.data() + readIndex_, writeIndex_ - readIndex_);
        writeIndex_ -= readIndex_;
        readIndex_ = 0;
    }
    return Result::Ok;
}

long KcpPump::Take(std::span<std::uint8_t> into) {
    const std::size_t n = std::min(writeIndex_ - readIndex_, into.size());
    std::memcpy(into.data(), recvBuffer_.data() + readIndex_, n);
    readIndex_ += n;
    return static_cast<long>(n);
}

void KcpPump::Wait(engine::WakeSignal& wake) const {
    const std::uint32_t now = clock_();
    const std::int32_t due = static_cast<std::int32_t>(kcp_.Check(now) - now);
    // An overdue update gives 0 and returns at once; one due in 25 ms is cut to 10.
    socket_->Poll(std::clamp(due, 0, 10), &wake);
}

}  // namespace Lum
