#include "framework/flowchart/flowchart_builder.h"

namespace Lum {

int FlowchartBuilder::StepBuilder::Empty() {
    step_->Operations.emplace_back();
    return static_cast<int>(step_->Operations.size()) - 1;
}

FlowchartBuilder::StepBuilder& FlowchartBuilder::StepBuilder::Wire(int left, int right, EWiredOption option) {
    step_->Wireds.push_back({option, left, right});
    return *this;
}

namespace {
StepParameter Named(StepParameter::ParameterType type, std::string name) {
    StepParameter p;
    p.Type = type;
    p.Name = std::move(name);
    return p;
}
}  // namespace

StepParameter FlowchartBuilder::String(std::string name, std::string value) {
    StepParameter p = Named(StepParameter::ParameterType::String, std::move(name));
    p.StringValue = std::move(value);
    return p;
}
StepParameter FlowchartBuilder::Int(std::string name, std::int32_t value) {
    StepParameter p = Named(StepParameter::ParameterType::Integer, std::move(name));
    p.IntegerValue = value;
    return p;
}
StepParameter FlowchartBuilder::Float(std::string name, float value) {
    StepParameter p = Named(StepParameter::ParameterType::Float, std::move(name));
    p.FloatValue = value;
    return p;
}
StepParameter FlowchartBuilder::Bool(std::string name, bool value) {
    StepParameter p = Named(StepParameter::ParameterType::Boolean, std::move(name));
    p.BooleanValue = value;
    return p;
}
StepParameter FlowchartBuilder::Vector3(std::string name, const engine::Vector3& value) {
    StepParameter p = Named(StepParameter::ParameterType::Vector3, std::move(name));
    p.Vector3Value = value;
    return p;
}
StepParameter FlowchartBuilder::Object(std::string name, engine::Ref<engine::SceneObject> value) {
    StepParameter p = Named(StepParameter::ParameterType::GameObject, std::move(name));
    p.GameObjectValue = std::move(value);
    return p;
}

FlowchartBuilder& FlowchartBuilder::AutoStart(bool on) {
    autoStart_ = on;
    return *this;
}

FlowchartBuilder& FlowchartBuilder::Parameter(StepParameter parameter) {
    parameters_.push_back(std::move(parameter));
    return *this;
}

FlowchartBuilder::StepBuilder& FlowchartBuilder::Step(std::string name) {
    Lum::StepContent& step = steps_.emplace_back();
    step.Name = std::move(name);
    return builders_.emplace_back(step);
}

engine::Status FlowchartBuilder::AddTo(engine::SceneObject& object, StepFlowchart** out) {
    std::vector<Lum::StepContent> contents;
    contents.reserve(steps_.size());
    for (Lum::StepContent& step : steps_) contents.push_back(std::move(step));
    engine::Status status = StepFlowchart::Check(parameters_, contents);
    if (!status) {
        for (std::size_t i = 0; i < contents.size(); ++i) steps_[i] = std::move(contents[i]);
        return status;
    }
    auto& flowchart = object.AddComponent<StepFlowchart>();
    flowchart.IsAutoStartUp = autoStart_;
    flowchart.Parameters = std::move(parameters_);
    flowchart.Contents = std::move(contents);
    flowchart.MarkChecked();
    parameters_.clear();
    steps_.clear();
    builders_.clear();
    if (out != nullptr) *out = &flowchart;
    return engine::Status::Ok();
}

}  // namespace Lum
