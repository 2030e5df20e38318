/*
 * Exercises the object pool with a small template, a parent and one child that both record their
 * pool notices. A spawn finds or creates the pool of its template and hands out an idle copy or a
 * new one; a release deactivates the copy and parks it for the next spawn. The tests follow this
 * cycle through the pool's size, the count of spawned copies and the recorded notices. They also
 * destroy copies and templates behind the manager's back to see how its records recover.
 */
#include "framework/app/pool_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_fixture.h"
#include "engine/core/pool_listener.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace {

using engine::LogLevel;
using engine::Ref;
using engine::SceneObject;

// Records each notice with whether its object was active at that moment.
class Notices : public engine::Component, public engine::IPoolListener {
  public:
    // Uses the object's own active flag, so the entry tells whether the notice came before or
    // after the pool switched the object.
    void OnSpawned() override {
        log.push_back(std::string("spawned:") + (object().activeSelf() ? "on" : "off"));
    }
    void OnDespawned() override {
        log.push_back(std::string("despawned:") + (object().activeSelf() ? "on" : "off"));
    }
    std::vector<std::string> log;
};

// Builds the template afresh for each test. The child carries its own Notices so that tests can
// see whether a notice reaches below the root of a copy.
class PoolManagerTest : public AppFixture {
  protected:
    PoolManagerTest() {
        // The component type is registered before the template and its child add it.
        engine::TypeRegistry::Global().Component<Notices>("Test.PoolNotices");
        SceneObject& t = world->CreateObject("Coin");
        t.AddComponent<Notices>();
        world->CreateObject("Shine", t).AddComponent<Notices>();
        coin = Ref<SceneObject>(t);
    }
    Lum::PoolManager& pools() { return *Lum::PoolManager::Instance(); }
    // Valid only once the template has a pool: FindPool gives null before the first spawn or
    // warm-up, and the result is used unchecked.
    int PoolSize() { return pools().FindPool(coin)->Count(); }

    Ref<SceneObject> coin;
};

TEST_F(PoolManagerTest, FirstSpawnMakesAPoolOfOneAndWarmingTwiceKeepsIt) {
    EXPECT_EQ(pools().FindPool(coin), nullptr);
    Ref<SceneObject> copy = pools().SpawnObject(coin);
    ASSERT_TRUE(copy);
    EXPECT_EQ(PoolSize(), 1);
    // Asking for 5 adds nothing, because a pool already exists for this template. WarmPool sets
    // the size only when it creates the pool, as the 3 and then 7 below show again.
    pools().WarmPool(coin, 5);
    EXPECT_EQ(PoolSize(), 1);

    Ref<SceneObject> other = world->CreateObject("Tip");
    pools().WarmPool(other, 3);
    EXPECT_EQ(pools().FindPool(other)->Count(), 3);
    pools().WarmPool(other, 7);
    EXPECT_EQ(pools().FindPool(other)->Count(), 3);
}

TEST_F(PoolManagerTest, SpawnedCopyIsActiveAtItsPoseWithOnSpawnedAlreadyReceived) {
    const engine::Vector3 at{1, 2, 3};
    const engine::Quaternion turn = engine::Quaternion::Euler({0, 90, 0});
    Ref<SceneObject> copy = pools().SpawnObject(coin, at, turn);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.Get(), coin.Get());
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_TRUE(engine::Vector3::Distance(copy->transform().position(), at) < 1e-5f);
    EXPECT_TRUE(engine::Quaternion::Angle(copy->transform().rotation(), turn) < 1e-3f);
    // "on" shows that the copy was activated before it was notified, so a listener can rely on an
    // active object.
    EXPECT_EQ(copy->GetComponent<Notices>()->log, std::vector<std::string>{"spawned:on"});
    auto* child = copy->transform().GetChild(0).object().GetComponent<Notices>();
    EXPECT_EQ(child->log, std::vector<std::string>{"spawned:on"});
    // The notices go to the copy; the template receives none.
    EXPECT_TRUE(coin->GetComponent<Notices>()->log.empty());
}

