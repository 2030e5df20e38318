// engine::Kcp over an in-memory lossy link: the segment header byte for byte, a long stream delivered
// intact through loss, reordering, duplication and bursts, fast resend, windows and probes, refused input,
// the clock's wrap and the dead link.
#include "engine/platform/kcp.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "tests/engine/platform/lossy_link.h"

namespace {

using engine::Kcp;
using engine_test::LinkSettings;
using engine_test::LossyLink;
using engine_test::Segments;
using Bytes = std::vector<std::uint8_t>;

// Packs segments back to back, as a peer may do in one datagram. The len of each header is
// replaced by the real data size, so callers can leave it at 0; a test that needs a wrong length
// has to damage the result afterwards.
Bytes Datagram(std::initializer_list<std::pair<Kcp::Header, Bytes>> segments) {
    Bytes out;
    for (const auto& [header, data] : segments) {
        Kcp::Header h = header;
        h.len = static_cast<std::uint32_t>(data.size());
        const std::size_t at = out.size();
        out.resize(at + Kcp::kOverhead);
        // The address is taken after resize, which may move the buffer; at is an index and stays
        // valid.
        Kcp::EncodeHeader(h, out.data() + at);
        out.insert(out.end(), data.begin(), data.end());
    }
    return out;
}

// Reads all complete messages and joins them, so their boundaries are lost. PeekSize is negative
// when nothing is ready, which ends the loop. The check is an EXPECT because ASSERT cannot be used
// in a function that returns a value.
Bytes Drain(Kcp& kcp) {
    Bytes out;
    for (int size = kcp.PeekSize(); size > 0; size = kcp.PeekSize()) {
        Bytes piece(static_cast<std::size_t>(size));
        EXPECT_EQ(kcp.Recv(piece), size);
        out.insert(out.end(), piece.begin(), piece.end());
    }
    return out;
}

// Streams `data` from a to b the way the channels offer it (MSS pieces, refused while the waiting count
// reaches either window), reading b as it arrives; stops when all arrived or after `limitMs`.
Bytes Stream(LossyLink& link, const Bytes& data, std::uint32_t limitMs) {
    Bytes got;
    std::size_t offered = 0;
    for (std::uint32_t t = 0; t < limitMs && got.size() < data.size(); ++t) {
        Kcp& a = *link.a;
        // WaitSnd counts segments that are queued as well as those sent but not yet acknowledged,
        // so acknowledgements are what let this loop go on. If the remote window is 0, nothing is
        // offered.
        while (offered < data.size() && static_cast<std::uint32_t>(a.WaitSnd()) < a.SndWnd() &&
               static_cast<std::uint32_t>(a.WaitSnd()) < a.RmtWnd()) {
            // No piece is larger than one segment, so none is split. With 150000 bytes and 1376 to
            // a segment, 109 pieces are full and the last holds 16.
            const std::size_t n = std::min<std::size_t>(a.Mss(), data.size() - offered);
            EXPECT_EQ(a.Send({data.data() + offered, n}), static_cast<int>(n));
            offered += n;
        }
        link.Step();
        // Reading after every step keeps the receive window of b from filling up, so a slow stream
        // here is due to the link and not the reader.
        const Bytes piece = Drain(*link.b);
        got.insert(got.end(), piece.begin(), piece.end());
    }
    return got;
}

// The standard fixes the output of mt19937, so the same size and seed give the same bytes on each
// run and a failure can be repeated.
Bytes Seeded(std::size_t n, std::uint32_t seed) {
    std::mt19937 random(seed);
    Bytes out(n);
    for (auto& b : out) b = static_cast<std::uint8_t>(random());
    return out;
}

TEST(Kcp, HeaderIsTwentyFourLittleEndianBytes) {
    struct Case {
        Kcp::Header header;
        std::array<std::uint8_t, 24> bytes;
    };
    // The values make a swapped byte visible: 0xABCD must come out as CD AB, and 1376, which is
    // 0x0560, as 60 05 00 00. The second row also sets the top bit of the sequence number, so a
    // signed conversion would show.
    const Case cases[] = {
        {{0x11223344, 81, 0, 128, 0x01020304, 7, 5, 3},
         {0x44, 0x33, 0x22, 0x11, 81, 0, 128, 0, 4, 3, 2, 1, 7, 0, 0, 0, 5, 0, 0, 0, 3, 0, 0, 0}},
        {{1, 82, 2, 0xABCD, 0xFFFFFFFF, 0x80000000, 0x7FFFFFFF, 0},
         {1, 0, 0, 0,    82,   2,    0xCD, 0xAB, 0xFF, 0xFF, 0xFF, 0xFF,
          0, 0, 0, 0x80, 0xFF, 0xFF, 0xFF, 0x7F, 0,    0,    0,    0}},
        {{0, 84, 255, 0, 0, 0, 0, 1376},
         {0, 0, 0, 0, 84, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x60, 0x05, 0, 0}},
    };
    for (const Case& c : cases) {
        std::array<std::uint8_t, 24> out{};
        Kcp::EncodeHeader(c.header, out.data());
        EXPECT_EQ(out, c.bytes);
        EXPECT_EQ(Kcp::DecodeHeader(c.bytes.data()), c.header);
    }
}

TEST(Kcp, ALongStreamArrivesIntactAndInOrderOverEveryLink) {
    struct Case {
        const char* name;
        LinkSettings link;
    };
    const Case cases[] = {
        {"no loss", {}},
        {"10% loss", {.loss = 0.10}},
        {"30% loss", {.loss = 0.30}},
        {"reordering", {.delay = 0.5, .maxDelay = 40}},
        {"duplication", {.duplicate = 0.3}},
        {"burst of total loss", {.loss = 0.02, .burstEvery = 700, .burstLength = 300}},
        {"everything",
         {.loss = 0.1,
          .duplicate = 0.1,
          .delay = 0.3,
          .maxDelay = 30,
          .burstEvery = 2000,
          .burstLength = 400}},
    };
    const Bytes data = Seeded(150000, 42);
    std::uint32_t seed = 1;
    for (const Case& c : cases) {
        // Each link gets its own fixed seed, 1 for the first row up to 7 for the last, so a row
        // sees the same losses on each run as long as the order of rows stays.
        LossyLink link(c.link, seed++);
        link.UseChannelSettings();
        const Bytes got = Stream(link, data, 120000);
        EXPECT_EQ(got.size(), data.size()) << c.name;
        EXPECT_TRUE(got == data) << c.name;
        EXPECT_EQ(link.a->State(), 0) << c.name;
        // Duplicates and late segments are normal on these links, so Input must take them with 0
        // and not report an error.
        for (int r : link.inputResults) ASSERT_EQ(r, 0) << c.name;
    }
}

// NoDelay is set directly and UseChannelSettings is not called. The 5000 bytes need four segments
// of up to 1376, yet they must come out as one message, not joined to the three bytes that follow.
TEST(Kcp, MessageModeKeepsMessageBoundaries) {
    LossyLink link({.loss = 0.1, .delay = 0.3, .maxDelay = 20}, 9);
    link.a->NoDelay(1, 10, 2, 1);
    link.b->NoDelay(1, 10, 2, 1);
    const Bytes big = Seeded(5000, 3), small = {1, 2, 3};
    ASSERT_EQ(link.a->Send(big), 5000);
    ASSERT_EQ(link.a->Send(small), 3);
    std::vector<Bytes> messages;
    for (int t = 0; t < 5000 && messages.size() < 2; ++t) {
        link.Step();
        for (int size = link.b->PeekSize(); size > 0; size = link.b->PeekSize()) {
            Bytes m(static_cast<std::size_t>(size));
            Bytes tooSmall(static_cast<std::size_t>(size - 1));
            // A buffer one byte too small gives -3 and must leave the message in the queue, since
            // the next line reads it whole.
            EXPECT_EQ(link.b->Recv(tooSmall), -3);
            ASSERT_EQ(link.b->Recv(m), size);
            messages.push_back(m);
        }
    }
    EXPECT_EQ(messages, (std::vector<Bytes>{big, small}));
    Bytes none(10);
    // -1 means nothing is waiting, which differs from the -3 for a short buffer.
    EXPECT_EQ(link.b->Recv(none), -1);
}

TEST(Kcp, ASegmentWhoseFirstTransmissionIsLostIsFastResentBeforeItsRto) {
    LossyLink link({}, 5);
    link.UseChannelSettings();
    link.ackNoDelay = true;  // one acknowledgement per input, so each later segment counts a skip
    bool droppedFirst = false;
    // Returning false drops the datagram. The first one that carries sn 0 to b is dropped, and the
    // same expression sets droppedFirst, so the repeat gets through.
    link.filter = [&](const LossyLink::Sent& s) {
        if (!s.toB || droppedFirst) return true;
        for (const Kcp::Header& h : Segments(s.bytes))
            if (h.cmd == Kcp::kPush && h.sn == 0) return !(droppedFirst = true);
        return true;
    };
    // Four full segments: one datagram each.
    ASSERT_EQ(link.a->Send(Seeded(4 * link.a->Mss(), 1)), static_cast<int>(4 * link.a->Mss()));
    const std::uint32_t start = link.now();
    std::uint32_t resentAt = 0;
    for (int t = 0; t < 1000 && resentAt == 0; ++t) {
        // Marks where this step's datagrams begin. Dropped ones are recorded too, so the search
        // also asks for a time later than start + 1, which leaves out the lost first transmission.
        const std::size_t before = link.sent.size();
        link.Step();
        for (std::size_t i = before; i < link.sent.size(); ++i)
            for (const Kcp::Header& h : Segments(link.sent[i].bytes))
                if (link.sent[i].toB && h.cmd == Kcp::kPush && h.sn == 0 && droppedFirst &&
                    link.sent[i].at > start + 1)
                    resentAt = link.sent[i].at;
    }
    // Without a loss the timing below would prove nothing, so this is checked first.
    ASSERT_TRUE(droppedFirst);
    ASSERT_NE(resentAt, 0u);
    // Before 200 ms the timer cannot have caused the repeat; it has to come from the
    // acknowledgements of the three later segments, each of which skips sn 0.
    EXPECT_LT(resentAt - start, 200u);  // the first rto
    for (int t = 0; t < 200; ++t) link.Step();
    EXPECT_EQ(Drain(*link.b).size(), 4 * link.a->Mss());
}

// Drives one Kcp by hand, with no link, so each acknowledgement and window value is exactly what
// the test writes.
TEST(Kcp, UnaRemovesSegmentsAndEverySegmentSetsTheRemoteWindow) {
    std::vector<Bytes> out;
    Kcp kcp(7, [&](std::span<const std::uint8_t> d) { out.emplace_back(d.begin(), d.end()); });
    kcp.NoDelay(1, 10, 2, 1);
    for (int i = 0; i < 40; ++i) ASSERT_EQ(kcp.Send(Bytes(10, static_cast<std::uint8_t>(i))), 10);
    EXPECT_EQ(kcp.WaitSnd(), 40);
    kcp.Update(0);  // 32 of them go out: the send window
    // Small segments can share a datagram, so the pushes are counted by header and not by
    // datagram.
    std::size_t pushed = 0;
    for (const Bytes& d : out)
        for (const Kcp::Header& h : Segments(d)) pushed += h.cmd == Kcp::kPush;
    EXPECT_EQ(pushed, 32u);
    EXPECT_EQ(kcp.RmtWnd(), 128u);
    // A window probe answer from the peer: una 5 acknowledges sn 0 to 4, and its window is now 3.
    ASSERT_EQ(kcp.Input(Datagram({{{7, Kcp::kWindowTell, 0, 3, 0, 0, 5, 0}, {}}})), 0);
    // 40 waiting less sn 0 to 4 leaves 35. Segments that have not been sent yet are still part of
    // the count.
    EXPECT_EQ(kcp.WaitSnd(), 35);
    EXPECT_EQ(kcp.RmtWnd(), 3u);
    // An ACK of sn 9 removes that one only.
    ASSERT_EQ(kcp.Input(Datagram({{{7, Kcp::kAck, 0, 3, 0, 9, 5, 0}, {}}})), 0);
    // The header repeats una 5, which removes nothing new, so the drop from 35 to 34 is due to sn
    // 9 alone.
    EXPECT_EQ(kcp.WaitSnd(), 34);
    // The peer's window of 3 changes RmtWnd but leaves the local send window as it was.
    EXPECT_EQ(kcp.SndWnd(), 32u);
    EXPECT_EQ(kcp.Mss(), 1376u);
}

TEST(Kcp, AClosedWindowBringsAProbeAnAnswerAndTheStreamResumes) {
    LossyLink link({}, 11);
    link.UseChannelSettings();
    const Bytes data = Seeded(400 * 1376, 8);  // far more than the receive window holds
    std::size_t offered = 0;
    // Unlike Stream, this ignores the remote window, so a still has data waiting when the window
    // of b shuts.
    auto offer = [&] {
        Kcp& a = *link.a;
        while (offered < data.size() && static_cast<std::uint32_t>(a.WaitSnd()) < a.SndWnd()) {
            const std::size_t n = std::min<std::size_t>(a.Mss(), data.size() - offered);
            a.Send({data.data() + offered, n});
            offered += n;
        }
    };
    // b does not read: its window closes.
    for (int t = 0; t < 2000; ++t) {
        offer();
        link.Step();
    }
    EXPECT_EQ(link.a->RmtWnd(), 0u);
    bool asked = false, told = false;
    // Only what is sent from here on is searched, so the probe and its answer are known to come
    // after the window closed.
    const std::size_t mark = link.sent.size();
    // b still reads nothing during these steps, so the window stays shut and only a probe can find
    // out its state.
    for (int t = 0; t < 9000; ++t) {
        offer();
        link.Step();
    }
    for (std::size_t i = mark; i < link.sent.size(); ++i)
        for (const Kcp::Header& h : Segments(link.sent[i].bytes)) {
            asked = asked || (link.sent[i].toB && h.cmd == Kcp::kWindowAsk);
            told = told || (!link.sent[i].toB && h.cmd == Kcp::kWindowTell);
        }
    EXPECT_TRUE(asked);
    EXPECT_TRUE(told);
    Bytes got;
    // Now b is read on every step, which opens its window again. The full comparison at the end
    // shows that the pause lost and repeated nothing.
    for (int t = 0; t < 60000 && got.size() < data.size(); ++t) {
        offer();
        link.Step();
        const Bytes piece = Drain(*link.b);
        got.insert(got.end(), piece.begin(), piece.end());
    }
    EXPECT_TRUE(got == data);
}

TEST(Kcp, InputRefusesAForeignConversationALengthPastTheEndAndAnUnknownCommand) {
    Kcp kcp(7, [](std::span<const std::uint8_t>) {});
    const Kcp::Header push{7, Kcp::kPush, 0, 128, 0, 0, 0, 0};
    // Conversation 8 is refused by a Kcp that was made for 7. The same -1 is returned for input
    // too short to hold a header.
    EXPECT_EQ(kcp.Input(Datagram({{{8, Kcp::kPush, 0, 128, 0, 0, 0, 0}, {1}}})), -1);
    EXPECT_EQ(kcp.Input(Bytes(10)), -1);  // shorter than a header
    Bytes truncated = Datagram({{push, {1, 2, 3}}});
    // The header still says three bytes but only two follow, giving -2. PeekSize then shows that
    // no part of the segment was kept.
    truncated.pop_back();
    EXPECT_EQ(kcp.Input(truncated), -2);
    EXPECT_EQ(kcp.PeekSize(), -1);
    // The good segment before the bad one has been applied.
    EXPECT_EQ(kcp.Input(Datagram({{push, {4, 5}}, {{7, 99, 0, 128, 0, 1, 0, 0}, {6}}})), -3);
    EXPECT_EQ(kcp.PeekSize(), 2);
    // Segments are applied from the front until a bad one is met. Here sn 1 is accepted and
    // conversation 9 refused, so the byte 6 joins 4 and 5 although the call returns -1.
    EXPECT_EQ(kcp.Input(Datagram(
                  {{{7, Kcp::kPush, 0, 128, 0, 1, 0, 0}, {6}}, {{9, Kcp::kPush, 0, 128, 0, 2, 0, 0}, {7}}})),
              -1);
    EXPECT_EQ(Drain(kcp), (Bytes{4, 5, 6}));
}

TEST(Kcp, TheClockMayWrap) {
    // The clock starts 41 ticks before it returns to 0, so the wrap comes early, with most of the
    // stream still to send. Comparing times by plain size would go wrong at that point.
    LossyLink link({.loss = 0.1, .delay = 0.2, .maxDelay = 20}, 13, 0x1234, 0xFFFFFFFFu - 40);
    link.UseChannelSettings();
    const Bytes data = Seeded(200000, 77);
    const Bytes got = Stream(link, data, 60000);
    EXPECT_LT(link.now(), 0xFFFFFFFFu - 40);  // the clock went round
    EXPECT_TRUE(got == data);
}

TEST(Kcp, TwentyTransmissionsMarkTheLinkDead) {
    LossyLink link({}, 17);
    link.UseChannelSettings();
    // Blocks one direction only. Since b gets nothing it has nothing to acknowledge, and a has
    // only its timer to go by.
    link.filter = [](const LossyLink::Sent& s) { return !s.toB; };  // nothing reaches b
    ASSERT_EQ(link.a->Send(Bytes{1, 2, 3}), 3);
    int transmissions = 0;
    // From a first rto of 200, the 19 waits before the twentieth transmission add up to roughly
    // 886000, well within the limit. The loop also ends as soon as the state changes.
    for (int t = 0; t < 3000000 && link.a->State() == 0; ++t) {  // the rto grows by half each time
        const std::size_t before = link.sent.size();
        link.Step();
        for (std::size_t i = before; i < link.sent.size(); ++i)
            for (const Kcp::Header& h : Segments(link.sent[i].bytes)) transmissions += h.cmd == Kcp::kPush;
    }
    EXPECT_EQ(link.a->State(), -1);
    // Three bytes fit in one segment, so each push is one transmission. The count shows that the
    // link is given up at the twentieth and that none follows.
    EXPECT_EQ(transmissions, 20);
}

TEST(Kcp, CheckSaysWhenTheNextUpdateIsDue) {
    Kcp kcp(1, [](std::span<const std::uint8_t>) {});
    EXPECT_EQ(kcp.Check(500), 500u);  // before the first update: now
    kcp.NoDelay(1, 10, 2, 1);
    kcp.Update(1000);
    EXPECT_EQ(kcp.Check(1000), 1010u);
    // Asking part-way through the interval does not move the due time: the flush at 1000 plus 10
    // is still 1010. Once that time is reached, Check returns the current time.
    EXPECT_EQ(kcp.Check(1004), 1010u);
    EXPECT_EQ(kcp.Check(1010), 1010u);
    kcp.Send(Bytes{1});
    kcp.Update(1010);  // sent with rto 200: the next flush comes first
    // The segment sent at 1010 would time out at 1210, but the next flush is due at 1020, and
    // Check gives the earlier of the two.
    EXPECT_EQ(kcp.Check(1012), 1020u);
}

}  // namespace
