/*
 * Steps a world in 0.5 s frames and records what the reachability singleton reports as pairs of
 * old and new status. The gap is 2 s, so a poll falls on every fourth frame and sees only the
 * status set at that moment.
 */
#include "framework/net/reachability.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/console.h"
#include "net_fixture.h"

namespace {

using engine::NetworkReachability;

class ReachabilityTest : public NetFixture {
  protected:
    ReachabilityTest() {
        Lum::Reachability::Instance()->Init(2);
        Lum::Reachability::Instance()->networkChangeCallback = [this](int from, int to) {
            changes.emplace_back(from, to);
        };
    }
    // 0.5 s frames: the fourth one reaches the 2 s gap.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world->Step(0.5);
    }
    std::vector<std::pair<int, int>> changes;
};

TEST_F(ReachabilityTest, PollsAtTheGapAndReportsEachChange) {
    engine::Network::SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Lum::Reachability::Instance()->CurNetStatus(), NetworkReachability::ReachableViaLocalAreaNetwork);
    Frames(3);
    EXPECT_TRUE(changes.empty());
    Frames(1);
    // 0 is NotReachable and 2 the local network, as the log line below spells out.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{0, 2}}));
    EXPECT_EQ(world->console().Count(engine::LogLevel::Warning,
                                     "NetStatusChange! From NotReachable to ReachableViaLocalAreaNetwork."),
              1u);
    Frames(4);
    EXPECT_EQ(changes.size(), 1u);  // the poll resets its clock even without a change
}

TEST_F(ReachabilityTest, AChangeRevertedBetweenPollsIsNotReported) {
    Frames(1);
    engine::Network::SetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    Frames(1);
    // The change lasts from 0.5 s to 1 s; the poll at 2 s finds the status it already knew.
    engine::Network::SetReachability(NetworkReachability::NotReachable);
    Frames(2);
    EXPECT_TRUE(changes.empty());
}

TEST_F(ReachabilityTest, ResumingReportsTheNetworkAfterOneGap) {
    engine::Network::SetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    Frames(4);
    ASSERT_EQ(changes.size(), 1u);
    Lum::Reachability::Instance()->OnPause(true);
    Lum::Reachability::Instance()->OnPause(false);
    Frames(3);
    EXPECT_EQ(changes.size(), 1u);
    Frames(1);
    // The old status is 0 although the carrier network had been reported before: pausing and
    // resuming makes the next poll start from NotReachable.
    EXPECT_EQ(changes.back(), (std::pair<int, int>{0, 1}));
    EXPECT_EQ(changes.size(), 2u);
}

}  // namespace
