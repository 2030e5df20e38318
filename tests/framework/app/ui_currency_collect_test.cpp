// The coin burst: completion timing, burst styles, landing, disabling mid-flight, Run, a missing template.
#include <string>

#include "app_fixture.h"
#include "engine/animation/tween.h"
#include "engine/core/time.h"
#include "framework/app/ui_currency_collect.h"

namespace {

using engine::Ref;
using engine::SceneObject;

// Builds one collector with a coin template, a start and a wallet at (100, 50), with values small
// enough for a whole burst to fit into 60 steps. Tests set the coin count themselves.
class CurrencyTest : public AppFixture {
  protected:
    CurrencyTest() {
        engine::tween::Init({});
        SceneObject& host = world->CreateObject("Coins");
        SceneObject& coin = world->CreateObject("coin", host);
        collect = &host.AddComponent<UICurrencyCollect>();
        collect->prefab = coin.transform();
        collect->startTarget = world->CreateObject("Start").transform();
        SceneObject& wallet = world->CreateObject("Wallet");
        wallet.transform().SetPosition({100, 50, 0});
        collect->collectTarget = wallet.transform();
        collect->range = 10;
        collect->timeToStop = 0.1f;
        // With equal limits the random flight time has nothing to choose, so the landing time can
        // be predicted.
        collect->minTimeToCollect = collect->maxTimeToCollect = 0.5f;
        collect->endScale = 2;
        Step();  // Start: the template is put away
    }
    ~CurrencyTest() override { engine::tween::KillAll(); }

    // Counts the children under the collector's coin parent; no parent means no coins. With
    // activeOnly false it also counts coins that have landed and are hidden but not yet removed.
    int Coins(bool activeOnly = true) const {
        engine::Transform* parent = collect->transform().Find(UICurrencyCollect::kParentName);
        if (parent == nullptr) return 0;
        int n = 0;
        for (int i = 0; i < parent->childCount(); ++i)
            if (!activeOnly || parent->GetChild(i).object().activeSelf()) ++n;
        return n;
    }

