/*
 * Runs the steps of a flowchart in list order and refuses a structure that fails its load check.
 * Begin, Next, Skip and Back do their work inside Outer, where they choose the current step and
 * leave its start to pendingBegin_; when the outermost call unwinds, Drive begins that step,
 * updates it and repeats while another start is pending. Each frame Update enters through Excute,
 * which updates the current step and moves on once it is completed. stepIndex_, hasCurrent_ and
 * pendingBegin_ carry the position between these calls. The typed parameter accessors stand apart
 * and work on Parameters alone.
 */
#include "framework/flowchart/step_flowchart.h"

#include <algorithm>
#include <deque>

#include <fmt/format.h>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "framework/core/log.h"
#include "framework/flowchart/back_steps.h"

namespace Lum {

namespace {

constexpr const char* kCompletedLine = "步骤流程：所有步骤已完成 ";

// The operations reached from the entry along wires that `follow` accepts, through operations that `pass`
// lets through; `visit` sees each reached operation once and may stop the search by returning true.
template <typename Follow, typename Pass, typename Visit>
bool Search(const Lum::StepContent& step, Follow follow, Pass pass, Visit visit) {
    const auto& ops = step.Operations;
    // Marked at the first reach, so a cycle of wires ends the search instead of feeding it for
    // ever.
    std::vector<bool> seen(ops.size(), false);
    // -1 is the entry: wires with that Left start with the step itself.
    std::deque<int> open{-1};
    while (!open.empty()) {
        const int left = open.front();
        open.pop_front();
        for (const StepWired& wire : step.Wireds) {
            if (wire.Left != left || !follow(wire.Option)) continue;
            // Not range-checked here: Check refuses a Right outside Operations before it runs any
            // search.
            const auto right = static_cast<std::size_t>(wire.Right);
            if (seen[right] || !ops[right]) continue;
            seen[right] = true;
            const StepOperation& op = *ops[right];
            if (visit(op, static_cast<int>(right))) return true;
            // An operation that `pass` rejects has still been visited; only the wires leaving it
            // are not followed.
            if (pass(op)) open.push_back(wire.Right);
        }
    }
    return false;
}

// A waiting operation is reached from the entry by kNormal wires through non-branching operations that
// complete at once: the step can never end in the frame it begins.
bool AlwaysWaits(const Lum::StepContent& step) {
    // Only the certain way counts: whether a branch takes its kTrue or kFalse wires is not known
    // at load, so a wait behind one proves nothing.
    return Search(
        step, [](EWiredOption o) { return o == EWiredOption::kNormal; },
        [](const StepOperation& op) { return !op.Branch(); },
        [](const StepOperation& op, int) { return op.WaitsAsAuthored(); });
}

}  // namespace

template <typename F>
void StepFlowchart::Outer(F&& body) {
    ++depth_;
    body();
    --depth_;
    // depth_ is back at 0 only in the outermost call. A Next made from inside an operation's
    // update just leaves pendingBegin_ set, and the chosen step begins after that update has
    // returned.
    if (depth_ == 0 && pendingBegin_) Drive();
}

void StepFlowchart::Drive() {
    // Held for the whole loop, so that a Next or Back made by a step running here leaves its start
    // to this loop and does not enter Drive again.
    ++depth_;
    while (pendingBegin_ && began_ && !completed_ && hasCurrent_) {
        // Cleared before Begin, because the step may ask for another start while it begins or
        // updates, and clearing later would lose that request. Example: step 0 ends at once, so
        // ExcuteStep calls Next(true), which sets the flag again with stepIndex_ at 1, and the
        // loop turns once more for step 1.
        pendingBegin_ = false;
        Current().Begin();
        // The first update follows in the same frame. Under pause it does nothing, and the begun
        // step waits for a later Excute.
        ExcuteStep();
    }
    --depth_;
}

void StepFlowchart::ExcuteStep() {
    if (pause_ || !hasCurrent_) return;
    Current().Update();
    // The state is read again, since the update may have paused the flowchart, ended it or moved
    // to another step. A step that completes in the same update that pauses stays current, and
    // moving on is left to an Excute after the pause.
    if (!pause_ && hasCurrent_ && Current().IsCompleted) Next(true);
}

Lum::StepContent* StepFlowchart::StepContent() {
    return hasCurrent_ ? &Current() : nullptr;
}

void StepFlowchart::Begin() {
    Outer([&] {
        // This return leaves only the lambda; Outer still restores depth_. A second Begin does
        // nothing, even after completion, as nothing here clears began_.
        if (began_ || refused_) return;
        Init();
        if (refused_) return;
        // Set before Next: with no steps at all, Next goes straight to End, which ignores a
        // flowchart that has not begun.
        began_ = true;
        stepIndex_ = 0;
        Next(false);
    });
}

void StepFlowchart::Init() {
    if (init_ || refused_) return;
    // Refuse returns true for a good status, so Init is left here only on a refusal, before any
    // step has been initialised.
    if (!checked_ && !Refuse(Validate())) return;
    init_ = true;
    for (Lum::StepContent& step : Contents) step.Init(*this);
}

void StepFlowchart::Next(bool isMoveIndex) {
    Outer([&] {
        if (hasCurrent_) {
            Current().End(false);
            hasCurrent_ = false;
        }
        // Begin, Skip and Back have already placed stepIndex_ and pass false. After the last of 3
        // steps, true takes it from 2 to 3, which equals the size and ends the flowchart.
        if (isMoveIndex) ++stepIndex_;
        if (stepIndex_ >= static_cast<int>(Contents.size())) {
            End(false);
            return;
        }
        hasCurrent_ = true;
        pendingBegin_ = true;
    });
}

void StepFlowchart::Excute() {
    Outer([&] {
        if (pause_ || !hasCurrent_) return;
        if (!Current().IsBegan) {  // its begin was put off to this frame
            // The outermost call sees the flag as it unwinds, and Drive then both begins and
            // updates the step, so ExcuteStep is not called here.
            pendingBegin_ = true;
            return;
        }
        ExcuteStep();
    });
}

void StepFlowchart::End(bool broken) {
    Outer([&] {
        if (!began_ || completed_) return;
        const int count = static_cast<int>(Contents.size());
        // Covers the current step and those after it. When Next arrives past the last step,
        // stepIndex_ already equals count and nothing is skipped.
        for (; stepIndex_ < count; ++stepIndex_) Contents[static_cast<std::size_t>(stepIndex_)].Skip(broken);
        stepIndex_ = count;
        hasCurrent_ = false;
        pendingBegin_ = false;
        completed_ = true;
        engine::Console().Info(kCompletedLine);
    });
}

void StepFlowchart::Skip(int count) {
    Outer([&] {
        if (!began_ || completed_ || count <= 0) return;
        const int size = static_cast<int>(Contents.size());
        // With 5 steps and step 1 current, Skip(2) skips steps 1 and 2 and leaves step 3 to begin.
        // Skip(9) stops after step 4 with stepIndex_ at 5, and Next then ends the flowchart.
        for (int skipped = 0; skipped < count && hasCurrent_; ++skipped) {
            Current().Skip(false);
            ++stepIndex_;
            hasCurrent_ = stepIndex_ < size;
        }
        pendingBegin_ = false;
        Next(false);
    });
}

void StepFlowchart::Back(int count) {
    Outer([&] {
        if (!began_ || completed_ || count <= 0) return;
        if (hasCurrent_) Current().Reset();
        // The current step is the first of the count, so the loop starts at 1. From step 4,
        // Back(1) restarts step 4, while Back(3) resets 4, 3 and 2 and restarts at 2. A larger
        // count stops at step 0.
        for (int reset = 1; reset < count && stepIndex_ > 0; ++reset) {
            --stepIndex_;
            hasCurrent_ = true;
            Current().Reset();
        }
        hasCurrent_ = stepIndex_ < static_cast<int>(Contents.size());
        const int frame = engine::Time().frameCount();
        // The budget counts calls of Back, not the steps they reset, and starts anew when the
        // frame number changes.
        if (frame != budgetFrame_) {
            budgetFrame_ = frame;
            backs_ = 0;
        }
        if (++backs_ > kBackBudget) {
            // Only the 1,025th call in a frame writes the line; later ones in that frame are put
            // off silently.
            if (backs_ == kBackBudget + 1 && hasCurrent_)
                engine::Console().Error(fmt::format(
                    "StepFlowchart '{}': step {} '{}' went back more than {} times in one frame; it begins on "
                    "the next frame",
                    ObjectPath(), stepIndex_, Current().Name, kBackBudget));
            pendingBegin_ = false;  // Excute begins it next frame
            return;
        }
        pendingBegin_ = false;
        Next(false);
    });
}

// Turns a check result into a go-ahead: true for a good status. A refusal is lasting, since
// nothing here clears refused_ and both Begin and Init return on it.
bool StepFlowchart::Refuse(const engine::Status& status) {
    if (status) return true;
    refused_ = true;
    engine::Console().Error(fmt::format("StepFlowchart '{}': {}", ObjectPath(), status.message()));
    return false;
}

engine::Status StepFlowchart::Check(const std::vector<StepParameter>& parameters,
                                    const std::vector<Lum::StepContent>& contents) {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        // Compared as a number, because an enum with a fixed underlying type can hold a value that
        // no enumerator names.
        const auto type = static_cast<std::int32_t>(parameters[i].Type);
        if (type < 0 || type >= StepParameter::kTypeCount)
            return engine::Status::Error(
                fmt::format("/Parameters/{}/Type: no parameter type {} (0 to {})", i, type, StepParameter::kTypeCount - 1));
    }
    // The wires of all steps are checked before the loop below, whose searches index Operations by
    // wire ends and also read steps other than the one at hand.
    for (std::size_t k = 0; k < contents.size(); ++k) {
        const Lum::StepContent& step = contents[k];
        const auto n = static_cast<std::int64_t>(step.Operations.size());
        for (std::size_t w = 0; w < step.Wireds.size(); ++w) {
            const StepWired& wire = step.Wireds[w];
            const auto option = static_cast<std::int32_t>(wire.Option);
            const bool leftOk = wire.Left == -1 || (wire.Left >= 0 && wire.Left < n);
            // Good wires leave first, so the path text is formatted only for a wire that fails.
            if (leftOk && wire.Right >= 0 && wire.Right < n && option >= 0 && option <= 2) continue;
            const std::string at = fmt::format("/Contents/{}/Wireds/{}", k, w);
            if (wire.Left != -1 && (wire.Left < 0 || wire.Left >= n))
                return engine::Status::Error(fmt::format("{}/Left: no operation {} (the step has {})", at, wire.Left, n));
            if (wire.Right < 0 || wire.Right >= n)
                return engine::Status::Error(fmt::format("{}/Right: no operation {} (the step has {})", at, wire.Right, n));
            if (option < 0 || option > 2)
                return engine::Status::Error(fmt::format("{}/Option: no wire option {} (0, 1 or 2)", at, option));
        }
    }
    // A way back that never waits would restart steps for ever within one frame.
    for (std::size_t k = 0; k < contents.size(); ++k) {
        const Lum::StepContent& step = contents[k];
        // A cheap test that spares most steps the search. Back ignores a count below 1, so such an
        // operation is no way back.
        const bool goesBack = std::any_of(step.Operations.begin(), step.Operations.end(), [](const auto& op) {
            const auto* back = dynamic_cast<const BackSteps*>(op.get());
            return back != nullptr && back->BackCount >= 1;
        });
        if (!goesBack) continue;
        std::string refusal;
        // Cautious in the other direction from AlwaysWaits: every wire option is followed, since
        // any branch might be taken, but the search does not go past a waiting operation, because
        // what follows it runs in a later frame.
        Search(
            step, [](EWiredOption) { return true; }, [](const StepOperation& op) { return !op.WaitsAsAuthored(); },
            [&](const StepOperation& op, int index) {
                const auto* back = dynamic_cast<const BackSteps*>(&op);
                if (back == nullptr || back->BackCount < 1) return false;
                // The step that Back would land on: from step 4 with BackCount 3, max(0, 4 - 3 +
                // 1) = 2. Steps 2 and 3 would then run again, and one that always waits breaks the
                // chain. Step 4 is not examined, as the search has just reached this operation
                // without a wait. With BackCount 1 the loop is empty and the way back is refused.
                const int target = std::max(0, static_cast<int>(k) - back->BackCount + 1);
                for (int j = target; j < static_cast<int>(k); ++j)
                    if (AlwaysWaits(contents[static_cast<std::size_t>(j)])) return false;
                refusal = fmt::format(
                    "/Contents/{}/Operations/{}: BackSteps '{}' returns to step {} '{}' with no wait on the way", k,
                    index, op.Name, target, contents[static_cast<std::size_t>(target)].Name);
                return true;
            });
        // The result of Search is not needed: refusal is filled just when the visit stopped it.
        if (!refusal.empty()) return engine::Status::Error(refusal);
    }
    return engine::Status::Ok();
}

