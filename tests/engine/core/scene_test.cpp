// Scenes and searches, component lookups, build scopes, pool broadcasts and exception isolation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/pool_listener.h"
#include "engine/core/world.h"
#include "tests/engine/lifecycle_probe.h"

namespace {

using engine::SceneObject;
using engine::World;
using engine_test::Probe;
using engine_test::TakeCalls;
using Calls = std::vector<std::string>;

// An empty component for lookups to find. GoldCoin derives from it, so a search for Coin must also
// return GoldCoin instances, while a search for GoldCoin must not return a plain Coin.
struct Coin : engine::Component {};
struct GoldCoin : Coin {};
// Interfaces laid after the component part, so a cast to them moves the pointer.
struct Tapped {
    virtual ~Tapped() = default;
    int taps = 0;
};
struct Weighed {
    virtual ~Weighed() = default;
    double weight = 0;
};
// The two interfaces sit at different offsets inside the object, so a lookup that reused one
// pointer adjustment for both would hand back a wrong address for one of them.
struct TapButton : engine::Component, Weighed, Tapped {};

TEST(Scene, WorldStartsWithOneActiveSceneAndThePersistentOne) {
    World world;
    ASSERT_EQ(world.Scenes().size(), 1u);
    EXPECT_EQ(&world.activeScene(), world.Scenes()[0]);
    EXPECT_TRUE(world.persistentScene().isPersistent());
    engine::Scene& second = world.CreateScene("second");
    world.SetActiveScene(second);
    EXPECT_EQ(&world.CreateObject("o").scene(), &second);
    // The persistent scene cannot become the active one: the call logs one error and leaves the
    // second scene active.
    world.SetActiveScene(world.persistentScene());
    EXPECT_EQ(&world.activeScene(), &second);
    EXPECT_EQ(world.console().Count(engine::LogLevel::Error), 1u);
}

TEST(Scene, MarkPersistentMovesTheRoot) {
    World world;
    SceneObject& root = world.CreateObject("root");
    SceneObject& child = world.CreateObject("child", root);
    // Persistence belongs to whole trees. Marking the child moves its root and everything below
    // it, so the active scene ends with no roots and the persistent one with a single root, not
    // two.
    world.MarkPersistent(child);
    EXPECT_EQ(&root.scene(), &world.persistentScene());
    EXPECT_EQ(&child.scene(), &world.persistentScene());
    EXPECT_EQ(world.activeScene().rootCount(), 0u);
    EXPECT_EQ(world.persistentScene().rootCount(), 1u);
}

TEST(Scene, FindObjectSearchesLoadedScenesThenPersistentInPreOrder) {
    World world;
    SceneObject& kept = world.CreateObject("Target");
    // This object is created first but now lives in the persistent scene, which is searched last,
    // so it may only be found once the loaded scene has no active match left.
    world.MarkPersistent(kept);
    SceneObject& hidden = world.CreateObject("Target");
    hidden.SetActive(false);
    SceneObject& parent = world.CreateObject("p");
    // Nested one level down, yet met before the root created on the next line, because pre-order
    // finishes the subtree of p before it goes on to the following root.
    SceneObject& nested = world.CreateObject("Target", parent);
    world.CreateObject("Target");
    EXPECT_EQ(world.FindObject("Target"), &nested);
    // Names are compared with case.
    EXPECT_EQ(world.FindObject("target"), nullptr);
    nested.SetActive(false);
    // With nested inactive the search falls to the later root named Target, which is still ahead
    // of the persistent scene. The next line destroys that root, and only then does kept turn up.
    EXPECT_NE(world.FindObject("Target"), &kept);
    engine::DestroyImmediate(*world.FindObject("Target"));
    EXPECT_EQ(world.FindObject("Target"), &kept);
}

TEST(Scene, FindComponentsTakesEnabledOnActiveUnlessAskedForAll) {
    World world;
    Coin& a = world.CreateObject("a").AddComponent<Coin>();
    GoldCoin& g = world.CreateObject("g").AddComponent<GoldCoin>();
    Coin& off = world.CreateObject("off").AddComponent<Coin>();
    off.object().SetActive(false);
    Coin& disabled = world.CreateObject("d").AddComponent<Coin>();
    disabled.SetEnabled(false);
    engine::Destroy(a.object());  // pending: still found
    EXPECT_EQ(world.FindComponents<Coin>(), (std::vector<Coin*>{&a, &g}));
    // Passing true adds the component on the inactive object and the disabled one: a, g, off and d
    // make four.
    EXPECT_EQ(world.FindComponents<Coin>(true).size(), 4u);
    EXPECT_EQ(world.FindComponent<GoldCoin>(), &g);
}

TEST(Scene, GetComponentFamily) {
    World world;
    SceneObject& root = world.CreateObject("root");
    SceneObject& mid = world.CreateObject("mid", root);
    SceneObject& leaf = world.CreateObject("leaf", mid);
    SceneObject& other = world.CreateObject("other", root);
    Coin& rootCoin = root.AddComponent<Coin>();
    GoldCoin& midGold = mid.AddComponent<GoldCoin>();
    Coin& leafCoin = leaf.AddComponent<Coin>();
    Coin& otherCoin = other.AddComponent<Coin>();
    // Disabled on purpose: the single-object, parent and child lookups below look at whether
    // objects are active, not at whether the component is enabled.
    midGold.SetEnabled(false);
    EXPECT_EQ(mid.GetComponent<Coin>(), &midGold);  // derived and disabled included
    EXPECT_EQ(leaf.GetComponentInParent<GoldCoin>(), &midGold);
    // Pre-order again: mid and its leaf come before other, although other is a direct child of
    // root and leaf is not.
    EXPECT_EQ(root.GetComponentsInChildren<Coin>(),
              (std::vector<Coin*>{&rootCoin, &midGold, &leafCoin, &otherCoin}));
    // Switches off leaf as well, since it sits below mid, so both of their coins drop out of the
    // default search and come back when inactive objects are asked for.
    mid.SetActive(false);
    EXPECT_EQ(root.GetComponentsInChildren<Coin>(), (std::vector<Coin*>{&rootCoin, &otherCoin}));
    EXPECT_EQ(root.GetComponentsInChildren<Coin>(true).size(), 4u);
    EXPECT_EQ(leaf.GetComponentInParent<GoldCoin>(), nullptr);
    EXPECT_EQ(leaf.GetComponentInParent<GoldCoin>(true), &midGold);
    // The object the search starts on is held to the same rule as its children: mid is inactive,
    // so nothing is found even though it carries a coin.
    EXPECT_EQ(mid.GetComponentInChildren<Coin>(), nullptr);
    // A parent search begins with the object itself, so leafCoin finds itself before rootCoin. It
    // needs true because leaf is inactive through mid.
    EXPECT_EQ(leafCoin.GetComponentInParent<Coin>(true), &leafCoin);
}

TEST(Scene, LookupsCastAcrossInterfacesAndGiveTheSameAnswerWhenAskedAgain) {
    World world;
    SceneObject& object = world.CreateObject("object");
    Coin& coin = object.AddComponent<Coin>();
    TapButton& button = object.AddComponent<TapButton>();
    Tapped* tapped = &button;
    Weighed* weighed = &button;
    // Guards the premise of the test. If both addresses were equal, a lookup that forgot to adjust
    // the pointer would still pass.
    ASSERT_NE(static_cast<void*>(tapped), static_cast<void*>(&button));
    for (int round = 0; round < 3; ++round) {  // the first answers are worked out, later ones remembered
        SCOPED_TRACE(round);
        EXPECT_EQ(object.GetComponent<Tapped>(), tapped);
        EXPECT_EQ(object.GetComponent<Weighed>(), weighed);
        EXPECT_EQ(object.GetComponent<TapButton>(), &button);
        EXPECT_EQ(object.GetComponent<Coin>(), &coin);
        // A miss has to stay a miss in later rounds too, even with a Coin on the object that
        // GoldCoin derives from.
        EXPECT_EQ(object.GetComponent<GoldCoin>(), nullptr);
        // Counts just the two components added above; the object's transform is not among them.
        EXPECT_EQ(object.GetComponents<engine::Component>().size(), 2u);
        EXPECT_EQ(world.FindComponents<Tapped>(), std::vector<Tapped*>{tapped});
    }
}

TEST(Scene, LayerIsZeroToThirtyOne) {
    World world;
    SceneObject& o = world.CreateObject("o");
    o.SetLayer(31);
    // 32 and -1 lie just outside the range on either side. Each is refused with its own error, and
    // the layer keeps the 31 set before.
    o.SetLayer(32);
    o.SetLayer(-1);
    EXPECT_EQ(o.layer(), 31);
    EXPECT_EQ(world.console().Count(engine::LogLevel::Error, "SetLayer"), 2u);
    o.SetTag("Player");
    EXPECT_TRUE(o.CompareTag("Player"));
    EXPECT_EQ(world.CreateObject("p").tag(), "");
}

TEST(BuildScope, HoldsAwakeUntilTheOutermostClosesThenRunsByOrderThenBuildOrder) {
    World world;
    // TakeCalls hands over the recorded calls and empties the record, so this drops whatever came
    // before and the checks below see only calls made from here on.
    TakeCalls();
    {
        engine::BuildScope outer(world);
        SceneObject& root = world.CreateObject("root");
        SceneObject& child = world.CreateObject("child", root);
        {
            engine::BuildScope inner(world);
            // Added to the child before anything is added to root, so the expected order below can
            // tell the order of objects from the order of the AddComponent calls.
            child.AddComponent<Probe>();
            // Root carries two probes, and the label keeps their entries apart in the log.
            root.AddComponent<engine_test::LateProbe>().label = "rootLate";
            root.AddComponent<Probe>();
        }
        SceneObject& second = world.CreateObject("second");
        second.AddComponent<engine_test::EarlyProbe>();
        // The inner scope has already closed here, yet nothing has woken: only the outermost scope
        // lets the waiting components run.
        EXPECT_EQ(TakeCalls(), Calls{});
    }
    // The early probe leads although it was added last, and the late one closes although root was
    // built first. Between them the two plain probes run root before child. Each component gets
    // Awake and OnEnable together before the next one starts.
    EXPECT_EQ(TakeCalls(), (Calls{"second.Awake", "second.OnEnable", "root.Awake", "root.OnEnable",
                                  "child.Awake", "child.OnEnable", "rootLate.Awake", "rootLate.OnEnable"}));
}

TEST(BuildScope, DeactivatedInsideTheScopeStaysAsleep) {
    World world;
    TakeCalls();
    {
        engine::BuildScope scope(world);
        SceneObject& o = world.CreateObject("o");
        o.AddComponent<Probe>();
        // Activity is judged when the scope closes, not when the component was added, so a probe
        // added while the object was active still gets no Awake.
        o.SetActive(false);
    }
    EXPECT_EQ(TakeCalls(), Calls{});
}

struct Pooled : engine::Component, engine::IPoolListener {
    // Must be set before any broadcast reaches the component, because both callbacks write through
    // it unchecked.
    std::vector<std::string>* log = nullptr;
    void OnSpawned() override { log->push_back(name() + ".OnSpawned"); }
    void OnDespawned() override {
        log->push_back(name() + ".OnDespawned");
        // Thrown after the entry is written, so the log still proves that the call arrived.
        if (name() == "boom") throw std::runtime_error("despawn failed");
    }
};

TEST(PoolBroadcast, ReachesEveryListenerActiveInTheHierarchyEnabledOrNot) {
    World world;
    std::vector<std::string> log;
    SceneObject& root = world.CreateObject("root");
    SceneObject& boom = world.CreateObject("boom", root);
    SceneObject& off = world.CreateObject("off", root);
    SceneObject& leaf = world.CreateObject("leaf", boom);
    for (SceneObject* o : {&root, &boom, &off, &leaf}) o->AddComponent<Pooled>().log = &log;
    // A component that is no listener, which the broadcast has to pass over.
    root.AddComponent<Coin>();
    off.SetActive(false);
    // Being disabled does not shut a listener out, while the inactive object above is skipped.
    // That is why leaf is in the expected lists and off is not.
    leaf.GetComponent<Pooled>()->SetEnabled(false);
    engine::BroadcastSpawned(root);
    EXPECT_EQ(log, (std::vector<std::string>{"root.OnSpawned", "boom.OnSpawned", "leaf.OnSpawned"}));
    log.clear();
    engine::BroadcastDespawned(root);
    // The exception from boom does not end the walk: leaf, which sits below it, is still told, and
    // the failure goes to the console with its type and message.
    EXPECT_EQ(log, (std::vector<std::string>{"root.OnDespawned", "boom.OnDespawned", "leaf.OnDespawned"}));
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "std::runtime_error: despawn failed"));
    SceneObject& none = world.CreateObject("none");
    engine::BroadcastSpawned(none);  // no receiver needed
}

