// Destruction and re-entrancy (run under ASan): what callbacks may do to themselves and their neighbours,
// the sweep's order, and the timing of delayed destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "tests/engine/lifecycle_probe.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::World;
using engine_test::Probe;
using engine_test::TakeCalls;
using Calls = std::vector<std::string>;

// Each test makes Probes in a World, usually calls Settle so that Awake, OnEnable and Start are
// out of the way, then hooks a callback that destroys, disables or adds something and compares the
// calls of the next Step in exact order. The call log lives outside the World, so it has to be
// drained around each test. Hooks are set after Settle so that they first fire in the frame under
// test.
class DestroyTest : public ::testing::Test {
  protected:
    // No fixed steps in these frames: the logs show the per-frame phases only.
    DestroyTest() {
        world.time().SetFixedDeltaTime(1000.0f);
        // The destructor's body runs before the member world is torn down, so calls logged by that
        // teardown can outlive the previous test; this drops them.
        TakeCalls();
    }
    ~DestroyTest() override { TakeCalls(); }
    // Without a parent the object becomes a root. A probe logs under its object's name here, so
    // Make("a") yields entries such as "a.Update".
    Probe& Make(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject& o = parent ? world.CreateObject(name, *parent) : world.CreateObject(name);
        return o.AddComponent<Probe>();
    }
    // Starts everything made so far and drops the calls.
    void Settle() {
        // The first frame also holds Start; once it has passed, a settled probe's next frame
        // begins with Update.
        world.Step(0.01);
        TakeCalls();
    }
    World world;
};

