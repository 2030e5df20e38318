// One Step with a recorder in every phase and slot: the frame order, fixed steps and their clocks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "engine/core/world.h"

namespace {

using engine::FrameSlot;
using engine::Routine;
using engine::World;

// One log shared by the recorder, its static routines and the slot systems, so the order of its
// lines is the order in which the world ran them. It outlives each test, which is why the fixture
// clears it on construction.
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// Reads the clock at the moment of the call, so a line shows what code in that phase sees. Three
// decimals hide rounding noise from summed steps, which lets the tests compare whole strings.
std::string Clocks(const char* what) {
    const auto& t = engine::Time();
    return fmt::format("{} dt={:.3f} udt={:.3f} t={:.3f} fixed={}", what, t.deltaTime(),
                       t.unscaledDeltaTime(), t.time(), t.inFixedStep() ? 1 : 0);
}

class Recorder : public engine::Component {
  public:
    // Each routine logs only after its first co_await, so starting all four here adds no line but
    // "Start" itself.
    void Start() override {
        Log().push_back("Start");
        StartRoutine(Frames());
        StartRoutine(FixedSteps());
        StartRoutine(EndOfFrames());
        StartRoutine(Scaled());
    }
    void FixedUpdate() override { Log().push_back(Clocks("FixedUpdate")); }
    void Update() override { Log().push_back(Clocks("Update")); }
    void LateUpdate() override { Log().push_back("LateUpdate"); }

