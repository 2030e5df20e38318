/*
 * Tests the coroutine scheduler by running small routines that log what they do and comparing that
 * log, in order, with an expected list. Driver plays the part of the frame loop: it owns a
 * scheduler, calls its phases in a fixed order and stamps each noted line with frame number and
 * phase, so an expectation pins both sequence and timing. Sentinel locals add a "~label" line when
 * a coroutine frame dies, which puts destruction into the same sequence. The later fixture repeats
 * the main rules through engine::World and its components, where lines carry the frame number
 * alone. Routines keep raw pointers to the driver or log they write to, which must still exist
 * when their frames die.
 */
#include "engine/core/routine.h"

#include "engine/core/world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace routine_test {
// Lives in a named namespace because the tests compare the logged type name,
// "routine_test::Spill", character for character; inside the unnamed namespace the type's name
// would not read that way.
struct Spill : std::runtime_error {
    using std::runtime_error::runtime_error;
};
}  // namespace routine_test

namespace {

using engine::Routine;
using engine::RoutineHandle;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Host and component ids differ, so swapping them shows up in the expected text "component 70 of
// object 7".
constexpr int kHost = 7;
constexpr int kComponent = 70;

// Smallest type with an IsDone() method; routines await it by reference, raw pointer, shared_ptr
// and unique_ptr.
struct Flag {
    bool done = false;
    bool IsDone() const { return done; }
};

// Stands in for the World's frame: clocks, fixed steps, an update hook, the routines phase, end of frame.
struct Driver {
    double time = 0;
    double unscaledTime = 0;
    double timeScale = 1;
    double fixedDeltaTime = 0.02;
    double fixedTime = 0;
    double accumulator = 0;
    // Stays 0 until the first Step, so anything noted before then is stamped "@0:between".
    std::int64_t frame = 0;
    std::int64_t fixedStep = 0;
    std::string phase = "between";
    std::vector<std::string> log;
    std::vector<std::string> errors;
    // Runs between the fixed steps and the routines phase, which lets a test start routines or
    // change state in mid-frame.
    std::function<void()> update;
    Flag flag;
    // Last, so frames destroyed with it can still write to the log.
    engine::RoutineScheduler scheduler;

    Driver() {
        // The sink captures this, so a Driver must stay where it was constructed.
        scheduler.SetErrorSink([this](const std::string& line) { errors.push_back(line); });
    }

    // The frame number goes up first, so all phases of the first Step log frame 1. Unscaled time
    // takes dt as it is, while scaled time and the fixed-step accumulator take dt * timeScale.
    void Step(double dt) {
        ++frame;
        unscaledTime += dt;
        time += dt * timeScale;
        accumulator += dt * timeScale;
        scheduler.SetClock({time, unscaledTime, frame, fixedStep, false});
        // The 1e-12 slack absorbs rounding from repeated subtraction; without it a last step that
        // is due could slip into the next frame. With dt 0.1 and a step of 0.02 the loop runs five
        // times. The timeScale test also keeps a leftover in the accumulator from firing steps at
        // scale 0.
        while (timeScale > 0 && accumulator >= fixedDeltaTime - 1e-12) {
            accumulator -= fixedDeltaTime;
            fixedTime += fixedDeltaTime;
            ++fixedStep;
            // Fixed steps are clocked with fixedTime instead of the frame's time, and the last
            // argument changes to true.
            scheduler.SetClock({fixedTime, unscaledTime, frame, fixedStep, true});
            phase = "fixed";
            scheduler.RunFixedStep();
        }
        phase = "update";
        if (update) update();
        phase = "routines";
        scheduler.RunFrame();
        phase = "end";
        scheduler.RunEndOfFrame();
        phase = "between";
    }
    // At scale 1 the default dt of 0.1 gives five fixed steps per frame.
    void Steps(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) Step(dt);
    }
    // Builds entries such as "a1@2:routines": text, frame, phase.
    void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(frame) + ":" + phase); }
    // The defaults put a routine on kComponent of kHost without a name; tests pass more only when
    // they need to tell routines apart by name, component or host.
    RoutineHandle Start(Routine r, std::string name = "", int component = kComponent, int host = kHost) {
        return scheduler.Start(host, component, std::move(name), std::move(r));
    }
};

// Logs its label when destroyed: shows when a frame's locals die.
struct Sentinel {
    // Declared as a local in a routine body, a Sentinel exists only once that body has begun, so a
    // frame destroyed unrun logs nothing.
    Driver* d;
    std::string label;
    ~Sentinel() { d->log.push_back("~" + label); }
};

// Takes the awaitable by value so that it lives in the coroutine frame across the suspension; a
// reference to the caller's temporary would dangle by the time the wait is checked.
template <class Awaitable>
Routine AwaitThenNote(Driver* d, Awaitable awaitable) {
    d->Note("begin");
    co_await std::move(awaitable);
    d->Note("resumed");
}

// Logs label0 at once and then one numbered line per frame. With waits 0 it never suspends and
// ends inside Start. The label is taken by value because it is read again after each suspension.
Routine Noting(Driver* d, std::string label, int waits) {
    Sentinel s{d, label};
    d->Note(label + "0");
    for (int i = 1; i <= waits; ++i) {
        co_await engine::NextFrame{};
        d->Note(label + std::to_string(i));
    }
}

// The Sentinel dies after the last note, so a parent sees "child done", then "~child", before its
// own next line.
Routine Child(Driver* d, int frames) {
    Sentinel s{d, "child"};
    co_await engine::WaitFrames{frames};
    d->Note("child done");
}

// The co_return is what makes this function a coroutine, as its body has no co_await.
Routine ImmediateChild(Driver* d) {
    d->Note("child ran");
    co_return;
}

// The routine is started in frame 1's update phase; reports the frame and phase it resumed in.
struct WaitCase {
    std::string name;
    double timeScale;
    // A factory, since the routine has to be built with the Driver that the running test creates.
    std::function<Routine(Driver*)> make;
    std::string resumed;  // "" = never within 20 frames
};

class RoutineWaits : public ::testing::TestWithParam<WaitCase> {};