// Destroy only marks its target: a still gets its LateUpdate, and OnDisable and OnDestroy follow
// after every LateUpdate of the frame.
TEST_F(DestroyTest, DestroyingSelfInUpdateFinishesTheFrame) {
    Probe& a = Make("a");
    Probe& b = Make("b");
    Settle();
    a.onUpdate = [](Probe& self) { engine::Destroy(self.object()); };
    // The plain reference a dangles once the sweep has freed the probe, so the final check has to
    // go through a Ref.
    Ref<Probe> ra = a;
    world.Step(0.01);
    EXPECT_EQ(TakeCalls(),
              (Calls{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(ra);
    (void)b;
}

// OnDisable and OnDestroy run nested inside a.Update, and a then gets no LateUpdate, while b's
// frame is unaffected. The running callback is stored in the probe it destroys, so the memory has
// to last until the callback returns.
TEST_F(DestroyTest, DestroyImmediateOfSelfInUpdateIsSafe) {
    Probe& a = Make("a");
    Make("b");
    Settle();
    a.onUpdate = [](Probe& self) {
        engine::DestroyImmediate(self.object());
        // Still our memory: freed by the sweep.
        engine_test::CallLog().push_back(self.IsDestroyed() ? "a.dead" : "a.alive");
    };
    world.Step(0.01);
    EXPECT_EQ(TakeCalls(),
              (Calls{"a.Update", "a.OnDisable", "a.OnDestroy", "a.dead", "b.Update", "b.LateUpdate"}));
}

// The child destroys its own ancestor from inside its Update. The whole subtree is disabled before
// the first OnDestroy, parent first in both passes, and neither probe reaches LateUpdate.
TEST_F(DestroyTest, DestroyingParentInUpdate) {
    Probe& p = Make("p");
    Probe& c = Make("c", &p.object());
    Settle();
    c.onUpdate = [](Probe& self) { engine::DestroyImmediate(self.transform().parent()->object()); };
    world.Step(0.01);
    EXPECT_EQ(TakeCalls(),
              (Calls{"p.Update", "c.Update", "p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_EQ(world.activeScene().rootCount(), 0u);
}

// b was still due in the running Update phase when a destroyed it, so the walk must notice that b
// has died since the phase began.
TEST_F(DestroyTest, DestroyingALaterSiblingSkipsIt) {
    Probe& a = Make("a");
    Probe& b = Make("b");
    Settle();
    a.onUpdate = [&b](Probe&) { engine::DestroyImmediate(b.object()); };
    world.Step(0.01);
    EXPECT_EQ(TakeCalls(), (Calls{"a.Update", "b.OnDisable", "b.OnDestroy", "a.LateUpdate"}));
}

// b gets OnDisable at once and neither Update nor LateUpdate. There is no OnDestroy, because the
// object lives on inactive.
TEST_F(DestroyTest, DeactivatingALaterComponentSkipsIt) {
    Probe& a = Make("a");
    Probe& b = Make("b");
    Settle();
    a.onUpdate = [&b](Probe&) { b.object().SetActive(false); };
    world.Step(0.01);
    EXPECT_EQ(TakeCalls(), (Calls{"a.Update", "b.OnDisable", "a.LateUpdate"}));
}

TEST_F(DestroyTest, SelfDeactivationInUpdateIsSafe) {
    Probe& a = Make("a");
    Settle();
    a.onUpdate = [](Probe& self) { self.object().SetActive(false); };
    world.Step(0.01);
    EXPECT_EQ(TakeCalls(), (Calls{"a.Update", "a.OnDisable"}));
}

// Awake and OnEnable run inside the addition, but n joins neither the running Update nor the
// LateUpdate of that frame. In the next frame n.Start comes ahead of every Update.
TEST_F(DestroyTest, AdditionDuringUpdateStartsNextFrame) {
    Probe& a = Make("a");
    Settle();
    a.onUpdate = [this](Probe& self) {
        self.onUpdate = nullptr;
        Make("n");
    };
    world.Step(0.01);
    EXPECT_EQ(TakeCalls(), (Calls{"a.Update", "n.Awake", "n.OnEnable", "a.LateUpdate"}));
    world.Step(0.01);
    EXPECT_EQ(TakeCalls(), (Calls{"n.Start", "a.Update", "n.Update", "a.LateUpdate", "n.LateUpdate"}));
}

// OnEnable runs inside SetEnabled, yet b misses the running Update and joins at LateUpdate. Unlike
// a new component, b had its Start in Settle, so it need not wait for the next frame.
TEST_F(DestroyTest, EnablingDuringUpdateWaitsForTheNextPhase) {
    Probe& a = Make("a");
    Probe& b = Make("b");
    Settle();
    b.SetEnabled(false);
    TakeCalls();
    a.onUpdate = [&b](Probe& self) {
        self.onUpdate = nullptr;
        b.SetEnabled(true);
    };
    world.Step(0.01);
    EXPECT_EQ(TakeCalls(), (Calls{"a.Update", "b.OnEnable", "a.LateUpdate", "b.LateUpdate"}));
}

// Until the sweep a pending object still counts as existing: its Ref is true and both lookups
// return it. The Step ends that for the Ref and for FindObject.
TEST_F(DestroyTest, PendingTargetReadsAliveAndIsFound) {
    Probe& a = Make("a");
    Ref<Probe> ra = a;
    engine::Destroy(a.object());
    EXPECT_TRUE(ra);
    EXPECT_TRUE(a.IsPendingDestroy());
    EXPECT_TRUE(a.object().IsPendingDestroy());
    EXPECT_EQ(world.FindObject("a"), &a.object());
    EXPECT_EQ(world.FindComponents<Probe>().size(), 1u);
    world.Step(0.01);
    EXPECT_FALSE(ra);
    EXPECT_EQ(world.FindObject("a"), nullptr);
}

// Only p is passed to Destroy; the child and its component read as pending through their ancestor.
TEST_F(DestroyTest, ChildOfPendingReadsPending) {
    Probe& p = Make("p");
    Probe& c = Make("c", &p.object());
    engine::Destroy(p.object());
    EXPECT_TRUE(c.IsPendingDestroy());
    EXPECT_TRUE(c.object().IsPendingDestroy());
}

// b goes before a because it was passed first, and the repeated call for a adds no second
// OnDestroy. c is queued while the sweep is already running and is still taken by that same sweep,
// which is why no object is left after one Step.
TEST_F(DestroyTest, SweepTakesTargetsInCallOrderAndJoinsLateOnes) {
    Probe& a = Make("a");
    Probe& b = Make("b");
    Probe& c = Make("c");
    Settle();
    a.onDestroy = [&c](Probe&) { engine::Destroy(c.object()); };
    engine::Destroy(b.object());
    engine::Destroy(a.object());
    engine::Destroy(a.object());  // pending: no-op
    world.Step(0.01);
    EXPECT_EQ(TakeCalls(), (Calls{"a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate",
                                  "c.LateUpdate", "b.OnDisable", "b.OnDestroy", "a.OnDisable", "a.OnDestroy",
                                  "c.OnDisable", "c.OnDestroy"}));
    EXPECT_EQ(world.ObjectCount(), 0u);
}

// A nested DestroyImmediate must neither recurse nor run a callback twice, whether it names the
// object or the component; the count of 1 and the four logged calls show it.
TEST_F(DestroyTest, DestroyImmediateInOwnCallbacksDoesNothing) {
    Probe& a = Make("a");
    int calls = 0;
    a.onDisable = [&calls](Probe& self) {
        ++calls;
        engine::DestroyImmediate(self.object());
        engine::DestroyImmediate(self);
    };
    a.onDestroy = [](Probe& self) { engine::DestroyImmediate(self.object()); };
    engine::DestroyImmediate(a.object());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(TakeCalls(), (Calls{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

// The Ref turns null only after OnDestroy has run, but by the time DestroyImmediate returns, with
// no Step needed.
TEST_F(DestroyTest, RefAliveInsideOwnDestroyCallbacks) {
    Probe& a = Make("a");
    Ref<Probe> ra = a;
    bool aliveInOnDisable = false, aliveInOnDestroy = false;
    a.onDisable = [&](Probe&) { aliveInOnDisable = static_cast<bool>(ra); };
    a.onDestroy = [&](Probe&) { aliveInOnDestroy = static_cast<bool>(ra); };
    engine::DestroyImmediate(a.object());
    EXPECT_TRUE(aliveInOnDisable);
    EXPECT_TRUE(aliveInOnDestroy);
    EXPECT_FALSE(ra);
}

// Each of the two calls is refused with its own error, hence the count of 2. The Step shows that
// the refused Destroy left nothing for the sweep.
TEST_F(DestroyTest, DestroyingATransformIsAnError) {
    SceneObject& a = world.CreateObject("a");
    engine::Destroy(a.transform());
    engine::DestroyImmediate(a.transform());
    world.Step(0.01);
    EXPECT_EQ(world.console().Count(engine::LogLevel::Error, "cannot be destroyed alone"), 2u);
    EXPECT_FALSE(a.IsDestroyed());
}

TEST_F(DestroyTest, NullAndDeadTargetsAreNoOps) {
    engine::Destroy(nullptr);
    engine::DestroyImmediate(nullptr);
    SceneObject& a = world.CreateObject("a");
    Ref<SceneObject> ra = a;
    engine::DestroyImmediate(a);
    engine::Destroy(ra);
    engine::DestroyImmediate(ra);
    world.Step(0.01);
    EXPECT_TRUE(world.console().Lines().empty());
}

// Of c0 to c5, the sweep removes c0, c2 and c4. The count stays 6 until then, and c1, c3 and c5
// close up in their old order, so index 2 is c5.
TEST_F(DestroyTest, ChildrenOfAParentUnlinkInOnePass) {
    SceneObject& p = world.CreateObject("p");
    std::vector<Ref<SceneObject>> children;
    for (int i = 0; i < 6; ++i) children.emplace_back(world.CreateObject("c" + std::to_string(i), p));
    for (int i = 0; i < 6; i += 2) engine::Destroy(children[i]);
    EXPECT_EQ(p.transform().childCount(), 6);
    world.Step(0.01);
    ASSERT_EQ(p.transform().childCount(), 3);
    EXPECT_EQ(p.transform().GetChild(0).name(), "c1");
    EXPECT_EQ(p.transform().GetChild(2).name(), "c5");
}

// Shutdown is called from inside the walk that SetActive(false) makes over o's components. Both
// the walk and the teardown deal with "second", yet its OnDisable is logged once, and "first",
// already disabled, gets no second one. OnQuit reaches only the component on the other object.
TEST_F(DestroyTest, ShutdownFromACallbackBetweenFramesKeepsMemoryForTheWalk) {
    SceneObject& o = world.CreateObject("o");
    Probe& first = o.AddComponent<Probe>();
    first.label = "first";
    o.AddComponent<Probe>().label = "second";
    world.CreateObject("other").AddComponent<Probe>();
    first.onDisable = [this](Probe&) { world.Shutdown(); };
    TakeCalls();
    o.SetActive(false);  // the walk goes on to "second" after Shutdown returns
    EXPECT_EQ(TakeCalls(), (Calls{"first.OnDisable", "other.OnQuit", "second.OnDisable", "first.OnDestroy",
                                  "second.OnDestroy", "other.OnDisable", "other.OnDestroy"}));
    EXPECT_EQ(world.ObjectCount(), 0u);
}

struct DelayCase {
    const char* name;
    float delay;
    float timeScale;
    double dt;
    int frames;    // frames stepped
    int dueFrame;  // the frame at whose end it is destroyed; 0: never
};

void PrintTo(const DelayCase& c, std::ostream* os) {
    *os << c.name;
}

class DelayedDestroy : public ::testing::TestWithParam<DelayCase> {};

TEST_P(DelayedDestroy, BecomesPendingAtTheEndOfTheFirstFrameTheDelayHasPassed) {
    const DelayCase& c = GetParam();
    World world;
    world.time().SetTimeScale(c.timeScale);
    SceneObject& a = world.CreateObject("a");
    Ref<SceneObject> ra = a;
    engine::Destroy(a, c.delay);
    EXPECT_FALSE(a.IsPendingDestroy());
    int destroyedAt = 0;
    // Stops at the first frame after which the Ref is null. If that never happens, destroyedAt
    // stays 0 and matches a dueFrame of 0.
    for (int frame = 1; frame <= c.frames && destroyedAt == 0; ++frame) {
        world.Step(c.dt);
        if (!ra) destroyedAt = frame;
    }
    EXPECT_EQ(destroyedAt, c.dueFrame);
}

// Reaching the delay exactly is enough: five tenths satisfy 0.5 in frame 5. A delay of 0.45 is
// unmet at 0.4 and also falls in frame 5. Thirty rounded additions of 1/30 must count as a full
// 1.0.
const DelayCase kDelays[] = {
    {"Zero", 0.0f, 1.0f, 0.1, 3, 1},
    {"HalfSecondInTenths", 0.5f, 1.0f, 0.1, 10, 5},
    {"JustPastTheFrame", 0.45f, 1.0f, 0.1, 10, 5},
    {"HalfTimeScaleTakesTwice", 0.5f, 0.5f, 0.1, 20, 10},
    {"TimeScaleZeroNever", 0.5f, 0.0f, 0.1, 30, 0},
    {"ThirtiethsAddUp", 1.0f, 1.0f, 1.0 / 30, 40, 30},
};

INSTANTIATE_TEST_SUITE_P(Table, DelayedDestroy, ::testing::ValuesIn(kDelays),
                         [](const auto& info) { return std::string(info.param.name); });

// The time is 0.5 after the second Step and 0.75 after the third. Counting the delay from time
// zero would destroy the object one Step too early.
TEST(DelayedDestroyDuringFrame, CountsFromTheCallTime) {
    World world;
    world.Step(0.25);  // time = 0.25
    SceneObject& a = world.CreateObject("a");
    Ref<SceneObject> ra = a;
    engine::Destroy(ra, 0.5f);  // due at 0.75
    world.Step(0.25);
    EXPECT_TRUE(ra);
    world.Step(0.25);
    EXPECT_FALSE(ra);
}

}  // namespace