std::string StepFlowchart::ObjectPath() const {
    std::string path = object().name();
    for (const engine::Transform* t = transform().parent(); t != nullptr; t = t->parent())
        path = t->object().name() + "/" + path;
    return path;
}

// --- Parameters ---

bool StepFlowchart::IsExistParameter(const std::string& parameterName, ParameterType parameterType) const {
    return std::any_of(Parameters.begin(), Parameters.end(), [&](const StepParameter& p) {
        return p.Name == parameterName && p.Type == parameterType;
    });
}

bool StepFlowchart::IsExistParameter(const std::string& parameterName) const {
    return std::any_of(Parameters.begin(), Parameters.end(),
                       [&](const StepParameter& p) { return p.Name == parameterName; });
}

// The pointers lead into Parameters, so adding or removing entries there can leave them dangling.
std::vector<StepParameter*> StepFlowchart::GetParameters(ParameterType parameterType) {
    std::vector<StepParameter*> out;
    for (StepParameter& p : Parameters)
        if (p.Type == parameterType) out.push_back(&p);
    return out;
}

// Name and type must both match, so a String and an Integer parameter can share a name without
// hiding each other.
int StepFlowchart::ParameterIndex(const std::string& parameterName, ParameterType parameterType) {
    for (std::size_t i = 0; i < Parameters.size(); ++i)
        if (Parameters[i].Name == parameterName && Parameters[i].Type == parameterType) return static_cast<int>(i);
    Log::Error("未获取到参数[" + parameterName + "]！");
    return -1;
}