    UICurrencyCollect* collect = nullptr;
    int called = 0;
};

TEST_F(CurrencyTest, OneCoinCallsBackOnceAfterRestAndFlight) {
    EXPECT_FALSE(collect->prefab->object().activeSelf());
    collect->cnt = 1;
    const float start = engine::Time().time();
    float at = -1;
    collect->PlayCurrencyFly([&] {
        ++called;
        at = engine::Time().time() - start;
    });
    EXPECT_TRUE(collect->isPlaying());
    Step(60);
    EXPECT_EQ(called, 1);
    // The sum is 0.62 s, and the tolerance allows about two frames of 0.02 s either way.
    EXPECT_NEAR(at, 0.02f + 0.1f + 0.5f, 0.045f) << "a frame to appear, the rest, the flight";
    EXPECT_FALSE(collect->isPlaying());
}

TEST_F(CurrencyTest, StepShowsACoinAFrameAndExpoAllAtOnce) {
    collect->cnt = 4;
    collect->PlayCurrencyFly(nullptr);
    // Four frames are 0.08 s, less than the 0.1 s rest, so no coin has landed and the active ones
    // equal those shown so far.
    for (int frame = 1; frame <= 4; ++frame) {
        Step();
        EXPECT_EQ(Coins(), frame);
    }
    // Lets the first burst land, so that its coins are hidden and do not count in the second.
    Step(60);
    collect->currencyExpType = CurrencyExpType::kExpo;
    collect->PlayCurrencyFly(nullptr);
    // No step lies between the call and this check, so the expo style must make its coins inside
    // the call.
    EXPECT_EQ(Coins(), 4) << "all in the first frame";
    EXPECT_FALSE(collect->isPlaying()) << "every coin started: the burst is no longer playing";
}

// Draws per coin: the spread (angle, radius), then the control point's x and y, then the flight time.
TEST_F(CurrencyTest, TheControlPointLiesOnTheSideOfTheCentreTheCoinBurstTo) {
    collect->minTimeToCollect = collect->maxTimeToCollect = 0.4f;
    collect->cnt = 1;
    struct Case {
        double angle;
        float expectedX;  // the control point's x: the side's end of [-5, 0] or [0, 5]
    };
    for (const Case& c : {Case{0.5, -5.0f}, Case{0.0, 5.0f}}) {
        SCOPED_TRACE(c.angle);
        // Left (angle pi): x = Range(-5, 0) at 0 gives -5. Right (angle 0): x = Range(0, 5) at 1 gives 5.
        const double xFraction = c.angle == 0.5 ? 0.0 : 1.0;
        // The angle is drawn as a share of a full turn, so 0.5 is pi. With a radius draw of 1 and
        // a range of 10 the coin bursts to x = -10, or to x = 10 for angle 0.
        world->random().Script({c.angle, 1.0, xFraction, 1.0, 0.0});
        collect->PlayCurrencyFly(nullptr);
        engine::tween::Tween path;
        for (int i = 0; i < 30 && !path; ++i) {
            Step();
            // The flight is the second tween; waiting until it is active skips the rest before it,
            // so the elapsed time below counts the flight alone.
            if (collect->tweener.size() == 2 && collect->tweener[1].IsActive()) path = collect->tweener[1];
        }
        ASSERT_TRUE(path);
        while (path.elapsed() < 0.2 - 1e-6) Step();
        engine::Transform* parent = collect->transform().Find(UICurrencyCollect::kParentName);
        // The last child is the newest coin. The coin of the first case is still there, hidden,
        // when the second case runs, so taking the first child would read the wrong one.
        const engine::Vector3 p = parent->GetChild(parent->childCount() - 1).position();
        const float p0x = c.angle == 0.5 ? -10.0f : 10.0f;
        // Halfway along the curve: (p0 + 2c + p2) / 4.
        EXPECT_NEAR((4 * p.x - p0x - 100) / 2, c.expectedX, 1e-3f);
        // Solving the halfway formula for c gives (4p - p0 - p2) / 2. With c.x = -5 the coin is at
        // x = (-10 - 10 + 100) / 4 = 20, and (80 + 10 - 100) / 2 leads back to -5.
        EXPECT_NEAR((4 * p.y - 0 - 50) / 2, 5.0f, 1e-3f);
        Step(40);
    }
}

TEST_F(CurrencyTest, ALandedCoinIsHiddenAtOnceAndGoneTenFlightsLater) {
    collect->cnt = 1;
    collect->PlayCurrencyFly([&] {
        ++called;
        EXPECT_EQ(Coins(), 0) << "hidden from the moment it lands";
        EXPECT_EQ(Coins(false), 1);
    });
    // 32 steps are 0.64 s, just past the landing at about 0.62 s.
    Step(32);
    ASSERT_EQ(called, 1);
    // 280 steps are 5.6 s, still under the landing plus ten flights of 0.5 s, about 5.62 s; the
    // five steps after it reach 5.7 s.
    Step(248);
    EXPECT_EQ(Coins(false), 1) << "still there just under 10 x T later";
    Step(5);
    EXPECT_EQ(Coins(false), 0);
}

TEST_F(CurrencyTest, DisablingOrDeactivatingMidBurstRemovesEveryCoinAndNoCallbackComes) {
    for (bool deactivate : {false, true}) {
        SCOPED_TRACE(deactivate);
        called = 0;
        // The same collector serves both rounds, so the switch turned off in the first has to be
        // turned on again.
        collect->object().SetActive(true);
        collect->SetEnabled(true);
        collect->cnt = 5;
        collect->PlayCurrencyFly([&] { ++called; });
        Step(3);  // three coins out, two to come
        if (deactivate)
            collect->object().SetActive(false);
        else
            collect->SetEnabled(false);
        Step(2);
        EXPECT_EQ(collect->transform().Find(UICurrencyCollect::kParentName), nullptr);
        EXPECT_TRUE(collect->tweener.empty());
        // Long enough for rest and flight of all five coins, so a coin or callback that survived
        // the disabling would show up here.
        Step(60);
        EXPECT_EQ(called, 0);
        EXPECT_EQ(collect->transform().Find(UICurrencyCollect::kParentName), nullptr) << "no coin after";
    }
}

TEST_F(CurrencyTest, RunLeavesTheCountAndCallbackAlone) {
    collect->cnt = 1;
    collect->PlayCurrencyFly([&] { ++called; });
    Step(40);
    ASSERT_EQ(called, 1);
    // The first burst has brought the count to 0 and left its callback in place. Run resets
    // neither, so two landings take the count to -2 and call the callback twice more.
    collect->Run(2, {5, 5, 0}, {0, 0, 0});
    Step(40);
    EXPECT_EQ(collect->m_curLeftCnt, -2);
    EXPECT_EQ(called, 3) << "the old callback runs again as the count goes below zero";
}

TEST_F(CurrencyTest, MissingTemplateOrTargetCallsBackAtOnceWithTheError) {
    collect->cnt = 3;
    collect->prefab = nullptr;
    collect->PlayCurrencyFly([&] { ++called; });
    // The callback comes without a step, so a caller waiting for the coins is not held up by a
    // missing template.
    EXPECT_EQ(called, 1);
    EXPECT_EQ(console().Count(engine::LogLevel::Error, "no prefab"), 1u);
    // Run reports the same error but does not call the callback, so the count of calls stays at 1
    // to the end.
    collect->Run(3, {}, {});
    EXPECT_EQ(console().Count(engine::LogLevel::Error, "no prefab"), 2u);
    Step(5);
    EXPECT_EQ(Coins(false), 0);
    EXPECT_EQ(called, 1);
}

}  // namespace