TEST_F(PoolManagerTest, ReleaseParksTheCopyUnderTheManagerAndASecondReleaseFails) {
    Ref<SceneObject> copy = pools().SpawnObject(coin, {5, 0, 0}, engine::Quaternion::identity);
    // A delay of 0 releases within the call, so the checks below need no Step.
    EXPECT_TRUE(pools().ReleaseObject(copy, 0));
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->transform().parent(), &pools().transform());
    // The despawn notice says "on": listeners hear of the release before the copy is deactivated.
    EXPECT_EQ(copy->GetComponent<Notices>()->log, (std::vector<std::string>{"spawned:on", "despawned:on"}));
    EXPECT_FALSE(pools().ReleaseObject(copy, 0));
    EXPECT_FALSE(pools().ReleaseObject(nullptr, 0));
    EXPECT_FALSE(pools().ReleaseObject(coin, 0));  // the template itself was never spawned

    Ref<SceneObject> again = pools().SpawnObject(coin);
    EXPECT_EQ(again.Get(), copy.Get());  // reused, not a new copy
    EXPECT_EQ(PoolSize(), 1);
}

TEST_F(PoolManagerTest, DelayedReleaseWaitsHalfASecond) {
    Ref<SceneObject> copy = pools().SpawnObject(coin);
    // The call returns true at once, although the copy stays active and counted as spawned until
    // the delay has run.
    EXPECT_TRUE(pools().ReleaseObject(copy, 0.5f));
    Step(24, 0.02);  // 0.48 s
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(pools().SpawnedCount(), 1);
    // One more step would land exactly on 0.5 s, where rounding could decide the result; two reach
    // 0.52 s.
    Step(2, 0.02);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(pools().SpawnedCount(), 0);
}

TEST_F(PoolManagerTest, DestroyedIdleCopyIsReplacedInAPoolOfOne) {
    Ref<SceneObject> first = pools().SpawnObject(coin);
    pools().ReleaseObject(first, 0);
    engine::Destroy(*first);
    // The destroyed object is gone, and its Ref reads as empty, only after the frame has run.
    Step();
    ASSERT_FALSE(first);
    Ref<SceneObject> next = pools().SpawnObject(coin);
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->activeSelf());
    // The new copy takes the place of the dead one, so the pool does not grow to 2.
    EXPECT_EQ(PoolSize(), 1);
    EXPECT_TRUE(pools().ReleaseObject(next, 0));
}

TEST_F(PoolManagerTest, CopyDestroyedWhileSpawnedLeavesNoContainer) {
    Ref<SceneObject> a = pools().SpawnObject(coin);
    Ref<SceneObject> b = pools().SpawnObject(coin);
    EXPECT_EQ(PoolSize(), 2);
    engine::Destroy(*a);
    Step();
    // The empty Ref still identifies the entry made when the copy was spawned. The first release
    // removes that entry and returns true; the second finds nothing and returns false.
    EXPECT_TRUE(pools().ReleaseObject(a, 0));  // forgotten, and its container goes
    EXPECT_EQ(PoolSize(), 1);
    EXPECT_EQ(pools().FindPool(coin)->CountUsedItems(), 1);
    EXPECT_FALSE(pools().ReleaseObject(a, 0));
    EXPECT_TRUE(pools().ReleaseObject(b, 0));
    EXPECT_EQ(pools().SpawnedCount(), 0);
}

TEST_F(PoolManagerTest, DeadTemplateYieldsNoneAndNoPool) {
    Ref<SceneObject> gone = world->CreateObject("Gone");
    engine::Destroy(*gone);
    Step();
    EXPECT_FALSE(pools().SpawnObject(gone));
    EXPECT_TRUE(console().Contains(LogLevel::Error, "PoolManager"));
    EXPECT_EQ(pools().FindPool(gone), nullptr);

    // A template dying after its pool was made: the idle copy still serves, then nothing more is made.
    Ref<SceneObject> copy = pools().SpawnObject(coin);
    pools().ReleaseObject(copy, 0);
    engine::Destroy(*coin);
    Step();
    // With the template dead, the spawn yields none although an idle copy was left in its pool,
    // and nothing is counted as spawned.
    EXPECT_FALSE(pools().SpawnObject(coin));
    EXPECT_EQ(pools().SpawnedCount(), 0);
}

TEST_F(PoolManagerTest, ClearPoolDestroysEveryCopyAndForgetsThePools) {
    Ref<SceneObject> idle = pools().SpawnObject(coin);
    Ref<SceneObject> out = pools().SpawnObject(coin);
    pools().ReleaseObject(idle, 0);
    // Takes both the idle copy and the one still in use. The spawn records go too, so releasing
    // the second copy afterwards returns false.
    pools().ClearPool();
    Step();
    EXPECT_FALSE(idle);
    EXPECT_FALSE(out);
    EXPECT_EQ(pools().FindPool(coin), nullptr);
    EXPECT_FALSE(pools().ReleaseObject(out, 0));
    Ref<SceneObject> fresh = pools().SpawnObject(coin);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(PoolSize(), 1);
}

}  // namespace
