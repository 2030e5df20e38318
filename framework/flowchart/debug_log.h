#pragma once
// Lum::DebugLog: writes "{Name}: {message}" as an information, warning or error console line; completes.
#include <cstdint>

#include "framework/flowchart/bind_parameter.h"
#include "framework/flowchart/step_operation.h"

namespace Lum {

class DebugLog : public StepOperation {
  public:
    enum class ELogType : std::int32_t { Info = 0, Warning = 1, Error = 2 };

    ELogType LogType = ELogType::Info;
    StringParameter LogMessage;

    std::string Intro() const override { return "打印控制台日志"; }
    void OnBegin() override;
    BindableList BindableFields() override { return {&LogMessage}; }
};

}  // namespace Lum