  private:
    static Routine Frames() {
        while (true) {
            co_await engine::NextFrame{};
            Log().push_back("routine NextFrame");
        }
    }
    static Routine FixedSteps() {
        while (true) {
            co_await engine::NextFixedStep{};
            Log().push_back(Clocks("routine NextFixedStep"));
        }
    }
    static Routine EndOfFrames() {
        while (true) {
            co_await engine::EndOfFrame{};
            Log().push_back("routine EndOfFrame");
        }
    }
    // Logs once and ends, unlike the looping routines. The 0.01 s wait is shorter than the 0.045 s
    // frame the tests measure, so it can finish within that frame if scaled time moves.
    static Routine Scaled() {
        co_await engine::WaitSeconds{0.01};
        Log().push_back("routine WaitSeconds");
    }
};

class WorldStep : public ::testing::Test {
  protected:
    // Puts one logging system in each listed slot at order 0, before the test body adds its own.
    // The first list entry spells out std::pair so that the type of the others can be deduced.
    WorldStep() {
        Log().clear();
        for (auto [slot, name] : {std::pair{FrameSlot::FixedPhysics, "FixedPhysics"},
                                  {FrameSlot::FixedSystems, "FixedSystems"},
                                  {FrameSlot::Input, "Input"},
                                  {FrameSlot::PerFrame, "PerFrame"},
                                  {FrameSlot::Late, "Late"},
                                  {FrameSlot::Render, "Render"},
                                  {FrameSlot::EndOfFrame, "EndOfFrame"}}) {
            std::string label = std::string("slot ") + name;
            // The label is captured by value because the loop's string is gone by the time the
            // system runs.
            world.AddSystem(slot, 0, name, [label] { Log().push_back(label); });
        }
    }
    World world;
};

// With a fixed step of 0.02, a frame of 0.045 holds two steps and leaves 0.005 over. Inside the
// steps the clock reads 0.020 and 0.040 with dt 0.020; from Input on it reads the frame's own
// 0.045.
TEST_F(WorldStep, FullFrameOrderWithTwoFixedSteps) {
    world.CreateObject("r").AddComponent<Recorder>();
    ASSERT_TRUE(world.Step(0.0));  // starts the recorder; no time passes, so no fixed step
    // Drops the lines of the starting frame. The WaitSeconds routine is still waiting, since that
    // frame added no time.
    Log().clear();
    ASSERT_TRUE(world.Step(0.045));
    const std::vector<std::string> expected = {
        "FixedUpdate dt=0.020 udt=0.020 t=0.020 fixed=1",
        "slot FixedPhysics",
        "routine NextFixedStep dt=0.020 udt=0.020 t=0.020 fixed=1",
        "slot FixedSystems",
        "FixedUpdate dt=0.020 udt=0.020 t=0.040 fixed=1",
        "slot FixedPhysics",
        "routine NextFixedStep dt=0.020 udt=0.020 t=0.040 fixed=1",
        "slot FixedSystems",
        "slot Input",
        "Update dt=0.045 udt=0.045 t=0.045 fixed=0",
        "routine NextFrame",
        "routine WaitSeconds",
        "slot PerFrame",
        "LateUpdate",
        "slot Late",
        "slot Render",
        "routine EndOfFrame",
        "slot EndOfFrame",
    };
    EXPECT_EQ(Log(), expected);
    // The step of zero length counts as a frame too.
    EXPECT_EQ(engine::Time().frameCount(), 2);
}

// At scale 0 the scaled dt is 0, so no time builds up for fixed steps and the 0.01 s wait never
// ends. Unscaled dt stays 0.045, and the NextFrame and EndOfFrame routines still resume because
// they wait for frames, not time.
TEST_F(WorldStep, TimeScaleZeroRunsNoFixedStepAndNoScaledWait) {
    world.CreateObject("r").AddComponent<Recorder>();
    world.Step(0.0);
    Log().clear();
    world.time().SetTimeScale(0.0f);
    world.Step(0.045);
    const std::vector<std::string> expected = {
        "slot Input",        "Update dt=0.000 udt=0.045 t=0.000 fixed=0",
        "routine NextFrame", "slot PerFrame",
        "LateUpdate",        "slot Late",
        "slot Render",       "routine EndOfFrame",
        "slot EndOfFrame",
    };
    EXPECT_EQ(Log(), expected);
}

// No single frame reaches 0.02, so a step can come only from time carried over. The running sums
// are 0.015, 0.030 (step, 0.010 left), 0.025 (step, 0.005 left) and 0.020 (step). The last lands
// right on the limit, so rounding must not lose it.
TEST_F(WorldStep, AccumulatorKeepsTheRemainder) {
    int steps = 0;
    world.AddSystem(FrameSlot::FixedPhysics, 0, "count", [&steps] { ++steps; });
    for (int i = 0; i < 4; ++i) world.Step(0.015);  // 0.06 in all: three steps
    EXPECT_EQ(steps, 3);
}

// Lower orders run first and ties keep registration order: "a" at -1, the fixture's system at 0,
// "removes" at 0, then "b" at 5. "c" ties with "b" but is removed earlier in the same pass, so the
// removal must take effect at once and not in the next frame.
TEST_F(WorldStep, SystemsRunByOrderThenRegistration) {
    Log().clear();
    World& w = world;
    w.AddSystem(FrameSlot::PerFrame, 5, "b", [] { Log().push_back("b5"); });
    w.AddSystem(FrameSlot::PerFrame, -1, "a", [] { Log().push_back("a-1"); });
    auto token = w.AddSystem(FrameSlot::PerFrame, 5, "c", [] { Log().push_back("c5"); });
    w.AddSystem(FrameSlot::PerFrame, 0, "removes", [&w, token] { w.RemoveSystem(token); });
    w.Step(0.001);
    std::vector<std::string> perFrame;
    // A step of 0.001 reaches no fixed step, so the other per-frame slots are the only lines to
    // filter out.
    for (const auto& line : Log())
        if (line != "slot Input" && line != "slot Late" && line != "slot Render" && line != "slot EndOfFrame")
            perFrame.push_back(line);
    EXPECT_EQ(perFrame, (std::vector<std::string>{"a-1", "slot PerFrame", "b5"}));
}

// Order -10 puts the throwing system ahead of the fixture's Input system. The exception must stop
// at that one system: Step still returns true and the last slot still runs. The error names both
// the exception type and the system.
TEST_F(WorldStep, ThrowingSystemIsLoggedAndTheFrameGoesOn) {
    world.AddSystem(FrameSlot::Input, -10, "boom", [] { throw std::runtime_error("system broke"); });
    Log().clear();
    EXPECT_TRUE(world.Step(0.001));
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "std::runtime_error: system broke"));
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "system \"boom\""));
    EXPECT_EQ(Log().back(), "slot EndOfFrame");
}

