#pragma once
// Lum::StepFlowchart: an authored script on a scene object: steps run one after another, each a small graph
// of operations, with named parameters the operations share.
//
//   {"type": "Lum.StepFlowchart", "fields": {"IsAutoStartUp": true, "Parameters": [...], "Contents": [...]}}
//   flowchart.Begin();  flowchart.Skip(1);  flowchart.SetPause(true);
//
// Contracts:
// - Validate() is the load check (wire ends and options, parameter types, ways back that never wait). It runs
//   when the component wakes, in the builder, and in Init for a structure never checked; a refused flowchart writes one console error
//   "StepFlowchart '<object path>': <JSON pointer>: <cause>" and never begins.
// - Start begins it when IsAutoStartUp; every frame, while begun and not completed, Excute().
// - Same-frame chains (a step that ends at once begins the next, a Back restarts a step) run as a loop in
//   the outermost call, never as recursion, in the order the recursive form would give.
// - Within one frame at most 1,024 steps restart through Back; the next restart writes one console error and
//   the step begins on the next frame.
// - A completed flowchart never restarts; on completion the console gets "步骤流程：所有步骤已完成 ".
// - Destroyed while running, each running operation gets its OnEnd and no successor starts.
// - Parameter lookups take the first match in list order; a missing one writes "未获取到参数[{0}]！" on
//   Log::Error and reads the type's default ("", 0, false, zero vectors, opaque white, none).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/status.h"
#include "framework/flowchart/step_content.h"
#include "framework/flowchart/step_parameter.h"

namespace Lum {

class StepFlowchart : public engine::Component {
  public:
    using ParameterType = StepParameter::ParameterType;
    static constexpr int kBackBudget = 1024;

    bool IsAutoStartUp = false;
    std::vector<StepParameter> Parameters;
    std::vector<Lum::StepContent> Contents;
    std::int32_t EditorStepIndex = -1;  // editor selection only
    std::int32_t EditorOperationIndex = -1;

    void Begin();
    void Next(bool isMoveIndex);
    void End(bool broken);
    void Skip(int count);
    void Back(int count);
    void Init();
    void Excute();

    int StepIndex() const { return stepIndex_; }
    // The current step; none before the first begins and once completed.
    Lum::StepContent* StepContent();
    bool IsBegan() const { return began_; }
    bool IsCompleted() const { return completed_; }
    bool Pause() const { return pause_; }
    void SetPause(bool pause) { pause_ = pause; }
    // Refused by the load check.
    bool IsRefused() const { return refused_; }
    // The structure was checked (when it woke with content, or by the builder): Init does not check it again.
    bool IsChecked() const { return checked_; }
    void MarkChecked() { checked_ = true; }

    // The load check; the message is "<JSON pointer>: <cause>".
    engine::Status Validate() const { return Check(Parameters, Contents); }
    static engine::Status Check(const std::vector<StepParameter>& parameters,
                                const std::vector<Lum::StepContent>& contents);
    // "Root/Child/Flow": the object's path from its scene root.
    std::string ObjectPath() const;

    bool IsExistParameter(const std::string& parameterName, ParameterType parameterType) const;
    bool IsExistParameter(const std::string& parameterName) const;
    std::vector<StepParameter*> GetParameters(ParameterType parameterType);
    StepParameter* GetParameter(const std::string& parameterName, ParameterType parameterType);
    StepParameter* GetParameter(const std::string& parameterName);
    // The position of GetParameter's result, -1 (with the error line) when there is none.
    int ParameterIndex(const std::string& parameterName, ParameterType parameterType);

    std::string GetStringParameter(const std::string& name);
    void SetStringParameter(const std::string& name, const std::optional<std::string>& value);
    std::int32_t GetIntegerParameter(const std::string& name);
    void SetIntegerParameter(const std::string& name, std::int32_t value);
    float GetFloatParameter(const std::string& name);
    void SetFloatParameter(const std::string& name, float value);
    bool GetBooleanParameter(const std::string& name);
    void SetBooleanParameter(const std::string& name, bool value);
    engine::Vector2 GetVector2Parameter(const std::string& name);
    void SetVector2Parameter(const std::string& name, const engine::Vector2& value);
    engine::Vector3 GetVector3Parameter(const std::string& name);
    void SetVector3Parameter(const std::string& name, const engine::Vector3& value);
    engine::Color GetColorParameter(const std::string& name);
    void SetColorParameter(const std::string& name, const engine::Color& value);
    engine::Ref<engine::SceneObject> GetGameObjectParameter(const std::string& name);
    void SetGameObjectParameter(const std::string& name, const engine::Ref<engine::SceneObject>& value);
    engine::Ref<engine::Texture> GetTextureParameter(const std::string& name);
    void SetTextureParameter(const std::string& name, const engine::Ref<engine::Texture>& value);
    engine::Ref<engine::AudioClip> GetAudioClipParameter(const std::string& name);
    void SetAudioClipParameter(const std::string& name, const engine::Ref<engine::AudioClip>& value);
    engine::Ref<engine::Material> GetMaterialParameter(const std::string& name);
    void SetMaterialParameter(const std::string& name, const engine::Ref<engine::Material>& value);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    friend class Lum::StepContent;
    // One queue buffer handed from step to step, so running a step allocates nothing.
    std::vector<StepOperation*> TakeQueueBuffer() { return std::move(spareQueue_); }
    void GiveQueueBuffer(std::vector<StepOperation*>&& buffer) {
        if (buffer.capacity() > spareQueue_.capacity()) spareQueue_ = std::move(buffer);
    }
    // Calls into the runner nest; the outermost one drives the steps begun meanwhile.
    template <typename F>
    void Outer(F&& body);
    void Drive();
    void ExcuteStep();
    bool Refuse(const engine::Status& status);
    Lum::StepContent& Current() { return Contents[static_cast<std::size_t>(stepIndex_)]; }

    int stepIndex_ = 0;
    bool hasCurrent_ = false;
    bool began_ = false;
    bool completed_ = false;
    bool init_ = false;
    bool pause_ = false;
    bool refused_ = false;
    bool checked_ = false;
    bool pendingBegin_ = false;  // the current step begins (then runs) when the outermost call unwinds
    int depth_ = 0;
    int budgetFrame_ = -1;
    int backs_ = 0;
    std::vector<StepOperation*> spareQueue_;
};

}  // namespace Lum
