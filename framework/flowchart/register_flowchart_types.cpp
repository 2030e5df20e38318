
/*
 * Describes the flowchart's authored data to the type registry, binding field names to member
 * pointers. The small records come first, then the StepOperation base, then the operations, and
 * last the step and the flowchart component that hold them. Every concrete operation goes through
 * the Operation helper, so its menu entry, type name and base link are made together. State that
 * exists only while a flowchart runs is left unbound where the shown classes have it.
 */
#include "engine/core/polymorphic.h"
#include "engine/core/type_registry.h"
#include "framework/flowchart/back_steps.h"
#include "framework/flowchart/bind_parameter.h"
#include "framework/flowchart/call_method.h"
#include "framework/flowchart/debug_log.h"
#include "framework/flowchart/do_local_move.h"
#include "framework/flowchart/do_local_rotate.h"
#include "framework/flowchart/do_local_scale.h"
#include "framework/flowchart/do_move.h"
#include "framework/flowchart/do_path.h"
#include "framework/flowchart/do_rotate.h"
#include "framework/flowchart/if_boolean.h"
#include "framework/flowchart/if_condition.h"
#include "framework/flowchart/load_game_object.h"
#include "framework/flowchart/operation_attribute.h"
#include "framework/flowchart/pause.h"
#include "framework/flowchart/play_animation.h"
#include "framework/flowchart/receive_message.h"
#include "framework/flowchart/register_flowchart_types.h"
#include "framework/flowchart/send_message.h"
#include "framework/flowchart/set_active.h"
#include "framework/flowchart/set_boolean.h"
#include "framework/flowchart/set_follow_target.h"
#include "framework/flowchart/set_parent.h"
#include "framework/flowchart/skip_steps.h"
#include "framework/flowchart/step_content.h"
#include "framework/flowchart/step_flowchart.h"
#include "framework/flowchart/step_operation.h"
#include "framework/flowchart/step_parameter.h"
#include "framework/flowchart/step_wired.h"
#include "framework/flowchart/switch_camera.h"
#include "framework/flowchart/switch_projection.h"
#include "framework/flowchart/wait_seconds.h"
#include <string>

