#pragma once
// Two engine::Kcp instances joined in memory by a link that drops, duplicates and delays (so reorders)
// datagrams with seeded probabilities, plus bursts of total loss, on a virtual millisecond clock the test
// steps. A filter can drop chosen datagrams; every datagram sent is logged for the test to read.
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <span>
#include <vector>

#include "engine/platform/kcp.h"

namespace engine_test {

struct LinkSettings {
    double loss = 0;       // chance a datagram is dropped
    double duplicate = 0;  // chance it is delivered twice
    double delay = 0;      // chance it is held back up to maxDelay more
    std::uint32_t maxDelay = 0;
    std::uint32_t latency = 5;      // every datagram's base transit time, ms
    std::uint32_t burstEvery = 0;   // ms between bursts of total loss; 0 = none
    std::uint32_t burstLength = 0;  // ms
};

class LossyLink {
  public:
    struct Sent {
        bool toB;
        std::uint32_t at;
        std::vector<std::uint8_t> bytes;
    };

    LossyLink(LinkSettings settings, std::uint32_t seed, std::uint32_t conv = 0x1234, std::uint32_t start = 0)
        : settings_(settings), random_(seed), now_(start), start_(start) {
        a = std::make_unique<engine::Kcp>(conv, [this](std::span<const std::uint8_t> d) { Carry(true, d); });
        b = std::make_unique<engine::Kcp>(conv, [this](std::span<const std::uint8_t> d) { Carry(false, d); });
    }

    // Both ends as the channels set them: nodelay (1, 10, 2, 1), stream mode.
    void UseChannelSettings() {
        for (engine::Kcp* k : {a.get(), b.get()}) {
            k->NoDelay(1, 10, 2, 1);
            k->SetStreamMode(true);
        }
    }

    // One millisecond: deliver what is due, then update both ends.
    void Step() {
        ++now_;
        std::vector<InFlight> due;
        for (auto it = inFlight_.begin(); it != inFlight_.end();) {
            if (static_cast<std::int32_t>(now_ - it->deliverAt) >= 0) {
                due.push_back(std::move(*it));
                it = inFlight_.erase(it);
            } else {
                ++it;
            }
        }
        for (InFlight& d : due) {
            engine::Kcp& to = d.toB ? *b : *a;
            inputResults.push_back(to.Input(d.bytes, true, ackNoDelay));
        }
        a->Update(now_);
        b->Update(now_);
    }

    std::uint32_t now() const { return now_; }

    std::unique_ptr<engine::Kcp> a, b;
    // Return false to drop a datagram before the link's own chances.
    std::function<bool(const Sent&)> filter;
    bool ackNoDelay = false;
    std::vector<Sent> sent;
    std::vector<int> inputResults;

  private:
    struct InFlight {
        bool toB;
        std::uint32_t deliverAt;
        std::vector<std::uint8_t> bytes;
    };

    bool InBurst() const {
        if (settings_.burstEvery == 0) return false;
        const std::uint32_t t = (now_ - start_) % settings_.burstEvery;
        return t >= settings_.burstEvery - settings_.burstLength;
    }

    void Carry(bool toB, std::span<const std::uint8_t> datagram) {
        Sent s{toB, now_, std::vector<std::uint8_t>(datagram.begin(), datagram.end())};
        sent.push_back(s);
        if (filter && !filter(s)) return;
        std::uniform_real_distribution<double> chance(0, 1);
        if (InBurst() || chance(random_) < settings_.loss) return;
        const int copies = chance(random_) < settings_.duplicate ? 2 : 1;
        for (int i = 0; i < copies; ++i) {
            std::uint32_t delay = settings_.latency;
            if (settings_.maxDelay > 0 && chance(random_) < settings_.delay)
                delay += std::uniform_int_distribution<std::uint32_t>(1, settings_.maxDelay)(random_);
            inFlight_.push_back({toB, now_ + delay, s.bytes});
        }
    }

    LinkSettings settings_;
    std::mt19937 random_;
    std::uint32_t now_;
    std::uint32_t start_;
    std::vector<InFlight> inFlight_;
};

// The segments' headers of one datagram.
inline std::vector<engine::Kcp::Header> Segments(const std::vector<std::uint8_t>& datagram) {
    std::vector<engine::Kcp::Header> out;
    std::size_t at = 0;
    while (at + engine::Kcp::kOverhead <= datagram.size()) {
        out.push_back(engine::Kcp::DecodeHeader(datagram.data() + at));
        at += engine::Kcp::kOverhead + out.back().len;
    }
    return out;
}

}  // namespace engine_test
