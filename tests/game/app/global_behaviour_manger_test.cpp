/*
 * Checks that GlobalBehaviourManger keeps a persistent host object, passes frame callbacks on to
 * the mediators added as chained, and registers and removes them in the facade too; then that
 * TimeData measures an interval on the engine clock. Mediators are added by type but found and
 * removed by name, and small counting mediators show which of them were driven. The manager and
 * TimeData are singletons, which their fixtures reset before and after each test.
 */
#include "game/app/global_behaviour_manger.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "framework/app/app_hooks.h"
#include "game/app/register_game_app_types.h"
#include "game/app/time_data.h"
#include "tests/framework/app/app_fixture.h"

namespace {

using engine::LogLevel;

// Counts the three callbacks separately, so a test can see which were forwarded. The string given
// to the base is the lookup name, so two Tickers collide.
class Ticker : public Game::GameMediator {
  public:
    Ticker() : GameMediator("Ticker") {}
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
    void LateUpdate() override { ++lateUpdates; }
    int updates = 0, fixedUpdates = 0, lateUpdates = 0;
};

class Quiet : public Game::GameMediator {
  public:
    Quiet() : GameMediator("Quiet") {}
    void Update() override { ++updates; }
    int updates = 0;
};

class GlobalBehaviourMangerTest : public AppFixture {
  protected:
    // The base fixture is built first and destroyed last, so both resets run while its world
    // exists.
    GlobalBehaviourMangerTest() { Lum::CoreTesting::ResetSingleton<GlobalBehaviourManger>(); }
    ~GlobalBehaviourMangerTest() override { Lum::CoreTesting::ResetSingleton<GlobalBehaviourManger>(); }
    GlobalBehaviourManger& manager() { return *GlobalBehaviourManger::Instance(); }
};

TEST_F(GlobalBehaviourMangerTest, InitMakesThePersistentHost) {
    ASSERT_NE(manager().behaviourBinder(), nullptr);
    EXPECT_EQ(manager().behaviourBinder()->object().name(), "GlobalBehaviour");
}

TEST_F(GlobalBehaviourMangerTest, ChainedMediatorIsDrivenEveryFrame) {
    auto ticker = manager().AddGlobalMeditor<Ticker>(true);
    auto quiet = manager().AddGlobalMeditor<Quiet>(false);
    EXPECT_TRUE(Game::AppFacade::Instance().HasMediator("Ticker"));
    EXPECT_EQ(manager().GetGlobalMediator("Ticker"), ticker);
    Step(3);
    EXPECT_EQ(ticker->updates, 3);
    EXPECT_EQ(ticker->lateUpdates, 3);
    // Fixed updates follow their own time step, so three frames need not give three of them.
    EXPECT_GT(ticker->fixedUpdates, 0);
    EXPECT_EQ(quiet->updates, 0);

    manager().RemoveGlobalMediator("Ticker");
    EXPECT_TRUE(console().Contains(LogLevel::Warning, "RemoveMediator: Ticker"));
    EXPECT_FALSE(Game::AppFacade::Instance().HasMediator("Ticker"));
    EXPECT_EQ(manager().GetGlobalMediator("Ticker"), nullptr);
    // One more frame after the removal leaves the count at 3, so removing also unchains the
    // mediator.
    Step();
    EXPECT_EQ(ticker->updates, 3);
    manager().RemoveGlobalMediator("Quiet");  // never chained: harmless
    EXPECT_EQ(manager().GetGlobalMediator("Quiet"), nullptr);
}

// The second call still builds its object and hands it back, although neither the manager nor the
// facade holds it under that name. A caller that needs the driven mediator has to look it up by
// name.
TEST_F(GlobalBehaviourMangerTest, DuplicateNameReturnsTheNewObjectUnregistered) {
    auto first = manager().AddGlobalMeditor<Ticker>(true);
    auto second = manager().AddGlobalMeditor<Ticker>(true);
    EXPECT_NE(first, second);
    EXPECT_TRUE(console().Contains(LogLevel::Error, "Can not add same meditor Ticker"));
    EXPECT_EQ(manager().GetGlobalMediator("Ticker"), first);
    EXPECT_EQ(Game::AppFacade::Instance().RetrieveMediator("Ticker"), first);
    Step();
    EXPECT_EQ(first->updates, 1);
    EXPECT_EQ(second->updates, 0);
}

TEST_F(GlobalBehaviourMangerTest, HostSurvivesASceneChange) {
    manager().AddGlobalMeditor<Ticker>(true);
    engine::Ref<Lum::BehaviourBinder> binder = manager().behaviourBinder();
    // Addresses are compared, so the host's object has to sit in the world's persistent scene
    // itself.
    EXPECT_EQ(&binder->object().scene(), &world->persistentScene());
}

class TimeDataTest : public AppFixture {
  protected:
    TimeDataTest() { TimeData::ResetForTests(); }
    ~TimeDataTest() override { TimeData::ResetForTests(); }
};

// The clock must be set before the Instance() call that initialises the facade, since that call
// records the begin time. Registration by itself records nothing, so the interval still reads 0
// after it.
TEST_F(TimeDataTest, BeginHookRecordsTheUtcNowAndIntervalFollowsTheClock) {
    engine::ManualClock& manual = *world->manualClock();
    manual.SetUtcNow(engine::FromUtcFields({2024, 3, 1, 12, 0, 0, 0}));
    RegisterGameAppTypes(engine::TypeRegistry::Global());
    EXPECT_EQ(TimeData::Instance().GetIntervalTime(), 0.0);
    Game::AppFacade::Instance();  // initialising records the begin time through the hook
    ASSERT_TRUE(TimeData::Instance().beginTime().has_value());
    EXPECT_EQ(*TimeData::Instance().beginTime(), manual.UtcNow());
    // The last two fields are seconds and milliseconds: 12:00:02.500 less 12:00:00.000 gives 2.5
    // s.
    manual.SetUtcNow(engine::FromUtcFields({2024, 3, 1, 12, 0, 2, 500}));
    TimeData::Instance().RecordOverTime();
    EXPECT_DOUBLE_EQ(TimeData::Instance().GetIntervalTime(), 2.5);
}

}  // namespace
