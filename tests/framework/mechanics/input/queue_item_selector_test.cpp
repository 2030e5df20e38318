// The carousel over items loaded from a packed bundle, stepped on fixed frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/tween.h"
#include "framework/mechanics/input/queue_item_selector.h"
#include "framework/mechanics/input/register_types.h"
#include "tests/framework/assets/assets_fixture.h"

namespace {

using assets_test::FakeBundle;
using Json = nlohmann::ordered_json;

// Packs three templates with a QueueItem and one without, then turns a carousel built from them
// frame by frame. CreateItems fills the seats; each MoveTopToShow sends the front item to the show
// point, moves the others up a seat and, after a delay, returns the previously shown item to the
// rear. The callbacks append words to one log, so a single string comparison checks both which of
// them ran and in what order. Many checks depend on elapsed frames, so the durations passed to
// Frames matter.
std::string ItemTemplate(const std::string& name) {
    return R"({"format":1,"root":{"name":")" + name + R"(","components":[{"type":"QueueItem"}]}})";
}

class CarouselTest : public assets_test::AssetsFixture {
  protected:
    static constexpr double kFrame = 0.02;

    void SetUp() override {
        AssetsFixture::SetUp();
        // The templates name their component by the string "QueueItem", so the type must be
        // registered before any of them is instantiated.
        Lum::RegisterMechanicsInputTypes(engine::TypeRegistry::Global());
        Pack({{"mech.orv",
               {{"Default/Mech/item_a.template", ItemTemplate("A")},
                {"Default/Mech/item_b.template", ItemTemplate("B")},
                {"Default/Mech/item_c.template", ItemTemplate("C")},
                {"Default/Mech/plain.template", assets_test::Template("Plain")}},
               {},
               ""}},
             Json{{"mech@item_a", {"Default/Mech/item_a.template"}},
                  {"mech@item_b", {"Default/Mech/item_b.template"}},
                  {"mech@item_c", {"Default/Mech/item_c.template"}},
                  {"mech@plain", {"Default/Mech/plain.template"}}});
        StartFacade();
        engine::SceneObject& root = world_->CreateObject("Carousel");
        selector = &root.AddComponent<QueueItemSelector>();
        selector->showPoint = engine::Ref<engine::Transform>(world_->CreateObject("Show", root).transform());
        selector->showPoint->SetLocalPosition({0, 0, 5});
        selector->seatsPoint = engine::Ref<engine::Transform>(world_->CreateObject("Seats", root).transform());
        // Seats lie one unit apart along x, so seat 1 is at x = 1, while the show point is 5 along
        // z. A position therefore tells where an item is.
        selector->spacePos = {1, 0, 0};
        selector->OnItemChanged = [this](QueueItem* item) { log += "changed:" + item->name() + " "; };
    }
    void Frames(double seconds) {
        // Adding 0.5 rounds to the nearest frame count; 0.32 / 0.02 could otherwise fall just
        // below 16 and lose a frame.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) world_->Step(kFrame);
    }
    // Lists the seats from the front, with "-" for an empty one.
    std::vector<std::string> Seated() const {
        std::vector<std::string> out;
        for (const auto& seat : selector->_seats) {
            const engine::Transform* node = seat.Get();
            out.push_back(node != nullptr && node->childCount() > 0 ? node->GetChild(0).name() : "-");
        }
        return out;
    }
    QueueItem& Named(const std::string& name) {
        // The argument true includes inactive objects, which is needed because an item waiting to
        // return is inactive.
        for (QueueItem* item : world_->FindComponents<QueueItem>(true))
            if (item->name() == name) return *item;
        ADD_FAILURE() << "no item " << name;
        // A reference has to be returned even after the failure is recorded, so this falls back to
        // the first item and needs at least one to exist.
        return *world_->FindComponents<QueueItem>(true).front();
    }
    void Turn(bool tween) {
        selector->MoveTopToShow(
            tween, [this] { log += "show "; }, [this] { log += "complete "; });
    }

