/*
 * Flies FlyToTarget components through real frames and checks the path they take, the order of
 * their events and the ways a flight can end: arrival, Stop, a lost target or a destroyed
 * component. Most tests build a flyer and a target with MakeFlyer, start the flight with FlyLogged
 * and advance time with Step, at 0.02 s a frame. Event and callback names go into one shared log,
 * so comparing the whole log proves the order of calls and also that nothing else was reported.
 * Frame-by-frame progress is kept apart from the log, since its length depends on the duration.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/tween.h"
#include "game/idle/fly_to_target.h"
#include "tests/game/idle/idle_fixture.h"

namespace {

// A flyer at `from` with its five events written into one log, and a target at `to`.
class FlyToTargetTest : public IdleFixture {
  protected:
    FlyToTargetTest() { engine::tween::Init({}); }
    // Runs before the members and the base fixture go, so a tween left by an unfinished flight
    // cannot call a lambda that captured this fixture.
    ~FlyToTargetTest() override { engine::tween::KillAll(); }

    // Points target and flyerObject at the new pair, so after a second call in one test both
    // members mean the second flight. The shared log is not cleared here.
    FlyToTarget& MakeFlyer(engine::Vector3 from, engine::Vector3 to, float duration = 1) {
        target = &Make("target", nullptr, to);
        flyerObject = &Make("flyer", nullptr, from);
        FlyToTarget& fly = flyerObject->AddComponent<FlyToTarget>();
        fly.flyTarget = engine::Ref<engine::Transform>(&target->transform());
        fly.flyDuration = duration;
        // Off by default in these tests so that flyerObject can still be read after arrival; tests
        // about destruction switch it on again.
        fly.isAutoDestroy = false;
        fly.OnFlyBegin.Add([this](FlyToTarget&) { log.push_back("begin"); });
        fly.OnFlyStart.Add([this](FlyToTarget&) { log.push_back("start"); });
        // Counted instead of logged: one entry a frame would bury the order of the other events.
        fly.OnFlyUpdate.Add([this](FlyToTarget&) { ++updates; });
        fly.OnFlyStop.Add([this](FlyToTarget&) { log.push_back("stop"); });
        fly.OnFlyFinish.Add([this](FlyToTarget&) { log.push_back("finish"); });
        return fly;
    }
    // The callbacks passed to Fly log names with an "on" prefix, which tells them apart from the
    // component's events of the same moment. In the expected logs the event comes first, then its
    // callback.
    void FlyLogged(FlyToTarget& fly) {
        fly.Fly([this] { log.push_back("onStart"); }, [this](float t) { progress.push_back(t); },
                [this] { log.push_back("onFinish"); });
    }

    // Plain pointers that do not own their objects. After a destroy they dangle once the frame
    // ends, so a test that expects destruction takes an engine::Ref beforehand.
    engine::SceneObject* target = nullptr;
    engine::SceneObject* flyerObject = nullptr;
    std::vector<std::string> log;
    std::vector<float> progress;
    int updates = 0;
};

TEST_F(FlyToTargetTest, TheArcPeaksAtHalfItsHeightAboveEqualEndsAndMeetsAMovingTargetExactly) {
    FlyToTarget& fly = MakeFlyer({0, 3, 0}, {4, 3, 0});
    fly.flyType = FlyToTarget::EFlyType::Bezier;
    fly.bezierHeight = 2;
    FlyLogged(fly);
    // 25 frames of 0.02 s are 0.5 s of the 1 s flight. The expected height is what a quadratic
    // curve gives with its middle control point 2 above the ends: 0.25 * 3 + 0.5 * 5 + 0.25 * 3 =
    // 4.
    Step(25);  // t = 0.5
    EXPECT_NEAR(flyerObject->transform().position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(flyerObject->transform().position().y, 4.0f, 1e-4f);  // 3 + 2 / 2

    // The target walks away during the rest of the flight; at t = 1 the flyer stands on it.
    for (int i = 0; i < 25 && fly.IsFlying; ++i) {
        // The target moves before each frame, so a flight that stored the end point at the start
        // would miss it. The loop's IsFlying check keeps the target from walking on after the
        // landing, which would spoil the comparison below.
        target->transform().SetPosition(target->transform().position() + engine::Vector3(0, 0, 0.1f));
        Step();
    }
    EXPECT_FALSE(fly.IsFlying);
    // Compared exactly, without a tolerance: the last frame has to put the flyer on the target's
    // current position, not merely near it.
    EXPECT_EQ(flyerObject->transform().position(), target->transform().position());
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "start", "onStart", "finish", "onFinish"}));
    // OnFlyUpdate and the progress callback must come in pairs, one of each for every moving
    // frame.
    EXPECT_EQ(updates, static_cast<int>(progress.size()));
}

TEST_F(FlyToTargetTest, ALineTurnsTowardTheTargetsRotation) {
    FlyToTarget& fly = MakeFlyer({0, 0, 0}, {2, 0, 0});
    fly.isAutoRotate = true;
    target->transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    FlyLogged(fly);
    Step(25);
    EXPECT_NEAR(flyerObject->transform().position().x, 1.0f, 1e-4f);
    // Half of the turn from 0 to 90 degrees at half of the flight.
    EXPECT_NEAR(flyerObject->transform().eulerAngles().y, 45.0f, 0.5f);
    // 55 frames in all make 1.1 s, a little past the 1 s flight, so the rotation must have
    // arrived.
    Step(30);
    EXPECT_NEAR(engine::Quaternion::Angle(flyerObject->transform().rotation(), target->transform().rotation()), 0,
                0.1f);
}

TEST_F(FlyToTargetTest, ASecondFlyIsIgnoredAndStopFiresOnlyOnFlyStop) {
    FlyToTarget& fly = MakeFlyer({0, 0, 0}, {2, 0, 0});
    // 0.1 s of delay is five frames; the three frames stepped below stay inside it.
    fly.flyDelay = 0.1f;
    FlyLogged(fly);
    bool secondRan = false;
    // All three callbacks set the same flag, so it shows if any part of the second call was taken
    // up, be it at once or later in the flight.
    fly.Fly([&] { secondRan = true; }, [&](float) { secondRan = true; }, [&] { secondRan = true; });
    Step(3);  // inside the delay: flying, not moving
    EXPECT_TRUE(fly.IsFlying);
    EXPECT_EQ(flyerObject->transform().position(), engine::Vector3::zero);
    // 25 frames are 0.5 s, of which 0.4 s is flight. An even pace would give x = 0.8; the bound of
    // 0.5 leaves room for an ease that starts slowly.
    Step(22);
    const engine::Vector3 stoppedAt = flyerObject->transform().position();
    EXPECT_GT(stoppedAt.x, 0.5f);
    fly.Stop();
    EXPECT_FALSE(fly.IsFlying);
    // 1.2 s is longer than the rest of the flight, so a tween that survived Stop would show up as
    // movement or as a "finish" entry.
    Step(60);
    EXPECT_EQ(flyerObject->transform().position(), stoppedAt);
    EXPECT_FALSE(secondRan);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "start", "onStart", "stop"}));
    fly.Stop();  // not flying: nothing
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(FlyToTargetTest, ArrivalDestroysAfterOnFinishOrParentsKeepingTheWorldPose) {
    FlyToTarget& fly = MakeFlyer({0, 0, 0}, {2, 0, 0}, 0.1f);
    fly.isAutoDestroy = true;
    bool aliveInFinish = false;
    // Null start and progress callbacks are allowed, which is why "onStart" is missing from the
    // expected log. The finish callback sees the flyer already inactive but not yet destroyed.
    fly.Fly(nullptr, nullptr, [&] {
        aliveInFinish = static_cast<bool>(engine::Ref<engine::SceneObject>(flyerObject)) && !flyerObject->activeSelf();
        log.push_back("onFinish");
    });
    // Taken before stepping, because flyerObject itself may not be touched once the flyer has been
    // destroyed.
    engine::Ref<engine::SceneObject> flyer(flyerObject);
    Step(5);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "start", "finish", "onFinish"}));
    EXPECT_TRUE(aliveInFinish);
    EXPECT_FALSE(flyer);  // gone with the end-of-frame sweep

    log.clear();
    FlyToTarget& put = MakeFlyer({0, 0, 0}, {2, 1, 0}, 0.1f);
    put.isPutInTarget = true;
    // The turned and doubled target makes the check meaningful: parenting that kept the local pose
    // instead of the world pose would move the flyer away from (2, 1, 0).
    target->transform().SetRotation(engine::Quaternion::Euler(0, 30, 0));
    target->transform().SetLocalScale({2, 2, 2});
    FlyLogged(put);
    Step(6);
    EXPECT_EQ(flyerObject->transform().parent(), &target->transform());
    EXPECT_EQ(flyerObject->transform().position(), engine::Vector3(2, 1, 0));
    EXPECT_TRUE(engine::Ref<engine::SceneObject>(flyerObject));
}

TEST_F(FlyToTargetTest, TheCustomEaseFollowsTheDefaultCurve) {
    // 0.08 s is four frames, so one step lands on t = 0.25, where 3 * 0.0625 - 2 * 0.015625 =
    // 0.15625. The flight is one unit long, so x equals the reported progress, which is the eased
    // value and not 0.25.
    FlyToTarget& fly = MakeFlyer({0, 0, 0}, {1, 0, 0}, 0.08f);
    fly.flyEase = engine::tween::Ease::Custom;
    FlyLogged(fly);
    Step();  // a quarter of the flight
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_NEAR(progress[0], 0.15625f, 1e-5f);  // 3t^2 - 2t^3 at 0.25
    EXPECT_NEAR(flyerObject->transform().position().x, 0.15625f, 1e-5f);
}

TEST_F(FlyToTargetTest, SimulateRestoresTheLocalPose) {
    engine::SceneObject& holder = Make("holder", nullptr, {5, 0, 0});
    FlyToTarget& fly = MakeFlyer({0, 0, 0}, {2, 0, 0}, 0.1f);
    fly.isAutoDestroy = true;
    // The holder stands at x = 5, so the local pose (1, 2, 3) is (6, 2, 3) in the world, and a
    // restore that mixed up the two spaces would fail.
    flyerObject->transform().SetParent(&holder.transform(), false);
    flyerObject->transform().SetLocalPosition({1, 2, 3});
    fly.Simulate();
    // The flag is true again while the simulated flight is still running, yet the flyer must
    // survive its arrival.
    EXPECT_TRUE(fly.isAutoDestroy);  // restored right after the call
    Step(10);
    EXPECT_FALSE(fly.IsFlying);
    EXPECT_TRUE(engine::Ref<engine::SceneObject>(flyerObject));
    EXPECT_EQ(flyerObject->transform().parent(), &holder.transform());
    EXPECT_EQ(flyerObject->transform().localPosition(), engine::Vector3(1, 2, 3));
}

TEST_F(FlyToTargetTest, ADestroyedTargetEndsTheFlightAsAStop) {
    FlyToTarget& fly = MakeFlyer({0, 0, 0}, {2, 0, 0});
    FlyLogged(fly);
    Step(10);
    engine::Destroy(*target);
    Step();  // the target reads null from the end of this frame
    const engine::Vector3 at = flyerObject->transform().position();
    EXPECT_TRUE(fly.IsFlying);
    Step(30);
    EXPECT_FALSE(fly.IsFlying);
    // The frame that finds the target gone ends the flight without moving the flyer any further.
    EXPECT_EQ(flyerObject->transform().position(), at);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "start", "onStart", "stop"}));

    // Without a target nothing starts.
    log.clear();
    FlyLogged(fly);
    EXPECT_FALSE(fly.IsFlying);
    EXPECT_TRUE(log.empty());
}

TEST_F(FlyToTargetTest, ADestroyedComponentKillsItsTweenSilently) {
    FlyToTarget& fly = MakeFlyer({0, 0, 0}, {2, 0, 0});
    FlyLogged(fly);
    Step(5);
    // Counted while the flight runs and compared as a difference, so the check does not depend on
    // how many other tweens exist.
    const int active = engine::tween::ActiveCount();
    engine::Destroy(fly);
    Step(60);
    EXPECT_EQ(engine::tween::ActiveCount(), active - 1);
    // Neither "stop" nor "finish" follows: destroying the component reports nothing to its
    // listeners.
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "start", "onStart"}));
}

TEST_F(FlyToTargetTest, AFlyerHangingUnderItsTargetTakesTheSamePath) {
    // A pile place under a turned, scaled heap: one flyer already parented to it, one at the scene root.
    engine::SceneObject& heap = Make("heap", nullptr, {2, 0, 1});
    heap.transform().SetRotation(engine::Quaternion::Euler(0, 40, 0));
    // An uneven scale together with rotations makes local and world space differ strongly, so a
    // path worked out in the flyer's local space would bend away from the free flyer's path.
    heap.transform().SetLocalScale({2, 1, 0.5f});
    engine::SceneObject& place = Make("place", &heap.transform());
    place.transform().SetLocalPosition({0.5f, 0.2f, -1});
    place.transform().SetLocalRotation(engine::Quaternion::Euler(10, 0, 30));
    FlyToTarget* flyers[2] = {};
    for (int i = 0; i < 2; ++i) {
        engine::SceneObject& coin = Make(i == 0 ? "under" : "free", nullptr, {-1, 3, -2});
        // The true keeps the world pose, so both coins start from (-1, 3, -2) although one now
        // hangs under the place.
        if (i == 0) coin.transform().SetParent(&place.transform(), true);
        FlyToTarget& fly = coin.AddComponent<FlyToTarget>();
        fly.flyTarget = engine::Ref<engine::Transform>(&place.transform());
        fly.flyType = FlyToTarget::EFlyType::Bezier;
        fly.isAutoRotate = true;
        fly.isAutoDestroy = false;
        fly.flyDuration = 0.4f;
        fly.Fly(nullptr, nullptr, nullptr);
        flyers[i] = &fly;
    }
    // The 0.4 s flight takes 20 frames; the two extra ones check that both coins also rest
    // together after landing.
    for (int frame = 0; frame < 22; ++frame) {
        Step();
        const engine::Vector3 a = flyers[0]->transform().position();
        const engine::Vector3 b = flyers[1]->transform().position();
        EXPECT_NEAR(engine::Vector3::Distance(a, b), 0, 1e-4f) << frame;
        EXPECT_NEAR(engine::Quaternion::Angle(flyers[0]->transform().rotation(), flyers[1]->transform().rotation()), 0,
                    0.05f)
            << frame;
    }
    EXPECT_FALSE(flyers[0]->IsFlying);
    EXPECT_NEAR(engine::Vector3::Distance(flyers[0]->transform().position(), place.transform().position()), 0, 1e-5f);
}

}  // namespace