// NaN fails every ordered comparison, so a plain dt < 0 test would let it through, and an infinite
// dt would ask for endless fixed steps. Each refusal logs one error and leaves the frame count at
// 0.
TEST(WorldStepRules, BadDtIsRefused) {
    World world;
    for (double dt :
         {-0.01, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(world.Step(dt));
    }
    EXPECT_EQ(world.console().Count(engine::LogLevel::Error, "Step("), 3u);
    EXPECT_EQ(engine::Time().frameCount(), 0);
}

TEST(WorldStepRules, StepInsideAFrameThrows) {
    World world;
    bool threw = false;
    world.AddSystem(FrameSlot::PerFrame, 0, "nested", [&] {
        // Caught inside the system, because an exception that leaves it is logged by the world and
        // would never reach the test.
        try {
            world.Step(0.01);
        } catch (const std::logic_error&) {
            threw = true;
        }
    });
    world.Step(0.01);
    EXPECT_TRUE(threw);
}

// The failed construction must also leave the first world registered as the current one.
TEST(WorldStepRules, SecondWorldThrows) {
    World world;
    EXPECT_THROW(World second, std::logic_error);
    EXPECT_EQ(&World::Current(), &world);
}

TEST(WorldStepRules, NoCurrentWorldAfterDestruction) {
    { World world; }
    EXPECT_EQ(World::CurrentOrNull(), nullptr);
    EXPECT_THROW(World::Current(), std::logic_error);
}

TEST(WorldStepRules, OtherThreadsAreRefused) {
    World world;
    engine::SceneObject& o = world.CreateObject("o");
    // A plain int is enough: only the worker writes it, and the test reads it after join().
    int refused = 0;
    std::thread worker([&] {
        // Counts the calls that throw std::logic_error. The catch is needed because an exception
        // that leaves a thread's function terminates the process.
        auto attempt = [&](auto fn) {
            try {
                fn();
            } catch (const std::logic_error&) {
                ++refused;
            }
        };
        attempt([&] { world.CreateObject("x"); });
        attempt([&] { o.SetActive(false); });
        attempt([&] { engine::Destroy(o); });
        attempt([&] { world.Step(0.01); });
        attempt([&] { o.AddComponent<engine::Component>(); });
        world.console().Info("workers may log");
    });
    worker.join();
    EXPECT_EQ(refused, 5);
    // SetActive(false) must throw before it changes anything, so the object is still active.
    // Logging is the one call here that a worker may make.
    EXPECT_TRUE(o.activeSelf());
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Info, "workers may log"));
}

// The test must set the log pointer before any of these callbacks runs. Awake and OnEnable are not
// overridden, so AddComponent does not touch it while it is still null.
struct AppProbe : engine::Component {
    std::vector<std::string>* log = nullptr;
    void OnPause(bool p) override { log->push_back(fmt::format("{}.OnPause({})", name(), p)); }
    void OnFocus(bool f) override { log->push_back(fmt::format("{}.OnFocus({})", name(), f)); }
    void OnQuit() override { log->push_back(name() + ".OnQuit"); }
    void OnDestroy() override { log->push_back(name() + ".OnDestroy"); }
};

TEST(WorldStepRules, PauseFocusAndQuitReachEnabledComponentsOnActiveObjects) {
    // Declared before the world and so destroyed after it, which keeps the probes' pointers valid
    // for as long as the world lives.
    std::vector<std::string> log;
    World world;
    for (const char* name : {"a", "off", "disabled", "b"}) {
        auto& p = world.CreateObject(name).AddComponent<AppProbe>();
        p.log = &log;
    }
    world.FindObject("off")->SetActive(false);
    world.FindObject("disabled")->GetComponent<AppProbe>()->SetEnabled(false);
    world.Pause(true);
    world.Focus(false);
    EXPECT_EQ(log, (std::vector<std::string>{"a.OnPause(true)", "b.OnPause(true)", "a.OnFocus(false)",
                                             "b.OnFocus(false)"}));
    log.clear();
    // During a frame: after its end.
    world.AddSystem(FrameSlot::Input, 0, "pauser", [&] {
        world.Pause(false);
        log.push_back("in frame");
    });
    world.Step(0.01);
    EXPECT_EQ(log, (std::vector<std::string>{"in frame", "a.OnPause(false)", "b.OnPause(false)"}));
    log.clear();
    world.RequestQuit();
    EXPECT_TRUE(world.QuitRequested());
    // OnQuit reaches only the enabled probes on active objects, and all of those calls come before
    // the first OnDestroy. OnDestroy then reaches all four probes in creation order. A second
    // Shutdown calls nothing.
    world.Shutdown();
    EXPECT_EQ(log, (std::vector<std::string>{"a.OnQuit", "b.OnQuit", "a.OnDestroy", "off.OnDestroy",
                                             "disabled.OnDestroy", "b.OnDestroy"}));
    log.clear();
    world.Shutdown();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(world.ObjectCount(), 0u);
}

// The Ref turns false once its object is destroyed, so it shows that the persistent mark does not
// outlast Shutdown.
TEST(WorldStepRules, ShutdownDestroysPersistentObjectsToo) {
    World world;
    engine::Ref<engine::SceneObject> kept = world.CreateObject("kept");
    world.MarkPersistent(*kept);
    world.Shutdown();
    EXPECT_FALSE(kept);
}

}  // namespace