    QueueItemSelector* selector = nullptr;
    std::string log;
};

TEST_F(CarouselTest, ItemsThatLoadTakeTheSeatsInOrder) {
    // "item_missing" is not in the bundle and "plain" has no QueueItem. Neither uses up a seat, so
    // item_c lands on seat 1, not 3.
    selector->CreateItems("Mech", {"item_a", "item_missing", "plain", "item_c"});
    ASSERT_EQ(selector->_seats.size(), 2u);
    EXPECT_EQ(Seated(), (std::vector<std::string>{"item_a", "item_c"}));
    EXPECT_EQ(Named("item_a").SeatIndex, 0);
    EXPECT_EQ(Named("item_c").SeatIndex, 1);
    // An entry of _seats is a node below the seat object, not the seat itself.
    EXPECT_EQ(selector->_seats[1]->parent()->name(), "seat_1");
    EXPECT_NEAR(Named("item_c").transform().position().x, 1.0f, 1e-5f);
    EXPECT_EQ(world_->FindComponents<QueueItem>(true).size(), 2u);
}

TEST_F(CarouselTest, RoundsWithoutTweeningMoveAtOnce) {
    selector->CreateItems("Mech", {"item_a", "item_b", "item_c"});
    Turn(false);
    // Nothing was on show before, so no item has to return and the round completes at once.
    EXPECT_EQ(log, "show complete changed:item_a ");  // arrived runs before OnItemChanged
    EXPECT_EQ(selector->Item(), &Named("item_a"));
    EXPECT_EQ(Named("item_a").transform().parent(), selector->_show.Get());
    // An item that has left the queue carries -1.
    EXPECT_EQ(Named("item_a").SeatIndex, -1);
    EXPECT_EQ(Seated(), (std::vector<std::string>{"item_b", "item_c", "-"}));
    log.clear();
    Turn(false);
    // "complete" is missing because item_a is still on its way back.
    EXPECT_EQ(log, "show changed:item_b ");
    EXPECT_FALSE(Named("item_a").object().activeSelf());  // waiting under the selector
    EXPECT_EQ(Named("item_a").transform().parent(), &selector->transform());
    // The final delay is a delayed call even at 0: a later frame seats item_a, growing from nothing.
    EXPECT_EQ(Seated(), (std::vector<std::string>{"item_c", "-", "-"}));
    // Waits for the delayed call without fixing its exact frame, but gives up after 10 frames so
    // that a lost call fails the test instead of hanging it.
    for (int i = 0; i < 10 && Seated()[1] == "-"; ++i) world_->Step(kFrame);
    EXPECT_EQ(Seated(), (std::vector<std::string>{"item_c", "item_a", "-"}));  // seat queue length - 1
    EXPECT_TRUE(Named("item_a").object().activeSelf());
    EXPECT_LT(Named("item_a").transform().localScale().x, 0.2f);
    EXPECT_EQ(log, "show changed:item_b ");
    Frames(0.4);
    EXPECT_EQ(log, "show changed:item_b complete ");
    EXPECT_NEAR(Named("item_a").transform().localScale().x, 1.0f, 1e-5f);
}

TEST_F(CarouselTest, TweenedRoundsStaggerTheSeatsAndCompleteOnArrival) {
    selector->CreateItems("Mech", {"item_a", "item_b", "item_c"});
    Turn(true);
    EXPECT_EQ(log, "changed:item_a ");  // with tweening the change comes first
    // Sixteen frames, enough for the move to the show point to end.
    Frames(0.32);
    EXPECT_EQ(log, "changed:item_a show complete ");
    EXPECT_NEAR(Named("item_a").transform().position().z, 5.0f, 1e-4f);
    Frames(0.06);
    // item_b started at once; item_c waits 0.1 s before its move.
    EXPECT_GT(Named("item_b").transform().localPosition().x, 0.0f);
    EXPECT_LT(Named("item_b").transform().localPosition().x, 1.0f);
    EXPECT_NEAR(Named("item_c").transform().localPosition().x, 1.0f, 1e-5f);
    Frames(0.4);
    EXPECT_EQ(Seated(), (std::vector<std::string>{"item_b", "item_c", "-"}));
    EXPECT_NEAR(Named("item_c").transform().localPosition().x, 0.0f, 1e-5f);
    log.clear();
    Turn(true);
    Frames(0.32);  // item_b arrives; item_c moves up, item_a waits for the final delay of 0.1 s
    EXPECT_EQ(log, "changed:item_b show ");
    // 0.36 s into the turn: item_b has arrived, but the final delay has not yet run out.
    Frames(0.04);
    EXPECT_FALSE(Named("item_a").object().activeSelf());
    // 0.44 s into the turn the delay is over. The item is active and has its seat index while it
    // is still growing.
    Frames(0.08);
    EXPECT_TRUE(Named("item_a").object().activeSelf());
    EXPECT_EQ(Named("item_a").SeatIndex, 1);
    EXPECT_EQ(log, "changed:item_b show ");  // not before the returning item has arrived
    // 0.80 s in total, by which time the growth has ended and "complete" may appear.
    Frames(0.36);
    EXPECT_EQ(log, "changed:item_b show complete ");
    EXPECT_NEAR(Named("item_a").transform().localScale().x, 1.0f, 1e-5f);
}

TEST_F(CarouselTest, ASeatIndexOutOfRangeDoesNothing) {
    selector->CreateItems("Mech", {"item_a", "item_b"});
    int completed = 0;
    // With two seats the valid indices are 0 and 1, so 2 and -1 test just past either end. The
    // callback is dropped as well, so a caller must not rely on it for a bad index.
    selector->MoveItemToSeat(Named("item_a"), 2, false, 0, [&] { ++completed; });
    selector->MoveItemToSeat(Named("item_a"), -1, false, 0, [&] { ++completed; });
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Named("item_a").SeatIndex, 0);
}