StepParameter* StepFlowchart::GetParameter(const std::string& parameterName, ParameterType parameterType) {
    const int i = ParameterIndex(parameterName, parameterType);
    return i < 0 ? nullptr : &Parameters[static_cast<std::size_t>(i)];
}

StepParameter* StepFlowchart::GetParameter(const std::string& parameterName) {
    for (StepParameter& p : Parameters)
        if (p.Name == parameterName) return &p;
    Log::Error("未获取到参数[" + parameterName + "]！");
    return nullptr;
}

namespace {
// A missing parameter arrives as null, with its error line already written by the lookup, and
// yields the fallback.
template <typename T, typename M>
T Read(StepParameter* p, M member, T fallback) {
    return p != nullptr ? p->*member : fallback;
}
// A missing parameter is not created: the value is dropped after the lookup's error line.
template <typename T, typename M>
void Write(StepParameter* p, M member, const T& value) {
    if (p != nullptr) p->*member = value;
}
}  // namespace

std::string StepFlowchart::GetStringParameter(const std::string& name) {
    StepParameter* p = GetParameter(name, ParameterType::String);
    // A stored none reads as empty text, just like a missing parameter, but without an error line.
    return p != nullptr ? p->StringValue.value_or(std::string()) : std::string();
}
void StepFlowchart::SetStringParameter(const std::string& name, const std::optional<std::string>& value) {
    Write(GetParameter(name, ParameterType::String), &StepParameter::StringValue, value);
}
std::int32_t StepFlowchart::GetIntegerParameter(const std::string& name) {
    return Read(GetParameter(name, ParameterType::Integer), &StepParameter::IntegerValue, 0);
}
void StepFlowchart::SetIntegerParameter(const std::string& name, std::int32_t value) {
    Write(GetParameter(name, ParameterType::Integer), &StepParameter::IntegerValue, value);
}
float StepFlowchart::GetFloatParameter(const std::string& name) {
    return Read(GetParameter(name, ParameterType::Float), &StepParameter::FloatValue, 0.0f);
}
void StepFlowchart::SetFloatParameter(const std::string& name, float value) {
    Write(GetParameter(name, ParameterType::Float), &StepParameter::FloatValue, value);
}
bool StepFlowchart::GetBooleanParameter(const std::string& name) {
    return Read(GetParameter(name, ParameterType::Boolean), &StepParameter::BooleanValue, false);
}
void StepFlowchart::SetBooleanParameter(const std::string& name, bool value) {
    Write(GetParameter(name, ParameterType::Boolean), &StepParameter::BooleanValue, value);
}
engine::Vector2 StepFlowchart::GetVector2Parameter(const std::string& name) {
    return Read(GetParameter(name, ParameterType::Vector2), &StepParameter::Vector2Value, engine::Vector2());
}
void StepFlowchart::SetVector2Parameter(const std::string& name, const engine::Vector2& value) {
    Write(GetParameter(name, ParameterType::Vector2), &StepParameter::Vector2Value, value);
}
engine::Vector3 StepFlowchart::GetVector3Parameter(const std::string& name) {
    return Read(GetParameter(name, ParameterType::Vector3), &StepParameter::Vector3Value, engine::Vector3());
}
void StepFlowchart::SetVector3Parameter(const std::string& name, const engine::Vector3& value) {
    Write(GetParameter(name, ParameterType::Vector3), &StepParameter::Vector3Value, value);
}
engine::Color StepFlowchart::GetColorParameter(const std::string& name) {
    return Read(GetParameter(name, ParameterType::Color), &StepParameter::ColorValue, engine::Color(1, 1, 1, 1));
}
void StepFlowchart::SetColorParameter(const std::string& name, const engine::Color& value) {
    Write(GetParameter(name, ParameterType::Color), &StepParameter::ColorValue, value);
}
engine::Ref<engine::SceneObject> StepFlowchart::GetGameObjectParameter(const std::string& name) {
    return Read(GetParameter(name, ParameterType::GameObject), &StepParameter::GameObjectValue,
                engine::Ref<engine::SceneObject>());
}
void StepFlowchart::SetGameObjectParameter(const std::string& name, const engine::Ref<engine::SceneObject>& value) {
    Write(GetParameter(name, ParameterType::GameObject), &StepParameter::GameObjectValue, value);
}
engine::Ref<engine::Texture> StepFlowchart::GetTextureParameter(const std::string& name) {
    return Read(GetParameter(name, ParameterType::Texture), &StepParameter::TextureValue, engine::Ref<engine::Texture>());
}
void StepFlowchart::SetTextureParameter(const std::string& name, const engine::Ref<engine::Texture>& value) {
    Write(GetParameter(name, ParameterType::Texture), &StepParameter::TextureValue, value);
}
engine::Ref<engine::AudioClip> StepFlowchart::GetAudioClipParameter(const std::string& name) {
    return Read(GetParameter(name, ParameterType::AudioClip), &StepParameter::AudioClipValue,
                engine::Ref<engine::AudioClip>());
}
void StepFlowchart::SetAudioClipParameter(const std::string& name, const engine::Ref<engine::AudioClip>& value) {
    Write(GetParameter(name, ParameterType::AudioClip), &StepParameter::AudioClipValue, value);
}
engine::Ref<engine::Material> StepFlowchart::GetMaterialParameter(const std::string& name) {
    return Read(GetParameter(name, ParameterType::Material), &StepParameter::MaterialValue,
                engine::Ref<engine::Material>());
}
void StepFlowchart::SetMaterialParameter(const std::string& name, const engine::Ref<engine::Material>& value) {
    Write(GetParameter(name, ParameterType::Material), &StepParameter::MaterialValue, value);
}

// --- Lifecycle ---

void StepFlowchart::Awake() {
    // Added empty in code, its structure comes later and is checked at Init.
    if (Parameters.empty() && Contents.empty()) return;
    // Becomes true only on success; after a refusal it is refused_ that keeps Init and Begin from
    // going on.
    checked_ = Refuse(Validate());
}

void StepFlowchart::Start() {
    if (IsAutoStartUp) Begin();
}

void StepFlowchart::Update() {
    if (began_ && !completed_) Excute();
}

void StepFlowchart::OnDestroy() {
    // Running operations let go of what they hold (listeners, speeds); nothing further starts.
    if (!began_ || completed_) return;
    pendingBegin_ = false;
    if (hasCurrent_) Current().End(false);
    hasCurrent_ = false;
    // Set directly and not through End, so the steps still to come get no Skip and the completion
    // line is not written.
    completed_ = true;
}

}  // namespace Lum
