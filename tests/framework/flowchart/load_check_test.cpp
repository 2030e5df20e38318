// The load check: bad wires, parameter types and ways back that never wait are refused at load; the rest
// of the scene runs. Flowcharts read from JSON like a scene file gives them.
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_document.h"
#include "flowchart_fixture.h"
#include "framework/flowchart/back_steps.h"
#include "framework/flowchart/call_method.h"
#include "framework/flowchart/debug_log.h"
#include "framework/flowchart/if_boolean.h"
#include "framework/flowchart/wait_seconds.h"

namespace flowchart_test {
namespace {

// Goes back from inside a method reached by name, so the flowchart holds a CallMethod and no
// BackSteps for the load check to find.
class Looper : public engine::Component {
  public:
    // Back(1) restarts the step that is running. The flowchart has to sit on the same object as
    // this component.
    void Again() { GetComponent<Lum::StepFlowchart>()->Back(1); }
};

class LoadCheckTest : public FlowchartFixture {
  protected:
    // CallMethod names its method by string, so Again has to be registered under that name before
    // a flowchart calls it.
    LoadCheckTest() { engine::TypeRegistry::Global().Component<Looper>("FlowchartTest.Looper").Method("Again", &Looper::Again); }

    // A template whose root holds a flowchart with `fields`, next to a sibling that runs a plain flowchart.
    std::vector<engine::Ref<engine::SceneObject>> Build(const std::string& fields, engine::ContentProblem& problem) {
        // The fields text is spliced in as it stands, so it must be a complete JSON object with
        // its own braces. In Good, the wire from -1, the entry, to operation 0 starts the
        // DebugLog, whose line reads "good: runs".
        const std::string text = R"({"format":1,"root":{"name":"Root","children":[
            {"name":"Bad","components":[{"type":"Lum.StepFlowchart","fields":)" + fields + R"(}]},
            {"name":"Good","components":[{"type":"Lum.StepFlowchart","fields":{"IsAutoStartUp":true,
              "Contents":[{"Operations":[{"type":"Lum.DebugLog","fields":{"Name":"good","LogMessage":
                {"IsCustomize":true,"CustomValue":"runs"}}}],"Wireds":[{"Option":0,"Left":-1,"Right":0}]}]}}]}]}})";
        auto doc = engine::SceneDocument::Parse(text, engine::ContentKind::kTemplate, &engine::TypeRegistry::Global(),
                                                problem);
        // A file that fails to parse gives an empty list, and the problem then holds the pointer
        // to the spot.
        if (doc == nullptr) return {};
        return engine::BuildDocument(*doc, nullptr, {"test", "flow.template"});
    }
};

TEST_F(LoadCheckTest, BadStructuresAreRefusedWithTheirPointerAndNeverBegin) {
    struct Case {
        std::string fields;
        std::string message;
    };
    // Three slots with a null in the middle: the null counts towards the size, so the messages say
    // 3 and valid indices are 0 to 2.
    const std::string ops = R"("Operations":[{"type":"Lum.WaitSeconds"},null,{"type":"Lum.WaitSeconds"}])";
    // The faulty entry sits at a different place from row to row, so the pointer's indices are
    // tested too: the first row puts it in step 1, the second in wire 1 behind a good wire 0. The
    // value -1 is fine as Left, where it means the entry, but not as Right.
    const Case cases[] = {
        {R"({"IsAutoStartUp":true,"Contents":[{},{)" + ops + R"(,"Wireds":[{"Left":-1,"Right":5}]}]})",
         "/Contents/1/Wireds/0/Right: no operation 5 (the step has 3)"},
        {R"({"IsAutoStartUp":true,"Contents":[{)" + ops + R"(,"Wireds":[{"Left":-1,"Right":1},{"Left":3,"Right":0}]}]})",
         "/Contents/0/Wireds/1/Left: no operation 3 (the step has 3)"},
        {R"({"IsAutoStartUp":true,"Contents":[{)" + ops + R"(,"Wireds":[{"Left":-2,"Right":0}]}]})",
         "/Contents/0/Wireds/0/Left: no operation -2 (the step has 3)"},
        {R"({"IsAutoStartUp":true,"Contents":[{)" + ops + R"(,"Wireds":[{"Left":-1,"Right":-1}]}]})",
         "/Contents/0/Wireds/0/Right: no operation -1 (the step has 3)"},
        {R"({"IsAutoStartUp":true,"Contents":[{)" + ops + R"(,"Wireds":[{"Option":3,"Left":-1,"Right":0}]}]})",
         "/Contents/0/Wireds/0/Option: no wire option 3 (0, 1 or 2)"},
        {R"({"IsAutoStartUp":true,"Parameters":[{"Type":3},{"Type":11}]})",
         "/Parameters/1/Type: no parameter type 11 (0 to 10)"},
    };
    for (const Case& c : cases) {
        // The captured lines belong to the World's console, so a new World starts the row with no
        // errors from the last one. Capture has to be switched on again, while the types stay
        // registered in the global registry.
        world.reset();
        world = std::make_unique<engine::World>();
        world->console().SetCapture(true);
        engine::ContentProblem problem;
        auto roots = Build(c.fields, problem);
        // A bad structure does not fail the file: the root is still built, and the flowchart is
        // refused on its own.
        ASSERT_EQ(roots.size(), 1u) << problem.Text();
        Frame(2);
        // The children come in the order of the template: 0 is Bad and 1 is Good.
        auto* bad = roots[0]->transform().GetChild(0).object().GetComponent<Lum::StepFlowchart>();
        auto* good = roots[0]->transform().GetChild(1).object().GetComponent<Lum::StepFlowchart>();
        EXPECT_TRUE(bad->IsRefused()) << c.message;
        EXPECT_FALSE(bad->IsBegan()) << c.message;
        // Comparing the whole list also proves that the error is logged once, although two frames
        // have run.
        EXPECT_EQ(Lines(engine::LogLevel::Error), (std::vector<std::string>{"StepFlowchart 'Root/Bad': " + c.message}));
        EXPECT_TRUE(good->IsCompleted()) << "the rest of the scene runs";
        EXPECT_EQ(Count(engine::LogLevel::Info, "good: runs"), 1);
    }
    // An empty slot named by a wire is allowed.
    world.reset();
    world = std::make_unique<engine::World>();
    engine::ContentProblem problem;
    auto roots = Build(R"({"IsAutoStartUp":true,"Contents":[{)" + ops + R"(,"Wireds":[{"Left":-1,"Right":1}]}]})",
                       problem);
    ASSERT_EQ(roots.size(), 1u);
    // The wire leads to the null slot and the two WaitSeconds have no wire leading to them, so
    // nothing holds the step and one frame completes it.
    Frame();
    EXPECT_TRUE(roots[0]->transform().GetChild(0).object().GetComponent<Lum::StepFlowchart>()->IsCompleted());
}