TEST_F(CarouselTest, AnEmptyQueueMovesNothingAndCompletesAtOnce) {
    selector->CreateItems("Mech", {"item_a"});
    Turn(false);
    log.clear();
    Turn(false);  // the only item is on show: nothing waits
    // "show" is not reported, and the item on show is not sent back, since nothing could replace
    // it.
    EXPECT_EQ(log, "complete ");
    EXPECT_TRUE(Named("item_a").object().activeSelf());
    EXPECT_EQ(Named("item_a").transform().parent(), selector->_show.Get());
    QueueItemSelector& bare = world_->CreateObject("Bare").AddComponent<QueueItemSelector>();
    int done = 0;
    // The weights tell the callbacks apart: 1 means only completion ran, and ran once; the show
    // callback would have added 10.
    bare.MoveTopToShow(true, [&] { done += 10; }, [&] { ++done; });
    EXPECT_EQ(done, 1);
}

TEST_F(CarouselTest, ARebuildDuringAReturnLeavesNoStrayItem) {
    selector->CreateItems("Mech", {"item_a", "item_b", "item_c"});
    Turn(false);
    Turn(false);  // item_a now waits under the selector for its delayed return
    selector->CreateItems("Mech", {"item_c"});
    // Runs well past the return delay, so a call left over from the old queue would have had time
    // to act.
    Frames(0.5);
    Step(3);
    const auto items = world_->FindComponents<QueueItem>(true);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items.front()->name(), "item_c");
    EXPECT_EQ(Seated(), (std::vector<std::string>{"item_c"}));
    // The search starts at the second round because the first one has already logged a "complete".
    EXPECT_EQ(log.find("complete", log.find("changed:item_b")), std::string::npos);
}

TEST_F(CarouselTest, ADestroyedSelectorLeavesNoDelayedCall) {
    selector->CreateItems("Mech", {"item_a", "item_b", "item_c"});
    Turn(true);
    Frames(0.32);
    Turn(true);
    // Destroyed just after the second turn began, while item_b is moving and the return of item_a
    // is still to come.
    engine::Destroy(selector->object());
    Frames(0.02);
    EXPECT_EQ(engine::tween::ActiveCount(), 0);
    // A leftover delayed call would fire within this second and add "complete" to the log.
    Frames(1.0);
    EXPECT_EQ(log.find("complete", log.find("changed:item_b")), std::string::npos);
}

}  // namespace
