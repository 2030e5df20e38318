/*
 * Checks the order in which a flowchart begins, updates, ends, skips and resets its operations.
 * Each test wires steps with the builder, adds the flowchart and calls Begin, which already does
 * the first walk over the running operations; Frame does the later ones. Probe operations write
 * "name.event" lines to a shared log, and TakeLog returns that log and empties it, so a call to it
 * between two actions separates their lines. A probe set to kNever runs until something ends it,
 * while one with the default finish ends in its first update.
 */
#include <string>
#include <vector>

#include "flowchart_fixture.h"
#include "framework/flowchart/back_steps.h"
#include "framework/flowchart/call_method.h"
#include "framework/flowchart/pause.h"
#include "framework/flowchart/set_boolean.h"
#include "framework/flowchart/skip_steps.h"
#include "framework/flowchart/wait_seconds.h"

namespace flowchart_test {
namespace {

using Finish = Probe::Finish;
using Strings = std::vector<std::string>;
using Lum::EWiredOption;

class RunnerTest : public FlowchartFixture {};

TEST_F(RunnerTest, StepWithoutEntryWiresEndsAtOnceAndTheNextBeginsInTheSameCall) {
    Lum::FlowchartBuilder b;
    // The probe is added but has no wire from -1, so it gets its init and never begins. With
    // nothing running the step is over at once. The log also shows that the operations of both
    // steps are initialised before either step starts.
    b.Step("Empty").Add<Probe>(P("a"));
    auto& second = b.Step("Second");
    second.Wire(-1, second.Add<Probe>(P("b", Finish::kNever)));
    Lum::StepFlowchart& f = Add(b);
    f.Begin();
    EXPECT_EQ(TakeLog(), (Strings{"a.init", "b.init", "b.begin", "b.update"}));
    EXPECT_EQ(f.StepIndex(), 1);
    EXPECT_TRUE(f.Contents[0].IsCompleted);
    Frame();
    EXPECT_EQ(TakeLog(), (Strings{"b.update"}));
}

TEST_F(RunnerTest, TwoEntryOperationsRunInParallelAndTheStepEndsWhenBothHave) {
    Lum::FlowchartBuilder b;
    auto& s = b.Step();
    const int a = s.Add<Probe>(P("a", Finish::kNever));
    const int c = s.Add<Probe>(P("c", Finish::kNever));
    s.Wire(-1, a).Wire(-1, c);
    Lum::StepFlowchart& f = Add(b);
    f.Begin();
    // Both entry operations begin before either is updated, in the order of their wires.
    EXPECT_EQ(TakeLog(), (Strings{"a.init", "c.init", "a.begin", "c.begin", "a.update", "c.update"}));
    auto* pa = f.Contents[0].Operations[0].As<Probe>();
    auto* pc = f.Contents[0].Operations[1].As<Probe>();
    pa->End(false);
    Frame();
    // An operation ended from outside gets no further update, and the step stays open for as long
    // as the other one runs.
    EXPECT_EQ(TakeLog(), (Strings{"a.end", "c.update"}));
    EXPECT_FALSE(f.IsCompleted());
    pc->End(false);
    Frame();
    EXPECT_TRUE(f.IsCompleted());
    EXPECT_EQ(Count(engine::LogLevel::Info, kCompleted), 1);
}

TEST_F(RunnerTest, SuccessorsByBranchAndOutcome) {
    struct Case {
        bool branch;
        bool broken;
        Strings started;
    };
    // For a branching operation, broken picks the false wire alone, and success picks the true
    // wire and then the normal one. Without a branch the true and false wires are ignored, and a
    // broken operation starts nothing, not even its normal successor.
    const Case cases[] = {
        {true, false, {"t", "n"}},
        {true, true, {"f"}},
        {false, false, {"n"}},
        {false, true, {}},
    };
    for (const Case& c : cases) {
        Lum::FlowchartBuilder b;
        auto& s = b.Step();
        // P returns a callable that sets up a probe, so it is applied first and the two fields of
        // the case are set on top.
        const int op = s.Add<Probe>([&](Probe& p) {
            P("op")(p);
            p.branch = c.branch;
            p.broken = c.broken;
        });
        const int n = s.Add<Probe>(P("n", Finish::kNever));
        const int t = s.Add<Probe>(P("t", Finish::kNever));
        const int f = s.Add<Probe>(P("f", Finish::kNever));
        // Authored order normal, false, true: the runner starts kTrue before kNormal.
        s.Wire(-1, op).Wire(op, n).Wire(op, f, EWiredOption::kFalse).Wire(op, t, EWiredOption::kTrue);
        Add(b).Begin();
        Strings started;
        // Keeps the names of the probes that began, apart from op itself: "t.begin" loses its last
        // six characters and becomes "t". The size test comes first because size() is unsigned and
        // a shorter line would wrap the subtraction.
        for (const std::string& line : TakeLog())
            if (line.size() > 6 && line.substr(line.size() - 6) == ".begin" && line != "op.begin")
                started.push_back(line.substr(0, line.size() - 6));
        EXPECT_EQ(started, c.started) << c.branch << c.broken;
    }
}

TEST_F(RunnerTest, SkipThreeFromIndexOneOfFourEndsTheFlowchartWithOnSkip) {
    Lum::FlowchartBuilder b;
    for (const char* name : {"s0", "s1", "s2", "s3"}) {
        auto& s = b.Step(name);
        const int running = s.Add<Probe>(P(name, Finish::kNever));
        // Not wired, so it never begins. It shows how an operation that did not run is told of a
        // skip: with skip, where a running one gets end.
        s.Add<Probe>(P("idle"));
        s.Wire(-1, running);
    }
    Lum::StepFlowchart& f = Add(b);
    f.Begin();
    f.Skip(1);
    EXPECT_EQ(f.StepIndex(), 1);
    TakeLog();
    // The current step counts as the first one skipped: from index 1, three steps are s1, s2 and
    // s3. The index ends at 1 + 3 = 4, one past the last step, which completes the flowchart.
    f.Skip(3);
    EXPECT_TRUE(f.IsCompleted());
    EXPECT_EQ(f.StepIndex(), 4);
    // s1 ran: its running probe ends, the idle one is skipped; s2 and s3 never began.
    EXPECT_EQ(TakeLog(), (Strings{"s1.end", "idle.skip", "s2.skip", "idle.skip", "s3.skip", "idle.skip"}));
    EXPECT_EQ(Count(engine::LogLevel::Info, kCompleted), 1);
    f.Begin();
    f.Skip(1);
    Frame();
    EXPECT_TRUE(TakeLog().empty()) << "a completed flowchart never restarts";
}

TEST_F(RunnerTest, BackOneRestartsTheStepAndBackFiveStopsAtTheFirst) {
    Lum::FlowchartBuilder b;
    for (const char* name : {"s0", "s1", "s2"}) {
        auto& s = b.Step(name);
        s.Wire(-1, s.Add<Probe>(P(name, Finish::kNever)));
    }
    Lum::StepFlowchart& f = Add(b);
    f.Begin();
    f.Skip(2);
    ASSERT_EQ(f.StepIndex(), 2);
    TakeLog();
    // The current step counts here as well, so going back one restarts s2 and leaves the index at
    // 2. Its running probe is ended before it is reset, then begins and updates within the same
    // call.
    f.Back(1);
    EXPECT_EQ(f.StepIndex(), 2);
    EXPECT_EQ(TakeLog(), (Strings{"s2.end", "s2.reset", "s2.begin", "s2.update"}));
    // Five is more than the steps there are, so the index stops at 0 instead of going negative.
    f.Back(5);
    EXPECT_EQ(f.StepIndex(), 0);
    // s1 was skipped before its probe began, so only s0's probe is reset; s0 starts afresh.
    EXPECT_EQ(TakeLog(), (Strings{"s2.end", "s2.reset", "s0.reset", "s0.begin", "s0.update"}));
    EXPECT_FALSE(f.Contents[1].IsBegan);
    EXPECT_TRUE(f.Contents[0].IsBegan);
}

TEST_F(RunnerTest, ADueWaitUnderPauseCompletesInTheFirstFrameAfterThePauseClears) {
    Lum::FlowchartBuilder b;
    auto& s = b.Step();
    const int wait = s.Add<Lum::WaitSeconds>([](Lum::WaitSeconds& w) { w.WaitTime = 0.05f; });
    const int after = s.Add<Probe>(P("after", Finish::kNever));
    s.Wire(-1, wait).Wire(wait, after);
    Lum::StepFlowchart& f = Add(b);
    f.Begin();
    f.SetPause(true);
    // The wait becomes due during these frames, yet a paused flowchart does no walk, so its
    // successor has only its init in the log. The first walk after the pause ends the wait, then
    // begins and updates the successor.
    Frame(10);
    EXPECT_TRUE(TakeLog() == Strings{"after.init"});
    f.SetPause(false);
    Frame();
    EXPECT_EQ(TakeLog(), (Strings{"after.begin", "after.update"}));
}

TEST_F(RunnerTest, PauseOperationHoldsTheFlowchartAndLaterOperationsInItsWalkStillUpdate) {
    Lum::FlowchartBuilder b;
    auto& s = b.Step();
    const int first = s.Add<Probe>(P("first"));
    const int beside = s.Add<Probe>(P("beside", Finish::kNever));
    const int pause = s.Add<Lum::Pause>();
    const int after = s.Add<Probe>(P("after", Finish::kNever));
    // The walk follows the order of starting: first, beside, then pause, which starts when first
    // ends in its update. That leaves beside still to be visited after the pause has been set.
    s.Wire(-1, first).Wire(-1, beside).Wire(first, pause).Wire(pause, after);
    Lum::StepFlowchart& f = Add(b);
    f.Begin();
    EXPECT_TRUE(f.Pause());
    // The pause is read between frames: beside still gets its update in the walk that began the pause.
    EXPECT_EQ(TakeLog(), (Strings{"first.init", "beside.init", "after.init", "first.begin", "beside.begin",
                                  "first.update", "first.end", "beside.update"}));
    Frame(3);
    EXPECT_TRUE(TakeLog().empty());
    f.SetPause(false);
    Frame();
    // beside was started before the pause operation, so it is updated before the pause operation
    // gives way to its successor.
    EXPECT_EQ(TakeLog(), (Strings{"beside.update", "after.begin", "after.update"}));
}

TEST_F(RunnerTest, AChainOfInstantOperationsFinishesInOneCall) {
    Lum::FlowchartBuilder b;
    b.Parameter(Lum::FlowchartBuilder::Bool("x", false));
    for (int k = 0; k < 3; ++k) {
        auto& s = b.Step();
        // Starting at -1 makes the first probe of each step its entry, and each later one hangs on
        // the probe before it. All fifteen probes in three steps have to run inside the one Begin.
        int previous = -1;
        for (int i = 0; i < 5; ++i) {
            const int op = s.Add<Probe>(P("p", Finish::kOnBegin));
            s.Wire(previous, op);
            previous = op;
        }
    }
    Lum::StepFlowchart& f = Add(b);
    f.Begin();
    EXPECT_TRUE(f.IsCompleted());
    EXPECT_EQ(Count(engine::LogLevel::Info, kCompleted), 1);
}

TEST_F(RunnerTest, AnOperationStartedDuringAWalkIsUpdatedInThatWalk) {
    Lum::FlowchartBuilder b;
    auto& s = b.Step();
    const int first = s.Add<Probe>(P("first", Finish::kNever));
    const int second = s.Add<Probe>(P("second", Finish::kNever));
    s.Wire(-1, first).Wire(first, second);
    Lum::StepFlowchart& f = Add(b);
    f.Begin();
    TakeLog();
    // Changed on the live operation, so that first ends inside the coming walk. Its successor
    // joins the queue while that queue is being walked; a walk with its length fixed at the start
    // would leave second.update for the next frame.
    f.Contents[0].Operations[first].As<Probe>()->finish = Finish::kOnUpdate;
    Frame();
    EXPECT_EQ(TakeLog(), (Strings{"first.update", "first.end", "second.begin", "second.update"}));
}

TEST_F(RunnerTest, BackFromOnBeginGivesNoSecondUpdateInThatFrame) {
    Lum::FlowchartBuilder b;
    // The wire is written before operation 0 exists, then the probe goes straight into the step's
    // record. A wire holds only indices, so the target has to be there by the time the flowchart
    // runs.
    b.Step("s0").Wire(-1, 0).content().Operations.emplace_back(std::make_unique<Probe>());
    auto& s = b.Step("s1");
    const int watcher = s.Add<Probe>(P("watcher", Finish::kNever));
    const int backer = s.Add<Probe>(P("backer", Finish::kNever));
    s.Wire(-1, watcher).Wire(-1, backer);
    Lum::StepFlowchart& f = Add(b);
    auto* p0 = f.Contents[0].Operations[0].As<Probe>();
    p0->finish = Finish::kNever;
    f.Begin();
    int backs = 0;
    // The counter lets only the first begin go back. Without it each restart would call Back
    // again, and the step would never settle.
    f.Contents[1].Operations[backer].As<Probe>()->onBegin = [&](Probe& p) {
        if (backs++ == 0) p.Flowchart()->Back(1);
    };
    p0->End(false);
    TakeLog();
    Frame();
    // s1 begins (next frame's walk of s0 ends it), backer sends it back once, then it runs once.
    EXPECT_EQ(TakeLog(), (Strings{"watcher.begin", "backer.begin", "watcher.end", "backer.end", "watcher.reset",
                                  "backer.reset", "watcher.begin", "backer.begin", "watcher.update",
                                  "backer.update"}));
}

TEST_F(RunnerTest, TenThousandInstantStepsRunInOneCallOnAFlatStack) {
    Lum::FlowchartBuilder b;
    b.Parameter(Lum::FlowchartBuilder::Bool("x", false));
    // Each step ends as soon as it starts. If ending a step called the next one's start directly,
    // the calls would nest ten thousand deep, so the runner has to advance in a loop.
    for (int k = 0; k < 10000; ++k) {
        auto& s = b.Step();
        s.Wire(-1, s.Add<Lum::SetBoolean>([](Lum::SetBoolean& op) { op.Parameter.ParameterName = "x"; }));
    }
    Lum::StepFlowchart& f = Add(b);
    f.Begin();
    EXPECT_TRUE(f.IsCompleted());
    EXPECT_EQ(f.StepIndex(), 10000);
}

TEST_F(RunnerTest, DestroyedMidRunEndsRunningOperationsAndStartsNoSuccessor) {
    Lum::FlowchartBuilder b;
    auto& s = b.Step();
    const int a = s.Add<Probe>(P("a", Finish::kNever));
    s.Wire(-1, a).Wire(a, s.Add<Probe>(P("next")));
    Lum::StepFlowchart& f = Add(b);
    f.Begin();
    TakeLog();
    engine::Destroy(f.object());
    // The second frame shows that nothing follows the sweep. The end forced by destruction does
    // not count as finishing: the wired successor never begins, and no completed line is logged.
    Frame(2);
    // The frame of the Destroy still runs; the sweep at its end ends the running probe.
    EXPECT_EQ(TakeLog(), (Strings{"a.update", "a.end"}));
    EXPECT_EQ(Count(engine::LogLevel::Info, kCompleted), 0);
}

TEST_F(RunnerTest, AutoStartBeginsBeforeTheFirstFrameAndACopyOfAStepIsNotBegun) {
    Lum::FlowchartBuilder b;
    auto& s = b.Step();
    s.Wire(-1, s.Add<Probe>(P("a", Finish::kNever)));
    Lum::StepFlowchart& f = Add(b.AutoStart());
    // Adding the flowchart does not begin it; that happens within the first Frame.
    EXPECT_FALSE(f.IsBegan());
    Frame();
    EXPECT_TRUE(f.IsBegan());
    // Copying a step clones its operations instead of sharing them: the copy's probe keeps the
    // authored name but is not begun, while the original is running. The queue of running
    // operations is not carried over either.
    const Lum::StepContent copy = f.Contents[0];
    EXPECT_FALSE(copy.IsBegan);
    EXPECT_TRUE(copy.queue.empty());
    EXPECT_FALSE(copy.Operations[0]->IsBegan);
    EXPECT_EQ(copy.Operations[0]->Name, "a");
}

}  // namespace
}  // namespace flowchart_test
