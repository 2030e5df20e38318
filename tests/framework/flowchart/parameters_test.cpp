// Parameters: typed lookups with their defaults and error line, bindings, and sharing within a frame.
#include <string>
#include <vector>

#include "flowchart_fixture.h"
#include "framework/flowchart/bind_parameter.h"
#include "framework/flowchart/debug_log.h"
#include "framework/flowchart/if_boolean.h"
#include "framework/flowchart/set_boolean.h"

namespace flowchart_test {
namespace {

using Type = Lum::StepParameter::ParameterType;

// Empty() gives a flowchart with no parameters and no steps. Tests that use it fill Parameters
// directly and call lookups or Bind themselves, so they need no Begin.
class ParametersTest : public FlowchartFixture {
  protected:
    Lum::StepFlowchart& Empty() { return Object().AddComponent<Lum::StepFlowchart>(); }
};

// The whole line for the name "nope". The shorter text without brackets, used in other checks,
// matches the line for whatever name was looked up.
const char* kMissing = "未获取到参数[nope]！";

TEST_F(ParametersTest, UnboundFieldsReadTheirDefaultsAndDropWrites) {
    Lum::StepFlowchart& f = Empty();
    Lum::StringParameter s;
    Lum::IntParameter i;
    Lum::FloatParameter fl;
    Lum::BoolParameter b;
    Lum::Vector2Parameter v2;
    Lum::Vector3Parameter v3;
    Lum::GameObjectParameter go;
    // The element type is spelled out because the seven addresses have seven different pointer
    // types, from which no common list type could be deduced.
    for (Lum::BindParameterBase* field : std::vector<Lum::BindParameterBase*>{&s, &i, &fl, &b, &v2, &v3, &go})
        field->Bind(f);  // "<None>": stays unbound, nothing logged
    EXPECT_EQ(s.GetValue(), std::nullopt) << "none, not the empty string";
    EXPECT_EQ(i.GetValue(), 0);
    EXPECT_EQ(fl.GetValue(), 0);
    EXPECT_FALSE(b.GetValue());
    EXPECT_EQ(v2.GetValue(), engine::Vector2());
    EXPECT_EQ(v3.GetValue(), engine::Vector3());
    EXPECT_FALSE(go.GetValue());
    // Both values differ from the defaults, so a field that kept the write for itself would read
    // back true or 5.
    b.SetValue(true);
    i.SetValue(5);
    EXPECT_FALSE(b.GetValue());
    EXPECT_EQ(i.GetValue(), 0);
    EXPECT_EQ(Containing("未获取到参数"), 0);
    // Customised: the author's own value, read and written.
    b.IsCustomize = true;
    b.SetValue(true);
    EXPECT_TRUE(b.GetValue());
    // Customising turns the answer from none into the field's own value, which is an empty string
    // until it is set. Callers can therefore tell "nothing bound" from "authored empty".
    s.IsCustomize = true;
    EXPECT_EQ(s.GetValue(), std::string());
}

TEST_F(ParametersTest, LookupsTakeTheFirstMatchAndMissingNamesGiveDefaultsWithTheErrorLine) {
    Lum::StepFlowchart& f = Empty();
    // One name, three entries: an integer 3 at index 0, true at index 1, false at index 2. A typed
    // lookup for Boolean passes over index 0 and stops at 1, while an untyped one stops at 0.
    f.Parameters = {Lum::FlowchartBuilder::Int("twin", 3), Lum::FlowchartBuilder::Bool("twin", true),
                    Lum::FlowchartBuilder::Bool("twin", false)};
    EXPECT_EQ(f.GetParameter("twin", Type::Boolean), &f.Parameters[1]);
    EXPECT_EQ(f.GetParameter("twin"), &f.Parameters[0]);
    EXPECT_TRUE(f.GetBooleanParameter("twin"));
    EXPECT_TRUE(f.IsExistParameter("twin", Type::Integer));
    EXPECT_FALSE(f.IsExistParameter("twin", Type::Float));
    EXPECT_EQ(f.GetParameters(Type::Boolean).size(), 2u);
    EXPECT_EQ(Containing("未获取到参数"), 0) << "IsExistParameter logs nothing";

    EXPECT_EQ(f.GetColorParameter("nope"), engine::Color(1, 1, 1, 1));
    EXPECT_EQ(f.GetStringParameter("nope"), "");
    EXPECT_EQ(f.GetIntegerParameter("nope"), 0);
    EXPECT_EQ(f.GetVector3Parameter("nope"), engine::Vector3());
    EXPECT_FALSE(f.GetGameObjectParameter("nope"));
    EXPECT_FALSE(f.GetMaterialParameter("nope"));
    EXPECT_EQ(f.GetParameter("nope"), nullptr);
    EXPECT_EQ(f.GetIntegerParameter("twin"), 3);
    EXPECT_EQ(f.GetFloatParameter("twin"), 0) << "a name of another type is missing too";
    // Six typed getters and the untyped GetParameter each logged one line for "nope". The count is
    // taken before SetFloatParameter uses the same name below.
    EXPECT_EQ(Containing(kMissing), 7);
    // This one comes from GetFloatParameter: the name exists, but not as a float.
    EXPECT_EQ(Containing("未获取到参数[twin]！"), 1);
    f.SetIntegerParameter("twin", 9);
    f.SetFloatParameter("nope", 2);
    EXPECT_EQ(f.GetIntegerParameter("twin"), 9);
}

TEST_F(ParametersTest, BadBindingsLogAtInitReadDefaultsDropWritesAndTheFlowchartRunsOn) {
    Lum::FlowchartBuilder b;
    b.Parameter(Lum::FlowchartBuilder::Int("count", 1)).Parameter(Lum::FlowchartBuilder::Bool("flag", true));
    auto& s = b.Step();
    const int set = s.Add<Lum::SetBoolean>([](Lum::SetBoolean& op) {
        op.Parameter.ParameterName = "nope";    // missing
        op.Reference.ParameterName = "count";  // another type
    });
    const int log = s.Add<Lum::DebugLog>([](Lum::DebugLog& d) {
        d.Name = "after";
        d.LogMessage.IsCustomize = true;
        d.LogMessage.CustomValue = "done";
    });
    // A left end of -1 marks an entry operation. The log operation waits for set to end, so its
    // message proves that the operation with two bad bindings still finished.
    s.Wire(-1, set).Wire(set, log);
    Lum::StepFlowchart& f = Add(b);
    f.Begin();
    // One line per bad name after a complete run: reading and writing through the unbound fields
    // added none.
    EXPECT_EQ(Containing(kMissing), 1);
    EXPECT_EQ(Containing("未获取到参数[count]！"), 1);
    EXPECT_TRUE(f.IsCompleted());
    EXPECT_EQ(Count(engine::LogLevel::Info, "after: done"), 1);
    // "flag" starts true and the unbound Reference reads false, so a write that landed on this
    // parameter by mistake would show.
    EXPECT_TRUE(f.GetBooleanParameter("flag")) << "the write to an unbound field was dropped";
}

TEST_F(ParametersTest, OneOperationWritesABoolAnotherReadsItInTheSameFrame) {
    Lum::FlowchartBuilder b;
    b.Parameter(Lum::FlowchartBuilder::Bool("open", false)).Parameter(Lum::FlowchartBuilder::Bool("src", true));
    auto& s = b.Step();
    const int check = s.Add<Lum::IfBoolean>([](Lum::IfBoolean& i) {
        i.Parameter.ParameterName = "open";
        i.IsLoop = true;
    });
    const int set = s.Add<Lum::SetBoolean>([](Lum::SetBoolean& op) {
        op.Parameter.ParameterName = "open";
        op.Reference.ParameterName = "src";
    });
    // The order of the wires matters: check begins while "open" is still false and stays running
    // because it loops. Then set copies "src" into "open", and check finds true when its update
    // comes.
    s.Wire(-1, check).Wire(-1, set);
    Lum::StepFlowchart& f = Add(b);
    f.Begin();
    EXPECT_TRUE(f.GetBooleanParameter("open"));
    EXPECT_TRUE(f.IsCompleted()) << "the loop saw the write in the walk of the same frame";
}

TEST_F(ParametersTest, BindingsKeepTheirParameterThroughRenamesAndAppends) {
    Lum::StepFlowchart& f = Empty();
    f.Parameters = {Lum::FlowchartBuilder::Bool("a", true)};
    Lum::BoolParameter field;
    field.ParameterName = "a";
    field.Bind(f);
    f.Parameters[0].Name = "renamed";
    // Growing the list this far lets its storage move, so an address remembered by the field would
    // go stale. A fresh lookup by name would go wrong too, as "a" now finds an entry holding
    // false.
    f.Parameters.insert(f.Parameters.end(), 100, Lum::FlowchartBuilder::Bool("a", false));
    EXPECT_TRUE(field.GetValue()) << "still the parameter it bound, not the later 'a'";
    field.SetValue(false);
    EXPECT_FALSE(f.Parameters[0].BooleanValue);
    // Destroy takes effect in the sweep at the end of a frame, so a frame has to pass before the
    // field is read.
    engine::Destroy(f.object());
    Frame();
    EXPECT_FALSE(field.GetValue()) << "its flowchart gone, the field reads unbound";
}

}  // namespace
}  // namespace flowchart_test
