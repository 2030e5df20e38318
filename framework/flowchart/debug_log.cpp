#include "framework/flowchart/debug_log.h"

#include "engine/core/world.h"

namespace Lum {

void DebugLog::OnBegin() {
    const std::string text = Name + ": " + LogMessage.GetValue().value_or(std::string());
    switch (LogType) {
        case ELogType::Warning:
            engine::Console().Warning(text);
            break;
        case ELogType::Error:
            engine::Console().Error(text);
            break;
        default:
            engine::Console().Info(text);
            break;
    }
    End(false);
}

}  // namespace Lum
