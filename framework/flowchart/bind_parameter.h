#pragma once
// Lum::BindParameter<T>: an operation field that takes its value from a flowchart parameter (by name and
// type) or from the author's own value.
//
//   Lum::BoolParameter open;                       // {"ParameterName": "DoorOpen"}
//   open.Bind(flowchart);                           // in the operation's Init
//   if (open.GetValue()) ...; open.SetValue(true);  // writes the flowchart's parameter
//
// Contracts:
// - Bind: customised fields bind nothing; a ParameterName that is empty or "<None>" leaves the binding as it
//   is; otherwise the first parameter of that name and type, or none with the error line
//   "未获取到参数[{0}]！" on Log::Error.
// - A binding holds the flowchart and the parameter's position, never its address, so parameters appended
//   later never leave a field pointing at freed memory; fields bound earlier do not see them.
// - Unbound reads give the type's default (none for StringParameter); unbound writes are dropped.
// - A copy carries the authored fields only, never the binding.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/ref.h"
#include "framework/flowchart/step_parameter.h"

namespace Lum {

class StepFlowchart;

class BindParameterBase {
  public:
    BindParameterBase() = default;
    BindParameterBase(const BindParameterBase& other)
        : ParameterName(other.ParameterName), IsCustomize(other.IsCustomize) {}
    BindParameterBase& operator=(const BindParameterBase& other) {
        ParameterName = other.ParameterName;
        IsCustomize = other.IsCustomize;
        return *this;
    }
    virtual ~BindParameterBase() = default;

    std::string ParameterName = "<None>";
    bool IsCustomize = false;

    virtual StepParameter::ParameterType ParameterType() const = 0;
    void Bind(StepFlowchart& flowchart);
    bool IsBound() const { return Parameter() != nullptr; }

  protected:
    // The bound parameter; none when unbound or when its flowchart is gone.
    StepParameter* Parameter() const;

  private:
    engine::Ref<StepFlowchart> flowchart_;
    int index_ = -1;
};

template <typename T, StepParameter::ParameterType P, auto Member>
class BindParameter : public BindParameterBase {
  public:
    T CustomValue{};

    StepParameter::ParameterType ParameterType() const override { return P; }
    T GetValue() const { return IsCustomize ? CustomValue : GetParameterValue(); }
    void SetValue(const T& value) {
        if (IsCustomize) {
            CustomValue = value;
        } else {
            SetParameterValue(value);
        }
    }
    virtual T GetParameterValue() const {
        const StepParameter* p = Parameter();
        return p != nullptr ? p->*Member : T{};
    }
    virtual void SetParameterValue(const T& value) {
        if (StepParameter* p = Parameter()) p->*Member = value;
    }
};

class StringParameter : public BindParameter<std::optional<std::string>, StepParameter::ParameterType::String,
                                             &StepParameter::StringValue> {
  public:
    StringParameter() { CustomValue = std::string(); }
};
class IntParameter
    : public BindParameter<std::int32_t, StepParameter::ParameterType::Integer, &StepParameter::IntegerValue> {};
class FloatParameter
    : public BindParameter<float, StepParameter::ParameterType::Float, &StepParameter::FloatValue> {};
class BoolParameter
    : public BindParameter<bool, StepParameter::ParameterType::Boolean, &StepParameter::BooleanValue> {};
class Vector2Parameter : public BindParameter<engine::Vector2, StepParameter::ParameterType::Vector2,
                                             &StepParameter::Vector2Value> {};
class Vector3Parameter : public BindParameter<engine::Vector3, StepParameter::ParameterType::Vector3,
                                             &StepParameter::Vector3Value> {};
class GameObjectParameter
    : public BindParameter<engine::Ref<engine::SceneObject>, StepParameter::ParameterType::GameObject,
                           &StepParameter::GameObjectValue> {};

}  // namespace Lum
