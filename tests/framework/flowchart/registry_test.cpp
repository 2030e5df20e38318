// What the registry and the operation list offer tools: every operation by name, its menu path, its intro and
// its defaults; the records' defaults.
#include <map>
#include <memory>
#include <string>

#include "flowchart_fixture.h"
#include "framework/flowchart/bind_parameter.h"
#include "framework/flowchart/operation_attribute.h"
#include "framework/flowchart/step_operation.h"

namespace flowchart_test {
namespace {

class RegistryTest : public FlowchartFixture {};

// Each type name is followed through three places that have to agree: the menu path lookup, the
// type registry, and an instance created from the registry entry.
TEST_F(RegistryTest, EveryOperationHasItsMenuPathIntroAndName) {
    struct Case {
        const char* menu;
        const char* intro;
    };
    // The key is the registered type name, which need not match the last part of the menu path:
    // Lum.DebugLog sits under Debug/Log. An operation is checked only if it has a row here,
    // because the count at the end passes over registered types that are not in the table.
    const std::map<std::string, Case> cases = {
        {"Lum.WaitSeconds", {"Time/WaitSeconds", "等待一段时间(秒)"}},
        {"Lum.Pause", {"Flowchart/Pause", "暂停步骤流程"}},
        {"Lum.SkipSteps", {"Flowchart/SkipSteps", "跳过步骤"}},
        {"Lum.BackSteps", {"Flowchart/BackSteps", "回退步骤"}},
        {"Lum.IfBoolean", {"Flowchart/IfBoolean", "检查布尔参数"}},
        {"Lum.SetBoolean", {"Flowchart/SetBoolean", "设置布尔参数"}},
        {"Lum.IfCondition", {"Flowchart/IfCondition", "检查条件"}},
        {"Lum.CallMethod", {"Flowchart/CallMethod", "调用方法"}},
        {"Lum.SendMessage", {"Flowchart/SendMessage", "发送消息"}},
        {"Lum.ReceiveMessage", {"Flowchart/ReceiveMessage", "接收消息"}},
        {"Lum.DebugLog", {"Debug/Log", "打印控制台日志"}},
        {"Lum.LoadGameObject", {"GameObject/LoadGameObject", "loads a scene object dynamically"}},
        {"Lum.SetActive", {"GameObject/SetActive", "shows or hides a scene object"}},
        {"Lum.SetParent", {"GameObject/SetParent", "sets a scene object's parent"}},
        {"Lum.PlayAnimation", {"Animator/PlayAnimation", "plays an animation with the animation controller"}},
        {"Lum.SetFollowTarget", {"Camera/SetFollowTarget", "设置跟随目标"}},
        {"Lum.SwitchCamera", {"Camera/SwitchCamera", "切换虚拟相机"}},
        {"Lum.SwitchProjection", {"Camera/SwitchProjection", "切换相机投影"}},
        {"Lum.DOMove", {"Tween/DOMove", "moves in world space"}},
        {"Lum.DOLocalMove", {"Tween/DOLocalMove", "moves in local space"}},
        {"Lum.DORotate", {"Tween/DORotate", "rotates in world space"}},
        {"Lum.DOLocalRotate", {"Tween/DOLocalRotate", "rotates in local space"}},
        {"Lum.DOLocalScale", {"Tween/DOLocalScale", "scales (local scale)"}},
        {"Lum.DOPath", {"Tween/DOPath", "follows a path"}},
    };
    for (const auto& [type, c] : cases) {
        EXPECT_EQ(Lum::OperationMenuPath(type), c.menu) << type;
        const engine::TypeInfo* info = engine::TypeRegistry::Global().Find(type);
        // An assertion, not an expectation, because info is dereferenced next. A failure here ends
        // the test, so the rows after it go unchecked.
        ASSERT_NE(info, nullptr) << type;
        std::unique_ptr<Lum::StepOperation> op = info->CreateAs<Lum::StepOperation>();
        ASSERT_NE(op, nullptr) << type;
        EXPECT_EQ(op->Intro(), c.intro) << type;
        EXPECT_EQ(op->Name, "Operation Name") << type;
        // Branch() tells the runner whether an operation's true and false wires count. In this
        // table only the two If operations answer true; SetBoolean, for one, does not.
        EXPECT_EQ(op->Branch(), type == "Lum.IfBoolean" || type == "Lum.IfCondition") << type;
        // front() on an empty list is undefined, so the list is checked first.
        ASSERT_FALSE(info->Fields().empty());
        EXPECT_EQ(info->Fields().front()->name(), "Name") << "the base's field first";
    }
    // The check in the other direction, from the operation list back to the table. The 24 rows
    // need 24 hits: an operation absent from the list gives 23, and one listed twice gives 25.
    int framework = 0;
    for (const Lum::OperationMenuItem& item : Lum::RegisteredOperations()) framework += cases.count(item.type) ? 1 : 0;
    EXPECT_EQ(framework, static_cast<int>(cases.size()));
}

TEST_F(RegistryTest, RecordDefaults) {
    const Lum::StepParameter parameter;
    EXPECT_EQ(parameter.Name, "参数名称");
    EXPECT_EQ(parameter.StringValue, std::string());
    const Lum::StepContent step;
    EXPECT_EQ(step.Name, "Step Name");
    EXPECT_EQ(step.Description, "Step Description");
    const Lum::StepWired wire;
    // -1 is the entry marker, so a wire left at its defaults leads from the start of the step and
    // not from operation 0.
    EXPECT_EQ(wire.Left, -1);
    EXPECT_EQ(wire.Option, Lum::EWiredOption::kNormal);
    const Lum::BoolParameter field;
    // "<None>" is the name Bind takes as "not bound", so a field nobody has filled in logs no
    // error.
    EXPECT_EQ(field.ParameterName, "<None>");
    EXPECT_FALSE(field.IsCustomize);
    Lum::StepFlowchart& f = Object().AddComponent<Lum::StepFlowchart>();
    EXPECT_EQ(f.EditorStepIndex, -1);
    EXPECT_EQ(f.EditorOperationIndex, -1);
    EXPECT_FALSE(f.IsAutoStartUp);
    // The authored fields only: run-time state is never written.
    std::vector<std::string> names;
    for (const engine::FieldInfo* info : engine::TypeRegistry::Global().Find("Lum.StepFlowchart")->Fields())
        names.push_back(info->name());
    // The comparison is exact and ordered: adding, removing, renaming or reordering a registered
    // field fails here. The step index, the pause and the completed state are absent from the
    // list.
    EXPECT_EQ(names, (std::vector<std::string>{"IsAutoStartUp", "Parameters", "Contents", "EditorStepIndex",
                                               "EditorOperationIndex"}));
}

}  // namespace
}  // namespace flowchart_test
