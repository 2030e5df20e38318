/*
 * Compares a plain singleton with four base classes for components that act as singletons. They
 * differ in what Instance does when there is none, which is to return null or to create one, and
 * in whether the component survives the load of a new scene. In each case the first component
 * registered wins and Init runs once on it. Tests hold objects through engine::Ref where they may
 * be destroyed, since a Ref then turns false instead of dangling.
 */
#include <gtest/gtest.h>

#include "core_fixture.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/scene/scenes.h"
#include "framework/core/singleton.h"
#include "framework/core/singleton_mono_behavior.h"
#include "framework/core/singleton_mono_behavior_auto_create.h"
#include "framework/core/singleton_mono_behavior_auto_create_no_destroy.h"
#include "framework/core/singleton_mono_behavior_no_destroy.h"

namespace {

// Kept outside the class so that the count is not lost with the instance; ResetManagers sets it
// back to 0.
int g_plainInits = 0;

class PlainMgr : public Singleton<PlainMgr> {
  public:
    void Init() override {
        ++g_plainInits;
        initialised = true;
    }
    bool initialised = false;

  private:
    // The constructor is private, so that only the base class, as a friend, can create the object.
    friend class Singleton<PlainMgr>;
    PlainMgr() = default;
};

// Has to be placed in a scene by hand: Instance returns null until then.
class SceneMgr : public SingletonMonoBehavior<SceneMgr> {
  public:
    void Init() override { ++inits; }
    int inits = 0;
};

// Also has to be placed by hand, but its object is carried over when a new scene loads.
class KeptMgr : public SingletonMonoBehaviorNoDestroy<KeptMgr> {
  public:
    void Init() override { ++inits; }
    int inits = 0;
};

// Created on demand on an object named "SingletonObject". It brings no persistence of its own, so
// its life depends on the object it sits on.
class AutoMgr : public SingletonMonoBehaviorAutoCreate<AutoMgr> {
  public:
    void Init() override { ++inits; }
    int inits = 0;
};

// Created on demand like AutoMgr, and it also makes the object it sits on persistent.
class AutoKeptMgr : public SingletonMonoBehaviorAutoCreateNoDestroy<AutoKeptMgr> {
  public:
    void Init() override { ++inits; }
    int inits = 0;
};

class SingletonTest : public CoreFixture {
  protected:
    // Registrations and the scene list are static, so they are cleared on both sides of a test and
    // nothing leaks into the next.
    SingletonTest() {
        ResetManagers();
        engine::Scenes::Reset();
    }
    ~SingletonTest() override {
        ResetManagers();
        engine::Scenes::Reset();
    }
    // For components this drops the registration but leaves the component in its scene, which the
    // tests on unregistered components make use of.
    static void ResetManagers() {
        Lum::CoreTesting::ResetSingleton<PlainMgr>();
        Lum::CoreTesting::ResetSingletonComponent<SceneMgr>();
        Lum::CoreTesting::ResetSingletonComponent<KeptMgr>();
        Lum::CoreTesting::ResetSingletonComponent<AutoMgr>();
        Lum::CoreTesting::ResetSingletonComponent<AutoKeptMgr>();
        g_plainInits = 0;
    }

    // Looks at root objects only. The persistent scene is searched on its own, since a host that
    // was made persistent lives there.
    int CountObjectsNamed(std::string_view name) {
        int n = 0;
        for (engine::Scene* scene : world->Scenes())
            for (engine::SceneObject* root : scene->GetRootObjects())
                if (root->name() == name) ++n;
        for (engine::SceneObject* root : world->persistentScene().GetRootObjects())
            if (root->name() == name) ++n;
        return n;
    }

