// The operations for time, control, messages, methods, logging and parenting.
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "flowchart_fixture.h"
#include "framework/core/cross_ctx_evt_manager.h"
#include "framework/flowchart/back_steps.h"
#include "framework/flowchart/call_method.h"
#include "framework/flowchart/debug_log.h"
#include "framework/flowchart/if_boolean.h"
#include "framework/flowchart/if_condition.h"
#include "framework/flowchart/receive_message.h"
#include "framework/flowchart/send_message.h"
#include "framework/flowchart/set_boolean.h"
#include "framework/flowchart/set_parent.h"
#include "framework/flowchart/wait_seconds.h"

namespace flowchart_test {
namespace {

using Strings = std::vector<std::string>;
using Lum::EWiredOption;
using Ref = engine::Ref<engine::SceneObject>;

// Its methods differ in result and arguments on purpose: IfCondition accepts a bool result without
// arguments, CallMethod a void one without arguments, and Count and Takes suit neither.
class Gate : public engine::Component {
  public:
    bool open = false;
    int opened = 0;
    bool IsOpen() const { return open; }
    void Open() { ++opened; }
    int Count() const { return opened; }
    bool Takes(int) const { return true; }
    void Inherited() {}
};
// Reaches Inherited only through its base, to show that looking a method up by name on a SubGate
// doesn't find the base's methods.
class SubGate : public Gate {
  public:
    bool Ready() const { return true; }
};
// A payload type without a text form of its own, so PayloadText falls back to the type name.
struct Note {
    int x = 0;
};

class OpsTest : public FlowchartFixture {
  protected:
    // Runs before each test, as gtest builds a new fixture every time, so the same two types are
    // registered again in the global registry. The operations find methods by these registered
    // names; the property open is reached as get_open.
    OpsTest() {
        auto& types = engine::TypeRegistry::Global();
        types.Component<Gate>("FlowchartTest.Gate")
            .Method("IsOpen", &Gate::IsOpen)
            .Method("Open", &Gate::Open)
            .Method("Count", &Gate::Count)
            .Method("Takes", &Gate::Takes)
            .Method("Inherited", &Gate::Inherited)
            .Property("open", &Gate::IsOpen);
        types.Component<SubGate>("FlowchartTest.SubGate").Base<Gate>().Method("Ready", &SubGate::Ready);
    }
    // A parameter that carries its own literal value.
    static Lum::StringParameter Text(const char* text) {
        Lum::StringParameter p;
        p.IsCustomize = true;
        p.CustomValue = std::string(text);
        return p;
    }
    // A parameter tied by name to one of the flowchart's parameters, so an operation reads it from
    // there, or writes to it as ReceiveMessage does with its content.
    static Lum::StringParameter Bound(const char* name) {
        Lum::StringParameter p;
        p.ParameterName = name;
        return p;
    }
};

TEST_F(OpsTest, WaitSecondsIgnoringTimeScaleRunsAtTimeScaleZero) {
    Lum::FlowchartBuilder b;
    auto& s = b.Step();
    const int scaled = s.Add<Lum::WaitSeconds>([](Lum::WaitSeconds& w) { w.WaitTime = 0.1f; });
    const int real = s.Add<Lum::WaitSeconds>([](Lum::WaitSeconds& w) {
        w.WaitTime = 0.1f;
        w.IgnoreTimeScale = true;
    });
    // Both waits hang on the entry, -1, so they start together and differ only in the clock they
    // follow.
    s.Wire(-1, scaled).Wire(-1, real);
    Lum::StepFlowchart& f = Add(b);
    engine::Time().SetTimeScale(0);
    f.Begin();
    // Six frames make up 0.1 s, so four give only about 0.067 s.
    Frame(4);
    EXPECT_FALSE(f.Contents[0].Operations[real]->IsCompleted);
    Frame(2);  // 0.1 s of real time have passed (to float rounding)
    EXPECT_TRUE(f.Contents[0].Operations[real]->IsCompleted);
    EXPECT_FALSE(f.Contents[0].Operations[scaled]->IsCompleted);
    // However many frames pass, the scaled wait gains nothing at time scale 0, and the flowchart
    // can't complete without it.
    Frame(50);
    EXPECT_FALSE(f.IsCompleted());
    engine::Time().SetTimeScale(1);
    // The scaled wait starts counting only now and needs its own six frames.
    Frame(6);
    EXPECT_TRUE(f.IsCompleted());
}

TEST_F(OpsTest, IfBooleanWithAndWithoutLoopAndSetBooleanReverse) {
    // The first pass checks once and takes the false wire; the second keeps waiting until the
    // value turns true.
    for (bool loop : {false, true}) {
        Lum::FlowchartBuilder b;
        b.Parameter(Lum::FlowchartBuilder::Bool("open", false)).Parameter(Lum::FlowchartBuilder::Bool("src", true));
        auto& s = b.Step();
        const int check = s.Add<Lum::IfBoolean>([&](Lum::IfBoolean& i) {
            i.Parameter.ParameterName = "open";
            i.IsLoop = loop;
        });
        // Probes that never finish keep the flowchart running once a branch is taken.
        const int yes = s.Add<Probe>(P("yes", Probe::Finish::kNever));
        const int no = s.Add<Probe>(P("no", Probe::Finish::kNever));
        s.Wire(-1, check).Wire(check, yes, EWiredOption::kTrue).Wire(check, no, EWiredOption::kFalse);
        Lum::StepFlowchart& f = Add(b);
        f.Begin();
        Frame(3);
        Strings begun;
        // The probes log their updates too; only the begin lines tell which branch was taken.
        for (const auto& line : TakeLog())
            if (line.find(".begin") != std::string::npos) begun.push_back(line);
        // With the loop on, a false value starts neither branch, not even the one on the false
        // wire.
        EXPECT_EQ(begun, loop ? Strings{} : Strings{"no.begin"}) << loop;
        if (!loop) {
            // The first flowchart has to be gone and its log emptied before the next pass, or its
            // probe would go on logging into that pass.
            engine::Destroy(f.object());
            Frame();
            TakeLog();
            continue;
        }
        // Another operation sets it: reverse of the reference, successors in the same frame.
        auto& later = f.Contents[0];
        // The size before the push is the index the new operation gets, which the wire below
        // needs.
        const int set = static_cast<int>(later.Operations.size());
        later.Operations.push_back(engine::Polymorphic<Lum::StepOperation>::Make<Lum::SetBoolean>());
        auto* op = later.Operations.back().As<Lum::SetBoolean>();
        op->Parameter.ParameterName = "open";
        op->Reference.ParameterName = "src";
        op->IsReverse = true;
        // Reversed, false in src makes open true. It started as true, which would have left open
        // at false and proved nothing.
        f.SetBooleanParameter("src", false);
        // The flowchart is already running when this operation joins it, so it is initialized by
        // hand, after its parameters are named and before it is queued.
        op->Init(f);
        later.Wireds.push_back({EWiredOption::kNormal, -1, set});
        // The operation runs inside this call: open is already true on the next line, with no
        // frame in between.
        later.AddNextToQueue(-1, EWiredOption::kNormal);
        EXPECT_TRUE(f.GetBooleanParameter("open"));
        Frame();
        // The waiting check sees the new value in this frame, and its successor both begins and
        // updates in it.
        EXPECT_EQ(TakeLog(), (Strings{"yes.begin", "yes.update"}));
    }
}

TEST_F(OpsTest, MessagesAcrossTwoFlowchartsWithContent) {
    Lum::FlowchartBuilder listener;
    listener.Parameter(Lum::FlowchartBuilder::String("heard", "-"));
    auto& ls = listener.Step();
    const int receive = ls.Add<Lum::ReceiveMessage>([](Lum::ReceiveMessage& r) {
        r.Message = Text("ping");
        r.Content = Bound("heard");
    });
    const int empty = ls.Add<Lum::ReceiveMessage>([](Lum::ReceiveMessage& r) { r.Message = Text(""); });
    const int after = ls.Add<Probe>(P("after", Probe::Finish::kNever));
    ls.Wire(-1, receive).Wire(-1, empty).Wire(receive, after);
    Lum::StepFlowchart& l = Add(listener, "Listener");
    // The listener has to begin before the sender does, since a message reaches only those already
    // listening.
    l.Begin();
    EXPECT_TRUE(l.Contents[0].Operations[empty]->IsCompleted) << "an empty id completes at once";
    Frame(2);

    Lum::FlowchartBuilder sender;
    auto& ss = sender.Step();
    ss.Wire(-1, ss.Add<Lum::SendMessage>([](Lum::SendMessage& m) {
        m.Message = Text("ping");
        m.Content = Text("door is open");
    }));
    Lum::StepFlowchart& s = Add(sender, "Sender");
    TakeLog();
    s.Begin();
    // Sending and receiving both happen inside Begin: no frame runs before the content is found in
    // heard.
    EXPECT_TRUE(s.IsCompleted());
    EXPECT_EQ(l.GetStringParameter("heard"), "door is open");
    EXPECT_TRUE(l.Contents[0].Operations[receive]->IsCompleted);
    EXPECT_TRUE(TakeLog().empty()) << "successors start at the listener's next update";
    Frame();
    EXPECT_EQ(TakeLog(), (Strings{"after.begin", "after.update"}));
    // The listener went with the end: a second message changes nothing.
    l.SetStringParameter("heard", std::string("x"));
    // Published directly rather than by a flowchart. The x set above would be overwritten if the
    // listener were still there.
    Lum::CrossCtxEvtManager::PubEvt("ping", std::any(std::string("again")));
    EXPECT_EQ(l.GetStringParameter("heard"), "x");
}

TEST_F(OpsTest, PayloadText) {
    struct Case {
        std::any payload;
        std::optional<std::string> text;
    };
    // Booleans are capitalized, numbers are printed without trailing zeros, and a type without a
    // conversion gives its name with dots in place of the double colons. An empty payload gives no
    // text at all, which is not the same as an empty string.
    const Case cases[] = {
        {std::any(std::string("hi")), "hi"},
        {std::any(true), "True"},
        {std::any(false), "False"},
        {std::any(42), "42"},
        {std::any(std::int64_t{-7}), "-7"},
        {std::any(1.5), "1.5"},
        {std::any(0.25f), "0.25"},
        {std::any(Note{}), "flowchart_test.(anonymous namespace).Note"},
        {std::any(), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Lum::ReceiveMessage::PayloadText(c.payload), c.text) << c.payload.type().name();
}

// Each row gives the same target, component and name to both operations. The rows follow the
// checks: target set, component on that target, name given, method found, signature fitting. An
// operation that fails one logs a single line and stays uncompleted, so its successors don't
// start.
TEST_F(OpsTest, IfConditionAndCallMethodResolveFailuresLeaveThemRunning) {
    engine::SceneObject& door = Object("Door");
    Gate& gate = door.AddComponent<Gate>();
    engine::SceneObject& other = Object("Other");
    SubGate& sub = other.AddComponent<SubGate>();
    struct Case {
        engine::SceneObject* target;
        engine::Component* component;
        std::string name;
        const char* condition;  // IfCondition's line, none: it resolves
        const char* call;       // CallMethod's line, none: it resolves
    };
    // The last rows show the signature rule from both sides. IsOpen and get_open return bool, so
    // only IfCondition takes them; Open returns nothing, so only CallMethod does. Count and Takes
    // are found but refused by both.
    const Case cases[] = {
        {nullptr, &gate, "IsOpen", "IfCondition: Target is null!!!", "CallMethod: Target is null!!!"},
        {&door, &sub, "IsOpen", "IfCondition: Component is from other GameObject!!!",
         "CallMethod: Component is from other GameObject!!!"},
        {&door, &gate, "", "IfCondition: Condition is null!!!", "CallMethod: Method is null!!!"},
        {&door, &gate, "<None>", "IfCondition: Condition is null!!!", "CallMethod: Method is null!!!"},
        {&door, nullptr, "IsOpen", "IfCondition: Can't find condition IsOpen!!!",
         "CallMethod: Can't find method IsOpen!!!"},  // the scene object itself declares none
        {&door, &gate, "Missing", "IfCondition: Can't find condition Missing!!!",
         "CallMethod: Can't find method Missing!!!"},
        {&other, &sub, "Inherited", "IfCondition: Can't find condition Inherited!!!",
         "CallMethod: Can't find method Inherited!!!"},
        {&door, &gate, "Count", "IfCondition: Can't not call filter condition Count!!!",
         "CallMethod: Can't not call special method Count!!!"},
        {&door, &gate, "Takes", "IfCondition: Can't not call filter condition Takes!!!",
         "CallMethod: Can't not call special method Takes!!!"},
        {&door, &gate, "IsOpen", nullptr, "CallMethod: Can't not call special method IsOpen!!!"},
        {&door, &gate, "get_open", nullptr, "CallMethod: Can't not call special method get_open!!!"},
        {&door, &gate, "Open", "IfCondition: Can't not call filter condition Open!!!", nullptr},
    };
    for (const Case& c : cases) {
        // The lines are compared as a whole list per row, so those of the row before must go.
        world->console().Clear();
        Lum::FlowchartBuilder b;
        auto& s = b.Step();
        const int cond = s.Add<Lum::IfCondition>([&](Lum::IfCondition& op) {
            op.Target = Ref(c.target);
            op.Component = engine::Ref<engine::Component>(c.component);
            op.Condition = c.name;
            op.IsLoop = true;
        });
        const int call = s.Add<Lum::CallMethod>([&](Lum::CallMethod& op) {
            op.Target = Ref(c.target);
            op.Component = engine::Ref<engine::Component>(c.component);
            op.Method = c.name;
        });
        // The condition is wired first, so its error is expected first.
        s.Wire(-1, cond).Wire(-1, call);
        Lum::StepFlowchart& f = Add(b);
        f.Begin();
        // Two frames with one expected line per failure also show that the error isn't repeated on
        // every update.
        Frame(2);
        Strings expected;
        if (c.condition) expected.push_back(c.condition);
        if (c.call) expected.push_back(c.call);
        EXPECT_EQ(Lines(engine::LogLevel::Error), expected) << c.name;
        // The gate stays closed throughout, so the condition is left running in every row: either
        // it failed to resolve, or it resolved and loops on false.
        EXPECT_EQ(!f.Contents[0].Operations[cond]->IsCompleted, c.condition != nullptr || !gate.open) << c.name;
        EXPECT_EQ(!f.Contents[0].Operations[call]->IsCompleted, c.call != nullptr) << c.name;
        // An operation left running from this row must not log into the next one.
        engine::Destroy(f.object());
        Frame();
    }
    EXPECT_EQ(gate.opened, 1) << "the one resolving CallMethod called Open once";
}

TEST_F(OpsTest, IfConditionCallsEveryFrameAndADeadTargetIsReportedOnce) {
    engine::SceneObject& door = Object("Door");
    Gate& gate = door.AddComponent<Gate>();
    Lum::FlowchartBuilder b;
    auto& s = b.Step();
    const int cond = s.Add<Lum::IfCondition>([&](Lum::IfCondition& op) {
        op.Target = Ref(door);
        op.Component = engine::Ref<engine::Component>(gate);
        // The getter of the registered property open, which reads the same field as IsOpen.
        op.Condition = "get_open";
        op.IsLoop = true;
    });
    const int yes = s.Add<Probe>(P("yes", Probe::Finish::kNever));
    s.Wire(-1, cond).Wire(cond, yes, EWiredOption::kTrue);
    Lum::StepFlowchart& f = Add(b);
    f.Begin();
    Frame(3);
    EXPECT_FALSE(f.Contents[0].Operations[cond]->IsCompleted);
    // Changed behind the operation's back: it completes only because it calls the getter again in
    // the next frame.
    gate.open = true;
    Frame();
    EXPECT_TRUE(f.Contents[0].Operations[cond]->IsCompleted);

    // A target destroyed after it was resolved: one error, and the operation stays running.
    engine::SceneObject& door2 = Object("Door2");
    Gate& gate2 = door2.AddComponent<Gate>();
    Lum::FlowchartBuilder b2;
    auto& s2 = b2.Step();
    const int c2 = s2.Add<Lum::IfCondition>([&](Lum::IfCondition& op) {
        op.Target = Ref(door2);
        op.Component = engine::Ref<engine::Component>(gate2);
        op.Condition = "IsOpen";
        op.IsLoop = true;
    });
    s2.Wire(-1, c2);
    Lum::StepFlowchart& f2 = Add(b2, "Flow2");
    f2.Begin();
    // Destroyed after Begin, so the operation had a valid target at first; destroying it earlier
    // would only repeat the null target case.
    engine::Destroy(door2);
    Frame(4);
    EXPECT_EQ(Count(engine::LogLevel::Error, "IfCondition: Target is null!!!"), 1);
    EXPECT_FALSE(f2.Contents[0].Operations[c2]->IsCompleted);
}

// The option text is the type name without its namespace, a dot and the member. A getter appears
// under its property name, so get_open gives Gate.open. Whatever the operation couldn't use gives
// <None>: a wrong signature, an unknown name or no target.
TEST_F(OpsTest, GetMethodOption) {
    engine::SceneObject& door = Object("Door");
    Gate& gate = door.AddComponent<Gate>();
    const engine::Ref<engine::Component> c(gate);
    EXPECT_EQ(Lum::IfCondition::GetMethodOption(Ref(door), c, "IsOpen"), "Gate.IsOpen");
    EXPECT_EQ(Lum::IfCondition::GetMethodOption(Ref(door), c, "get_open"), "Gate.open");
    EXPECT_EQ(Lum::IfCondition::GetMethodOption(Ref(door), c, "Open"), "<None>");
    EXPECT_EQ(Lum::IfCondition::GetMethodOption(Ref(), c, "IsOpen"), "<None>");
    EXPECT_EQ(Lum::CallMethod::GetMethodOption(Ref(door), c, "Open"), "Gate.Open");
    EXPECT_EQ(Lum::CallMethod::GetMethodOption(Ref(door), c, "get_open"), "<None>");
    EXPECT_EQ(Lum::CallMethod::GetMethodOption(Ref(door), c, "Missing"), "<None>");
    EXPECT_EQ(Containing("!!!"), 0) << "the editor call writes nothing";
}

TEST_F(OpsTest, DebugLogLevels) {
    Lum::FlowchartBuilder b;
    b.Parameter(Lum::FlowchartBuilder::String("msg", "hello"));
    auto& s = b.Step();
    // Each operation is wired from the one before, starting at the entry -1, so the four run one
    // after another.
    int previous = -1;
    for (auto level : {Lum::DebugLog::ELogType::Info, Lum::DebugLog::ELogType::Warning, Lum::DebugLog::ELogType::Error}) {
        const int op = s.Add<Lum::DebugLog>([&](Lum::DebugLog& d) {
            d.Name = "say";
            d.LogType = level;
            d.LogMessage = Bound("msg");
        });
        s.Wire(previous, op);
        previous = op;
    }
    // Neither level nor message is set: it logs at Info, with nothing after the name and colon.
    s.Wire(previous, s.Add<Lum::DebugLog>([](Lum::DebugLog& d) { d.Name = "unbound"; }));
    // No frame is run, so the whole chain has to finish inside Begin.
    Add(b).Begin();
    EXPECT_EQ(Count(engine::LogLevel::Info, "say: hello"), 1);
    EXPECT_EQ(Count(engine::LogLevel::Warning, "say: hello"), 1);
    EXPECT_EQ(Count(engine::LogLevel::Error, "say: hello"), 1);
    EXPECT_EQ(Count(engine::LogLevel::Info, "unbound: "), 1);
}

TEST_F(OpsTest, SetParentKeepsTheWorldPoseThenAppliesTheFixedValues) {
    engine::SceneObject& parent = Object("Parent");
    // Away from the origin, so that keeping the world pose shows: the child stays at (1, 2, 3),
    // which is (-9, 2, 3) seen from the parent. Had the local position been kept, it would end up
    // at (11, 2, 3).
    parent.transform().SetPosition({10, 0, 0});
    engine::SceneObject& child = Object("Child");
    child.transform().SetPosition({1, 2, 3});
    child.transform().SetLocalScale({2, 2, 2});
    Lum::FlowchartBuilder b;
    b.Parameter(Lum::FlowchartBuilder::Object("p", Ref(parent))).Parameter(Lum::FlowchartBuilder::Object("c", Ref(child)));
    auto& s = b.Step();
    const int keep = s.Add<Lum::SetParent>([](Lum::SetParent& op) {
        op.Parent.ParameterName = "p";
        op.Target.ParameterName = "c";
        op.IsFixRotate = true;
        // Applied as a local rotation after the move to the new parent; position and scale aren't
        // fixed here and keep their values.
        op.FixedRotate = {0, 90, 0};
    });
    const int none = s.Add<Lum::SetParent>([](Lum::SetParent& op) { op.IsFixPosition = true; });
    s.Wire(-1, keep).Wire(-1, none);
    Lum::StepFlowchart& f = Add(b);
    f.Begin();
    EXPECT_TRUE(f.IsCompleted()) << "without a target SetParent completes and does nothing";
    EXPECT_EQ(child.transform().parent(), &parent.transform());
    EXPECT_EQ(child.transform().position(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(child.transform().localScale(), engine::Vector3(2, 2, 2)) << "scale not fixed: kept";
    // Compared by angle with a small tolerance, as the rotation goes through float rounding.
    EXPECT_LT(engine::Quaternion::Angle(child.transform().localRotation(), engine::Quaternion::Euler(0, 90, 0)), 1e-3f);

    Lum::FlowchartBuilder back;
    back.Parameter(Lum::FlowchartBuilder::Object("c", Ref(child)));
    auto& s2 = back.Step();
    // No parent is named, which detaches the child. FixedScale is left at its default, and the
    // scale of (1, 1, 1) below comes from it.
    s2.Wire(-1, s2.Add<Lum::SetParent>([](Lum::SetParent& op) {
        op.Target.ParameterName = "c";
        op.IsFixPosition = true;
        op.FixedPosition = {0, 5, 0};
        op.IsFixScale = true;
    }));
    Add(back, "Flow2").Begin();
    EXPECT_EQ(child.transform().parent(), nullptr) << "none: the scene root";
    EXPECT_EQ(child.transform().localPosition(), engine::Vector3(0, 5, 0));
    EXPECT_EQ(child.transform().localScale(), engine::Vector3(1, 1, 1));
}

TEST_F(OpsTest, AStaleMessageAfterBackDoesNotCompleteTheNewRun) {
    Lum::FlowchartBuilder b;
    auto& s = b.Step();
    const int receive = s.Add<Lum::ReceiveMessage>([](Lum::ReceiveMessage& r) { r.Message = Text("go"); });
    s.Wire(-1, receive);
    Lum::StepFlowchart& f = Add(b);
    f.Begin();
    // The same operation object serves both runs, so this pointer stays good across Back and only
    // the run number tells them apart.
    auto* op = f.Contents[0].Operations[receive].get();
    const std::uint64_t first = op->runNumber();
    // Back starts the step again while the first run is still waiting; the operation has to come
    // out uncompleted and with a higher run number.
    f.Back(1);
    EXPECT_GT(op->runNumber(), first);
    EXPECT_FALSE(op->IsCompleted);
    Lum::CrossCtxEvtManager::PubEvt("go", std::any());
    EXPECT_TRUE(op->IsCompleted) << "the new run's own listener";
    // From here on op must not be used, as its flowchart goes with the object.
    engine::Destroy(f.object());
    Frame();
    Lum::CrossCtxEvtManager::PubEvt("go", std::any());  // no listener left behind to reach freed memory
}

}  // namespace
}  // namespace flowchart_test