TEST(Guard, AnExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
    World world;
    // Frames of 0.01 s come nowhere near a fixed step of 1000 s, so no fixed updates mix into the
    // calls expected below.
    world.time().SetFixedDeltaTime(1000.0f);
    Probe& a = world.CreateObject("a").AddComponent<Probe>();
    world.CreateObject("b").AddComponent<Probe>();
    a.onUpdate = [](Probe&) { throw std::out_of_range("bad index"); };
    // The first frame gets the start-up callbacks out of the way. The TakeCalls after it discards
    // them, leaving a plain second frame to compare.
    world.Step(0.01);
    TakeCalls();
    world.Step(0.01);
    EXPECT_EQ(TakeCalls(), (Calls{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
    const auto errors = world.console().Lines(engine::LogLevel::Error);
    // One error for each of the two frames: a component that throws is called again in the next
    // frame, not switched off.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].text, "std::out_of_range: bad index\n  in Update of engine_test.Probe on \"a\"");
}

TEST(Guard, AStaleRefInACallbackCostsOnlyThatCallback) {
    World world;
    engine::Ref<SceneObject> gone = world.CreateObject("gone");
    // The Ref outlives its object. Using it in the callback below raises an error that the guard
    // around Update catches and logs, so Step itself returns normally.
    engine::DestroyImmediate(gone);
    Probe& a = world.CreateObject("a").AddComponent<Probe>();
    a.onUpdate = [gone](Probe&) { (void)gone->name(); };
    world.Step(0.01);
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "engine::MissingObjectError"));
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "engine.SceneObject"));
    TakeCalls();
}