    // A single-mode load of a scene built by `builder` (empty by default): every object that is not
    // persistent goes.
    void LoadNewScene(
        const std::string& name, engine::Scenes::Builder builder = [](engine::Scene&) {}) {
        engine::Scenes::RegisterBuiltIn(name, std::move(builder));
        engine::Scenes::Load(name);
        // Destruction is deferred to the end of a frame, so this step has to pass before a caller
        // can trust its Refs.
        Step();
    }
};

TEST_F(SingletonTest, PlainSingletonRunsInitBeforeItIsReturned) {
    PlainMgr* first = PlainMgr::Instance();
    EXPECT_TRUE(first->initialised);
    EXPECT_EQ(PlainMgr::Instance(), first);
    EXPECT_EQ(g_plainInits, 1);
}

TEST_F(SingletonTest, TwoSceneObjectsWithASceneSingleton) {
    EXPECT_EQ(SceneMgr::Instance(), nullptr);
    auto& first = world->CreateObject("first").AddComponent<SceneMgr>();
    // Registration happens inside AddComponent, before any step. The count also includes the
    // duplicate until it is really destroyed, so it goes 1, 2 and then back to 1.
    EXPECT_EQ(Lum::CoreTesting::InstanceCount<SceneMgr>(), 1);
    auto& second = world->CreateObject("second").AddComponent<SceneMgr>();
    EXPECT_EQ(Lum::CoreTesting::InstanceCount<SceneMgr>(), 2);
    EXPECT_EQ(SceneMgr::Instance(), &first);
    EXPECT_EQ(first.inits, 1);
    EXPECT_EQ(second.inits, 0);
    EXPECT_TRUE(second.IsPendingDestroy());
    // Taken before the step, so that the check afterwards does not touch a destroyed object.
    engine::Ref<engine::SceneObject> secondObject(second.object());
    Step();
    EXPECT_EQ(Lum::CoreTesting::InstanceCount<SceneMgr>(), 1);
    EXPECT_TRUE(secondObject);  // the component went, not its object
    engine::Destroy(first);
    Step();
    EXPECT_EQ(Lum::CoreTesting::InstanceCount<SceneMgr>(), 0);
    EXPECT_EQ(SceneMgr::Instance(), nullptr);
}

TEST_F(SingletonTest, AutoCreateMakesOneHostAndSharesIt) {
    AutoMgr* mgr = AutoMgr::Instance();
    ASSERT_NE(mgr, nullptr);
    EXPECT_EQ(mgr->inits, 1);
    EXPECT_EQ(mgr->object().name(), "SingletonObject");
    EXPECT_EQ(AutoMgr::Instance(), mgr);
    AutoKeptMgr* kept = AutoKeptMgr::Instance();
    ASSERT_NE(kept, nullptr);
    // Both auto-create classes look for a host by the same name, so the second one joins the first
    // one's object.
    EXPECT_EQ(&kept->object(), &mgr->object());
    EXPECT_EQ(CountObjectsNamed("SingletonObject"), 1);
}

TEST_F(SingletonTest, HandPlacedHostIsTaken) {
    // The host is found by its name alone, so an object placed by hand serves as well as a created
    // one.
    engine::SceneObject& placed = world->CreateObject("SingletonObject");
    AutoMgr* mgr = AutoMgr::Instance();
    EXPECT_EQ(&mgr->object(), &placed);
    EXPECT_EQ(CountObjectsNamed("SingletonObject"), 1);
}

TEST_F(SingletonTest, ReleaseThenInstanceGivesANewComponent) {
    // A raw pointer would dangle after the step; the Ref can still be tested and compared.
    engine::Ref<AutoKeptMgr> first(AutoKeptMgr::Instance());
    AutoKeptMgr::ReleaseInstance();
    // Same frame: the released one is pending destruction and passed over.
    engine::Ref<AutoKeptMgr> sameFrame(AutoKeptMgr::Instance());
    ASSERT_TRUE(sameFrame);
    EXPECT_NE(sameFrame, first);
    EXPECT_EQ(sameFrame->inits, 1);
    Step();
    EXPECT_FALSE(first);
    // The second round puts a step between release and request, so the old component is already
    // gone when Instance looks.
    AutoKeptMgr::ReleaseInstance();
    Step();
    engine::Ref<AutoKeptMgr> nextFrame(AutoKeptMgr::Instance());
    ASSERT_TRUE(nextFrame);
    EXPECT_NE(nextFrame, sameFrame);
}

TEST_F(SingletonTest, OneUnregisteredComponentIsAdopted) {
    auto& placed = world->CreateObject("holder").AddComponent<AutoMgr>();
    Lum::CoreTesting::ResetSingletonComponent<AutoMgr>();  // registration lost, component still there
    EXPECT_EQ(AutoMgr::Instance(), &placed);
    EXPECT_EQ(placed.inits, 1);  // its Init already ran; not again
}

TEST_F(SingletonTest, SeveralUnregisteredComponentsKeepTheFirst) {
    auto& first = world->CreateObject("a").AddComponent<AutoMgr>();
    // The reset after each add is what lets several exist: with the first still registered, the
    // next would be treated as a duplicate as soon as it was added.
    Lum::CoreTesting::ResetSingletonComponent<AutoMgr>();
    auto& second = world->CreateObject("b").AddComponent<AutoMgr>();  // registers itself
    Lum::CoreTesting::ResetSingletonComponent<AutoMgr>();
    auto& third = world->CreateObject("c").AddComponent<AutoMgr>();
    Lum::CoreTesting::ResetSingletonComponent<AutoMgr>();
    // Instance finds all three in the world, keeps the first and marks the others for destruction.
    EXPECT_EQ(AutoMgr::Instance(), &first);
    EXPECT_TRUE(second.IsPendingDestroy());
    EXPECT_TRUE(third.IsPendingDestroy());
    EXPECT_FALSE(first.IsPendingDestroy());
}

TEST_F(SingletonTest, NoDestroyBasesSurviveASceneLoad) {
    // The order matters: AutoKeptMgr makes the host persistent, and AutoMgr survives the load only
    // because it then lands on that same host.
    engine::Ref<AutoKeptMgr> kept(AutoKeptMgr::Instance());
    engine::Ref<AutoMgr> onHost(AutoMgr::Instance());  // on the host, which is persistent now
    auto& sceneKept = world->CreateObject("root").AddComponent<KeptMgr>();
    engine::Ref<KeptMgr> keptRef(sceneKept);
    EXPECT_EQ(KeptMgr::Instance(), &sceneKept);
    LoadNewScene("level");
    EXPECT_TRUE(kept);
    EXPECT_TRUE(onHost);
    EXPECT_TRUE(keptRef);
    EXPECT_EQ(KeptMgr::Instance(), keptRef.Get());
}

TEST_F(SingletonTest, DuplicateAutoCreateNoDestroyInANewSceneIsRemovedButItsObjectLivesOn) {
    engine::Ref<AutoKeptMgr> kept(AutoKeptMgr::Instance());
    engine::Ref<engine::SceneObject> carrier;
    engine::Ref<AutoKeptMgr> duplicate;
    LoadNewScene("with duplicate", [&](engine::Scene&) {
        // The builder runs during the load, while the kept instance is registered, so this
        // component is a duplicate from the start.
        engine::SceneObject& object = engine::World::Current().CreateObject("carrier");
        carrier = object;
        duplicate = object.AddComponent<AutoKeptMgr>();
    });
    EXPECT_TRUE(carrier);
    EXPECT_FALSE(duplicate);  // removed at the end of its first frame
    EXPECT_EQ(AutoKeptMgr::Instance(), kept.Get());
    EXPECT_EQ(kept->inits, 1);
    // A second load proves that the carrier is persistent: adding the duplicate had already moved
    // its object out of the scene, and removing the component does not undo that.
    LoadNewScene("later");
    EXPECT_TRUE(carrier);  // carried over to later scenes
    EXPECT_EQ(&carrier->scene(), &world->persistentScene());
}

TEST_F(SingletonTest, AutoCreateOffTheHostDiesWithItsScene) {
    auto& placed = world->CreateObject("scene object").AddComponent<AutoMgr>();
    engine::Ref<AutoMgr> placedRef(placed);
    // The component sits on an ordinary scene object, so it goes with the scene. Instance must
    // then not return the dead one, but create a new one on the host.
    LoadNewScene("next");
    EXPECT_FALSE(placedRef);
    AutoMgr* fresh = AutoMgr::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->object().name(), "SingletonObject");
}

TEST_F(SingletonTest, NonCreatingBasesReturnNone) {
    EXPECT_EQ(SceneMgr::Instance(), nullptr);
    EXPECT_EQ(KeptMgr::Instance(), nullptr);
}

}  // namespace
