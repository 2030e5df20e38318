// Lifecycle call logs: exact sequences over scripted scenarios, and the OnEnable/OnDisable/OnDestroy
// invariant after random operation sequences on a small tree.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "tests/engine/lifecycle_probe.h"

namespace {

using engine::SceneObject;
using engine::World;
using engine_test::Probe;
using engine_test::TakeCalls;
using Calls = std::vector<std::string>;

// A scenario is one row of the table: setup prepares a fresh World and returns a closure, and the
// test runs that closure and compares its calls with the expected list. The split keeps the Awake
// and OnEnable calls of the preparation out of the comparison. An empty list states that the act
// must run no callback at all.
struct Scenario {
    const char* name;
    // Builds the setup (its calls are dropped), then acts; the calls of the act are compared.
    std::function<std::function<void()>(World&)> setup;
    Calls expected;
};

void PrintTo(const Scenario& s, std::ostream* os) {
    *os << s.name;
}

class LifecycleScenario : public ::testing::TestWithParam<Scenario> {};

// The first TakeCalls drops what an earlier test's World may have logged while being torn down,
// the second drops the setup's calls. This World is destroyed after the comparison, so its own
// teardown never counts.
TEST_P(LifecycleScenario, RunsExactlyTheseCalls) {
    World world;
    world.time().SetFixedDeltaTime(1000.0f);  // the logs show the per-frame phases only
    TakeCalls();
    // The closure outlives setup's stack frame. That works because the locals it captures are
    // themselves references, to the World or to things the World keeps.
    auto act = GetParam().setup(world);
    TakeCalls();
    act();
    EXPECT_EQ(TakeCalls(), GetParam().expected);
}

const Scenario kScenarios[] = {
    {"AddOnActive",
     [](World& w) { return [&w] { w.CreateObject("a").AddComponent<Probe>(); }; },
     {"a.Awake", "a.OnEnable"}},
    {"AddOnInactiveRunsNothing",
     [](World& w) {
         return [&w] {
             SceneObject& a = w.CreateObject("a");
             // Objects start out active, so the deactivation has to come before AddComponent;
             // otherwise Awake and OnEnable would run inside the addition.
             a.SetActive(false);
             a.AddComponent<Probe>();
         };
     },
     {}},
    {"ActivationRunsHeldAwakeThenOnEnable",
     [](World& w) {
         SceneObject& a = w.CreateObject("a");
         a.SetActive(false);
         a.AddComponent<Probe>();
         // The Awake held back when the component was added runs now, directly before OnEnable.
         return [&a] { a.SetActive(true); };
     },
     {"a.Awake", "a.OnEnable"}},
    {"ParentActivationWalksPreOrder",
     [](World& w) {
         // The tree is p with children c1 and c2, and g below c1. Each object finishes Awake and
         // OnEnable before the walk goes on, so g comes between c1 and c2 and the Awakes are not
         // gathered in front.
         SceneObject& p = w.CreateObject("p");
         p.SetActive(false);
         SceneObject& c1 = w.CreateObject("c1", p);
         SceneObject& g = w.CreateObject("g", c1);
         SceneObject& c2 = w.CreateObject("c2", p);
         p.AddComponent<Probe>();
         c1.AddComponent<Probe>();
         g.AddComponent<Probe>();
         c2.AddComponent<Probe>();
         return [&p] { p.SetActive(true); };
     },
     {"p.Awake", "p.OnEnable", "c1.Awake", "c1.OnEnable", "g.Awake", "g.OnEnable", "c2.Awake",
      "c2.OnEnable"}},
    {"ParentActivationSkipsInactiveChild",
     [](World& w) {
         SceneObject& p = w.CreateObject("p");
         p.SetActive(false);
         SceneObject& c = w.CreateObject("c", p);
         // c is switched off by its own flag, so activating p does not make it active and its
         // Awake stays held.
         c.SetActive(false);
         p.AddComponent<Probe>();
         c.AddComponent<Probe>();
         return [&p] { p.SetActive(true); };
     },
     {"p.Awake", "p.OnEnable"}},
    {"DeactivationWalksPreOrderWithOnDisable",
     [](World& w) {
         SceneObject& p = w.CreateObject("p");
         SceneObject& c = w.CreateObject("c", p);
         p.AddComponent<Probe>();
         c.AddComponent<Probe>();
         return [&p] { p.SetActive(false); };
     },
     {"p.OnDisable", "c.OnDisable"}},
    {"ComponentsInAddOrder",
     [](World& w) {
         SceneObject& a = w.CreateObject("a");
         a.SetActive(false);
         // Both probes sit on one object and would log under the same name, so labels tell them
         // apart. The first gets Awake and OnEnable before the second gets its Awake.
         a.AddComponent<Probe>().label = "first";
         a.AddComponent<Probe>().label = "second";
         return [&a] { a.SetActive(true); };
     },
     {"first.Awake", "first.OnEnable", "second.Awake", "second.OnEnable"}},
    {"ReparentUnderInactiveParentDisables",
     [](World& w) {
         SceneObject& hidden = w.CreateObject("hidden");
         hidden.SetActive(false);
         SceneObject& a = w.CreateObject("a");
         a.AddComponent<Probe>();
         // a's own active flag is untouched; moving below an inactive parent is what makes it
         // inactive, and OnDisable runs inside SetParent.
         return [&] { a.transform().SetParent(&hidden.transform()); };
     },
     {"a.OnDisable"}},
    {"ReparentOutOfInactiveParentEnables",
     [](World& w) {
         SceneObject& hidden = w.CreateObject("hidden");
         hidden.SetActive(false);
         // Created below an inactive parent, a has its Awake held. SetParent(nullptr) makes it an
         // active root and releases Awake and OnEnable.
         SceneObject& a = w.CreateObject("a", hidden);
         a.AddComponent<Probe>();
         return [&] { a.transform().SetParent(nullptr); };
     },
     {"a.Awake", "a.OnEnable"}},
    {"DisableThenEnable",
     [](World& w) {
         Probe& p = w.CreateObject("a").AddComponent<Probe>();
         return [&p] {
             // Four calls give two log entries, because setting the value a component already has
             // does nothing.
             p.SetEnabled(false);
             p.SetEnabled(false);
             p.SetEnabled(true);
             p.SetEnabled(true);
         };
     },
     {"a.OnDisable", "a.OnEnable"}},
    {"EnablingOnInactiveObjectRunsNothing",
     [](World& w) {
         SceneObject& a = w.CreateObject("a");
         Probe& p = a.AddComponent<Probe>();
         // Awake, OnEnable and OnDisable all happen in the setup. In the act the flag turns on,
         // but OnEnable also needs an active object, so nothing is logged.
         p.SetEnabled(false);
         a.SetActive(false);
         return [&p] { p.SetEnabled(true); };
     },
     {}},
    {"AwakeNeedsOnlyActivation",
     [](World& w) {
         SceneObject& a = w.CreateObject("a");
         a.SetActive(false);
         // Awake depends on the object being active, not on the component's enabled flag; OnEnable
         // needs both.
         a.AddComponent<Probe>().SetEnabled(false);
         return [&a] { a.SetActive(true); };
     },
     {"a.Awake"}},
    {"DestroyWaitsForTheSweep",
     [](World& w) {
         SceneObject& a = w.CreateObject("a");
         a.AddComponent<Probe>();
         // The act takes no Step, so the sweep that would run OnDisable and OnDestroy does not
         // come before the comparison.
         return [&a] { engine::Destroy(a); };
     },
     {}},
    {"DestroyImmediateRunsInsideTheCall",
     [](World& w) {
         SceneObject& a = w.CreateObject("a");
         a.AddComponent<Probe>();
         return [&a] { engine::DestroyImmediate(a); };
     },
     {"a.OnDisable", "a.OnDestroy"}},
    {"DestroyOfSubtreeDisablesAllThenDestroysAll",
     [](World& w) {
         SceneObject& p = w.CreateObject("p");
         SceneObject& c = w.CreateObject("c", p);
         // g's probe is added first but logged last: the order follows the tree, not the order of
         // creation. The whole subtree is disabled before the first OnDestroy.
         w.CreateObject("g", c).AddComponent<Probe>();
         p.AddComponent<Probe>();
         c.AddComponent<Probe>();
         return [&p] { engine::DestroyImmediate(p); };
     },
     {"p.OnDisable", "c.OnDisable", "g.OnDisable", "p.OnDestroy", "c.OnDestroy", "g.OnDestroy"}},
    {"DestroyOfDisabledComponentSkipsOnDisable",
     [](World& w) {
         Probe& p = w.CreateObject("a").AddComponent<Probe>();
         // OnDisable already ran here, in the setup; destruction must not run it a second time
         // without an OnEnable in between.
         p.SetEnabled(false);
         return [&p] { engine::DestroyImmediate(p); };
     },
     {"a.OnDestroy"}},
    {"DestroyOfNeverActivatedComponentRunsNothing",
     [](World& w) {
         SceneObject& a = w.CreateObject("a");
         a.SetActive(false);
         // OnDestroy pairs with Awake. This component's Awake was held and never ran, so its
         // destruction is silent.
         a.AddComponent<Probe>();
         return [&a] { engine::DestroyImmediate(a); };
     },
     {}},
    {"DestroyOfDeactivatedComponentRunsOnlyOnDestroy",
     [](World& w) {
         SceneObject& a = w.CreateObject("a");
         a.AddComponent<Probe>();
         // Unlike in the case before, Awake ran when the component was added, so OnDestroy is
         // owed. OnDisable was used up by this deactivation.
         a.SetActive(false);
         return [&a] { engine::DestroyImmediate(a); };
     },
     {"a.OnDestroy"}},
    {"DestroyComponentLeavesItsObject",
     [](World& w) {
         SceneObject& a = w.CreateObject("a");
         Probe& first = a.AddComponent<Probe>();
         first.label = "first";
         a.AddComponent<Probe>().label = "second";
         // The target is a component rather than an object, so "second" on the same object logs
         // nothing.
         return [&first] { engine::DestroyImmediate(first); };
     },
     {"first.OnDisable", "first.OnDestroy"}},
    {"AwakeDisablingItselfSkipsOnEnable",
     [](World& w) {
         SceneObject& a = w.CreateObject("a");
         a.SetActive(false);
         // The enabled flag has to be read again after Awake returns; a value taken before it
         // would run OnEnable on a disabled component.
         a.AddComponent<Probe>().onAwake = [](Probe& p) { p.SetEnabled(false); };
         return [&a] { a.SetActive(true); };
     },
     {"a.Awake"}},
    {"OnEnableDisablingItselfAlternates",
     [](World& w) {
         SceneObject& a = w.CreateObject("a");
         a.SetActive(false);
         // OnDisable runs nested inside OnEnable, after OnEnable has been logged, so the two still
         // alternate.
         a.AddComponent<Probe>().onEnable = [](Probe& p) { p.SetEnabled(false); };
         return [&a] { a.SetActive(true); };
     },
     {"a.Awake", "a.OnEnable", "a.OnDisable"}},
    {"ActivationCutShortByDeactivatingTheNext",
     [](World& w) {
         SceneObject& p = w.CreateObject("p");
         p.SetActive(false);
         SceneObject& c = w.CreateObject("c", p);
         // p's Awake switches off the child that the activation walk would visit next. The walk
         // must check c on arrival, not rely on a list made at the start.
         p.AddComponent<Probe>().onAwake = [&c](Probe&) { c.SetActive(false); };
         c.AddComponent<Probe>();
         return [&p] { p.SetActive(true); };
     },
     {"p.Awake", "p.OnEnable"}},
    {"ActivationCutShortByDestroyingTheNext",
     [](World& w) {
         SceneObject& p = w.CreateObject("p");
         p.SetActive(false);
         SceneObject& c = w.CreateObject("c", p);
         // As above, but the next child is dead when the walk gets there. Its Awake never ran, so
         // it gets no OnDestroy either.
         p.AddComponent<Probe>().onAwake = [&c](Probe&) { engine::DestroyImmediate(c); };
         c.AddComponent<Probe>();
         return [&p] { p.SetActive(true); };
     },
     {"p.Awake", "p.OnEnable"}},
    {"StartAndUpdateOnTheNextStep",
     [](World& w) {
         // Start runs in the first frame after the addition, ahead of Update. The second Step
         // shows that it is not repeated.
         w.CreateObject("a").AddComponent<Probe>();
         return [&w] {
             w.Step(0.01);
             w.Step(0.01);
         };
     },
     {"a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}},
    {"DisabledComponentWaitsToStart",
     [](World& w) {
         Probe& p = w.CreateObject("a").AddComponent<Probe>();
         // The first Step logs nothing, since a disabled component does not start. Start comes in
         // the first frame after it is enabled, so only one frame's calls appear.
         p.SetEnabled(false);
         return [&w, &p] {
             w.Step(0.01);
             p.SetEnabled(true);
             w.Step(0.01);
         };
     },
     {"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}},
    {"PendingDestroyStillRunsUntilTheSweep",
     [](World& w) {
         SceneObject& a = w.CreateObject("a");
         a.AddComponent<Probe>();
         return [&w, &a] {
             // Pending does not hold back even the first Start: a runs a whole frame and is then
             // swept at its end. The second Step adds nothing.
             engine::Destroy(a);
             w.Step(0.01);
             w.Step(0.01);
         };
     },
     {"a.Start", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}},
};

INSTANTIATE_TEST_SUITE_P(Table, LifecycleScenario, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

// An Awake that throws is logged and still counts as having run, so OnEnable follows and the later
// destruction runs both OnDisable and OnDestroy. The exception does not leave SetActive.
TEST(Lifecycle, AwakeExceptionCountsAsRunAndOnEnableFollows) {
    World world;
    TakeCalls();
    SceneObject& a = world.CreateObject("a");
    Probe& p = a.AddComponent<Probe>();
    (void)p;
    TakeCalls();
    SceneObject& b = world.CreateObject("b");
    b.SetActive(false);
    b.AddComponent<Probe>().onAwake = [](Probe&) { throw std::runtime_error("awake failed"); };
    b.SetActive(true);
    EXPECT_EQ(TakeCalls(), (Calls{"b.Awake", "b.OnEnable"}));
    // The console carries the exception's type and message, and also names the callback, the
    // component type and the object.
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "std::runtime_error: awake failed"));
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "Awake of engine_test.Probe on \"b\""));
    engine::DestroyImmediate(b);
    EXPECT_EQ(TakeCalls(), (Calls{"b.OnDisable", "b.OnDestroy"}));
}

// A Start that throws is not tried again: after two Steps there is one call and one error.
TEST(Lifecycle, StartExceptionCountsAsDone) {
    World world;
    Probe& p = world.CreateObject("a").AddComponent<Probe>();
    int starts = 0;
    p.onStart = [&starts](Probe&) {
        ++starts;
        throw std::logic_error("start failed");
    };
    world.Step(0.01);
    world.Step(0.01);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(world.console().Count(engine::LogLevel::Error, "std::logic_error: start failed"), 1u);
    TakeCalls();
}

// Creation order is late, d1, early, d2. Each phase sorts by execution order first, then by
// creation, so d1 stays ahead of d2. All Starts come before the first Update, not object by
// object.
TEST(Lifecycle, ExecutionOrderThenCreationOrder) {
    World world;
    world.time().SetFixedDeltaTime(1000.0f);
    world.CreateObject("late").AddComponent<engine_test::LateProbe>();
    world.CreateObject("d1").AddComponent<Probe>();
    world.CreateObject("early").AddComponent<engine_test::EarlyProbe>();
    world.CreateObject("d2").AddComponent<Probe>();
    TakeCalls();
    world.Step(0.01);
    EXPECT_EQ(TakeCalls(), (Calls{"early.Start", "d1.Start", "d2.Start", "late.Start", "early.Update",
                                  "d1.Update", "d2.Update", "late.Update", "early.LateUpdate",
                                  "d1.LateUpdate", "d2.LateUpdate", "late.LateUpdate"}));
}

// The callback bits must equal the Update bit exactly, so a callback inherited without an override
// sets none, and the base Component has 0.
TEST(Lifecycle, OnlyOverriddenCallbacksAreTraited) {
    struct OnlyUpdate : engine::Component {
        void Update() override {}
    };
    constexpr auto traits = engine::detail::TraitsOf<OnlyUpdate>();
    EXPECT_EQ(traits.callbacks, engine::detail::kUpdateBit);
    EXPECT_EQ(engine::detail::TraitsOf<engine_test::EarlyProbe>().executionOrder, -100);
    EXPECT_EQ(engine::detail::TraitsOf<engine::Component>().callbacks, 0u);
}

// Here the component arrives as a finished instance behind a base pointer, not as a template
// argument, so its traits are registered by type beforehand. From then on the calls match those of
// AddComponent.
TEST(Lifecycle, AddComponentInstanceRunsTheSameLifecycle) {
    World world;
    world.time().SetFixedDeltaTime(1000.0f);
    engine::RegisterComponentTraits<Probe>();
    SceneObject& a = world.CreateObject("a");
    TakeCalls();
    engine::Component& c = a.AddComponentInstance(std::make_unique<Probe>());
    EXPECT_EQ(TakeCalls(), (Calls{"a.Awake", "a.OnEnable"}));
    EXPECT_EQ(a.GetComponent<Probe>(), &c);
    world.Step(0.01);
    EXPECT_EQ(TakeCalls(), (Calls{"a.Start", "a.Update", "a.LateUpdate"}));
}

// Random operations on a small tree: every component's calls keep the lifecycle's grammar.
TEST(Lifecycle, InvariantHoldsAfterRandomOperations) {
    // The engine is seeded and only its raw output is used, without library distributions, so a
    // failing seed named by the trace gives the same choices again.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        TakeCalls();
        std::map<std::string, Calls> perComponent;
        {
            // The World sits in its own block so that it is gone before the log is read; calls
            // from its shutdown are then part of the checked sequences.
            World world;
            std::mt19937 random(seed);
            // Refs rather than pointers: entries whose target has been destroyed stay in the lists
            // and read null, so the lists never become empty and the modulo below never divides by
            // zero.
            std::vector<engine::Ref<SceneObject>> objects;
            std::vector<engine::Ref<Probe>> probes;
            int next = 0;
            auto addProbe = [&](SceneObject& o) {
                // The label must be set before AddComponent, because Awake can run inside it and
                // is logged at once. The counter makes each label unique, so no two components
                // share a sequence.
                Probe::NextLabel() = "p" + std::to_string(next++);
                probes.emplace_back(o.AddComponent<Probe>());
            };
            for (int i = 0; i < 5; ++i) {
                // The first object is a root; each later one hangs below a random earlier object,
                // so the tree's shape changes with the seed.
                SceneObject* parent = i == 0 ? nullptr : objects[random() % objects.size()].Get();
                SceneObject& o = parent ? world.CreateObject("o" + std::to_string(i), *parent)
                                        : world.CreateObject("o" + std::to_string(i));
                objects.emplace_back(o);
                addProbe(o);
            }
            for (int step = 0; step < 60; ++step) {
                // The result may be null, since dead entries are still drawn; every use below
                // checks for that.
                auto pickObject = [&]() -> SceneObject* { return objects[random() % objects.size()].Get(); };
                auto pickProbe = [&]() -> Probe* { return probes[random() % probes.size()].Get(); };
                switch (random() % 8) {
                    case 0:
                        if (SceneObject* o = pickObject()) o->SetActive(!o->activeSelf());
                        break;
                    case 1:
                        if (Probe* p = pickProbe()) p->SetEnabled(!p->enabled());
                        break;
                    case 2:
                        if (SceneObject* o = pickObject()) {
                            SceneObject* to = pickObject();
                            // A null or identical pick moves o to the root. The pick may also lie
                            // below o, so requests for a cycle occur as well.
                            o->transform().SetParent(to != nullptr && to != o ? &to->transform() : nullptr,
                                                     random() % 2 == 0);
                        }
                        break;
                    case 3:
                        // The target stays pending until the next Step, so the operations drawn in
                        // between also act on pending objects.
                        if (SceneObject* o = pickObject()) engine::Destroy(*o);
                        break;
                    case 4:
                        if (Probe* p = pickProbe()) engine::DestroyImmediate(*p);
                        break;
                    case 5:
                        if (SceneObject* o = pickObject()) addProbe(*o);
                        break;
                    case 6:
                        world.Step(0.02);
                        break;
                    case 7:
                        // A one in four chance within one of eight cases: about one step in 32
                        // adds a new root, or roughly two in a run of 60.
                        if (random() % 4 == 0) {
                            SceneObject& o = world.CreateObject("late" + std::to_string(step));
                            objects.emplace_back(o);
                            addProbe(o);
                        }
                        break;
                }
            }
            // Lets a last frame sweep what is still pending before Shutdown destroys the rest.
            world.Step(0.02);
            world.Shutdown();
        }
        for (const std::string& call : TakeCalls()) {
            // Splits an entry at its first dot: "p3.OnEnable" becomes the call "OnEnable" in the
            // list of "p3". Order within one component is kept, order between components is
            // dropped.
            const auto dot = call.find('.');
            perComponent[call.substr(0, dot)].push_back(call.substr(dot + 1));
        }
        for (const auto& [who, calls] : perComponent) {
            SCOPED_TRACE(who);
            // A small state machine replays one component's calls. Awake comes at most once,
            // OnEnable and OnDisable alternate, Start comes once and while enabled, and OnDestroy
            // comes last and while disabled. Other calls, such as OnQuit, are only checked for not
            // following OnDestroy.
            bool awake = false, enabled = false, destroyed = false, started = false;
            for (const std::string& c : calls) {
                ASSERT_FALSE(destroyed) << "a call after OnDestroy: " << c;
                if (c == "Awake") {
                    ASSERT_FALSE(awake);
                    awake = true;
                } else if (c == "OnEnable") {
                    ASSERT_TRUE(awake);
                    ASSERT_FALSE(enabled);
                    enabled = true;
                } else if (c == "OnDisable") {
                    ASSERT_TRUE(enabled);
                    enabled = false;
                } else if (c == "OnDestroy") {
                    ASSERT_TRUE(awake);
                    ASSERT_FALSE(enabled) << "OnDestroy while enabled";
                    destroyed = true;
                } else if (c == "Start") {
                    ASSERT_TRUE(enabled);
                    ASSERT_FALSE(started);
                    started = true;
                } else if (c == "Update" || c == "LateUpdate" || c == "FixedUpdate") {
                    // FixedUpdate can occur here because this test leaves the fixed time step at
                    // its default.
                    ASSERT_TRUE(enabled && started) << c;
                }
            }
            // Shutdown destroyed everything: every awake component got its OnDestroy.
            EXPECT_EQ(destroyed, awake);
        }
    }
}

}  // namespace