TEST(ComponentRoutines, RefusedOnAHostInactiveInTheHierarchy) {
    World world;
    Probe& p = world.CreateObject("p").AddComponent<Probe>();
    p.object().SetActive(false);
    bool ran = false;
    // The flag comes in as a parameter because a coroutine copies its parameters into its own
    // frame, whereas captures stay in the lambda object and die with it.
    auto routine = [](bool* flag) -> engine::Routine {
        *flag = true;
        co_return;
    };
    engine::RoutineHandle handle = p.StartRoutine("r", routine(&ran));
    EXPECT_FALSE(handle);
    // Calling the lambda only creates the coroutine. Its body has not begun by the time the start
    // is refused, so the flag stays false.
    EXPECT_FALSE(ran);
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "StartRoutine(\"r\") refused"));
    TakeCalls();
}

TEST(ComponentRoutines, DeactivationStopsThemDisablingDoesNot) {
    World world;
    Probe& p = world.CreateObject("p").AddComponent<Probe>();
    int ticks = 0;
    auto tick = [](int* count) -> engine::Routine {
        // Never finishes by itself, so the handle can report done only because something stopped
        // the routine.
        while (true) {
            co_await engine::NextFrame{};
            ++*count;
        }
    };
    engine::RoutineHandle h = p.StartRoutine(tick(&ticks));
    world.Step(0.01);
    p.SetEnabled(false);
    world.Step(0.01);
    // One tick for each step: the second came after the component was disabled, which does not
    // hold routines back.
    EXPECT_EQ(ticks, 2);
    p.object().SetActive(false);
    // Stopped within the SetActive call itself, before any further step.
    EXPECT_TRUE(h.IsDone());
    world.Step(0.01);
    EXPECT_EQ(ticks, 2);
    TakeCalls();
}

TEST(ComponentRoutines, DestroyingTheComponentEndsItsRoutines) {
    World world;
    Probe& p = world.CreateObject("p").AddComponent<Probe>();
    auto forever = []() -> engine::Routine {
        while (true) co_await engine::NextFrame{};
    };
    engine::RoutineHandle h = p.StartRoutine(forever());
    // Due after a full second, so with a single 0.01 s step it never fires here.
    p.InvokeLater("k", 1.0f, [] {});
    EXPECT_TRUE(p.IsInvoking("k"));
    engine::Destroy(p);
    // Destroy only marks the component. Its routine stays alive until the next step carries out
    // the destruction.
    EXPECT_FALSE(h.IsDone());
    world.Step(0.01);
    EXPECT_TRUE(h.IsDone());
    TakeCalls();
}

}  // namespace