namespace Lum {

namespace {

// Works for any type that has these three members, so the parameter types get identical field
// names whatever the type of their CustomValue. A new parameter type needs only one more call,
// provided that it keeps the same member names.
template <typename T>
void BindRecord(engine::TypeRegistry& types, const std::string& name) {
    types.Record<T>(name)
        .Field("ParameterName", &T::ParameterName)
        .Field("IsCustomize", &T::IsCustomize)
        .Field("CustomValue", &T::CustomValue);
}

// Uses one name for both the menu entry and the class, so the two cannot drift apart. It returns
// the builder, which lets the caller chain the operation's own fields; the inherited Name is bound
// on StepOperation and is not repeated. T must derive from StepOperation.
template <typename T>
engine::TypeBuilder<T> Operation(engine::TypeRegistry& types, const std::string& name, const std::string& menu) {
    RegisterOperation(name, menu);
    // The word template is needed because the builder's type depends on T; without it the compiler
    // would read the < after Base as a comparison.
    return types.Class<T>(name).template Base<StepOperation>();
}

}  // namespace

// Fills the registry it is given, while the menu entries go through RegisterOperation, which does
// not receive that registry. A new operation needs its header above and one Operation call here,
// with each authored member bound by its own Field call.
void RegisterFlowchartTypes(engine::TypeRegistry& types) {
    // Left and Right are positions in the owning step's Operations, and Option tells which outcome
    // of Left the wire follows. A kTrue wire with Left 2 and Right 5 starts operation 5 when
    // branching operation 2 completes unbroken. Left -1 with kNormal marks an operation started
    // when the step begins.
    types.Record<StepWired>("Lum.StepWired")
        .Field("Option", &StepWired::Option)
        .Field("Left", &StepWired::Left)
        .Field("Right", &StepWired::Right);
    // Each kind of value has a field of its own beside Type, so all of them are bound, not just
    // the one that matches Type.
    types.Record<StepParameter>("Lum.StepParameter")
        .Field("Type", &StepParameter::Type)
        .Field("Name", &StepParameter::Name)
        .Field("StringValue", &StepParameter::StringValue)
        .Field("IntegerValue", &StepParameter::IntegerValue)
        .Field("FloatValue", &StepParameter::FloatValue)
        .Field("BooleanValue", &StepParameter::BooleanValue)
        .Field("Vector2Value", &StepParameter::Vector2Value)
        .Field("Vector3Value", &StepParameter::Vector3Value)
        .Field("ColorValue", &StepParameter::ColorValue)
        .Field("GameObjectValue", &StepParameter::GameObjectValue)
        .Field("TextureValue", &StepParameter::TextureValue)
        .Field("AudioClipValue", &StepParameter::AudioClipValue)
        .Field("MaterialValue", &StepParameter::MaterialValue);
    // The operations below use these records as field types: ReceiveMessage::Message is a
    // StringParameter, and PlayAnimation::Target is a GameObjectParameter.
    BindRecord<StringParameter>(types, "Lum.StringParameter");
    BindRecord<IntParameter>(types, "Lum.IntParameter");
    BindRecord<FloatParameter>(types, "Lum.FloatParameter");
    BindRecord<BoolParameter>(types, "Lum.BoolParameter");
    BindRecord<Vector2Parameter>(types, "Lum.Vector2Parameter");
    BindRecord<Vector3Parameter>(types, "Lum.Vector3Parameter");
    BindRecord<GameObjectParameter>(types, "Lum.GameObjectParameter");

    // Binds only Name for the base. Index, IsBegan, IsCompleted and IsBroken change while a step
    // runs, and StepContent::Begin assigns Index afresh from the position in Operations.
    types.Class<StepOperation>("Lum.StepOperation").Field("Name", &StepOperation::Name);
    // The first string is the type name and the second the menu path, whose part before the slash
    // is the group. Field names are plain strings too: renaming a member forces a change to the
    // pointer, but the compiler does not check the string beside it.
    Operation<WaitSeconds>(types, "Lum.WaitSeconds", "Time/WaitSeconds")
        .Field("WaitTime", &WaitSeconds::WaitTime)
        .Field("IgnoreTimeScale", &WaitSeconds::IgnoreTimeScale);
    // Pause has no authored settings, so its builder is dropped at once and only the inherited
    // Name applies.
    Operation<Pause>(types, "Lum.Pause", "Flowchart/Pause");
    // SkipCount includes the step that holds the operation: 1 leaves just this step, and 3 leaves
    // it and the next two.
    Operation<SkipSteps>(types, "Lum.SkipSteps", "Flowchart/SkipSteps").Field("SkipCount", &SkipSteps::SkipCount);
    Operation<BackSteps>(types, "Lum.BackSteps", "Flowchart/BackSteps").Field("BackCount", &BackSteps::BackCount);
    Operation<IfBoolean>(types, "Lum.IfBoolean", "Flowchart/IfBoolean")
        .Field("Parameter", &IfBoolean::Parameter)
        .Field("IsReverse", &IfBoolean::IsReverse)
        .Field("IsLoop", &IfBoolean::IsLoop);
    // Parameter is the one written and Reference the one read; swapping the two pointers would
    // still compile, since both are BoolParameter.
    Operation<SetBoolean>(types, "Lum.SetBoolean", "Flowchart/SetBoolean")
        .Field("Parameter", &SetBoolean::Parameter)
        .Field("Reference", &SetBoolean::Reference)
        .Field("IsReverse", &SetBoolean::IsReverse);
    Operation<IfCondition>(types, "Lum.IfCondition", "Flowchart/IfCondition")
        .Field("Target", &IfCondition::Target)
        .Field("Component", &IfCondition::Component)
        .Field("Condition", &IfCondition::Condition)
        .Field("IsReverse", &IfCondition::IsReverse)
        .Field("IsLoop", &IfCondition::IsLoop);
    Operation<CallMethod>(types, "Lum.CallMethod", "Flowchart/CallMethod")
        .Field("Target", &CallMethod::Target)
        .Field("Component", &CallMethod::Component)
        .Field("Method", &CallMethod::Method);
    // SendMessage and ReceiveMessage bind the same two names, but the data runs in opposite ways:
    // Content is read for the payload here and overwritten with the payload's text there.
    Operation<SendMessage>(types, "Lum.SendMessage", "Flowchart/SendMessage")
        .Field("Message", &SendMessage::Message)
        .Field("Content", &SendMessage::Content);
    // The listened id and the listener are not bound; they exist only between OnBegin and OnEnd.
    Operation<ReceiveMessage>(types, "Lum.ReceiveMessage", "Flowchart/ReceiveMessage")
        .Field("Message", &ReceiveMessage::Message)
        .Field("Content", &ReceiveMessage::Content);
    // This is the one operation whose menu entry does not end in its type name: the type is
    // DebugLog, the entry Log.
    Operation<DebugLog>(types, "Lum.DebugLog", "Debug/Log")
        .Field("LogType", &DebugLog::LogType)
        .Field("LogMessage", &DebugLog::LogMessage);
    Operation<LoadGameObject>(types, "Lum.LoadGameObject", "GameObject/LoadGameObject")
        .Field("ResDir", &LoadGameObject::ResDir)
        .Field("ResName", &LoadGameObject::ResName)
        .Field("Target", &LoadGameObject::Target);
    Operation<SetActive>(types, "Lum.SetActive", "GameObject/SetActive")
        .Field("Target", &SetActive::Target)
        .Field("IsActive", &SetActive::IsActive);
    // Each IsFix flag decides whether the value after it is applied, so a fixed value can be
    // stored without having an effect. The values are local to the new parent, and FixedRotate
    // holds Euler angles.
    Operation<SetParent>(types, "Lum.SetParent", "GameObject/SetParent")
        .Field("Parent", &SetParent::Parent)
        .Field("Target", &SetParent::Target)
        .Field("IsFixPosition", &SetParent::IsFixPosition)
        .Field("FixedPosition", &SetParent::FixedPosition)
        .Field("IsFixRotate", &SetParent::IsFixRotate)
        .Field("FixedRotate", &SetParent::FixedRotate)
        .Field("IsFixScale", &SetParent::IsFixScale)
        .Field("FixedScale", &SetParent::FixedScale);

    // Some fields matter only in combination. AnimSpeed, NormalizedTime and IsCrossFade shape a
    // forward run and are passed over by OnBegin when IsReverse is set; NormalizedTransition is
    // used only with IsCrossFade, and CustomDuration only when IsAutoFinish is off.
    Operation<PlayAnimation>(types, "Lum.PlayAnimation", "Animator/PlayAnimation")
        .Field("Target", &PlayAnimation::Target)
        .Field("AnimName", &PlayAnimation::AnimName)
        .Field("AnimLayer", &PlayAnimation::AnimLayer)
        .Field("AnimSpeed", &PlayAnimation::AnimSpeed)
        .Field("NormalizedTime", &PlayAnimation::NormalizedTime)
        .Field("IsCrossFade", &PlayAnimation::IsCrossFade)
        .Field("NormalizedTransition", &PlayAnimation::NormalizedTransition)
        .Field("IsAutoFinish", &PlayAnimation::IsAutoFinish)
        .Field("CustomDuration", &PlayAnimation::CustomDuration)
        .Field("IsReverse", &PlayAnimation::IsReverse);
    // Camera is a direct reference, while Target is a parameter that can be bound to the
    // flowchart. FixedOffset is read only with IsFixOffset.
    Operation<SetFollowTarget>(types, "Lum.SetFollowTarget", "Camera/SetFollowTarget")
        .Field("Camera", &SetFollowTarget::Camera)
        .Field("Target", &SetFollowTarget::Target)
        .Field("IsFixOffset", &SetFollowTarget::IsFixOffset)
        .Field("FixedOffset", &SetFollowTarget::FixedOffset);
    // These field names start in lower case, unlike those of the other operations, and match the
    // members exactly.
    Operation<SwitchCamera>(types, "Lum.SwitchCamera", "Camera/SwitchCamera")
        .Field("switchCamera", &SwitchCamera::switchCamera)
        .Field("switchPriority", &SwitchCamera::switchPriority)
        .Field("switchStyle", &SwitchCamera::switchStyle)
        .Field("switchTime", &SwitchCamera::switchTime);
    Operation<SwitchProjection>(types, "Lum.SwitchProjection", "Camera/SwitchProjection")
        .Field("Target", &SwitchProjection::Target)
        .Field("Priority", &SwitchProjection::Priority)
        .Field("Orthographic", &SwitchProjection::Orthographic)
        .Field("SwitchStyle", &SwitchProjection::SwitchStyle)
        .Field("SwitchEase", &SwitchProjection::SwitchEase)
        .Field("SwitchDuration", &SwitchProjection::SwitchDuration);
    // DOMove binds a Reference, which DOLocalMove below does not have; the rest of the two lists
    // is the same.
    Operation<DOMove>(types, "Lum.DOMove", "Tween/DOMove")
        .Field("Target", &DOMove::Target)
        .Field("IsRelative", &DOMove::IsRelative)
        .Field("Reference", &DOMove::Reference)
        .Field("MoveValue", &DOMove::MoveValue)
        .Field("IsFreezeX", &DOMove::IsFreezeX)
        .Field("IsFreezeY", &DOMove::IsFreezeY)
        .Field("IsFreezeZ", &DOMove::IsFreezeZ)
        .Field("EaseType", &DOMove::EaseType)
        .Field("Duration", &DOMove::Duration);
    Operation<DOLocalMove>(types, "Lum.DOLocalMove", "Tween/DOLocalMove")
        .Field("Target", &DOLocalMove::Target)
        .Field("IsRelative", &DOLocalMove::IsRelative)
        .Field("MoveValue", &DOLocalMove::MoveValue)
        .Field("IsFreezeX", &DOLocalMove::IsFreezeX)
        .Field("IsFreezeY", &DOLocalMove::IsFreezeY)
        .Field("IsFreezeZ", &DOLocalMove::IsFreezeZ)
        .Field("EaseType", &DOLocalMove::EaseType)
        .Field("Duration", &DOLocalMove::Duration);
    // The two rotations add RMode to the fields they share with the moves, and again only the
    // non-local one has a Reference.
    Operation<DORotate>(types, "Lum.DORotate", "Tween/DORotate")
        .Field("Target", &DORotate::Target)
        .Field("IsRelative", &DORotate::IsRelative)
        .Field("Reference", &DORotate::Reference)
        .Field("EulerAngles", &DORotate::EulerAngles)
        .Field("IsFreezeX", &DORotate::IsFreezeX)
        .Field("IsFreezeY", &DORotate::IsFreezeY)
        .Field("IsFreezeZ", &DORotate::IsFreezeZ)
        .Field("RMode", &DORotate::RMode)
        .Field("EaseType", &DORotate::EaseType)
        .Field("Duration", &DORotate::Duration);
    Operation<DOLocalRotate>(types, "Lum.DOLocalRotate", "Tween/DOLocalRotate")
        .Field("Target", &DOLocalRotate::Target)
        .Field("IsRelative", &DOLocalRotate::IsRelative)
        .Field("EulerAngles", &DOLocalRotate::EulerAngles)
        .Field("IsFreezeX", &DOLocalRotate::IsFreezeX)
        .Field("IsFreezeY", &DOLocalRotate::IsFreezeY)
        .Field("IsFreezeZ", &DOLocalRotate::IsFreezeZ)
        .Field("RMode", &DOLocalRotate::RMode)
        .Field("EaseType", &DOLocalRotate::EaseType)
        .Field("Duration", &DOLocalRotate::Duration);
    Operation<DOLocalScale>(types, "Lum.DOLocalScale", "Tween/DOLocalScale")
        .Field("Target", &DOLocalScale::Target)
        .Field("IsRelative", &DOLocalScale::IsRelative)
        .Field("ScaleValue", &DOLocalScale::ScaleValue)
        .Field("IsFreezeX", &DOLocalScale::IsFreezeX)
        .Field("IsFreezeY", &DOLocalScale::IsFreezeY)
        .Field("IsFreezeZ", &DOLocalScale::IsFreezeZ)
        .Field("EaseType", &DOLocalScale::EaseType)
        .Field("Duration", &DOLocalScale::Duration);
    // DOPath takes its points from Path and has no IsRelative or freeze flags, unlike the tweens
    // above.
    Operation<DOPath>(types, "Lum.DOPath", "Tween/DOPath")
        .Field("Target", &DOPath::Target)
        .Field("Path", &DOPath::Path)
        .Field("IsReverse", &DOPath::IsReverse)
        .Field("EaseType", &DOPath::EaseType)
        .Field("Duration", &DOPath::Duration);

    // Operations and Wireds belong together: wires name operations by position, so reordering or
    // removing an operation changes what the wires connect. The queue, the progress flags and the
    // run counter are not bound, since Begin, End and Reset manage them.
    types.Record<Lum::StepContent>("Lum.StepContent")
        .Field("Name", &Lum::StepContent::Name)
        .Field("Description", &Lum::StepContent::Description)
        .Field("Operations", &Lum::StepContent::Operations)
        .Field("Wireds", &Lum::StepContent::Wireds);
    // Registered as a component, unlike the plain records and operation classes above. The pause
    // flag that Pause sets is not among the bound fields.
    types.Component<StepFlowchart>("Lum.StepFlowchart")
        .Field("IsAutoStartUp", &StepFlowchart::IsAutoStartUp)
        .Field("Parameters", &StepFlowchart::Parameters)
        .Field("Contents", &StepFlowchart::Contents)
        .Field("EditorStepIndex", &StepFlowchart::EditorStepIndex)
        .Field("EditorOperationIndex", &StepFlowchart::EditorOperationIndex);
}

}  // namespace Lum