TEST_P(RoutineWaits, ResumeWhenDue) {
    const WaitCase& c = GetParam();
    Driver d;
    d.timeScale = c.timeScale;
    // The flag is set in frame 4's update phase, ahead of the routines phase, so a wait on it can
    // end in that same frame.
    d.update = [&] {
        if (d.frame == 1) d.Start(c.make(&d));
        if (d.frame == 4) d.flag.done = true;
    };
    // The routine starts after frame 1's fixed steps have run, so the first fixed step it can
    // catch belongs to frame 2.
    d.Steps(20);
    std::string resumed;
    for (const std::string& line : d.log) {
        // rfind with position 0 is a prefix test, and substr(8) drops "resumed@", so
        // "resumed@4:routines" becomes "4:routines". Without such a line the string stays empty,
        // which is how the table writes "never".
        if (line.rfind("resumed@", 0) == 0) resumed = line.substr(8);
    }
    EXPECT_EQ(resumed, c.resumed) << c.name;
    EXPECT_THAT(d.errors, IsEmpty());
}

// Routines start in frame 1 at unscaled time 0.1, and frames are 0.1 apart. A 0.3 s wait is due at
// 0.4, frame 4; 0.3f is slightly more than 0.3 and still expects frame 4, so rounding of that size
// has to be tolerated. At scale 0.5 scaled time starts at 0.05 and reaches 0.35 in frame 7. At
// scale 0 even a 0 s wait never ends, while frame counts, real seconds and end of frame go on.
// Frame counts of 0 and -3 act like 1. Awaiting an empty routine goes on at once, whereas an empty
// handle costs a frame.
INSTANTIATE_TEST_SUITE_P(
    Table, RoutineWaits,
    ::testing::Values(
        WaitCase{"next frame", 1, [](Driver* d) { return AwaitThenNote(d, engine::NextFrame{}); },
                 "2:routines"},
        WaitCase{"0 frames", 1, [](Driver* d) { return AwaitThenNote(d, engine::WaitFrames{0}); },
                 "2:routines"},
        WaitCase{"-3 frames", 1, [](Driver* d) { return AwaitThenNote(d, engine::WaitFrames{-3}); },
                 "2:routines"},
        WaitCase{"1 frame", 1, [](Driver* d) { return AwaitThenNote(d, engine::WaitFrames{1}); },
                 "2:routines"},
        WaitCase{"3 frames", 1, [](Driver* d) { return AwaitThenNote(d, engine::WaitFrames{3}); },
                 "4:routines"},
        WaitCase{"3 frames at scale 0", 0, [](Driver* d) { return AwaitThenNote(d, engine::WaitFrames{3}); },
                 "4:routines"},
        WaitCase{"0.3 s", 1, [](Driver* d) { return AwaitThenNote(d, engine::WaitSeconds{0.3}); },
                 "4:routines"},
        WaitCase{"0.3 s as float", 1, [](Driver* d) { return AwaitThenNote(d, engine::WaitSeconds{0.3f}); },
                 "4:routines"},
        WaitCase{"0.3 s at scale 0.5", 0.5,
                 [](Driver* d) { return AwaitThenNote(d, engine::WaitSeconds{0.3}); }, "7:routines"},
        WaitCase{"0.3 s at scale 0", 0, [](Driver* d) { return AwaitThenNote(d, engine::WaitSeconds{0.3}); },
                 ""},
        WaitCase{"0 s at scale 0", 0, [](Driver* d) { return AwaitThenNote(d, engine::WaitSeconds{0}); }, ""},
        WaitCase{"0 s", 1, [](Driver* d) { return AwaitThenNote(d, engine::WaitSeconds{0}); }, "2:routines"},
        WaitCase{"real 0.3 s at scale 0", 0,
                 [](Driver* d) { return AwaitThenNote(d, engine::WaitRealSeconds{0.3}); }, "4:routines"},
        WaitCase{"real 0.3 s at scale 0.5", 0.5,
                 [](Driver* d) { return AwaitThenNote(d, engine::WaitRealSeconds{0.3}); }, "4:routines"},
        WaitCase{"end of frame", 1, [](Driver* d) { return AwaitThenNote(d, engine::EndOfFrame{}); },
                 "1:end"},
        WaitCase{"end of frame at scale 0", 0,
                 [](Driver* d) { return AwaitThenNote(d, engine::EndOfFrame{}); }, "1:end"},
        WaitCase{"next fixed step", 1, [](Driver* d) { return AwaitThenNote(d, engine::NextFixedStep{}); },
                 "2:fixed"},
        WaitCase{"next fixed step at scale 0", 0,
                 [](Driver* d) { return AwaitThenNote(d, engine::NextFixedStep{}); }, ""},
        WaitCase{"until, true at once", 1,
                 [](Driver* d) { return AwaitThenNote(d, engine::WaitUntil{[] { return true; }}); },
                 "2:routines"},
        WaitCase{"until frame 3", 1,
                 [](Driver* d) { return AwaitThenNote(d, engine::WaitUntil{[d] { return d->frame >= 3; }}); },
                 "3:routines"},
        WaitCase{"while before frame 5", 1,
                 [](Driver* d) { return AwaitThenNote(d, engine::WaitWhile{[d] { return d->frame < 5; }}); },
                 "5:routines"},
        WaitCase{"nested, child waits 2 frames", 1, [](Driver* d) { return AwaitThenNote(d, Child(d, 2)); },
                 "3:routines"},
        WaitCase{"nested, child ends at once", 1,
                 [](Driver* d) { return AwaitThenNote(d, ImmediateChild(d)); }, "1:update"},
        WaitCase{"IsDone through a pointer", 1, [](Driver* d) { return AwaitThenNote(d, &d->flag); },
                 "4:routines"},
        WaitCase{"empty routine", 1, [](Driver* d) { return AwaitThenNote(d, Routine{}); }, "1:update"},
        WaitCase{"finished handle", 1, [](Driver* d) { return AwaitThenNote(d, RoutineHandle{}); },
                 "2:routines"}),
    [](const ::testing::TestParamInfo<WaitCase>& info) {
        std::string name;
        // GoogleTest accepts only letters, digits and underscores in parameter names, and they
        // must be unique: "0.3 s" becomes "0_3_s". The cast is needed because isalnum is undefined
        // for negative char values.
        for (char ch : info.param.name) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// The by-value token is kept in the coroutine frame, so its use count tells whether that frame
// still exists, and its value tells whether the body ran.
Routine KeepsToken(Driver* d, std::shared_ptr<int> token) {
    *token += 1;
    d->Note("ran");
    co_return;
}

TEST(Routine, UnstartedRoutineIsDestroyedUnrun) {
    Driver d;
    auto token = std::make_shared<int>(0);
    {
        Routine r = KeepsToken(&d, token);
        // One owner is the test, the other the suspended frame. The body has not run yet, since
        // creating a routine does not start it.
        EXPECT_EQ(token.use_count(), 2);
        Routine moved = std::move(r);
        EXPECT_FALSE(r.valid());
        EXPECT_TRUE(moved.valid());
    }
    // Leaving the block destroyed the moved-to Routine and its frame with it; the moved-from one
    // had nothing left to release.
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_THAT(d.log, IsEmpty());
}

TEST(Routine, FirstSegmentRunsInsideStart) {
    Driver d;
    RoutineHandle h = d.Start(Noting(&d, "a", 2));
    EXPECT_THAT(d.log, ElementsAre("a0@0:between"));
    EXPECT_TRUE(h.IsRunning());
    d.Steps(3);
    // The routine goes as far as its first wait inside Start, then advances once per frame. After
    // a2 there is no further wait, so the frame dies in frame 2 and the third step adds nothing.
    EXPECT_THAT(d.log, ElementsAre("a0@0:between", "a1@1:routines", "a2@2:routines", "~a"));
    EXPECT_TRUE(h.IsDone());
    EXPECT_EQ(d.scheduler.RoutineCount(), 0u);
}

TEST(Routine, RoutineEndingInItsFirstSegmentIsDoneOnReturn) {
    Driver d;
    RoutineHandle h = d.Start(Noting(&d, "a", 0));
    // A handle converts to true when it was given a routine, even one that has already ended;
    // IsDone is the separate question of whether it has finished.
    EXPECT_TRUE(h);
    EXPECT_TRUE(h.IsDone());
    EXPECT_THAT(d.log, ElementsAre("a0@0:between", "~a"));
}

TEST(Routine, EmptyRoutineGivesEmptyHandle) {
    Driver d;
    RoutineHandle h = d.Start(Routine{});
    EXPECT_FALSE(h);
    // An empty handle counts as done, so code that polls IsDone does not hang on a routine that
    // was never there.
    EXPECT_TRUE(h.IsDone());
    d.scheduler.Stop(h);  // no-op
}

// Awaits three kinds of owner in turn. The shared_ptr is a by-value parameter and the other two
// are locals, so each object stays alive in the frame while it is being polled.
Routine IsDoneWaiter(Driver* d, std::shared_ptr<Flag> flag) {
    co_await flag;  // through a shared_ptr
    d->Note("shared");
    auto owned = std::make_unique<Flag>();
    owned->done = true;
    co_await owned;  // through a unique_ptr
    d->Note("unique");
    Flag local;
    local.done = true;
    co_await local;  // by reference, already done: still the next frame
    d->Note("local");
}

TEST(Routine, WaitsOnIsDoneObjects) {
    Driver d;
    auto flag = std::make_shared<Flag>();
    d.update = [&] {
        if (d.frame == 3) flag->done = true;
    };
    d.Start(IsDoneWaiter(&d, flag));
    d.Steps(6);
    // The flag is set in frame 3's update and seen in that frame's routines phase. The next two
    // objects are done beforehand, yet each wait still costs one frame, hence frames 4 and 5.
    EXPECT_THAT(d.log, ElementsAre("shared@3:routines", "unique@4:routines", "local@5:routines"));
}

Routine AwaitHandle(Driver* d, RoutineHandle other) {
    co_await other;
    d->Note("other done");
}

TEST(Routine, WaitsOnAnotherRoutinesHandle) {
    Driver d;
    RoutineHandle a = d.Start(Noting(&d, "a", 2));
    d.Start(AwaitHandle(&d, a));
    d.Steps(4);
    // a ends in frame 2's routines phase, after the waiter was checked: seen in frame 3.
    EXPECT_THAT(d.log,
                ElementsAre("a0@0:between", "a1@1:routines", "a2@2:routines", "~a", "other done@3:routines"));
}

Routine WaitThenNote(Driver* d, std::string label, engine::WaitSeconds w) {
    co_await w;
    d->Note(label);
}

// Waits due in the same phase are served by when they began, not by when their routine started,
// and delayed calls share that order.
TEST(Routine, DueRoutinesResumeInTheOrderTheirWaitsBegan) {
    Driver d;
    // b starts first, but its second wait begins in frame 2, after a's began in frame 0.
    d.Start(Noting(&d, "b", 2));
    d.Start(WaitThenNote(&d, "a", engine::WaitSeconds{0.2}));
    d.scheduler.InvokeLater(kHost, kComponent, "call", 0.2, [&] { d.Note("call"); });
    // In frame 2 three waits are due. Those of a and the call began in frame 0, in that order,
    // while b's second wait began as b1 ran in frame 1, so b2 comes last.
    d.Steps(2);
    EXPECT_THAT(d.log, ElementsAre("b0@0:between", "b1@1:routines", "a@2:routines", "call@2:routines",
                                   "b2@2:routines", "~b"));
}

Routine Chain(Driver* d, std::string label) {
    Sentinel s{d, label};
    co_await engine::NextFrame{};
    d->Note(label);
}

// Calls Start while the scheduler is inside RunFrame, so the list of waiting routines grows while
// the phase is being worked through.
Routine StartsOthers(Driver* d) {
    co_await engine::NextFrame{};
    d->Note("starter");
    // Started during the phase: its wait is not checked again in this phase.
    d->Start(Chain(d, "late"));
}

TEST(Routine, WaitBegunDuringThePhaseWaitsForTheNextFrame) {
    Driver d;
    d.Start(StartsOthers(&d));
    d.Steps(1);
    EXPECT_THAT(d.log, ElementsAre("starter@1:routines"));
    d.Steps(1);
    EXPECT_THAT(d.log, ElementsAre("starter@1:routines", "late@2:routines", "~late"));
}

template <class Awaitable>
Routine Repeatedly(Driver* d, Awaitable awaitable, int times, std::string label) {
    for (int i = 0; i < times; ++i) {
        // Awaits a fresh copy on each pass, so one pass cannot leave the next an awaitable that
        // has been moved from or used up.
        co_await Awaitable(awaitable);
        d->Note(label);
    }
}

TEST(Routine, EndOfFrameBegunDuringItIsDueAtTheNextFramesEnd) {
    Driver d;
    d.Steps(1);
    d.Start(Repeatedly(&d, engine::EndOfFrame{}, 3, "end"));  // between frames: frame 1's end has passed
    d.Steps(3);
    EXPECT_THAT(d.log, ElementsAre("end@2:end", "end@3:end", "end@4:end"));
}

TEST(Routine, NextFixedStepResumesOncePerStep) {
    Driver d;
    d.Start(Repeatedly(&d, engine::NextFixedStep{}, 4, "fixed"));
    // The accumulator holds 0.045 and gives two steps, leaving 0.005. Adding 0.01 makes 0.015,
    // short of 0.02, so frame 2 has no step. Adding 0.03 makes 0.045 and two more. Each pass of
    // the routine takes one step, not one frame.
    d.Step(0.045);  // two fixed steps
    d.Step(0.01);   // none
    d.Step(0.03);   // two
    EXPECT_THAT(d.log, ElementsAre("fixed@1:fixed", "fixed@1:fixed", "fixed@3:fixed", "fixed@3:fixed"));
}

// The second child begins in frame 2's end phase, so its one-frame wait is due in frame 3's
// routines phase.
Routine ChildThenParent(Driver* d) {
    Sentinel s{d, "parent"};
    co_await Child(d, 2);
    d->Note("parent after child");
    co_await engine::EndOfFrame{};
    co_await Child(d, 1);
    d->Note("parent again");
}

// The parent's line carries the same frame and phase as the child's last one: the end of a child
// resumes its parent on the spot, without a further frame. The child's frame is destroyed before
// the parent goes on.
TEST(Routine, ParentResumesDirectlyWhenItsChildEnds) {
    Driver d;
    d.Start(ChildThenParent(&d));
    d.Steps(4);
    EXPECT_THAT(d.log, ElementsAre("child done@2:routines", "~child", "parent after child@2:routines",
                                   "child done@3:routines", "~child", "parent again@3:routines", "~parent"));
}

// --- stopping ---

enum class StopKind { kHandle, kNamed, kAll, kHost, kClear };

struct StopCase {
    std::string name;
    StopKind kind;
};

// Stops itself through each of the scheduler's stop calls. The handle arrives through a shared_ptr
// because it does not exist until Start returns, and the first segment runs before that.
Routine StopsItself(Driver* d, StopKind kind, std::shared_ptr<RoutineHandle> self) {
    Sentinel s{d, "self"};
    // This wait has to come before *self is read; in the first segment the shared handle would
    // still be empty.
    co_await engine::NextFrame{};
    switch (kind) {
        case StopKind::kHandle:
            d->scheduler.Stop(*self);
            break;
        case StopKind::kNamed:
            d->scheduler.StopNamed(kComponent, "job");
            break;
        case StopKind::kAll:
            d->scheduler.StopAll(kComponent);
            break;
        case StopKind::kHost:
            d->scheduler.StopHost(kHost);
            break;
        case StopKind::kClear:
            d->scheduler.Clear();
            break;
    }
    d->Note("rest of segment");
    // A stop made from inside takes effect here: the running segment is finished, then the frame
    // is destroyed at its next suspension.
    co_await engine::NextFrame{};
    d->Note("never");
}

class RoutineStopsItself : public ::testing::TestWithParam<StopCase> {};

// All five ways of stopping must give the same log, Clear included, even though the call comes
// from a routine that the scheduler is running at that moment.
TEST_P(RoutineStopsItself, FinishesTheSegmentThenIsDestroyed) {
    Driver d;
    auto self = std::make_shared<RoutineHandle>();
    *self = d.Start(StopsItself(&d, GetParam().kind, self), "job");
    d.Steps(3);
    EXPECT_THAT(d.log, ElementsAre("rest of segment@1:routines", "~self"));
    EXPECT_TRUE(self->IsDone());
    EXPECT_EQ(d.scheduler.RoutineCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, RoutineStopsItself,
                         ::testing::Values(StopCase{"Handle", StopKind::kHandle},
                                           StopCase{"Named", StopKind::kNamed},
                                           StopCase{"All", StopKind::kAll}, StopCase{"Host", StopKind::kHost},
                                           StopCase{"Clear", StopKind::kClear}),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return info.param.name; });

// Stops its own component while Start is still on the call stack, before the caller holds any
// handle.
Routine StopsInFirstSegment(Driver* d) {
    Sentinel s{d, "first"};
    d->scheduler.StopAll(kComponent);
    d->Note("still running");
    co_await engine::NextFrame{};
    d->Note("never");
}

TEST(Routine, StoppedInsideItsFirstSegmentIsDestroyedBeforeStartReturns) {
    Driver d;
    RoutineHandle h = d.Start(StopsInFirstSegment(&d));
    // "~first" is already logged when Start returns, so no stopped frame waits for the next Step
    // to be removed.
    EXPECT_THAT(d.log, ElementsAre("still running@0:between", "~first"));
    EXPECT_TRUE(h.IsDone());
}

Routine StopsAndEnds(Driver* d) {
    d->scheduler.StopAll(kComponent);
    d->Note("child ends");
    co_return;
}

// The child stops the component and ends without ever suspending, so parent and child share one
// segment, and the parent runs on to its own co_await before it is destroyed.
Routine ParentOfStopper(Driver* d) {
    Sentinel s{d, "parent"};
    co_await StopsAndEnds(d);
    d->Note("parent goes on in the same segment");
    co_await engine::NextFrame{};
    d->Note("never");
}

TEST(Routine, StoppedInsideANestedFirstSegmentFinishesTheParentsSegment) {
    Driver d;
    d.Start(ParentOfStopper(&d));
    d.Steps(2);
    EXPECT_THAT(d.log, ElementsAre("child ends@0:between", "parent goes on in the same segment@0:between",
                                   "~parent"));
}

// Unlike StopsAndEnds, this child suspends before it stops the component, so the parent is no
// longer part of the running segment.
Routine NestedStopper(Driver* d) {
    Sentinel s{d, "nested"};
    co_await engine::NextFrame{};
    d->scheduler.StopAll(kComponent);
    d->Note("nested ends");
}

Routine ParentOfNestedStopper(Driver* d) {
    Sentinel s{d, "parent"};
    co_await NestedStopper(d);
    d->Note("never");
}

TEST(Routine, StoppedInsideANestedLaterSegmentNeverResumesTheParent) {
    Driver d;
    d.Start(ParentOfNestedStopper(&d));
    d.Steps(2);
    // The child still finishes its segment, but its end does not resume the stopped parent; both
    // frames are destroyed, inner one first.
    EXPECT_THAT(d.log, ElementsAre("nested ends@1:routines", "~nested", "~parent"));
}

TEST(Routine, StopFromOutsideDestroysFramesInnermostFirst) {
    Driver d;
    RoutineHandle h = d.Start(ChildThenParent(&d), "job");
    RoutineHandle other = d.Start(Noting(&d, "other", 3), "other");
    d.Steps(1);
    // The chain is suspended in its child's two-frame wait, so Stop destroys both frames within
    // the call, and the log is checked without another step.
    d.scheduler.Stop(h);
    EXPECT_THAT(d.log, ElementsAre("other0@0:between", "other1@1:routines", "~child", "~parent"));
    EXPECT_TRUE(h.IsDone());
    EXPECT_TRUE(other.IsRunning());
    d.scheduler.Stop(h);  // finished: no-op
    d.Steps(3);
    // The other routine must be unaffected: its third wait ends in frame 3, and the destruction of
    // its frame is the last line.
    EXPECT_EQ(d.log.back(), "~other");
}

// A name may be shared by several routines of a component, and StopNamed ends all of them. The
// same name on another component and another name on the same one both survive.
TEST(Routine, StopNamedStopsOnlyThatNameOfThatComponent) {
    Driver d;
    d.Start(Noting(&d, "a", 5), "tips");
    d.Start(Noting(&d, "b", 5), "tips");
    d.Start(Noting(&d, "c", 5), "other");
    d.Start(Noting(&d, "d", 5), "tips", kComponent + 1);
    d.log.clear();
    d.scheduler.StopNamed(kComponent, "tips");
    EXPECT_THAT(d.log, ElementsAre("~a", "~b"));
    EXPECT_EQ(d.scheduler.RoutineCount(kComponent), 1u);
    EXPECT_EQ(d.scheduler.RoutineCount(kComponent + 1), 1u);
}

// Host and component are matched separately: a and b sit on two components of one host and both
// go, together with that host's pending call, while the other host's routine and call run as usual
// in frame 1.
TEST(Routine, StopHostEndsItsRoutinesAndDelayedCallsOnly) {
    Driver d;
    d.Start(Noting(&d, "a", 5), "", kComponent, kHost);
    d.Start(Noting(&d, "b", 5), "", kComponent + 1, kHost);
    d.Start(Noting(&d, "c", 5), "", kComponent + 2, kHost + 1);
    d.scheduler.InvokeLater(kHost, kComponent, "k", 0.1, [&] { d.Note("k"); });
    d.scheduler.InvokeLater(kHost + 1, kComponent + 2, "k", 0.1, [&] { d.Note("other k"); });
    d.log.clear();
    d.scheduler.StopHost(kHost);
    EXPECT_THAT(d.log, ElementsAre("~a", "~b"));
    EXPECT_FALSE(d.scheduler.IsInvoking(kComponent, "k"));
    d.Steps(1);
    EXPECT_THAT(d.log, ElementsAre("~a", "~b", "c1@1:routines", "other k@1:routines"));
}

// Started first, so its wait is served before the victim's, although both are due in frame 1.
Routine StopsAnother(Driver* d, std::shared_ptr<RoutineHandle> victim) {
    co_await engine::NextFrame{};
    d->scheduler.Stop(*victim);
    d->Note("stopped victim");
}

TEST(Routine, RoutineStoppedBeforeItsTurnInAPhaseIsNotResumed) {
    Driver d;
    auto victim = std::make_shared<RoutineHandle>();
    d.Start(StopsAnother(&d, victim));
    *victim = d.Start(Noting(&d, "victim", 3));
    d.Steps(2);
    // "~victim" comes before "stopped victim" because a suspended routine dies inside Stop. The
    // victim was due in this very phase, so the phase must not go on to resume a frame that is
    // gone.
    EXPECT_THAT(d.log, ElementsAre("victim0@0:between", "~victim", "stopped victim@1:routines"));
}

// Its destructor calls StopAll and Start while the scheduler is itself in the middle of a StopAll,
// which must therefore cope with routines being removed and added during destruction.
struct StopsOnDestruction {
    Driver* d;
    ~StopsOnDestruction() {
        d->scheduler.StopAll(kComponent + 1);
        d->Start(Noting(d, "from destructor", 1), "", kComponent + 2);
    }
};

Routine WithReentrantLocal(Driver* d) {
    StopsOnDestruction local{d};
    co_await engine::WaitFrames{100};
}

TEST(Routine, DestructorsOfFramesMayCallBackIntoTheScheduler) {
    Driver d;
    d.Start(WithReentrantLocal(&d));
    d.Start(Noting(&d, "victim", 5), "", kComponent + 1);
    d.log.clear();
    d.scheduler.StopAll(kComponent);
    EXPECT_THAT(d.log, ElementsAre("~victim", "from destructor0@0:between"));
    // The one left is the routine started from the destructor, now waiting for the next frame.
    EXPECT_EQ(d.scheduler.RoutineCount(), 1u);
}

// Logs to a plain vector because its test uses a bare scheduler without a Driver. The 100-frame
// wait never ends here, so the "~" line can come only from destruction.
Routine Holding(std::vector<std::string>* out, std::string label) {
    struct Local {
        std::vector<std::string>* out;
        std::string label;
        ~Local() { out->push_back("~" + label); }
    } local{out, label};
    co_await engine::WaitFrames{100};
}

Routine HoldingParent(std::vector<std::string>* out) {
    struct Local {
        std::vector<std::string>* out;
        ~Local() { out->push_back("~parent"); }
    } local{out};
    co_await Holding(out, "child");
}

TEST(Routine, ClearAndSchedulerDestructionDestroyEveryFrame) {
    std::vector<std::string> log;
    RoutineHandle a;
    {
        engine::RoutineScheduler scheduler;
        a = scheduler.Start(kHost, kComponent, "", HoldingParent(&log));
        scheduler.Start(kHost, kComponent, "", Holding(&log, "b"));
        // Clear destroys chains in start order and each chain from the inside out, and leaves the
        // scheduler usable, as the Start below shows.
        scheduler.Clear();
        EXPECT_THAT(log, ElementsAre("~child", "~parent", "~b"));
        EXPECT_TRUE(a.IsDone());
        a = scheduler.Start(kHost, kComponent, "", HoldingParent(&log));
        scheduler.InvokeLater(kHost, kComponent, "k", 1, [] {});
        EXPECT_TRUE(a.IsRunning());
    }
    // The handle outlives its scheduler and must still answer, reporting done.
    EXPECT_TRUE(a.IsDone());
    EXPECT_THAT(log, ElementsAre("~child", "~parent", "~b", "~child", "~parent"));
}

// --- exceptions ---

Routine Throws(Driver* d, int waits) {
    Sentinel s{d, "thrower"};
    for (int i = 0; i < waits; ++i) co_await engine::NextFrame{};
    throw routine_test::Spill("glass dropped");
}

Routine AwaitsThrower(Driver* d, int throwerWaits) {
    Sentinel s{d, "awaiting"};
    co_await Throws(d, throwerWaits);
    d->Note("never");
}

// The failing chain was started first, so "bystander1" in the same phase shows that the phase
// carries on after an exception. Child and parent both die, and there is one report for the whole
// chain, naming the started routine.
TEST(Routine, ExceptionEndsOnlyItsChainAndIsLoggedWithItsType) {
    Driver d;
    d.Start(AwaitsThrower(&d, 1), "pour");
    d.Start(Noting(&d, "bystander", 2));
    d.Steps(3);
    EXPECT_THAT(d.log, ElementsAre("bystander0@0:between", "~thrower", "~awaiting", "bystander1@1:routines",
                                   "bystander2@2:routines", "~bystander"));
    // ASSERT leaves the test on failure, so errors[0] is not read from an empty vector.
    ASSERT_EQ(d.errors.size(), 1u);
    EXPECT_EQ(d.errors[0],
              "routine_test::Spill: glass dropped\n  in routine \"pour\" of component 70 of object 7");
    EXPECT_EQ(d.scheduler.RoutineCount(), 0u);
}

TEST(Routine, ExceptionInTheFirstSegmentIsLoggedInsideStart) {
    Driver d;
    // The describer receives host, then component, and its text replaces "component 70 of object
    // 7" in the report.
    d.scheduler.SetHostDescriber([](int host, int component) {
        return "Tray #" + std::to_string(component) + " on \"Bar " + std::to_string(host) + "\"";
    });
    RoutineHandle h = d.Start(AwaitsThrower(&d, 0), "serve");
    EXPECT_TRUE(h.IsDone());
    EXPECT_THAT(d.log, ElementsAre("~thrower", "~awaiting"));
    ASSERT_EQ(d.errors.size(), 1u);
    EXPECT_EQ(d.errors[0],
              "routine_test::Spill: glass dropped\n  in routine \"serve\" of Tray #70 on \"Bar 7\"");
}

Routine WaitsOnPredicate(Driver* d, std::function<bool()> predicate) {
    Sentinel s{d, "waiter"};
    co_await engine::WaitUntil{std::move(predicate)};
    d->Note("never");
}

TEST(Routine, ExceptionInAWaitPredicateEndsTheRoutine) {
    Driver d;
    d.Start(WaitsOnPredicate(&d, []() -> bool { throw std::out_of_range("no such glass"); }));
    d.Steps(2);
    EXPECT_THAT(d.log, ElementsAre("~waiter"));
    // The predicate threw in frame 1 and, although two frames ran, there is one error: a routine
    // ended this way is not polled again.
    ASSERT_EQ(d.errors.size(), 1u);
    EXPECT_THAT(d.errors[0], ::testing::StartsWith("std::out_of_range: no such glass"));
}

TEST(Routine, PredicateMayStopItsOwnRoutine) {
    Driver d;
    // The routine is destroyed although the predicate returns true, so the stop has to be honoured
    // after the predicate returns and before the result is used to resume.
    d.Start(WaitsOnPredicate(&d, [&d] {
        d.scheduler.StopAll(kComponent);
        return true;
    }));
    d.Steps(2);
    EXPECT_THAT(d.log, ElementsAre("~waiter"));
}

TEST(Routine, CallsFromAnotherThreadAreRefused) {
    Driver d;
    RoutineHandle h = d.Start(Noting(&d, "a", 3));
    int refused = 0;
    std::thread worker([&] {
        // Counts a call only if it throws std::logic_error. One that returns normally leaves
        // refused below 5, and an exception not derived from std::logic_error would escape the
        // thread and end the program.
        auto expectRefused = [&](const std::function<void()>& call) {
            try {
                call();
            } catch (const std::logic_error&) {
                ++refused;
            }
        };
        expectRefused([&] { d.Start(Noting(&d, "worker", 1)); });
        expectRefused([&] { d.scheduler.Stop(h); });
        expectRefused([&] { d.scheduler.StopHost(kHost); });
        expectRefused([&] { d.scheduler.InvokeLater(kHost, kComponent, "k", 0, [] {}); });
        expectRefused([&] { d.scheduler.RunFrame(); });
    });
    // Joining before the checks makes the worker's writes to refused visible here without an
    // atomic.
    worker.join();
    EXPECT_EQ(refused, 5);
    EXPECT_TRUE(h.IsRunning());
    EXPECT_THAT(d.log, ElementsAre("a0@0:between"));  // the refused routine was destroyed unrun
}

// --- delayed calls ---

TEST(DelayedCall, RunsInTheRoutinesPhaseOnScaledTime) {
    Driver d;
    d.timeScale = 0.5;
    d.scheduler.InvokeLater(kHost, kComponent, "press", 0.1, [&] {
        d.Note("press");
        // The entry is already gone while its callback runs, so a callback can use the same key
        // again without seeing itself as pending.
        EXPECT_FALSE(d.scheduler.IsInvoking(kComponent, "press"));
    });
    EXPECT_TRUE(d.scheduler.IsInvoking(kComponent, "press"));
    EXPECT_FALSE(d.scheduler.IsInvoking(kComponent + 1, "press"));
    d.Steps(1);
    d.timeScale = 0;
    d.Steps(3);  // held
    d.timeScale = 0.5;
    d.Steps(2);
    // Scaled time is 0.05 after frame 1, holds through frames 2 to 4 at scale 0, and reaches the
    // due 0.1 in frame 5.
    EXPECT_THAT(d.log, ElementsAre("press@5:routines"));
    EXPECT_FALSE(d.scheduler.IsInvoking(kComponent, "press"));
}

TEST(DelayedCall, ZeroDelayIsTheNextFrame) {
    Driver d;
    d.scheduler.InvokeLater(kHost, kComponent, "now", 0, [&] { d.Note("now"); });
    EXPECT_THAT(d.log, IsEmpty());
    d.Steps(2);
    EXPECT_THAT(d.log, ElementsAre("now@1:routines"));
}

TEST(DelayedCall, CancelByKeyAndAll) {
    Driver d;
    // Returns a callback that owns a copy of the text; capturing the parameter by reference would
    // dangle once this helper returns.
    auto note = [&](std::string what) { return [&d, what] { d.Note(what); }; };
    d.scheduler.InvokeLater(kHost, kComponent, "a", 0.1, note("a1"));
    d.scheduler.InvokeLater(kHost, kComponent, "a", 0.2, note("a2"));
    d.scheduler.InvokeLater(kHost, kComponent, "b", 0.1, note("b"));
    d.scheduler.InvokeLater(kHost, kComponent + 1, "a", 0.1, note("other a"));
    // With a key, both pending "a" calls of this component go, while "b" and the other component's
    // "a" stay. Without a key, as below, all calls of the component go.
    d.scheduler.CancelInvoke(kComponent, "a");
    EXPECT_FALSE(d.scheduler.IsInvoking(kComponent, "a"));
    EXPECT_TRUE(d.scheduler.IsInvoking(kComponent, "b"));
    d.scheduler.InvokeLater(kHost, kComponent + 2, "c", 0.1, note("c"));
    d.scheduler.CancelInvoke(kComponent + 2);
    d.Steps(3);
    EXPECT_THAT(d.log, ElementsAre("b@1:routines", "other a@1:routines"));
}

TEST(DelayedCall, SameKeyTwiceRunsBoth) {
    Driver d;
    d.scheduler.InvokeLater(kHost, kComponent, "a", 0.2, [&] { d.Note("second"); });
    d.scheduler.InvokeLater(kHost, kComponent, "a", 0.1, [&] { d.Note("first"); });
    d.Steps(3);
    // Calls that fall due in different frames run by due time, not in the order they were made,
    // and a repeated key does not replace the earlier call.
    EXPECT_THAT(d.log, ElementsAre("first@1:routines", "second@2:routines"));
}

TEST(DelayedCall, ExceptionIsLoggedAndOthersRun) {
    Driver d;
    d.scheduler.InvokeLater(kHost, kComponent, "bad", 0.1, [] { throw std::runtime_error("tap failed"); });
    d.scheduler.InvokeLater(kHost, kComponent, "good", 0.1, [&] { d.Note("good"); });
    d.Steps(1);
    EXPECT_THAT(d.log, ElementsAre("good@1:routines"));
    ASSERT_EQ(d.errors.size(), 1u);
    EXPECT_THAT(d.errors[0], ::testing::StartsWith("std::runtime_error: tap failed"));
    EXPECT_THAT(d.errors[0], HasSubstr("\n  in delayed call \"bad\""));
}

TEST(DelayedCall, CallMayRearmItself) {
    Driver d;
    std::function<void()> tick;
    // Declared first and assigned afterwards so that the lambda can capture tick and pass it on
    // again.
    tick = [&] {
        d.Note("tick");
        // A zero-delay call made during the phase waits for the next frame. If it ran in the same
        // phase, frame would never reach 3 and the calls would go on without end.
        if (d.frame < 3) d.scheduler.InvokeLater(kHost, kComponent, "tick", 0, tick);
    };
    d.scheduler.InvokeLater(kHost, kComponent, "tick", 0, tick);
    d.Steps(5);
    EXPECT_THAT(d.log, ElementsAre("tick@1:routines", "tick@2:routines", "tick@3:routines"));
}

// --- through the World and Component ---

struct Barkeep : engine::Component {};

struct WorldLog {
    std::vector<std::string> lines;
    void Note(const std::string& what) {
        // Reads the frame from engine::Time() and has no phase to add, so entries look like
        // "a1@1".
        lines.push_back(what + "@" + std::to_string(engine::Time().frameCount()));
    }
};

struct WorldSentinel {
    WorldLog* log;
    std::string label;
    ~WorldSentinel() { log->lines.push_back("~" + label); }
};

Routine Pours(WorldLog* log, std::string label, int waits) {
    WorldSentinel s{log, label};
    log->Note(label + "0");
    for (int i = 1; i <= waits; ++i) {
        co_await engine::NextFrame{};
        log->Note(label + std::to_string(i));
    }
}

Routine KeepsWorldToken(WorldLog* log, std::shared_ptr<int> token) {
    *token += 1;
    log->Note("ran");
    co_return;
}

template <class Awaitable>
Routine AwaitWorld(WorldLog* log, std::string label, Awaitable awaitable) {
    co_await std::move(awaitable);
    log->Note(label);
}

class RoutineOnComponent : public ::testing::Test {
  protected:
    engine::World world;
    WorldLog log;
    // Initialised through world, and keeper through bar, so the members must stay in this order.
    // Both are references to objects that belong to the world.
    engine::SceneObject& bar = world.CreateObject("Bar");
    Barkeep& keeper = bar.AddComponent<Barkeep>();
};

TEST_F(RoutineOnComponent, FirstSegmentInsideStartRoutineThenOncePerFrame) {
    RoutineHandle h = keeper.StartRoutine(Pours(&log, "a", 2));
    EXPECT_THAT(log.lines, ElementsAre("a0@0"));
    world.Step(0.1);
    world.Step(0.1);
    EXPECT_THAT(log.lines, ElementsAre("a0@0", "a1@1", "a2@2", "~a"));
    EXPECT_TRUE(h.IsDone());
}

TEST_F(RoutineOnComponent, DeactivatingTheHostStopsItsRoutinesInThatCall) {
    RoutineHandle h = keeper.StartRoutine(Pours(&log, "a", 5));
    keeper.InvokeLater("k", 0.3f, [&] { log.Note("k"); });
    world.Step(0.1);
    // The routine is destroyed before SetActive returns, and the pending call is dropped too.
    bar.SetActive(false);
    EXPECT_THAT(log.lines, ElementsAre("a0@0", "a1@1", "~a"));
    EXPECT_TRUE(h.IsDone());
    EXPECT_FALSE(keeper.IsInvoking("k"));
    bar.SetActive(true);
    // Runs on to frame 5, past the 0.3 s at which the call would have been due: activating the
    // host again brings back neither the routine nor the call.
    for (int i = 0; i < 4; ++i) world.Step(0.1);
    EXPECT_THAT(log.lines, ElementsAre("a0@0", "a1@1", "~a"));
}

TEST_F(RoutineOnComponent, DeactivatingAParentStopsTheChildsRoutines) {
    engine::SceneObject& glass = world.CreateObject("Glass", bar);
    Barkeep& inner = glass.AddComponent<Barkeep>();
    inner.StartRoutine(Pours(&log, "inner", 5));
    bar.SetActive(false);
    EXPECT_THAT(log.lines, ElementsAre("inner0@0", "~inner"));
}

TEST_F(RoutineOnComponent, DisablingTheComponentDoesNotStopThem) {
    keeper.StartRoutine(Pours(&log, "a", 2));
    keeper.InvokeLater("k", 0.1f, [&] { log.Note("k"); });
    keeper.SetEnabled(false);
    world.Step(0.1);
    world.Step(0.1);
    // Unlike deactivating the object, disabling the component leaves its routines and delayed
    // calls running to their end.
    EXPECT_THAT(log.lines, ElementsAre("a0@0", "a1@1", "k@1", "a2@2", "~a"));
}

TEST_F(RoutineOnComponent, InactiveHostRefusesAndDestroysTheRoutineUnrun) {
    bar.SetActive(false);
    auto token = std::make_shared<int>(0);
    RoutineHandle h = keeper.StartRoutine(KeepsWorldToken(&log, token));
    EXPECT_FALSE(h);
    EXPECT_EQ(token.use_count(), 1);
    // The refused routine never reached its body, and the use count of 1 above shows that its
    // frame is already gone. The caller gets an empty handle and the console exactly one error.
    EXPECT_EQ(*token, 0);
    EXPECT_THAT(log.lines, IsEmpty());
    EXPECT_EQ(world.console().Count(engine::LogLevel::Error), 1u);
}

// Here the stop arrives indirectly, through the host's deactivation, and the same rule holds: the
// current segment finishes and the next co_await is the end.
Routine DeactivatesItsHost(WorldLog* log, engine::SceneObject* host) {
    WorldSentinel s{log, "self"};
    co_await engine::NextFrame{};
    host->SetActive(false);
    log->Note("rest of segment");
    co_await engine::NextFrame{};
    log->Note("never");
}

TEST_F(RoutineOnComponent, RoutineDeactivatingItsOwnHostFinishesTheSegment) {
    keeper.StartRoutine(DeactivatesItsHost(&log, &bar));
    world.Step(0.1);
    world.Step(0.1);
    EXPECT_THAT(log.lines, ElementsAre("rest of segment@1", "~self"));
}

TEST_F(RoutineOnComponent, DestroyEndsThemAtTheSweepDestroyImmediateInTheCall) {
    engine::SceneObject& other = world.CreateObject("Other");
    Barkeep& otherKeeper = other.AddComponent<Barkeep>();
    keeper.StartRoutine(Pours(&log, "a", 5));
    otherKeeper.StartRoutine(Pours(&log, "b", 5));
    log.lines.clear();
    engine::Destroy(bar);
    EXPECT_THAT(log.lines, IsEmpty());  // pending: still alive this frame
    world.Step(0.1);
    // The object marked by Destroy still gets its routine's turn in frame 1, and "~a" follows
    // after that frame's routines. DestroyImmediate below ends b's routine before it returns.
    EXPECT_THAT(log.lines, ElementsAre("a1@1", "b1@1", "~a"));
    engine::DestroyImmediate(other);
    EXPECT_THAT(log.lines, ElementsAre("a1@1", "b1@1", "~a", "~b"));
    world.Step(0.1);
    EXPECT_EQ(world.routines().RoutineCount(), 0u);
}

TEST_F(RoutineOnComponent, StopByNameAndAll) {
    keeper.StartRoutine("ShowTutorials", Pours(&log, "a", 5));
    keeper.StartRoutine("ShowTutorials", Pours(&log, "b", 5));
    keeper.StartRoutine("Other", Pours(&log, "c", 5));
    log.lines.clear();
    keeper.StopRoutine("ShowTutorials");
    EXPECT_THAT(log.lines, ElementsAre("~a", "~b"));
    keeper.StopAllRoutines();
    EXPECT_THAT(log.lines, ElementsAre("~a", "~b", "~c"));
}

TEST_F(RoutineOnComponent, ScaledWaitsHoldAtTimeScaleZeroRealOnesGoOn) {
    keeper.StartRoutine(AwaitWorld(&log, "scaled", engine::WaitSeconds{0.2}));
    keeper.StartRoutine(AwaitWorld(&log, "real", engine::WaitRealSeconds{0.2}));
    keeper.InvokeLater("call", 0.2f, [&] { log.Note("call"); });
    engine::Time().SetTimeScale(0);
    for (int i = 0; i < 4; ++i) world.Step(0.1);
    // With scale 0 set before the first step, only the real-time wait advances and ends in frame
    // 2. Scaled time begins to move in frame 5 and reaches 0.2 in frame 6, where the routine and
    // the call follow in the order they began.
    EXPECT_THAT(log.lines, ElementsAre("real@2"));
    engine::Time().SetTimeScale(1);
    for (int i = 0; i < 2; ++i) world.Step(0.1);
    EXPECT_THAT(log.lines, ElementsAre("real@2", "scaled@6", "call@6"));
}

struct Spiller : engine::Component {
    WorldLog* log = nullptr;
    // A coroutine member function keeps just the this pointer in its frame, so the component must
    // still exist whenever the routine resumes, and log must be set before it is started.
    Routine Spill() {
        log->Note("spill");
        co_await engine::NextFrame{};
        throw routine_test::Spill("on the counter");
    }
};

TEST_F(RoutineOnComponent, ExceptionGoesToTheConsoleAndTheFrameGoesOn) {
    Spiller& spiller = bar.AddComponent<Spiller>();
    spiller.log = &log;
    spiller.StartRoutine("spill", spiller.Spill());
    keeper.StartRoutine(Pours(&log, "a", 2));
    // Step returns true although a routine threw during it, and the other routine still advances
    // in the same frame.
    EXPECT_TRUE(world.Step(0.1));
    world.Step(0.1);
    EXPECT_THAT(log.lines, ElementsAre("spill@0", "a0@0", "a1@1", "a2@2", "~a"));
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "routine_test::Spill: on the counter"));
    EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "routine \"spill\""));
}

}  // namespace