TEST_F(LoadCheckTest, InitChecksAStructureThatWasNeverChecked) {
    Lum::StepFlowchart& f = Object("Coded").AddComponent<Lum::StepFlowchart>();  // woke empty
    EXPECT_FALSE(f.IsChecked());
    // Filling Contents by hand after the component woke goes round both the file loader and AddTo,
    // so no check has seen this structure yet.
    f.Contents.emplace_back();
    f.Contents[0].Operations.push_back(engine::Polymorphic<Lum::StepOperation>::Make<Lum::WaitSeconds>());
    f.Contents[0].Wireds.push_back({Lum::EWiredOption::kNormal, -1, 4});
    // Begin makes up for the missing check: the refusal and its error are there when it returns,
    // with no frame stepped.
    f.Begin();
    EXPECT_TRUE(f.IsRefused());
    EXPECT_FALSE(f.IsBegan());
    EXPECT_EQ(Lines(engine::LogLevel::Error),
              (std::vector<std::string>{"StepFlowchart 'Coded': /Contents/0/Wireds/0/Right: no operation 4 (the step has 1)"}));
}

TEST_F(LoadCheckTest, AnUnknownOperationTypeFailsTheFile) {
    // A name is also unknown here when it belongs to something other than an operation, as
    // engine.Transform does.
    for (const char* type : {"Lum.NoSuchOperation", "Lum.StepParameter", "engine.Transform"}) {
        engine::ContentProblem problem;
        auto roots = Build(std::string(R"({"Contents":[{"Operations":[{"type":")") + type + R"("}]}]})", problem);
        // Unlike a bad wire, this takes the whole file down: Good is not built either.
        EXPECT_TRUE(roots.empty()) << type;
        // This pointer counts from the top of the document, while the messages of a refused
        // flowchart count from its own fields.
        EXPECT_EQ(problem.pointer, "/root/children/0/components/0/fields/Contents/0/Operations/0/type") << type;
    }
}

// Ways back: each row builds steps of (instant | waiting) and a BackSteps in the last step.
TEST_F(LoadCheckTest, WaysBackThatNeverWaitAreRefusedAndWaitingOnesAccepted) {
    enum class Before { kNone, kIfBoolean, kWait };
    struct Case {
        const char* what;
        // An entry of true gives that step a 0.1 s wait and false a wait of 0, so its length is
        // also the index of the last step.
        std::vector<bool> earlierWaits;  // one step per entry, before the step with the way back
        Before before;                   // what sits between the entry and the BackSteps
        int backCount;
        bool refused;
    };
    // A way back is accepted when some step it runs through again waits. With {true, false} and
    // Back(3) the run returns from step 2 to step 0, whose 0.1 s wait is enough; with {false} and
    // Back(2) neither step 0 nor step 1 waits, so it is refused.
    const Case cases[] = {
        {"at the entry", {}, Before::kNone, 1, true},
        {"behind an IfBoolean", {}, Before::kIfBoolean, 1, true},
        {"Back(2) over an instant step", {false}, Before::kNone, 2, true},
        {"a WaitSeconds 0.1 on the way", {}, Before::kWait, 1, false},
        {"a waiting step gone back over", {true}, Before::kNone, 2, false},
        {"Back(3) over one waiting and one instant step", {true, false}, Before::kNone, 3, false},
        {"Back(0) never completes", {}, Before::kNone, 0, false},
    };
    for (const Case& c : cases) {
        Lum::FlowchartBuilder b;
        b.Parameter(Lum::FlowchartBuilder::Bool("flag", false));
        for (bool waits : c.earlierWaits) {
            auto& s = b.Step("earlier");
            // Both kinds of step use WaitSeconds, so the check has to look at the authored time
            // and not just at the operation's type.
            s.Wire(-1, s.Add<Lum::WaitSeconds>([&](Lum::WaitSeconds& w) { w.WaitTime = waits ? 0.1f : 0; }));
        }
        auto& s = b.Step("last");
        // Stays -1 when nothing sits in between, which wires the BackSteps straight to the entry.
        int from = -1;
        Lum::EWiredOption option = Lum::EWiredOption::kNormal;
        if (c.before == Before::kIfBoolean) {
            from = s.Add<Lum::IfBoolean>([](Lum::IfBoolean& i) { i.Parameter.ParameterName = "flag"; });
            s.Wire(-1, from);
            // The flag is false, so the way back hangs on the wire that the IfBoolean takes for
            // false.
            option = Lum::EWiredOption::kFalse;
        } else if (c.before == Before::kWait) {
            from = s.Add<Lum::WaitSeconds>([](Lum::WaitSeconds& w) { w.WaitTime = 0.1f; });
            s.Wire(-1, from);
        }
        const int back = s.Add<Lum::BackSteps>([&](Lum::BackSteps& op) {
            op.Name = "again";
            op.BackCount = c.backCount;
        });
        s.Wire(from, back, option);
        const engine::Status status = b.AddTo(Object());
        // A Status is true on success, so its negation is what gets compared with refused.
        EXPECT_EQ(!status, c.refused) << c.what << ": " << status.message();
        if (c.refused) {
            const int k = static_cast<int>(c.earlierWaits.size());
            // Back(1) means the step itself, hence the + 1. For {false} and Back(2), k is 1 and
            // the target is 1 - 2 + 1 = 0, named "earlier"; for Back(1) with no earlier steps it
            // is 0, named "last".
            const int target = std::max(0, k - c.backCount + 1);
            EXPECT_EQ(status.message(),
                      fmt::format("/Contents/{}/Operations/{}: BackSteps 'again' returns to step {} '{}' with no wait "
                                  "on the way",
                                  k, back, target, target == k ? "last" : "earlier"))
                << c.what;
        }
    }
}

TEST_F(LoadCheckTest, TheBackBudgetStopsALoopItCannotSeeAndTheStepBeginsNextFrame) {
    engine::SceneObject& obj = Object("Looping");
    // Has to be added before the builder's lambda runs, because that lambda dereferences the
    // Looper it finds on the object.
    obj.AddComponent<Looper>();
    Lum::FlowchartBuilder b;
    auto& s = b.Step("again and again");
    s.Wire(-1, s.Add<Lum::CallMethod>([&](Lum::CallMethod& c) {
        c.Target = engine::Ref<engine::SceneObject>(obj);
        c.Component = engine::Ref<engine::Component>(*obj.GetComponent<Looper>());
        c.Method = "Again";
    }));
    Lum::StepFlowchart* f = nullptr;
    // The flowchart is accepted: a loop through CallMethod is left to the budget at run time.
    ASSERT_TRUE(b.AddTo(obj, &f));
    // The whole loop runs inside this call, until the budget breaks it off and logs the error.
    f->Begin();
    const std::string line =
        "StepFlowchart 'Looping': step 0 'again and again' went back more than 1024 times in one frame; it begins on "
        "the next frame";
    EXPECT_EQ(Lines(engine::LogLevel::Error), (std::vector<std::string>{line}));
    // The step is left not begun, which is what lets the next frame begin it afresh.
    EXPECT_FALSE(f->Contents[0].IsBegan);
    Frame();
    EXPECT_EQ(Count(engine::LogLevel::Error, line), 2) << "the next frame begins it, and the loop trips again";
    EXPECT_FALSE(f->IsCompleted());
}

}  // namespace
}  // namespace flowchart_test
